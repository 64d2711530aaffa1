// Tests of the pack loader.
#include "qo/pack/pack_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "qo/json/json_reader.h"
#include "fixture_pack.h"

namespace qo {
namespace {

using test::load_fixture;
using test::read_fixture;



// A text that does not parse is recorded as a failure and gives a null value, because a function
// with a result cannot use ASSERT.
json::Value json_of(const std::string& text) {
    auto value = json::parse_json(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

// A document around one procedure or one formula, with the required parts.
std::string with_procedure(const std::string& procedure) {
    // The empty kinds and relations must be there: without them load_pack stops at "no kinds" or
    // "no relations" and never reaches the procedure.
    return R"({"kinds": {}, "relations": [], "procedures": [)" + procedure + "]}";
}
// The formula is spliced in as raw JSON, so a caller can pass "5" to put a number where an object
// belongs.
std::string with_formula(const std::string& formula) {
    return R"({"kinds": {}, "relations": [)" + formula + "]}";
}
// A formula with one symbol x whose "default" is given, and valid forms.
std::string with_default(const std::string& fallback) {
    // "order" must name x, since a symbol it leaves out is not read and its default would go
    // unchecked. The key f1 is the prefix expected in messages such as "f1: bad default".
    return with_formula(R"({"key": "f1", "order": ["x"], "symbols": {"x": {"default": )" + fallback +
                        R"(}}, "forms": {}, "residual_terms": [], "residual_bounded": []})");
}
// A formula whose forms hold the one given variant.
std::string with_variant(const std::string& variant) {
    // Both residual lists are present and empty, so "expected a list" in a test built on this
    // helper points at the variant and not at the formula around it.
    return with_formula(R"({"key": "f1", "symbols": {}, "forms": {"x": [)" + variant +
                        R"(]}, "residual_terms": [], "residual_bounded": []})");
}

// ---- The fixture of procedures ----------------------------------------------

TEST(PackLoaderFixture, TopLevelTextsTermsAndForms) {
    const Pack pack = load_fixture("procedures_pack.json");
    EXPECT_EQ(pack.model, "fixture");
    EXPECT_EQ(pack.distribution, "fixture-dist");
    EXPECT_EQ(pack.version, "0.3.1");
    EXPECT_TRUE(pack.formulas.empty());
    EXPECT_FALSE(pack.native);
    EXPECT_FALSE(pack.figures);

    // Forms and terms are copies of what the document wrote, whatever it is.
    const json::Value document = json_of(read_fixture("procedures_pack.json"));
    // The size must hold before forms[2] is read below. The expected forms and terms come from a
    // second parse of the same fixture, so the comparison covers every element, including the one
    // that is a plain string.
    ASSERT_EQ(pack.forms.size(), 4u);
    EXPECT_EQ(pack.forms, document.find("forms")->as_array());
    EXPECT_EQ(pack.forms[2], json::Value::string("not an object, kept as written"));
    EXPECT_EQ(pack.terms, *document.find("terms"));

    ASSERT_EQ(pack.kinds.size(), 1u);
    const QuantityKind* number = pack.find_kind("number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->unit, "1");
    // Dimension{} has zero for each exponent, which is how a plain number is described.
    EXPECT_EQ(number->dim, Dimension{});
    EXPECT_FALSE(number->difference);
}

TEST(PackLoaderFixture, ProceduresKeepDocumentOrderAndDuplicateKeys) {
    const Pack pack = load_fixture("procedures_pack.json");
    // Keys need not be unique. Both fx_counts procedures stay in the list, and the lookup returns
    // the earlier one; the later one can be reached only by index.
    ASSERT_EQ(pack.procedures.size(), 4u);
    EXPECT_EQ(pack.procedures[0].key, "fx_counts");
    EXPECT_EQ(pack.procedures[1].key, "fx_counts");
    EXPECT_EQ(pack.procedures[1].name, "A second procedure under the same key");
    // Comparing addresses shows that the lookup points into the pack's own list and makes no copy,
    // so the pointer is valid only while that list is alive and unchanged.
    EXPECT_EQ(pack.find_procedure("fx_counts"), &pack.procedures[0]);
    EXPECT_EQ(pack.find_procedure("fx_missing"), nullptr);

    const Procedure& p = pack.procedures[0];
    EXPECT_EQ(p.name, "Richness from counts");
    EXPECT_EQ(p.method, "ace");
    EXPECT_EQ(p.primary, "richness");
    // This flag belongs to the procedure and is independent of the pack's: pack.native is false
    // for the same fixture.
    EXPECT_TRUE(p.native);
    EXPECT_EQ(p.topic, "ecology / richness estimation");
    EXPECT_EQ(p.keywords, (std::vector<std::string>{"richness", "ace"}));
    EXPECT_EQ(p.templates, (std::vector<std::string>{"what is the ace of {counts}?"}));
    EXPECT_EQ(p.questions, (std::vector<std::string>{"ace of 1, 1, 2", "ace of nothing"}));
    EXPECT_EQ(p.assumptions, (std::vector<std::string>{"counts are abundances"}));
    EXPECT_EQ(p.structured_example, "solve('fx_counts', counts=[1, 1, 2], rare_threshold=10)");

    // An element that is no object, and fields of the wrong types, give defaults.
    for (const Procedure* bare : {&pack.procedures[2], &pack.procedures[3]}) {
        EXPECT_TRUE(bare->inputs.empty());
        EXPECT_TRUE(bare->outputs.empty());
        EXPECT_TRUE(bare->keywords.empty());
        EXPECT_FALSE(bare->native);
        EXPECT_EQ(bare->name, "");
    }
    // The key is still read when the fields beside it have wrong types, so one unusable field does
    // not discard the whole procedure.
    EXPECT_EQ(pack.procedures[3].key, "fx_wrong_types");
}

// One expected input. A bound is a number plus the text that displays it, and the text column
// counts only when the bound exists, so rows without a bound carry "". An empty optional means
// that the field was missing or was not usable.
struct InputCase {
    const char* symbol;
    const char* type;
    bool required;
    std::optional<double> min;
    const char* min_text;
    std::optional<double> max;
    const char* max_text;
    std::optional<uint64_t> min_length;
    std::optional<uint64_t> max_length;
};

TEST(PackLoaderFixture, InputsTypesRequiredBoundsAndCounts) {
    const Pack pack = load_fixture("procedures_pack.json");
    const Procedure& p = pack.procedures[0];
    // The largest 64-bit count must be accepted as it stands, while the next integer up is treated
    // as no count at all. The distances and links rows sit on either side of that edge.
    constexpr uint64_t u64_max = std::numeric_limits<uint64_t>::max();
    // Rows are matched to the fixture's inputs by position, so adding or moving an input there
    // means changing this table in the same place.
    const std::vector<InputCase> cases = {
        // min_length 500 is kept; max_length 500.0 is not a plain count.
        {"counts", "vector", true, {}, "", {}, "", 500, {}},
        // required false; min 3 reads "3"; max 1e400 is beyond the doubles.
        {"rare_threshold", "integer", false, 3.0, "3", {}, "", {}, {}},
        // required given as text stays required; 2.0 is shown as float_repr writes it.
        {"fraction", "number", true, 0.25, "0.25", 2.0, "2.0", {}, {}},
        // a bound written as a JSON string is no bound.
        {"estimator", "choice", true, {}, "", {}, "", {}, {}},
        // -1 and 1e3 are no counts.
        {"label", "text", true, {}, "", {}, "", {}, {}},
        {"distances", "matrix", true, {}, "", {}, "", 2, u64_max},
        // one past 2^64 - 1 is no count; the most negative integer is a bound.
        {"links", "edges", true, -9223372036854775808.0, "-9223372036854775808", {}, "", {}, {}},
        // an element that is not an object gives every default.
        {"", "", true, {}, "", {}, "", {}, {}},
    };
    // The loop indexes both lists with the same i, so a difference in length has to end the test
    // here.
    ASSERT_EQ(p.inputs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const InputCase& c = cases[i];
        const InputSpec& in = p.inputs[i];
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(in.symbol, c.symbol);
        EXPECT_EQ(in.type, c.type);
        EXPECT_EQ(in.required, c.required);
        // Presence is compared on its own first. The guard below then avoids reading an empty
        // optional when the two sides disagree, and the loop carries on to the remaining inputs.
        EXPECT_EQ(in.min.has_value(), c.min.has_value());
        if (in.min && c.min) {
            // Exact comparison is fine because the expected bounds are exact doubles: 3, 0.25, 2
            // and -2^63.
            EXPECT_EQ(in.min->value, *c.min);
            // The text tells an integer bound from a decimal one: 3 is shown as "3", but 2.0 keeps
            // its ".0" even though both values are doubles.
            EXPECT_EQ(in.min->text, c.min_text);
        }
        EXPECT_EQ(in.max.has_value(), c.max.has_value());
        if (in.max && c.max) {
            EXPECT_EQ(in.max->value, *c.max);
            EXPECT_EQ(in.max->text, c.max_text);
        }
        EXPECT_EQ(in.min_length, c.min_length);
        EXPECT_EQ(in.max_length, c.max_length);
    }
    EXPECT_EQ(p.inputs[0].kind, "number");
    EXPECT_EQ(p.inputs[0].meaning, "abundance counts");
    EXPECT_EQ(p.inputs[3].choices, (std::vector<std::string>{"ace", "chao1", "jackknife"}));
    // The lookup is case-sensitive, so "Fraction" finds nothing, and a hit is a pointer into the
    // procedure's own inputs.
    EXPECT_EQ(p.find_input("fraction"), &p.inputs[2]);
    EXPECT_EQ(p.find_input("Fraction"), nullptr);
}

TEST(PackLoaderFixture, OutputsConditionsAndEquations) {
    const Pack pack = load_fixture("procedures_pack.json");
    const Procedure& p = pack.procedures[0];
    ASSERT_EQ(p.outputs.size(), 3u);
    EXPECT_EQ(p.outputs[0].symbol, "richness");
    EXPECT_EQ(p.outputs[0].meaning, "estimated richness");
    // An output may come without an expression, which is not a fault. Code using expr has to test
    // it first, as the ASSERT below does.
    EXPECT_FALSE(p.outputs[0].expr.has_value());
    ASSERT_TRUE(p.outputs[1].expr.has_value());
    // Evaluation takes its symbols by name and gives a complex result. With rare_threshold at 10
    // the value must be 20 with an imaginary part of exactly 0.
    EXPECT_EQ(p.outputs[1].expr->eval({{"rare_threshold", 10.0}}), (ComplexValue{20.0, 0.0}));
    EXPECT_FALSE(p.outputs[2].expr.has_value());
    EXPECT_EQ(p.outputs[2].kind, "");

    ASSERT_EQ(p.conditions.size(), 1u);
    EXPECT_EQ(p.conditions[0].text, "the fraction is below one");
    EXPECT_EQ(p.conditions[0].op, ">");
    // The condition is held as one difference and an operator. The value fits 1 - fraction: 0.25
    // gives 0.75, which is above zero, so "below one" is true under ">".
    EXPECT_EQ(p.conditions[0].diff.eval({{"fraction", 0.25}}), (ComplexValue{0.75, 0.0}));

    ASSERT_EQ(p.equations.size(), 1u);
    EXPECT_EQ(p.equations[0].lhs, ExprNode(ExprNode::Sym{"doubled"}));
    // Trees compare by structure, so the equation's right side equals the output's expression
    // although the two were read from separate places in the document.
    EXPECT_EQ(p.equations[0].rhs, *p.outputs[1].expr);
}

TEST(PackLoaderFixture, LabelsNeedTwoElementArrays) {
    const Pack pack = load_fixture("procedures_pack.json");
    // Entries that are not arrays of two are left out without failing the load. "mixed" has the
    // right length and is kept, with the part that gave no text left as "".
    ASSERT_EQ(pack.labels.size(), 2u);
    EXPECT_EQ(pack.labels.at("growth rate").first, "rate");
    EXPECT_EQ(pack.labels.at("growth rate").second, "plain");
    EXPECT_EQ(pack.labels.at("mixed").first, "a");
    EXPECT_EQ(pack.labels.at("mixed").second, "");
    EXPECT_FALSE(pack.labels.contains("short"));
    EXPECT_FALSE(pack.labels.contains("long"));
    EXPECT_FALSE(pack.labels.contains("not a list"));
}

// ---- The fixture of formulas -------------------------------------------------

Dimension dims(std::vector<DimExponent> leading) {
    // The braces zero every exponent, so positions past the given ones stay zero. dims({{0, 1},
    // {1, 1}, {-1, 1}}) sets the first three to 0, 1 and -1. The list must not be longer than a
    // Dimension, as d[i] is not range-checked.
    Dimension d{};
    for (std::size_t i = 0; i < leading.size(); ++i) d[i] = leading[i];
    return d;
}

TEST(PackLoaderFormulas, KindsWithUnitsAndDimensions) {
    const Pack pack = load_fixture("formula_pack.json");
    struct KindRow {
        const char* name;
        const char* unit;
        Dimension dim;
        bool difference;
    };
    // Unit and exponents are read separately, and no agreement between them is demanded: "odd"
    // loads with the unit kg^(1/2) beside exponents 1, -2 and 1/2. Each pair is a numerator and a
    // denominator. A kind without a unit gets "".
    const std::vector<KindRow> cases = {
        {"number", "1", Dimension{}, false},
        {"speed", "m/s", dims({{0, 1}, {1, 1}, {-1, 1}}), false},
        {"odd", "kg^(1/2)", dims({{1, 1}, {-2, 1}, {1, 2}}), false},
        // blanks are trimmed, 0.5 and -3/6 are exact halves, the ninth text is not read
        {"spaced", "1", dims({{1, 2}, {-1, 2}}), false},
        // numbers instead of texts are dropped: eight zeros; "true" is no flag
        {"numbers", "1", Dimension{}, false},
        {"temperature_difference", "K", dims({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}}), true},
        {"bare", "", Dimension{}, false},
    };
    // Kinds are looked up by name below, so their order is not tested. The size check is what
    // catches an extra kind.
    ASSERT_EQ(pack.kinds.size(), cases.size());
    for (const KindRow& c : cases) {
        SCOPED_TRACE(c.name);
        const QuantityKind* kind = pack.find_kind(c.name);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->name, c.name);
        EXPECT_EQ(kind->unit, c.unit);
        EXPECT_EQ(kind->dim, c.dim);
        EXPECT_EQ(kind->difference, c.difference);
    }
    EXPECT_EQ(pack.find_kind("time"), nullptr);
}

TEST(PackLoaderFormulas, FormulaFieldsAndSymbolsInOrder) {
    const Pack pack = load_fixture("formula_pack.json");
    ASSERT_EQ(pack.formulas.size(), 2u);
    const Formula& f = pack.formulas[0];
    EXPECT_EQ(pack.find_formula("uniform_motion"), &f);
    EXPECT_EQ(f.name, "Uniform motion");
    EXPECT_EQ(f.equation, "d = v * t");
    EXPECT_EQ(f.lhs, "d");
    EXPECT_EQ(f.family, "kinematics");
    EXPECT_EQ(f.assumptions, (std::vector<std::string>{"constant speed"}));
    // The trailing underscore is needed because requires is a C++20 keyword; default_ on the
    // symbols has it for the same reason.
    EXPECT_EQ(f.requires_, (std::vector<std::string>{"t > 0"}));
    EXPECT_EQ(f.excludes, (std::vector<std::string>{"relativistic"}));
    EXPECT_EQ(f.examples, (std::vector<std::string>{"a car at 20 m/s for 3 s"}));
    EXPECT_TRUE(f.dimensions_consistent);
    EXPECT_FALSE(pack.formulas[1].dimensions_consistent);
    ASSERT_EQ(f.residual_terms.size(), 2u);
    // With v = 20 and t = 3 the term is -60. It fits d = v * t moved to one side, so the sign is
    // part of the term and must not be applied again when the terms are added.
    EXPECT_EQ(f.residual_terms[1].eval({{"v", 20.0}, {"t", 3.0}}), (ComplexValue{-60.0, 0.0}));
    // An empty list is valid here, but leaving the list out is not: that fails the load with
    // "expected a list".
    EXPECT_TRUE(f.residual_bounded.empty());

    // "order" decides which symbols are read and in what order; "unused",
    // whose default would fail, is never read.
    ASSERT_EQ(f.symbols.size(), 3u);
    const FormulaSymbol& d = f.symbols[0];
    const FormulaSymbol& v = f.symbols[1];
    const FormulaSymbol& t = f.symbols[2];
    EXPECT_EQ(d.name, "d");
    EXPECT_EQ(d.role, "plain");
    EXPECT_EQ(d.sign, "any");
    EXPECT_EQ(d.kind, "length");
    EXPECT_EQ(d.desc, "distance");
    // A symbol without a default has an empty optional, which is different from a default whose
    // value is 0.
    EXPECT_FALSE(d.default_.has_value());

    EXPECT_EQ(v.role, "rate");
    EXPECT_EQ(v.sign, "any");
    ASSERT_TRUE(v.default_.has_value());
    EXPECT_EQ(v.default_->value, 20.0);
    EXPECT_EQ(v.default_->unit, "m/s");
    EXPECT_EQ(v.default_->assumption, "a typical car");
    EXPECT_TRUE(v.default_->unless.empty());

    EXPECT_EQ(t.role, "plain");  // written as ""
    EXPECT_EQ(t.sign, "positive");
    ASSERT_TRUE(t.default_.has_value());
    EXPECT_EQ(t.default_->value, 2.5);  // the text " 2.5 "
    EXPECT_EQ(t.default_->assumption, "");  // present though empty
    EXPECT_EQ(t.default_->unless, (std::vector<std::string>{"t", "duration"}));

    const Formula& g = pack.formulas[1];
    ASSERT_EQ(g.symbols.size(), 2u);
    EXPECT_EQ(g.symbols[0].default_->value, -std::numeric_limits<double>::infinity());  // "-INFINITY"
    // No assumption was written here, so the optional is empty. For t above an empty text was
    // written, and the optional holds "". Code that treats the two alike loses that difference.
    EXPECT_FALSE(g.symbols[0].default_->assumption.has_value());
    // An oversized JSON number falls back to 0 and does not fail the load, so a 0 here does not
    // prove that the document said 0. Infinity has to be written as text, as in the first symbol.
    EXPECT_EQ(g.symbols[1].default_->value, 0.0);  // 1e400 is no finite number
    EXPECT_EQ(g.symbols[1].sign, "nonnegative");
}

TEST(PackLoaderFormulas, FormsAsWritten) {
    const Pack pack = load_fixture("formula_pack.json");
    const Formula& f = pack.formulas[0];
    ASSERT_EQ(f.forms.size(), 3u);
    // An unknown with no forms keeps its key and an empty list, so finding the key does not mean
    // that there is a form to use.
    EXPECT_TRUE(f.forms.at("v").empty());

    const std::vector<FormVariant>& d = f.forms.at("d");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FALSE(d[0].alt.has_value());
    EXPECT_TRUE(d[0].variants.empty());
    // The form for d is v * t, and 20 * 3 gives 60.
    EXPECT_EQ(d[0].form.eval({{"v", 20.0}, {"t", 3.0}}), (ComplexValue{60.0, 0.0}));
    // Terms stay whole trees in document order, so a reordered list would not compare equal.
    EXPECT_EQ(d[0].terms, (ExprList{ExprNode(ExprNode::Sym{"v"}), ExprNode(ExprNode::Sym{"t"})}));
    EXPECT_TRUE(d[0].bounded_terms.empty());

    const std::vector<UnknownForm>& t = f.forms.at("t");
    ASSERT_EQ(t.size(), 2u);
    ASSERT_TRUE(t[0].alt.has_value());
    EXPECT_EQ(*t[0].alt, t[0].form);
    // A ratio keeps its integers and is its own node type: 1/2 is not turned into the number 0.5,
    // and comparing it with a Num node would fail.
    EXPECT_EQ(t[0].variants, (ExprList{ExprNode(ExprNode::Ratio{1, 2}), ExprNode(ExprNode::Num{3.141592653589793})}));
    EXPECT_EQ(t[0].bounded_terms, ExprList{ExprNode(ExprNode::Sym{"d"})});
    // "alt" that is not an object and "variants" that is not an array are none.
    EXPECT_FALSE(t[1].alt.has_value());
    EXPECT_TRUE(t[1].variants.empty());
    // Complex{0, 1} is the imaginary unit, real part first.
    EXPECT_EQ(t[1].form, ExprNode(ExprNode::Complex{0, 1}));

    const Formula& g = pack.formulas[1];
    // get_if gives nullptr when the node is of another type, so the ASSERT has to come before the
    // reads. The pointer refers to a node inside the pack.
    const ExprNode::Call* lower = g.forms.at("r")[0].form.get_if<ExprNode::Call>();
    ASSERT_NE(lower, nullptr);
    // The function is stored as an enum value and not as the document's text, and the node keeps
    // both of its arguments.
    EXPECT_EQ(lower->function, ExprFunction::LambertWLower);
    EXPECT_EQ(lower->args.size(), 2u);
}

// ---- Documents that load with defaults ---------------------------------------

TEST(PackLoader, EmptyKindsAndRelationsGiveAnEmptyPack) {
    // These two members are the smallest document that loads. Everything else may be missing and
    // gives null, an empty list or "".
    auto pack = load_pack(R"({"kinds": {}, "relations": []})");
    ASSERT_TRUE(pack.has_value()) << pack.error();
    EXPECT_TRUE(pack->terms.is_null());
    EXPECT_TRUE(pack->forms.empty());
    EXPECT_TRUE(pack->procedures.empty());
    EXPECT_TRUE(pack->formulas.empty());
    EXPECT_TRUE(pack->kinds.empty());
    EXPECT_TRUE(pack->labels.empty());
    EXPECT_EQ(pack->model, "");
    EXPECT_EQ(pack->version, "");
}

TEST(PackLoader, OptionalPartsOfTheWrongTypeAreIgnored) {
    // A wrong type fails the load for kinds and relations, but here it counts as if the part were
    // missing. Each optional part gets its own mismatch: an object for procedures, an array for
    // labels, a number for model.
    auto pack = load_pack(R"({"kinds": {}, "relations": [], "procedures": {"key": "x"}, "labels": [1],
                              "model": 3, "version": ["1"], "terms": "free text", "forms": {"q": "a"}})");
    ASSERT_TRUE(pack.has_value()) << pack.error();
    EXPECT_TRUE(pack->procedures.empty());
    EXPECT_TRUE(pack->labels.empty());
    EXPECT_EQ(pack->model, "");
    EXPECT_EQ(pack->version, "");
    // Terms accept any JSON value, so a string is kept as it is and not ignored like the other
    // parts.
    EXPECT_EQ(pack->terms, json::Value::string("free text"));
    EXPECT_TRUE(pack->forms.empty());
}

TEST(PackLoader, EachLoadIsIndependent) {
    // Both packs are alive at once, so anything the loader kept between calls would show up as the
    // kind k in b or as a changed model in a.
    auto a = load_pack(R"({"kinds": {"k": {"unit": "m"}}, "relations": [], "model": "a"})");
    auto b = load_pack(R"({"kinds": {}, "relations": [], "model": "b"})");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->model, "a");
    EXPECT_EQ(a->kinds.size(), 1u);
    EXPECT_EQ(b->model, "b");
    EXPECT_TRUE(b->kinds.empty());
}

TEST(PackLoader, SymbolDefaultsReadFromText) {
    struct Case {
        const char* fallback;
        double value;
    };
    // Texts may have blanks around them, an exponent, a sign and the infinity words in mixed case.
    // The last row is a JSON number and not a text: it is beyond the doubles and gives 0, not
    // minus infinity.
    const std::vector<Case> cases = {
        {R"({"value": "  2.5\t"})", 2.5},
        {R"({"value": "1e3"})", 1000.0},
        {R"({"value": "-0.5"})", -0.5},
        {R"({"value": "inf"})", std::numeric_limits<double>::infinity()},
        {R"({"value": "+Infinity"})", std::numeric_limits<double>::infinity()},
        {R"({"value": 7})", 7.0},
        {R"({"value": -1e400})", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fallback);
        auto pack = load_pack(with_default(c.fallback));
        ASSERT_TRUE(pack.has_value()) << pack.error();
        // Indexing formulas[0].symbols[0] relies on with_default, which always writes one formula
        // whose order names x.
        ASSERT_TRUE(pack->formulas[0].symbols[0].default_.has_value());
        EXPECT_EQ(pack->formulas[0].symbols[0].default_->value, c.value);
    }
    // NaN has its own check because it never equals itself, so a row in the table above would fail
    // even with the right result.
    auto nan = load_pack(with_default(R"({"value": "NaN"})"));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->formulas[0].symbols[0].default_->value));
}

