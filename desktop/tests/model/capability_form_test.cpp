// Input forms: every capability of the carried model against its declared
// inputs and worked example, exact key matching, and the formula road on a
// small hand-made pack.
#include <gtest/gtest.h>

#include "orvane/lib/pack_registration.h"
#include "model/capability_form.h"
#include "model/capability_form_builder.h"
#include "model/manifest_shelf.h"

namespace {

using qorvel::CapabilityForm;
using qorvel::InputField;

// Tests input forms at two levels: load_capability with keys of the built-in model, and
// build_capability_form with a pack and a manifest record made by hand. The first compares the
// forms field by field with the pack's procedures and the manifest's worked examples. The fixture
// PipelineFormulaForm adds what the built-in model lacks, a formula and kinds with real units, and
// its tests cover labels, units, defaults and targets. GoogleTest makes a fresh fixture for each
// test, so a test may change pack or cap freely.
TEST(PipelineCapabilityForm, EveryCapabilityGetsItsDeclaredInputsAndWorkedExample) {
    const qorvel::Manifest* manifest = qorvel::manifest_for("orvane");
    ASSERT_NE(manifest, nullptr);
    const qo::Pack& pack = orvane::pack();
    ASSERT_EQ(pack.procedures.size(), 83u);
    for (const qo::Procedure& procedure : pack.procedures) {
        SCOPED_TRACE(procedure.key);
        const std::optional<CapabilityForm> form = qorvel::load_capability(procedure.key);
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(form->key, procedure.key);
        EXPECT_EQ(form->model, "orvane");
        // The model's capabilities are procedures, and the form of a procedure names no quantity
        // to solve for, so both targets stay empty.
        EXPECT_FALSE(form->is_formula);
        EXPECT_FALSE(form->target.has_value());
        EXPECT_FALSE(form->default_target.has_value());
        const qorvel::CapData& cap = manifest->caps.at(procedure.key);
        ASSERT_EQ(form->inputs.size(), procedure.inputs.size());
        for (std::size_t i = 0; i < procedure.inputs.size(); ++i) {
            const qo::InputSpec& spec = procedure.inputs[i];
            const InputField& field = form->inputs[i];
            EXPECT_EQ(field.name, spec.symbol);
            EXPECT_EQ(field.label, spec.meaning);
            // An input declared without a type counts as a number.
            EXPECT_EQ(field.type, spec.type.empty() ? "number" : spec.type);
            EXPECT_EQ(field.choices, spec.choices);
            EXPECT_EQ(field.required, spec.required);
            const qorvel::ExampleInput& example = cap.example.at(spec.symbol);
            // A fresh form comes filled in with the worked example, so value and example_value
            // start out equal.
            EXPECT_EQ(field.value, example.value);
            EXPECT_EQ(field.example_value, example.value);
            // This model's only kind is the plain number, unit "1".
            EXPECT_EQ(field.kind_unit, "1");
            // Where the example names no unit, the kind's unit stands in.
            EXPECT_EQ(field.unit, example.unit.empty() ? "1" : example.unit);
            EXPECT_EQ(field.example_unit, field.unit);
        }
    }
}

TEST(PipelineCapabilityForm, ChoiceInputKeepsThePacksChoicesAndTheExampleChoice) {
    const std::optional<CapabilityForm> form = qorvel::load_capability("bio_chao1");
    ASSERT_TRUE(form.has_value());
    ASSERT_EQ(form->inputs.size(), 2u);
    const InputField& choice = form->inputs[1];
    EXPECT_EQ(choice.type, "choice");
    EXPECT_EQ(choice.choices, (std::vector<std::string>{"bias_corrected", "classic"}));
    // The value is the example's choice. "classic" is second in the list, so a form that just took
    // the first choice would fail here.
    EXPECT_EQ(choice.value, "classic");
}

TEST(PipelineCapabilityForm, KeysMatchExactly) {
    // Keys are neither trimmed, case-folded nor completed: the list has other case, a space for
    // the underscore, a trailing space, an empty key and a key one character short.
    for (const char* key : {"BIO_CHAO1", "bio chao1", "bio_chao1 ", "", "bio_chao"})
        EXPECT_FALSE(qorvel::load_capability(key).has_value()) << key;
}

// A pack holding one capability both as a formula and as a procedure, with
// kinds that have units.
class PipelineFormulaForm : public ::testing::Test {
protected:
    static qo::FormulaSymbol symbol(std::string name, std::string kind, std::string desc) {
        qo::FormulaSymbol s;
        s.name = std::move(name);
        s.kind = std::move(kind);
        s.desc = std::move(desc);
        return s;
    }
    static qo::InputSpec input(std::string symbol, std::string kind, std::string type) {
        qo::InputSpec spec;
        spec.symbol = std::move(symbol);
        spec.kind = std::move(kind);
        // Reads spec.symbol and not the parameter, whose text has been moved away by now.
        spec.meaning = spec.symbol;
        spec.type = std::move(type);
        return spec;
    }

