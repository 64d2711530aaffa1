// Computing answers: the request built from a form, the typed values of the
// explanation, reading results back (values, labels, heading, explanation),
// and worked examples solved end to end through the engine.
#include <gtest/gtest.h>

#include "compute/answer_reading.h"
#include "compute/answer_request.h"
#include "compute/computed_answer.h"
#include "compute/figure_reply.h"
#include "compute/request_solving.h"
#include "qo/json/json_writer.h"
#include "orvane/lib/domain_entry.h"
#include "orvane/lib/pack_registration.h"
#include "model/capability_form.h"

namespace {

using qorvel::CapabilityForm;
using qorvel::ComputedAnswer;
using qorvel::InputField;
using qo::json::Value;

// Tests the way to an answer in steps and then as a whole. build_request turns a form into the
// request text and the typed inputs of the explanation, solve_request runs such a text through the
// engine, and read_answer turns the result text into values, labels, heading and explanation. The
// request and reading tests use small forms from field() and form_of() and hand-written results,
// so they need no engine; the solving tests run compute_answer on worked examples. The figure
// tests pass in a rasteriser that records its calls.
InputField field(std::string name, std::string value, std::string unit = "", std::string kind_unit = "1",
                 std::string type = "number") {
    InputField f;
    f.name = std::move(name);
    // Uses f.name because the parameter has already been moved from.
    f.label = "label of " + f.name;
    f.value = std::move(value);
    f.unit = std::move(unit);
    f.kind_unit = std::move(kind_unit);
    f.type = std::move(type);
    return f;
}

// The key "cap" is fixed here, which is why the expected request texts begin with it.
CapabilityForm form_of(std::vector<InputField> inputs, std::optional<std::string> target = std::nullopt) {
    CapabilityForm form;
    form.key = "cap";
    form.model = "orvane";
    form.inputs = std::move(inputs);
    form.target = target;
    return form;
}

const orvane::DomainEntry& orvane_domain() { return *orvane::find_domain("orvane"); }

// ---- Request --------------------------------------------------------------

TEST(PipelineRequest, SendsWhatTheFormHoldsAndLeavesOutTargetAndBlanks) {
    // The field "blank" holds a no-break space beside the ASCII ones, so trimming has to know that
    // character too.
    const CapabilityForm form = form_of({
        field("m", " 2 ", " kg ", "kg"),      // a kind with a unit: sent with it
        field("k", "3", "whatever", "1"),     // dimensionless: no unit
        field("s", "ACGT", "x", ""),          // no kind unit: no unit
        field("blank", " \t\u00a0"),          // only white space: left out
        field("x", "9", "", "m"),             // the target: left out
        field("m", "5", "g", "kg"),           // repeated: first place, last value
    }, "x");
    // Values travel as text, "3" and not 3, with a unit joined on by one space as in "5 g". The
    // engine does the reading of numbers.
    const qorvel::BuiltRequest built = qorvel::build_request(form);
    EXPECT_EQ(built.text, R"({"key":"cap","inputs":{"m":"5 g","k":"3","s":"ACGT"},"target":"x"})");
    // The same fields again for the explanation, but with value and unit apart and numbers typed.
    // The blank field and the target are absent here as well.
    EXPECT_EQ(qo::json::to_text(built.explain_inputs),
              R"({"m":{"value":5,"unit":"g"},"k":{"value":3,"unit":""},"s":{"value":"ACGT","unit":""}})");
    // A form without a target sends null; the member is not left out.
    EXPECT_EQ(qorvel::build_request(form_of({})).text, R"({"key":"cap","inputs":{},"target":null})");
}

TEST(PipelineRequest, TypedExplanationValues) {
    // json is the expected value as to_text writes it. A string carries its quotes there, so the
    // number 5 and the text "5" cannot be mistaken for each other.
    struct Case {
        const char* value;
        const char* type;
        const char* json;
    };
    // Text that reads as a number becomes one in plain form: "007" gives 7, ".5" gives 0.5 and
    // "-2.5e3" gives -2500. Text that does not, or that is too large for a double as "1e999" is,
    // stays a string. The type matters for words: "TRUE" is true as a boolean but stays text as
    // "text", while "1" is the number 1 even as a boolean.
    const Case cases[] = {
        {"007", "integer", "7"},       {"-0", "number", "-0"},      {"+5", "number", "5"},
        {"000", "number", "0"},        {"1.50", "number", "1.5"},   {".5", "number", "0.5"},
        {"-2.5e3", "number", "-2500"}, {"1e999", "number", "\"1e999\""},
        {"1, 2, 3", "vector", "\"1, 2, 3\""}, {"1.2.3", "number", "\"1.2.3\""},
        {"e5", "number", "\"e5\""},    {"+", "number", "\"+\""},    {"-.", "number", "\"-.\""},
        {"TRUE", "boolean", "true"},   {"False", "boolean", "false"}, {"TRUE", "text", "\"TRUE\""},
        {"1", "boolean", "1"},
        // A power of ten shows as the number the engine reads; a product stays text.
        {"2.5 x 10^-6", "number", "2.5e-06"}, {"2\u00d710\u00b3", "integer", "2000"},
        {"3 x 10", "number", "\"3 x 10\""},  {"10\u207b\u2076", "number", "1e-06"},
        {"10-6", "number", "\"10-6\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qo::json::to_text(qorvel::typed_input_value(c.value, c.type)), c.json) << c.value;
}

// ---- Reading results back ---------------------------------------------------

ComputedAnswer read(std::string_view result, const CapabilityForm& form = form_of({}),
                    qorvel::ManifestEntry entry = {}, const Value& inputs = Value::object()) {
    // read_answer fills in an answer that the caller owns. A new one for each call keeps the
    // results of an earlier reading out of the next.
    ComputedAnswer answer;
    qorvel::read_answer(result, form, entry, inputs, answer);
    return answer;
}

TEST(PipelineAnswerReading, OutcomeAndMessage) {
    // The text holds a value and a name on purpose: with an outcome other than solved, both have
    // to be passed over.
    ComputedAnswer answer = read(R"({"outcome":"INVALID_INPUT","message":"k: too big.","value":3,"name":"N"})");
    EXPECT_EQ(answer.outcome, qo::Outcome::InvalidInput);
    EXPECT_EQ(answer.message, "k: too big.");
    EXPECT_FALSE(answer.solved);
    EXPECT_TRUE(answer.values.empty());
    EXPECT_TRUE(answer.heading.empty());
    EXPECT_FALSE(answer.explanation.has_value());

    // No outcome, text that is not JSON, an outcome that is a number and an outcome name the
    // reader does not take: these come out as InternalError, not as an exception.
    for (const char* text : {R"({"message":"m"})", "not json", R"({"outcome":3})", R"({"outcome":"NO_SOLUTION"})"}) {
        answer = read(text);
        EXPECT_EQ(answer.outcome, qo::Outcome::InternalError) << text;
        EXPECT_FALSE(answer.solved);
    }
    // The message is kept even when the outcome cannot be read, so the reason still reaches the
    // user.
    EXPECT_EQ(read(R"({"message":"m"})").message, "m");
}

TEST(PipelineAnswerReading, SingleValueIsNamedByResultTargetThenFormTargetThenValue) {
    // Left without its closing brace so that a case can add a target or just close it. The empty
    // "values" list does not hide the single "value" beside it.
    const char* base = R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"1","values":[])";
    ComputedAnswer answer = read(std::string(base) + R"(,"target":"y"})", form_of({}, "x"));
    ASSERT_EQ(answer.values.size(), 1u);
    EXPECT_EQ(answer.values[0].name, "y");
    EXPECT_EQ(answer.values[0].unit, "");  // dimensionless
    EXPECT_EQ(answer.values[0].exact, "2.5");
    EXPECT_EQ(read(std::string(base) + "}", form_of({}, "x")).values.at(0).name, "x");
    EXPECT_EQ(read(std::string(base) + "}").values.at(0).name, "value");
}

TEST(PipelineAnswerReading, NoValuesStillFillsHeadingAndAssumptions) {
    // A null value gives no entry, yet the answer still counts as solved. The 1 among the
    // assumptions is not text and is dropped, while "b" after it is kept.
    const ComputedAnswer answer =
        read(R"({"outcome":"SOLVED","value":null,"name":"N","equation":"N = 1","assumptions":["a",1,"b"]})");
    EXPECT_TRUE(answer.solved);
    EXPECT_TRUE(answer.values.empty());
    EXPECT_EQ(answer.heading, "N: N = 1");
    EXPECT_EQ(answer.assumptions, (std::vector<std::string>{"a", "b"}));
}

TEST(PipelineAnswerReading, HeadingRule) {
    struct Case {
        const char* members;
        const char* heading;
    };
    // The heading is the name, a colon and the equation, cut down to the name when the equation is
    // absent, empty or equal to it. A missing name still leaves the colon, as in ": E". Members
    // that are not strings count as empty, so 5 and 7 give no heading.
    const Case cases[] = {
        {R"("name":"N","equation":"E")", "N: E"},
        {R"("name":"N","equation":"N")", "N"},
        {R"("name":"N","equation":"")", "N"},
        {R"("name":"N")", "N"},
        {R"("equation":"E")", ": E"},
        {R"("name":5,"equation":7)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(std::string(R"({"outcome":"SOLVED",)") + c.members + "}").heading, c.heading) << c.members;
}

TEST(PipelineAnswerReading, ValueTextsExactTextsUnitsAndLabels) {
    qorvel::CapData cap;
    // "k" has a meaning here and a label in the form, so the test shows which of them wins;
    // "total" is described here alone.
    cap.outputs = {{"total", "number of k-mers", ""}, {"k", "meaning from the manifest", ""}};
    const CapabilityForm form = form_of({field("k", "2")});
    const ComputedAnswer answer = read(
        R"({"outcome":"SOLVED","values":[["total",0.1234567890,"1"],["k",3,"bp"],["flag",true,"1"],)"
        R"(["none",null],["word","AT"],["list",[1,2.5],""],"odd",[7,{"a":1}]]})",
        form, {&cap, nullptr});
    // Eight items give eight values. An item that is not a pair is kept as a blank value, so
    // positions still agree with the result.
    ASSERT_EQ(answer.values.size(), 8u);
    struct Expected {
        const char* name;
        const char* label;
        const char* text;
        const char* exact;
        const char* unit;
    };
    // text is rounded for display and exact keeps the digits of the result: 0.1234567890 shows as
    // 0.123457 but keeps its last zero in exact. The unit "1" turns into an empty one, while "bp"
    // stays. The last item has the number 7 where a name belongs, so its name is empty.
    const Expected expected[] = {
        {"total", "number of k-mers", "0.123457", "0.1234567890", ""},
        {"k", "label of k", "3", "3", "bp"},  // the form's label comes first
        {"flag", "", "true", "true", ""},
        {"none", "", "none", "null", ""},
        {"word", "", "AT", "AT", ""},
        {"list", "", "[1, 2.5]", "[1,2.5]", ""},
        {"", "", "none", "null", ""},  // not an array: empty name, null
        {"", "", "{a: 1}", "{\"a\":1}", ""},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answer.values[i].name, expected[i].name);
        EXPECT_EQ(answer.values[i].label, expected[i].label);
        EXPECT_EQ(answer.values[i].text, expected[i].text);
        EXPECT_EQ(answer.values[i].exact, expected[i].exact);
        EXPECT_EQ(answer.values[i].unit, expected[i].unit);
    }
}

// A procedure's result the question asked for leads; the others keep their
// order, and a name no value has changes nothing.
TEST(PipelineAnswerReading, TheAskedResultLeads) {
    const char* result = R"({"outcome":"SOLVED","values":[["p",0.7,"1"],["q",0.3,"1"],["chi2",7.8,"1"]]})";
    // Joins the names into one string, a space after each, so that a single comparison covers the
    // order.
    const auto names = [&](std::optional<std::string> asked) {
        CapabilityForm form = form_of({});
        form.asked = std::move(asked);
        std::string out;
        for (const qorvel::ShownValue& v : read(result, form).values) out += v.name + " ";
        return out;
    };
    EXPECT_EQ(names(std::nullopt), "p q chi2 ");
    // The asked value moves to the front and the others shift down one place. A plain swap of
    // first and third would give "chi2 q p " instead.
    EXPECT_EQ(names("chi2"), "chi2 p q ");
    EXPECT_EQ(names("q"), "q p chi2 ");
    // The whole name has to match: "p_value" does not pick out "p".
    EXPECT_EQ(names("p_value"), "p q chi2 ");
}

TEST(PipelineAnswerReading, ExplanationFallsBackToTheShortTemplate) {
    qorvel::Explain explain;
    const CapabilityForm form = form_of({field("k", "2")});
    // The same shape as the explain_inputs of build_request: an object keyed by input name, with a
    // value and a unit inside.
    Value inputs = Value::object();
    Value k = Value::object();
    k.set("value", Value::integer(2));
    k.set("unit", Value::string(""));
    inputs.set("k", k);
    const std::string result = R"({"outcome":"SOLVED","values":[["total",5,"1"]]})";
    // The entry holds a pointer to explain, so each call sees the templates as they are at that
    // moment.
    auto explanation = [&] { return read(result, form, {nullptr, &explain}, inputs).explanation; };

    explain.standard_text = "With k = {in:k} there are {out:total} k-mers.";
    explain.short_text = "Short: {out:total}.";
    EXPECT_EQ(explanation(), "With k = 2 there are 5 k-mers.");
    // An empty standard template counts as none.
    explain.standard_text = "";
    EXPECT_EQ(explanation(), "Short: 5.");
    // One placeholder without a value rules out the whole template; the short one is used instead
    // of a sentence with a gap.
    explain.standard_text = "Needs {out:missing}.";
    EXPECT_EQ(explanation(), "Short: 5.");
    // With neither template fillable the explanation is absent, not partly filled in.
    explain.short_text = "Also {in:missing}.";
    EXPECT_EQ(explanation(), std::nullopt);
    EXPECT_EQ(read(result, form, {}, inputs).explanation, std::nullopt);  // no entry
}

// ---- Solving ----------------------------------------------------------------

TEST(PipelineAnswerSolving, RequestTextIsReadBackBeforeSolving) {
    // A request cut off in the middle still yields a result text with outcome and message, so
    // read() can take it like another result.
    qorvel::SolvedRequest solved = qorvel::solve_request(orvane::pack(), "{\"key\":");
    ComputedAnswer result = read(solved.result_text);
    EXPECT_EQ(result.outcome, qo::Outcome::UnrecognizedFormat);
    EXPECT_TRUE(result.message.starts_with("not a JSON request: ")) << result.message;
    EXPECT_FALSE(solved.solved);

    // Inputs as [name, value] pairs are taken too.
    solved = qorvel::solve_request(orvane::pack(),
                                   R"({"key":"bio_kmer_counts","inputs":[["seq","ATATAT"],["k",2]],"target":null})");
    // k went in as the number 2 here, while build_request sends the text "2"; the engine takes
    // both.
    EXPECT_TRUE(solved.solved) << solved.result_text;
    EXPECT_GT(solved.work, 0u);

    solved = qorvel::solve_request(orvane::pack(), R"({"key":"bio_no_such","inputs":{}})");
    result = read(solved.result_text);
    // This request reads well but names an unknown key, so it is InvalidInput, unlike the
    // UnrecognizedFormat of the broken text above. The message names the key.
    EXPECT_EQ(result.outcome, qo::Outcome::InvalidInput);
    EXPECT_NE(result.message.find("bio_no_such"), std::string::npos) << result.message;
}

TEST(PipelineAnswerSolving, KmerCountsWorkedExample) {
    const std::optional<CapabilityForm> form = qorvel::load_capability("bio_kmer_counts");
    ASSERT_TRUE(form.has_value());
    const ComputedAnswer answer = qorvel::compute_answer(orvane_domain(), *form);
    ASSERT_EQ(answer.outcome, qo::Outcome::Solved) << answer.message;
    EXPECT_TRUE(answer.solved);
    EXPECT_EQ(answer.request, R"({"key":"bio_kmer_counts","inputs":{"seq":"ATATAT","k":"2"},"target":null})");
    // ATATAT has 6 letters, so k = 2 gives 6 - 2 + 1 = 5 windows: AT, TA, AT, TA, AT. Two of them
    // are distinct, and AT leads with 3 against 2.
    ASSERT_EQ(answer.values.size(), 4u);
    EXPECT_EQ(answer.values[0].name, "total");
    EXPECT_EQ(answer.values[0].label, "number of overlapping k-mers (n - k + 1)");
    EXPECT_EQ(answer.values[0].text, "5");
    EXPECT_EQ(answer.values[1].text, "2");  // AT and TA
    EXPECT_EQ(answer.values[3].name, "most_frequent");
    EXPECT_EQ(answer.values[3].text, "AT");
    EXPECT_EQ(answer.values[3].unit, "");
    ASSERT_TRUE(answer.explanation.has_value());
    // Looks for phrases with the filled-in values and not for the whole text, so the sentences
    // around them may change.
    EXPECT_NE(answer.explanation->find("window of size 2 across the sequence ATATAT"), std::string::npos)
        << *answer.explanation;
    EXPECT_NE(answer.explanation->find("there are 5 overlapping k-mers"), std::string::npos);
    EXPECT_FALSE(answer.heading.empty());
    EXPECT_GE(answer.elapsed_ms, 0.0);
}

TEST(PipelineAnswerSolving, MichaelisMentenFitWorkedExample) {
    const std::optional<CapabilityForm> form = qorvel::load_capability("bio_michaelis_menten_fit");
    ASSERT_TRUE(form.has_value());
    const ComputedAnswer answer = qorvel::compute_answer(orvane_domain(), *form);
    ASSERT_EQ(answer.outcome, qo::Outcome::Solved) << answer.message;
    // An ASSERT, because the checks below use the first two values by index.
    ASSERT_GE(answer.values.size(), 2u);
    EXPECT_EQ(answer.values[0].name, "Vmax");
    EXPECT_FALSE(answer.values[0].label.empty());
    // The example's rates are 10 S / (1 + S) to ten digits.
    EXPECT_NEAR(std::stod(answer.values[0].exact), 10.0, 1e-6);
    // At S = 1 the formula gives 10 / 2 = 5, and the fit has to find the 10 and the 1 again. The
    // exact text is parsed because the display text is rounded, too coarsely for a tolerance of
    // 1e-6 near 10.
    EXPECT_NEAR(std::stod(answer.values[1].exact), 1.0, 1e-6);
    ASSERT_TRUE(answer.explanation.has_value());
    EXPECT_NE(answer.explanation->find("at S = 1, 2, 4, 8"), std::string::npos) << *answer.explanation;
}

TEST(PipelineAnswerSolving, BlankInputGetsTheEnginesRefusalAndKeepsTheRequest) {
    std::optional<CapabilityForm> form = qorvel::load_capability("bio_kmer_counts");
    ASSERT_TRUE(form.has_value());
    // Three spaces trim to nothing, so seq is left out of the request and the engine is the one to
    // find it missing.
    form->inputs[0].value = "   ";
    const ComputedAnswer answer = qorvel::compute_answer(orvane_domain(), *form);
    EXPECT_FALSE(answer.solved);
    EXPECT_NE(answer.outcome, qo::Outcome::Solved);
    EXPECT_FALSE(answer.message.empty());
    EXPECT_NE(answer.message.find("seq"), std::string::npos) << answer.message;
    // A refused answer still holds the request as it was sent, here with k alone.
    EXPECT_EQ(answer.request, R"({"key":"bio_kmer_counts","inputs":{"k":"2"},"target":null})");
    EXPECT_TRUE(answer.values.empty());
    EXPECT_FALSE(answer.explanation.has_value());
}

TEST(PipelineAnswerSolving, AnotherDomainGetsNoManifestLabelsOrExplanation) {
    // The same pack under another id: solving works as before, but the manifest goes by the
    // domain's id and not by the form's model, and "other" has none.
    const orvane::DomainEntry other{"other", orvane_domain().pack, ""};
    const ComputedAnswer answer = qorvel::compute_answer(other, *qorvel::load_capability("bio_kmer_counts"));
    ASSERT_TRUE(answer.solved) << answer.message;
    EXPECT_EQ(answer.values.at(0).label, "");
    EXPECT_FALSE(answer.explanation.has_value());
}

// ---- Figures ----------------------------------------------------------------

TEST(PipelineFigures, ReplyFiguresKeepOrderAndRasteriseOnce) {
    std::vector<std::string> rasterised;
    // Notes the SVG texts in the order of the calls and gives no picture for an empty one.
    const qorvel::FigureRasteriser rasterise = [&](const std::string& svg) {
        rasterised.push_back(svg);
        return svg.empty() ? nullptr : std::make_shared<const qorvel::FigureImage>();
    };
    const auto figures = qorvel::figures_from_reply(
        R"([{"slug":"a","kind":"k","title":"A","svg":"<svg/>","caption":"c"},7,{"slug":3,"title":"B"}])",
        rasterise);
    // The 7 is not an object but still gives a figure with empty members, so count and order
    // follow the reply. In the third entry the slug 3 is read as empty while the title is kept.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].slug, "a");
    EXPECT_EQ(figures[0].caption, "c");
    EXPECT_NE(figures[0].picture, nullptr);
    EXPECT_EQ(figures[1].svg, "");
    EXPECT_EQ(figures[1].picture, nullptr);
    EXPECT_EQ(figures[2].slug, "");
    EXPECT_EQ(figures[2].title, "B");
    // One call for each entry in reply order, with an empty text where an entry has no SVG.
    EXPECT_EQ(rasterised, (std::vector<std::string>{"<svg/>", "", ""}));
    // A reply that is an object, or that is not JSON, gives no figures instead of an error.
    EXPECT_TRUE(qorvel::figures_from_reply(R"({"slug":"a"})", rasterise).empty());
    EXPECT_TRUE(qorvel::figures_from_reply("[", rasterise).empty());
}

TEST(PipelineFigures, AnswerFiguresComeFromTheEngineWithTheGivenRasteriser) {
    const std::optional<CapabilityForm> form = qorvel::load_capability("bio_michaelis_menten_fit");
    ASSERT_TRUE(form.has_value());
    const ComputedAnswer answer = qorvel::compute_answer(orvane_domain(), *form);
    ASSERT_EQ(answer.outcome, qo::Outcome::Solved) << answer.message;
    std::vector<std::pair<bool, float>> themes;
    // Records the theme and scale that arrive with each figure, for the comparison further down.
    const qorvel::ThemedRasteriser rasterise = [&](const std::string& svg, bool dark, float scale) {
        themes.emplace_back(dark, scale);
        return svg.empty() ? nullptr : std::make_shared<const qorvel::FigureImage>();
    };
    // Without the clock the sweeps do not depend on how fast this build runs.
    std::string request = answer.request;
    ASSERT_TRUE(request.ends_with('}'));
    // Goes in before the closing brace, which the ASSERT has shown to be the last character, so
    // the text ends in ,"clock":false}. The leading comma is right because the request already has
    // members.
    request.insert(request.size() - 1, R"(,"clock":false)");
    const auto figures = qorvel::build_shown_figures(orvane_domain(), request, true, 2.0f, rasterise);
    ASSERT_FALSE(figures.empty());
    EXPECT_LE(figures.size(), 8u);
    for (const auto& figure : figures) {
        EXPECT_TRUE(figure.svg.starts_with("<svg class=\"qop\""));
        // The slug starts with the capability's key, hyphens in place of the underscores.
        EXPECT_TRUE(figure.slug.starts_with("bio-michaelis-menten-fit-"));
        EXPECT_NE(figure.picture, nullptr);
    }
    // The round brackets pick the constructor that takes a count and a value: as many copies of
    // {true, 2.0f} as there are figures. So each figure was rasterised once, with the theme and
    // scale given to the call.
    EXPECT_EQ(themes, (std::vector<std::pair<bool, float>>(figures.size(), {true, 2.0f})));
    // Without a rasteriser the figures come without pictures.
    for (const auto& figure : qorvel::build_shown_figures(orvane_domain(), request, false, 1.0f, {}))
        EXPECT_EQ(figure.picture, nullptr);
    // A request that does not read gives an empty list, so a caller needs no separate error path.
    EXPECT_EQ(qorvel::build_shown_figures(orvane_domain(), "not json", false, 1.0f, {}).size(), 0u);
}

}  // namespace
