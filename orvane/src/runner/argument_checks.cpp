// The shared argument checks. Every refusal is a Value error built as the
// input's name followed by a fixed text; errors of the runtime's own
// operations (a comparison, a conversion, the finite test) pass through.
#include "runner/argument_checks.h"

#include <string>
#include <utility>
#include <vector>

#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "qo/py/math_module.h"
#include "qo/py/methods.h"
#include "qo/py/regex.h"
#include "qo/py/repr.h"
#include "qo/text/utf8.h"
#include "runner/module_constant.h"

namespace orvane {

namespace {

constexpr int64_t max_sequence_letters = 100000;

PyResult refuse(const PyValue& name, std::string_view text) {
    return std::unexpected(qo::PyError::value(qo::to_string(name) + std::string(text)));
}

// Int, BigInt or Float (a Bool does not count) and finite. The finite test
// runs through math.isfinite so an integer beyond the double range fails
// with the runtime's Overflow, which the caller passes on.
qo::Result<bool> is_finite_number(const PyValue& v) {
    if (!v.is(qo::Kind::Int) && !v.is(qo::Kind::BigInt) && !v.is(qo::Kind::Float)) return false;
    QO_TRY(PyValue finite, qo::math_call("isfinite", v));
    return finite.truthy();
}

// The values of a group check: the items of a Tuple, or one value.
std::vector<PyValue> group_items(const PyValue& values) {
    if (values.is(qo::Kind::Tuple)) return values.tuple().items;
    return {values};
}

struct SequenceRule {
    std::string_view kind;
    std::string_view pattern;  // empty: the amino-acid class
    std::string_view message;
};

constexpr SequenceRule sequence_rules[] = {
    {"DNA", "[ACGT]+", " must be a DNA sequence of A, C, G and T only"},
    {"RNA", "[ACGU]+", " must be an RNA sequence of A, C, G and U only"},
    {"NUC", "[ACGT]+|[ACGU]+", " must be a DNA (A, C, G, T) or RNA (A, C, G, U) sequence, not a mixture"},
    {"PROTEIN", "", " must be a protein sequence of the 20 standard one-letter amino-acid codes"},
};
constexpr SequenceRule letters_rule{"ANY", "[A-Z]+", " must be letters only"};

// The kind is compared as text: only a Str of the same text is equal.
const SequenceRule& rule_for_kind(const PyValue& kind) {
    if (!kind.is(qo::Kind::Str)) return letters_rule;
    for (const SequenceRule& rule : sequence_rules) {
        if (kind.str() == rule.kind) return rule;
    }
    return letters_rule;
}

qo::Result<std::string> rule_pattern(const SequenceRule& rule) {
    if (!rule.pattern.empty()) return std::string(rule.pattern);
    QO_TRY(PyValue letters, amino_acids());
    return "[" + qo::to_string(letters) + "]+";
}

}  // namespace

PyResult require(const PyValue& condition, const PyValue& message) {
    if (condition.truthy()) return PyValue::none();
    return std::unexpected(qo::PyError::value(qo::to_string(message)));
}

PyResult require(bool condition, std::string_view message) {
    if (condition) return PyValue::none();
    return std::unexpected(qo::PyError::value(std::string(message)));
}

PyResult check_sequence(const PyValue& seq, const PyValue& name, const PyValue& kind) {
    if (!seq.is(qo::Kind::Str) || seq.str().empty()) return refuse(name, " must be a sequence of letters");
    const SequenceRule& rule = rule_for_kind(kind);
    // Bytes that are not UTF-8 are no letters of any alphabet (and the
    // pattern matcher reads UTF-8 only).
    if (!qo::utf8::valid(seq.str())) return refuse(name, rule.message);
    QO_TRY(PyValue upper, qo::call_method(seq, "upper", {}));
    QO_TRY(PyValue length, qo::len(upper));
    if (length.as_int() > max_sequence_letters) return refuse(name, ": at most 100000 letters");
    QO_TRY(std::string pattern, rule_pattern(rule));
    const PyValue subject[] = {upper};
    QO_TRY(PyValue match, qo::regex_arg("fullmatch", PyValue::new_str(pattern), subject));
    if (match.is_none()) return refuse(name, rule.message);
    return upper;
}

PyResult check_sequence(const PyValue& seq, std::string_view name, std::string_view kind) {
    return check_sequence(seq, PyValue::new_str(name), PyValue::new_str(kind));
}

PyResult check_counts(const PyValue& counts, const PyValue& name) {
    const bool sequence = counts.is(qo::Kind::List) || counts.is(qo::Kind::Tuple);
    if (!sequence || !counts.truthy()) return refuse(name, " must be a list of counts");
    QO_TRY(qo::ValueVec items, qo::collect_items(counts));
    const PyValue zero = PyValue::from_i64(0);
    std::vector<PyValue> positive;
    positive.reserve(items.size());
    for (const PyValue& item : items) {
        QO_TRY(PyValue whole, check_whole_number(name, item, zero));
        QO_TRY(bool above_zero, qo::lt(zero, whole));
        if (above_zero) positive.push_back(std::move(whole));
    }
    if (positive.empty()) return refuse(name, ": at least one species must have a positive count");
    return PyValue::new_list(std::move(positive));
}

PyResult check_counts(const PyValue& counts, std::string_view name) {
    return check_counts(counts, PyValue::new_str(name));
}

PyResult check_whole_number(const PyValue& name, const PyValue& value, const PyValue& minimum) {
    // Each part is reached only when the earlier ones held: an infinity never
    // meets int(), a text never meets a comparison.
    bool ok = false;
    QO_TRY(ok, is_finite_number(value));
    if (ok) {
        QO_TRY(PyValue as_float, qo::builtin_float(value));
        QO_TRY(PyValue as_int, qo::builtin_int(value));
        ok = qo::eq(as_float, as_int);
    }
    if (ok) {
        QO_TRY(ok, qo::le(minimum, value));
    }
    if (!ok) return refuse(name, " must be a whole number of at least " + qo::to_string(minimum));
    return qo::builtin_int(value);
}

PyResult check_whole_number(std::string_view name, const PyValue& value, int64_t minimum) {
    return check_whole_number(PyValue::new_str(name), value, PyValue::from_i64(minimum));
}

PyResult check_finite(const PyValue& name, const PyValue& values) {
    for (const PyValue& v : group_items(values)) {
        QO_TRY(bool ok, is_finite_number(v));
        if (!ok) return refuse(name, " must be a finite number");
    }
    return PyValue::none();
}

PyResult check_finite(std::string_view name, const PyValue& values) {
    return check_finite(PyValue::new_str(name), values);
}

PyResult check_finite(std::string_view name, std::initializer_list<PyValue> values) {
    return check_finite(PyValue::new_str(name), PyValue::new_tuple(std::vector<PyValue>(values)));
}

PyResult check_positive(const PyValue& name, const PyValue& values) {
    const PyValue zero = PyValue::from_i64(0);
    for (const PyValue& v : group_items(values)) {
        QO_TRY(bool ok, is_finite_number(v));
        if (ok) {
            QO_TRY(ok, qo::lt(zero, v));
        }
        if (!ok) return refuse(name, " must be a positive number");
    }
    return PyValue::none();
}

PyResult check_positive(std::string_view name, const PyValue& values) {
    return check_positive(PyValue::new_str(name), values);
}

PyResult check_positive(std::string_view name, std::initializer_list<PyValue> values) {
    return check_positive(PyValue::new_str(name), PyValue::new_tuple(std::vector<PyValue>(values)));
}

PyResult check_fraction(const PyValue& name, const PyValue& value, bool open_low, bool open_high) {
    QO_CHECK(check_finite(name, PyValue::new_tuple({value})));
    const PyValue zero = PyValue::from_i64(0);
    const PyValue one = PyValue::from_i64(1);
    QO_TRY(bool ok, open_low ? qo::lt(zero, value) : qo::le(zero, value));
    if (ok) {
        QO_TRY(ok, open_high ? qo::lt(value, one) : qo::le(value, one));
    }
    if (!ok) return refuse(name, " must be a fraction between 0 and 1");
    return PyValue::none();
}

PyResult check_fraction(std::string_view name, const PyValue& value, bool open_low, bool open_high) {
    return check_fraction(PyValue::new_str(name), value, open_low, open_high);
}

}  // namespace orvane