    void SetUp() override {
        pack.kinds.emplace("mass", qo::QuantityKind{"mass", "kg", {}, false});
        pack.kinds.emplace("amount_of_substance", qo::QuantityKind{"amount_of_substance", "mol", {}, false});
        // The formula and the first procedure share the key "molar" but not their inputs, n, m and
        // M against x, so a test can tell which of them a form came from.
        qo::Formula formula;
        formula.key = "molar";
        formula.lhs = "n";
        // The symbols cover different cases: n has no description, m has one, and the kind of M is
        // not in pack.kinds.
        formula.symbols = {symbol("n", "amount_of_substance", ""), symbol("m", "mass", "sample mass"),
                           symbol("M", "unknown_kind", "")};
        // A default that is present, even without content, is enough to make M optional in the
        // form.
        formula.symbols[2].default_ = qo::SymbolDefault{};
        // push_back copies the formula, so the symbols and the default have to be set before it.
        pack.formulas.push_back(formula);
        qo::Procedure procedure;
        procedure.key = "molar";
        procedure.inputs.push_back(input("x", "mass", "number"));
        pack.procedures.push_back(procedure);
        qo::Procedure plain;
        plain.key = "plain";
        // The empty type lets a test see the fallback to "number".
        plain.inputs.push_back(input("w", "mass", ""));
        pack.procedures.push_back(plain);
        // m has an example without a unit, M one with a unit and n none, while "stray" names no
        // symbol and must not turn into an input.
        cap.example["m"] = {"2", ""};
        cap.example["M"] = {"18", "g/mol"};
        cap.example["stray"] = {"1", ""};
    }
    qo::Pack pack;
    qorvel::CapData cap;
};

TEST_F(PipelineFormulaForm, FormulaWinsOverAProcedureOfTheSameKey) {
    const auto form = qorvel::build_capability_form(pack, &cap, "molar", "orvane");
    ASSERT_TRUE(form.has_value());
    EXPECT_TRUE(form->is_formula);
    // Three inputs are the formula's symbols; the procedure would have given one, and the stray
    // example adds none.
    ASSERT_EQ(form->inputs.size(), 3u);
    const InputField& n = form->inputs[0];
    EXPECT_EQ(n.label, "amount of substance");  // no desc: the kind, spaced
    EXPECT_EQ(n.kind_unit, "mol");
    // Without an example the value is empty, but the unit still comes from the kind.
    EXPECT_EQ(n.value, "");
    EXPECT_EQ(n.unit, "mol");
    EXPECT_TRUE(n.required);
    const InputField& m = form->inputs[1];
    EXPECT_EQ(m.label, "sample mass");
    EXPECT_EQ(m.value, "2");
    EXPECT_EQ(m.unit, "kg");  // empty example unit: the kind's
    EXPECT_EQ(m.type, "number");
    const InputField& big_m = form->inputs[2];
    // A kind that the pack does not know gives an empty kind unit, not a failure, and the
    // example's own unit is kept.
    EXPECT_EQ(big_m.kind_unit, "");
    EXPECT_EQ(big_m.unit, "g/mol");
    EXPECT_FALSE(big_m.required);  // it has a default
    EXPECT_EQ(form->target, "n");  // no manifest target: the lhs
    EXPECT_EQ(form->default_target, "n");
}

// "m" is a symbol of the formula and is taken. "volume" is not, so the form falls back to the
// left-hand side, "n".
TEST_F(PipelineFormulaForm, ManifestTargetCountsOnlyWhenItNamesAQuantity) {
    cap.target = "m";
    EXPECT_EQ(qorvel::build_capability_form(pack, &cap, "molar", "orvane")->target, "m");
    cap.target = "volume";
    EXPECT_EQ(qorvel::build_capability_form(pack, &cap, "molar", "orvane")->target, "n");
}

TEST_F(PipelineFormulaForm, ProcedureWithoutManifestRecordOrType) {
    // A null record means that there are no examples: the form is still built, with empty values
    // and units from the kinds.
    const auto form = qorvel::build_capability_form(pack, nullptr, "plain", "orvane");
    ASSERT_TRUE(form.has_value());
    EXPECT_FALSE(form->target.has_value());
    ASSERT_EQ(form->inputs.size(), 1u);
    EXPECT_EQ(form->inputs[0].type, "number");
    EXPECT_EQ(form->inputs[0].value, "");
    EXPECT_EQ(form->inputs[0].unit, "kg");
    EXPECT_FALSE(qorvel::build_capability_form(pack, nullptr, "absent", "orvane").has_value());
    EXPECT_EQ(qorvel::kind_unit(pack, "mass"), "kg");
    // Kind names match by case, and an unknown kind gives an empty unit.
    EXPECT_EQ(qorvel::kind_unit(pack, "Mass"), "");
}

}  // namespace
