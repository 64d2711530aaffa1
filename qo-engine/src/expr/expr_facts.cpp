// The one walk behind the error-bound analysis: each node's value with its
// bound, magnitude estimate, reliability and sign, made from its children's.
//
//   expr_facts -> Analyse(variant) -> children's expr_facts
//              -> the rules of eval_with_error.cpp, magnitude.cpp, expr_sign.cpp
//
// Values follow ExprNode::eval exactly, down to its depth bound and the
// failure it reports (the first failing child's, in order). Every child is
// analysed even after one fails to evaluate: a magnitude or sign can be
// known without a value (exp of anything is positive).
#include <string>
#include <utility>
#include <vector>

#include "expr/error_bounds_detail.h"
#include "expr/formula_eval.h"

namespace qo::detail {

namespace {

std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

// A node judged by its value alone: a literal, a symbol, a call other than exp.
ExprFacts from_value(ExprResult<BoundedValue> value) {
    ExprFacts facts{std::move(value)};
    facts.magnitude = log10_of_value(facts.value);
    facts.magnitude_reliable = is_value_reliable(facts.value);
    facts.sign = value_sign(facts.value);
    return facts;
}

// The children's values, or the first child's failure.
ExprResult<std::vector<BoundedValue>> values_of(std::span<const ExprFacts> children) {
    std::vector<BoundedValue> values;
    values.reserve(children.size());
    for (const ExprFacts& c : children) {
        if (!c.value) return fail(c.value.error());
        values.push_back(*c.value);
    }
    return values;
}

ExprFacts power_facts(const ExprNode::Power& power, const ExprFacts& base, const ExprFacts& exponent) {
    ExprFacts facts{fail("")};
    if (!base.value) {
        facts.value = fail(base.value.error());
    } else if (!exponent.value) {
        facts.value = fail(exponent.value.error());
    } else {
        const ComplexValue p = power_value(power, base.value->value, exponent.value->value);
        facts.value = power_with_error(p, *base.value, *exponent.value);
    }
    facts.magnitude = power_magnitude(base, exponent);
    facts.magnitude_reliable = power_magnitude_reliable(base, exponent);
    facts.sign = power_sign(base, exponent);
    return facts;
}

struct Analyse {
    const ExprBindings& bindings;
    int depth;  // of the node being analysed

    ExprFacts sub(const ExprNode& node, int levels = 1) const { return expr_facts(node, bindings, depth + levels); }

    std::vector<ExprFacts> subs(const ExprList& nodes) const {
        std::vector<ExprFacts> facts;
        facts.reserve(nodes.size());
        for (const ExprNode& n : nodes) facts.push_back(sub(n));
        return facts;
    }

    ExprFacts operator()(const ExprNode::Num& n) const { return from_value(bounded_real(n.value)); }
    ExprFacts operator()(const ExprNode::Ratio& r) const {
        return from_value(bounded_real(r.numerator / r.denominator));
    }
    ExprFacts operator()(const ExprNode::Complex& c) const { return from_value(bounded_complex({c.re, c.im})); }

    ExprFacts operator()(const ExprNode::Sym& s) const {
        const auto it = bindings.find(s.name);
        if (it == bindings.end()) return from_value(fail("no value for " + s.name));
        return from_value(bounded_real(it->second));
    }

    ExprFacts operator()(const ExprNode::Sum& s) const {
        const std::vector<ExprFacts> terms = subs(s.terms);
        ExprFacts facts{fail("")};
        if (auto values = values_of(terms)) {
            facts.value = sum_with_error(*values);
        } else {
            facts.value = fail(values.error());
        }
        facts.magnitude = sum_magnitude(facts.value, terms);
        facts.magnitude_reliable = sum_magnitude_reliable(facts, terms);
        facts.sign = sum_sign(facts, terms);
        return facts;
    }

    ExprFacts operator()(const ExprNode::Product& p) const {
        const std::vector<ExprFacts> factors = subs(p.factors);
        ExprFacts facts{fail("")};
        if (auto values = values_of(factors)) {
            facts.value = product_with_error(*values);
        } else {
            facts.value = fail(values.error());
        }
        facts.magnitude = product_magnitude(factors);
        facts.magnitude_reliable = product_magnitude_reliable(factors);
        facts.sign = product_sign(factors);
        return facts;
    }

    ExprFacts operator()(const ExprNode::Power& p) const {
        const ExprFacts base = sub(p.base());
        const ExprFacts exponent = sub(p.exponent());
        return power_facts(p, base, exponent);
    }

    ExprFacts operator()(const ExprNode::Call& c) const {
        // The reader never builds a call without arguments.
        if (c.args.empty()) return from_value(fail("a function call without arguments"));
        const ExprNode& arg_node = c.args.front();
        ExprFacts arg{fail("")};
        ExprResult<ComplexValue> f = fail("");
        if (const auto* power = arg_node.get_if<ExprNode::Power>(); power && c.function == ExprFunction::log) {
            // log(b^x) is taken apart from b and x, as the evaluator does, so
            // that it stays finite where b^x overflows.
            const ExprFacts base = sub(power->base(), 2);
            const ExprFacts exponent = sub(power->exponent(), 2);
            arg = power_facts(*power, base, exponent);
            if (!base.value) {
                f = fail(base.value.error());
            } else if (!exponent.value) {
                f = fail(exponent.value.error());
            } else {
                f = log_of_power_value(base.value->value, exponent.value->value);
            }
        } else {
            arg = sub(arg_node);
            f = arg.value ? eval_function(c.function, arg.value->value) : fail(arg.value.error());
        }
        ExprResult<BoundedValue> value = f ? ExprResult<BoundedValue>(call_with_error(c.function, *arg.value, *f))
                                           : fail(f.error());
        if (c.function != ExprFunction::exp) return from_value(std::move(value));
        ExprFacts facts{std::move(value)};
        facts.magnitude = exp_magnitude(arg);
        facts.magnitude_reliable = exp_magnitude_reliable(arg);
        facts.sign = 1;
        return facts;
    }
};

}  // namespace

ExprFacts expr_facts(const ExprNode& node, const ExprBindings& bindings, int depth) {
    if (depth > max_expr_eval_depth) return from_value(fail("expression nested too deeply"));
    return std::visit(Analyse{bindings, depth}, node.data());
}

}  // namespace qo::detail