// ---- Failures ----------------------------------------------------------------

struct FailureCase {
    // Names the row in the trace when a check fails.
    const char* what;
    std::string document;
    // The complete message, compared as a whole, so rewording a message in the loader means
    // changing its row here.
    const char* failure;
};

TEST(PackLoader, EveryFailureText) {
    // Loading stops at the first fault, so many rows also fix the reading order. "variant bad alt"
    // has neither terms nor bounded_terms, yet must report "bad power", which shows that alt is
    // read before those lists. Columns count from 1: the x in "{} x" is column 4, and the 13
    // characters of the cut-off document end at column 14. Only some messages carry the formula
    // key, as in "f1: bad default"; "invalid float literal" does not.
    const std::vector<FailureCase> cases = {
        // The document itself.
        {"json syntax", R"({"kinds": {},)", "EOF while parsing a value at line 1 column 14"},
        {"json trailing", "{} x", "trailing characters at line 1 column 4"},
        {"empty object", "{}", "no kinds"},
        {"root not object", "[]", "no kinds"},
        {"kinds not object", R"({"kinds": [], "relations": []})", "no kinds"},
        {"no relations", R"({"kinds": {}})", "no relations"},
        {"relations not array", R"({"kinds": {}, "relations": {}})", "no relations"},
        // Kinds.
        {"bad dim", R"({"kinds": {"speed": {"dim": ["0", "x"]}}, "relations": []})", "bad dimension of speed"},
        {"zero denominator", R"({"kinds": {"k": {"dim": ["1/0"]}}, "relations": []})", "bad dimension of k"},
        {"empty dim text", R"({"kinds": {"k": {"dim": [""]}}, "relations": []})", "bad dimension of k"},
        // Procedures: only trees fail them.
        {"output expr no node", with_procedure(R"({"outputs": [{"expr": {"x": 1}}]})"), "unknown expression node"},
        {"output expr not object", with_procedure(R"({"outputs": [{"expr": 5}]})"),
         "an expression node must be an object"},
        {"condition without diff", with_procedure(R"({"conditions": [{"text": "t", "op": ">"}]})"),
         "an expression node must be an object"},
        {"condition not object", with_procedure(R"({"conditions": ["x > 0"]})"),
         "an expression node must be an object"},
        {"equation without rhs", with_procedure(R"({"equations": [{"lhs": {"s": "x"}}]})"),
         "an expression node must be an object"},
        {"equation bad lhs", with_procedure(R"({"equations": [{"lhs": {"s": 7}, "rhs": {"n": 1}}]})"), "bad symbol"},
        {"outputs before conditions",
         with_procedure(R"({"conditions": [{}], "outputs": [{"expr": {"n": "1"}}]})"), "bad number"},
        // Formulas.
        {"no symbols", with_formula(R"({"forms": {}})"), "no symbols"},
        {"symbols not object", with_formula(R"({"symbols": [], "forms": {}})"), "no symbols"},
        {"formula not object", with_formula("5"), "no symbols"},
        {"no forms", with_formula(R"({"symbols": {}})"), "no forms"},
        {"forms not object", with_formula(R"({"symbols": {}, "forms": []})"), "no forms"},
        {"form value object", with_formula(R"({"symbols": {}, "forms": {"x": {}}})"), "bad forms"},
        {"symbols before forms", with_formula(R"({"symbols": 1, "forms": 1})"), "no symbols"},
        {"variant without terms", with_variant(R"({"form": {"s": "x"}, "bounded_terms": []})"), "expected a list"},
        {"variant terms object", with_variant(R"({"form": {"s": "x"}, "terms": {}, "bounded_terms": []})"),
         "expected a list"},
        {"variant without bounded", with_variant(R"({"form": {"s": "x"}, "terms": []})"), "expected a list"},
        {"variant without form", with_variant(R"({"terms": [], "bounded_terms": []})"),
         "an expression node must be an object"},
        {"variant bad alt", with_variant(R"({"alt": {"^": [{"n": 1}]}, "form": {"n": 1}})"), "bad power"},
        {"variant bad variants", with_variant(R"({"variants": [3], "form": {"n": 1}})"),
         "an expression node must be an object"},
        {"variant bad term", with_variant(R"({"form": {"n": 1}, "terms": [{"f": "sqrt", "a": []}]})"),
         "unsupported function sqrt"},
        {"variant not object", with_variant("[]"), "an expression node must be an object"},
        {"no residual terms",
         with_formula(R"({"symbols": {}, "forms": {}, "residual_bounded": []})"), "expected a list"},
        {"no residual bounded",
         with_formula(R"({"symbols": {}, "forms": {}, "residual_terms": []})"), "expected a list"},
        {"bad residual term",
         with_formula(R"({"symbols": {}, "forms": {}, "residual_terms": [{"c": 1}], "residual_bounded": []})"),
         "bad complex"},
        {"default boolean", with_default(R"({"value": true})"), "f1: bad default"},
        {"default missing value", with_default(R"({"unit": "m"})"), "f1: bad default"},
        {"default null", with_default(R"({"value": null})"), "f1: bad default"},
        {"default empty text", with_default(R"({"value": ""})"), "cannot parse float from empty string"},
        {"default blank text", with_default(R"({"value": " \t "})"), "cannot parse float from empty string"},
        {"default word", with_default(R"({"value": "two"})"), "invalid float literal"},
        {"default underscore", with_default(R"({"value": "1_000"})"), "invalid float literal"},
        {"default unit glued", with_default(R"({"value": "2.5 m"})"), "invalid float literal"},
        {"order names a missing symbol",
         with_formula(R"({"key": "g", "order": ["x"], "symbols": {}, "forms": {}})"), "g: unknown symbol x"},
        // Order of the parts: kinds, then relations, then procedures.
        {"kinds first", R"({"kinds": {"k": {"dim": ["?"]}}, "procedures": [{"outputs": [{"expr": 1}]}]})",
         "bad dimension of k"},
        {"relations before procedures",
         R"({"kinds": {}, "relations": [{}], "procedures": [{"outputs": [{"expr": 1}]}]})", "no symbols"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto pack = load_pack(c.document);
        // The error can be read only when there is no value, so an unexpected success must end the
        // test here. The rows after it are then not run.
        ASSERT_FALSE(pack.has_value());
        EXPECT_EQ(pack.error(), c.failure);
    }
}

// A hostile tree nested past the JSON reader's depth fails as a document
// fault, cleanly, instead of recursing through the tree readers.
TEST(PackLoader, DeepTreeFailsCleanly) {
    std::string tree;
    // Each turn opens an object and an array, so 5000 turns nest 10000 levels. The second loop
    // closes them all, which leaves depth as the only fault in the document.
    for (int i = 0; i < 5000; ++i) tree += R"({"+": [)";
    tree += R"({"s": "x"})";
    for (int i = 0; i < 5000; ++i) tree += "]}";
    auto pack = load_pack(with_procedure(R"({"outputs": [{"expr": )" + tree + "}]}"));
    ASSERT_FALSE(pack.has_value());
    // Only the start is compared, because the column depends on where the reader meets its limit.
    EXPECT_TRUE(pack.error().starts_with("recursion limit exceeded at line 1 column ")) << pack.error();

    // Within the limit a deep tree reads and evaluates.
    std::string shallow = R"({"s": "x"})";
    // Each turn adds 1 and two JSON levels. Sixty turns make 120 levels, and the innermost symbol
    // and the five levels around the expression bring it to 126, so a larger count here may run
    // into the reader's limit.
    for (int i = 0; i < 60; ++i) shallow = R"({"+": [{"n": 1}, )" + shallow + "]}";
    auto ok = load_pack(with_procedure(R"({"outputs": [{"expr": )" + shallow + "}]}"));
    ASSERT_TRUE(ok.has_value()) << ok.error();
    // Sixty ones plus x = 0.5 give 60.5, which a double holds exactly, so the comparison needs no
    // tolerance.
    EXPECT_EQ(ok->procedures[0].outputs[0].expr->eval({{"x", 0.5}}), (ComplexValue{60.5, 0.0}));
}

}  // namespace
}  // namespace qo
