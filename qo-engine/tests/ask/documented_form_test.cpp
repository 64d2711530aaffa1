// Tests of documented question forms and their checks.
#include "qo/ask/documented_form.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ask/form_match.h"
#include "ask/tokenizer.h"
#include "ask_test_support.h"
#include "qo/json/json_writer.h"

namespace qo {
namespace {

using ask_test::json_of;
using ask_test::summary;

// The function-local static loads the fixture on the first call and keeps it for the rest of the
// run. The tests share one const Pack, so none can change what another reads.
const Pack& forms_pack() {
    static const Pack pack = ask_test::load_fixture("forms_pack.json");
    return pack;
}

// Takes the entry as raw JSON text, so each test shows its whole input in place. An empty optional
// means the entry was refused; a form that is kept but cannot read new values still comes back
// engaged.
std::optional<DocumentedForm> form_of(std::string_view entry) {
    return read_documented_form(forms_pack(), json_of(entry));
}

std::vector<Token> span_of(std::string_view question) {
    std::vector<Token> tokens = tokenize(question);
    const auto [start, end] = question_span(tokens);
    return {tokens.begin() + static_cast<std::ptrdiff_t>(start), tokens.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Runs a question through the same trimming as span_of before comparing, so lead-in words and
// closing marks never reach match_form. An engaged but empty vector is still a match: it is what a
// form without slots gives.
std::optional<std::vector<NamedInput>> match(const DocumentedForm& form, std::string_view question) {
    return match_form(form, span_of(question));
}

// "name=json" for each input read, in order.
std::string inputs_text(const std::vector<NamedInput>& inputs) {
    std::string out;
    for (const NamedInput& in : inputs) {
        if (!out.empty()) out += ' ';
        // The JSON text also shows the kind of number: an Integer prints as 10 and a Float as
        // 180.0, so the expected strings below check the type as well as the value.
        out += in.name + "=" + json::to_text(input_to_json(in.value));
    }
    return out;
}

// A refused question gives "no match" and not an empty string, which would look the same as a
// match that reads no inputs.
std::string read_as(const DocumentedForm& form, std::string_view question) {
    const auto inputs = match(form, question);
    return inputs ? inputs_text(*inputs) : "no match";
}

TEST(AskQuestionSpan, DropsLeadInsAndClosingMarks) {
    // The second text lists the tokens left, each as a kind letter and its text: W for a word, S
    // for a symbol, N for a number. Lead-ins are dropped one after another, but the last token is
    // not taken as one: "the the" keeps one "the", and "please" alone stays.
    const std::pair<const char*, const char*> cases[] = {
        {"please", "W:please"},
        {"Please can you tell me the GC content?", "W:GC W:content"},
        {"what is the x ?", "W:x"},
        {"What's the mean?!.", "W:mean"},
        {"work out the work", "W:work"},
        {"the the", "W:the"},
        {"find ?", ""},  // the lead-in goes while the mark remains, then the mark
        {"??", ""},
        {"x = 3.", "W:x S:= N:3"},
    };
    for (const auto& [question, core] : cases) EXPECT_EQ(summary(span_of(question)), core) << question;
}

TEST(AskForms, RefusesEntriesWithoutQuestionOrKeyOrInputs) {
    // Each entry breaks one demand: the question is no string, the entry is no object, the key of
    // a SOLVED entry is empty, that key is no string, and the inputs are no object.
    EXPECT_FALSE(form_of(R"({"q": 5, "outcome": "NEEDS_INPUT"})"));
    EXPECT_FALSE(form_of(R"("just text")"));
    EXPECT_FALSE(form_of(R"({"q": "x = 1", "outcome": "SOLVED", "key": "", "inputs": {"x": 1}})"));
    EXPECT_FALSE(form_of(R"({"q": "x = 1", "outcome": "SOLVED", "key": 7, "inputs": {"x": 1}})"));
    EXPECT_FALSE(form_of(R"({"q": "x = 1", "outcome": "SOLVED", "key": "bio_x", "inputs": [1]})"));

    // Only the wording and the outcome survive here. The entry does carry a key, inputs and a
    // target, but its outcome is not SOLVED, so all three are left unset. The tokens are stored
    // already trimmed, with one unit mark for each of the two.
    const auto keyless = form_of(
        R"({"q": "What is the GC content?", "outcome": "UNRECOGNIZED_FORMAT", "key": "bio_x",
            "inputs": {"x": 1}, "target": "gc"})");
    ASSERT_TRUE(keyless);
    EXPECT_EQ(summary(keyless->tokens), "W:GC W:content");
    EXPECT_EQ(keyless->unit_marks, std::vector<uint8_t>(2, 0));
    EXPECT_EQ(keyless->outcome, Outcome::UnrecognizedFormat);
    EXPECT_TRUE(keyless->key.empty());
    EXPECT_TRUE(keyless->slots.empty());
    EXPECT_FALSE(keyless->target);
    // An outcome that is no string, is unknown or is in the wrong case does not refuse the entry.
    // The form is kept with no outcome, and since "solved" is not SOLVED, no key is demanded
    // either.
    for (const char* entry : {R"({"q": "hello", "outcome": 3})", R"({"q": "hello", "outcome": "NO_SUCH_CODE"})",
                              R"({"q": "hello", "outcome": "solved"})"}) {
        const auto no_outcome = form_of(entry);
        ASSERT_TRUE(no_outcome) << entry;
        EXPECT_FALSE(no_outcome->outcome) << entry;
    }
}

TEST(AskForms, ChecksConfirmAListTextAndAnIntegerSlot) {
    // Each check changes one input and leaves the other as recorded: the first turns the leading 1
    // of the list into 2, the second turns 10 into 12. Together they confirm both slots, so both
    // can read new values.
    const auto form = form_of(R"({
        "q": "counts = [1, 1, 2, 3, 5, 8, 20, 50], rare_threshold = 10", "outcome": "SOLVED",
        "key": "bio_ace", "target": "ace",
        "inputs": {"counts": "1, 1, 2, 3, 5, 8, 20, 50", "rare_threshold": 10},
        "checks": [
          {"q": "counts = [2, 1, 2, 3, 5, 8, 20, 50], rare_threshold = 10",
           "inputs": {"counts": "2, 1, 2, 3, 5, 8, 20, 50", "rare_threshold": 10}},
          {"q": "counts = [1, 1, 2, 3, 5, 8, 20, 50], rare_threshold = 12",
           "inputs": {"counts": "1, 1, 2, 3, 5, 8, 20, 50", "rare_threshold": 12}}]})");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->key, "bio_ace");
    EXPECT_EQ(form->target, "ace");
    ASSERT_EQ(form->slots.size(), 2u);
    const SlotReading* counts = form->slots[0].reading();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->kind, SlotKind::ListText);
    // A bracketed list is one token, so after "counts" (0) and "=" (1) it stands at 2, however
    // many items it has.
    EXPECT_EQ(counts->position, 2u);
    // The recorded text has no brackets, so the values read below are written without them too,
    // even though the question has them.
    EXPECT_FALSE(counts->bracketed);
    const SlotReading* threshold = form->slots[1].reading();
    ASSERT_NE(threshold, nullptr);
    EXPECT_EQ(threshold->kind, SlotKind::Number);
    EXPECT_TRUE(threshold->integer);

    // The list may change its length and use round brackets, "Counts" may differ in case, and the
    // closing "?" is trimmed before the match.
    EXPECT_EQ(read_as(*form, "counts = [2, 4, 6], rare_threshold = 5"), R"(counts="2, 4, 6" rare_threshold=5)");
    EXPECT_EQ(read_as(*form, "Counts = (2, 4), rare_threshold = 5?"), R"(counts="2, 4" rare_threshold=5)");
    // The recorded 10 made this an integer slot, so 5.5 is refused. 1e16 is refused as well,
    // though it is a whole number, so being whole is not enough.
    EXPECT_EQ(read_as(*form, "counts = [2, 4, 6], rare_threshold = 5.5"), "no match");
    EXPECT_EQ(read_as(*form, "counts = [2, 4, 6], rare_threshold = 1e16"), "no match");
    EXPECT_EQ(read_as(*form, "counts = [[2], [4]], rare_threshold = 5"), "no match");  // depth differs
    // Outside the slots the wording must agree over the whole span: another name fails, and so
    // does one extra word at the end.
    EXPECT_EQ(read_as(*form, "counts = [2, 4, 6], threshold = 5"), "no match");
    EXPECT_EQ(read_as(*form, "counts = [2, 4, 6], rare_threshold = 5 now"), "no match");
}

TEST(AskForms, WithoutConfirmingChecksValuesStayFixed) {
    // An empty "checks" confirms nothing: the form reads only its own wording.
    const auto unchecked = form_of(
        R"({"q": "n = 10 cells", "outcome": "SOLVED", "key": "bio_x", "inputs": {"n": 10}, "checks": []})");
    ASSERT_TRUE(unchecked);
    EXPECT_NE(unchecked->slots[0].fixed(), nullptr);
    // A fixed slot still supplies its recorded value, but the 10 in the question is then ordinary
    // wording, so 12 in its place fails.
    EXPECT_EQ(read_as(*unchecked, "n = 10 cells"), "n=10");
    EXPECT_EQ(read_as(*unchecked, "n = 12 cells"), "no match");

    // Without a "checks" array every direct choice stays.
    const auto no_checks = form_of(R"({"q": "n = 10 cells", "outcome": "SOLVED", "key": "bio_x", "inputs": {"n": 10}})");
    ASSERT_TRUE(no_checks);
    EXPECT_EQ(read_as(*no_checks, "n = 12 cells"), "n=12");

    // A check that does not read back rejects the slot for good.
    const auto rejected = form_of(R"({"q": "n = 10 cells", "outcome": "SOLVED", "key": "bio_x", "inputs": {"n": 10},
        "checks": [{"q": "n = 12 cells", "inputs": {"n": 12}}, {"q": "n = 15 cells", "inputs": {"n": 16}}]})");
    ASSERT_TRUE(rejected);
    // The first check reads back correctly, 12 for 12. The second says 15 in the question but
    // records 16, and that one failure outweighs the confirmation.
    EXPECT_NE(rejected->slots[0].fixed(), nullptr);

    // Checks that change two tokens, or have another length, say nothing.
    const auto silent = form_of(R"({"q": "n = 10 cells", "outcome": "SOLVED", "key": "bio_x", "inputs": {"n": 10},
        "checks": [{"q": "n = 12 rats", "inputs": {"n": 12}}, {"q": "n = 12 cells today", "inputs": {"n": 12}},
                   {"q": 5, "inputs": {"n": 12}}, {"q": "n = 12 cells", "inputs": 12}]})");
    // In turn, the checks change both the number and the last word, add a word, have a question
    // that is no string, and have inputs that are no object. None confirms the slot, and because a
    // "checks" array is present the value stays fixed.
    ASSERT_TRUE(silent);
    EXPECT_NE(silent->slots[0].fixed(), nullptr);

    // A check that changes another input as well fails the count test.
    const auto two_changed = form_of(R"({"q": "n = 10 cells", "outcome": "SOLVED", "key": "bio_x",
        "inputs": {"n": 10, "m": "a"}, "checks": [{"q": "n = 12 cells", "inputs": {"n": 12, "m": "b"}}]})");
    // The question differs in one token only, 10 to 12, yet both "n" and "m" change in the inputs,
    // so the check cannot confirm "n" alone.
    ASSERT_TRUE(two_changed);
    EXPECT_NE(two_changed->slots[0].fixed(), nullptr);
    EXPECT_EQ(read_as(*two_changed, "n = 10 cells"), R"(n=10 m="a")");
}

TEST(AskForms, AmbiguousPlacesGiveNoSlot) {
    // The same value written twice, or two inputs with one value.
    const auto twice = form_of(R"({"q": "from 3 to 3 steps", "outcome": "SOLVED", "key": "bio_x", "inputs": {"a": 3}})");
    ASSERT_TRUE(twice);
    EXPECT_NE(twice->slots[0].fixed(), nullptr);
    const auto shared = form_of(
        R"({"q": "a = 3 and b", "outcome": "SOLVED", "key": "bio_x", "inputs": {"a": 3, "b": 3}})");
    // Both inputs could claim the single 3. Neither gets it, since giving it to one would be a
    // guess.
    ASSERT_TRUE(shared);
    EXPECT_NE(shared->slots[0].fixed(), nullptr);
    EXPECT_NE(shared->slots[1].fixed(), nullptr);
    // The token "7" stands twice, once without the unit: no place is sure.
    const auto repeated = form_of(
        R"({"q": "7 of 7 mL", "outcome": "SOLVED", "key": "bio_x", "inputs": {"c": "7 mL"}})");
    ASSERT_TRUE(repeated);
    EXPECT_NE(repeated->slots[0].fixed(), nullptr);
    // A number in an exponent is never a place, nor counts as a repeat.
    const auto power = form_of(R"({"q": "x^2 with n = 2", "outcome": "SOLVED", "key": "bio_x", "inputs": {"n": 2}})");
    ASSERT_TRUE(power);
    ASSERT_NE(power->slots[0].reading(), nullptr);
    // Counting from 0, the tokens are x, ^, 2, with, n, =, 2. The exponent at 2 is passed over,
    // which leaves the 2 at 6 as the only place. The exponent stays part of the wording, so x^3
    // fails below.
    EXPECT_EQ(power->slots[0].reading()->position, 6u);
    EXPECT_EQ(read_as(*power, "x^2 with n = 4"), "n=4");
    EXPECT_EQ(read_as(*power, "x^3 with n = 4"), "no match");
}

TEST(AskForms, ReadsPercentUnitsQuantitiesAndListItems) {
    const auto percent = form_of(R"({"q": "37 % of cells", "outcome": "SOLVED", "key": "k", "inputs": {"f": 0.37}})");
    // Checking the form and its reading together stops the test before the lines below dereference
    // a null reading. The slot is found because 37 % is 0.37, the recorded value.
    ASSERT_TRUE(percent && percent->slots[0].reading());
    EXPECT_EQ(percent->slots[0].reading()->kind, SlotKind::Percent);
    EXPECT_EQ(read_as(*percent, "40 % of cells"), "f=0.4");

    // The recorded 120 is the 2 min of the question in seconds. New values are scaled the same
    // way, 3 min to 180, and come out as a Float even though the recorded value was an integer.
    const auto minutes = form_of(R"({"q": "wait 2 min today", "outcome": "SOLVED", "key": "k", "inputs": {"t": 120}})");
    ASSERT_TRUE(minutes && minutes->slots[0].reading());
    EXPECT_EQ(minutes->slots[0].reading()->kind, SlotKind::NumberWithUnit);
    EXPECT_EQ(minutes->slots[0].reading()->unit, "min");
    // There is one mark for each token, and only "min" at index 2 is set. A marked token is
    // compared exactly, while "Wait" and "Today" below may differ in case.
    EXPECT_EQ(minutes->unit_marks, (std::vector<uint8_t>{0, 0, 1, 0}));
    EXPECT_EQ(read_as(*minutes, "wait 3 min today"), "t=180.0");
    // The unit is compared exactly: "Min" is not read as the form's "min".
    EXPECT_EQ(read_as(*minutes, "wait 3 Min today"), "no match");
    EXPECT_EQ(read_as(*minutes, "Wait 3 min Today"), "t=180.0");

    // White space in the recorded text does not matter when its place is sought. The value read is
    // written afresh as number, one space and unit, and another unit such as uL is refused, not
    // converted.
    const auto text = form_of(R"({"q": "a buffer of 7 mL", "outcome": "SOLVED", "key": "k", "inputs": {"c": " 7  mL "}})");
    ASSERT_TRUE(text && text->slots[0].reading());
    EXPECT_EQ(text->slots[0].reading()->kind, SlotKind::QuantityText);
    EXPECT_EQ(read_as(*text, "a buffer of 9.5 mL"), R"(c="9.5 mL")");
    EXPECT_EQ(read_as(*text, "a buffer of 9.5 uL"), "no match");

    const auto item = form_of(R"({"q": "values [1, 8, 3] here", "outcome": "SOLVED", "key": "k", "inputs": {"x": 8}})");
    ASSERT_TRUE(item && item->slots[0].reading());
    EXPECT_EQ(item->slots[0].reading()->kind, SlotKind::ListElement);
    // Elements count from 0, so the 8 in [1, 8, 3] is element 1. The other items belong to the
    // wording: they are compared as numbers within a tolerance, so 3.0000000001 passes for 3, but
    // a changed or missing item fails.
    EXPECT_EQ(item->slots[0].reading()->element, 1u);
    EXPECT_EQ(read_as(*item, "values [1, 9, 3] here"), "x=9");
    EXPECT_EQ(read_as(*item, "values [1,9,3.0000000001] here"), "x=9");
    EXPECT_EQ(read_as(*item, "values [2, 9, 3] here"), "no match");
    EXPECT_EQ(read_as(*item, "values [1, 9] here"), "no match");
    EXPECT_EQ(read_as(*item, "values [1, 9.5, 3] here"), "no match");

    const auto list = form_of(R"({"q": "values [1, 8, 3] here", "outcome": "SOLVED", "key": "k", "inputs": {"x": [1, 8, 3]}})");
    ASSERT_TRUE(list && list->slots[0].reading());
    EXPECT_EQ(list->slots[0].reading()->kind, SlotKind::List);
    // Here the whole list is the input, so its items and length are free. Its nesting depth is
    // not, and a list of lists is refused.
    EXPECT_EQ(read_as(*list, "values (4, 5) here"), "x=[4,5]");
    EXPECT_EQ(read_as(*list, "values [[4], [5]] here"), "no match");

    const auto bracketed = form_of(R"({"q": "use [2,1]", "outcome": "SOLVED", "key": "k", "inputs": {"x": "[2, 1]"}})");
    ASSERT_TRUE(bracketed && bracketed->slots[0].reading());
    // The recorded text "[2, 1]" has its brackets, unlike the counts text above, so the values
    // read keep them. Its spacing differs from the question's "[2,1]" and does no harm.
    EXPECT_TRUE(bracketed->slots[0].reading()->bracketed);
    EXPECT_EQ(read_as(*bracketed, "use [2, 1, 2, 3]"), R"(x="[2, 1, 2, 3]")");
}

TEST(AskForms, FormulaFormsCompareInSI) {
    // The recorded value is in SI units: 72 km/h is 72 / 3.6 = 20 m/s, and the check's 36 km/h is
    // 10 m/s.
    const auto speed = form_of(R"({"q": "a car at 72 km/h", "outcome": "SOLVED", "key": "motion",
        "inputs": {"v": {"si": 20}}, "checks": [{"q": "a car at 36 km/h", "inputs": {"v": {"si": 10}}}]})");
    ASSERT_TRUE(speed && speed->slots[0].reading());
    EXPECT_EQ(speed->slots[0].reading()->kind, SlotKind::QuantityText);
    EXPECT_EQ(speed->slots[0].reading()->unit, "km/h");
    // The unit spans three tokens, km, / and h, at 4 to 6, and each of them is marked.
    EXPECT_EQ(speed->unit_marks, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 1}));
    // The value is handed on as a quantity text in the question's own unit; SI serves only to find
    // and confirm the place.
    EXPECT_EQ(read_as(*speed, "a car at 90 km/h"), R"(v="90 km/h")");

    // A value recorded with the other sign is read negated.
    const auto cooling = form_of(R"({"q": "cooled by 5 K", "outcome": "SOLVED", "key": "motion",
        "inputs": {"dT": {"si": -5}}, "checks": [{"q": "cooled by 7 K", "inputs": {"dT": {"si": -7}}}]})");
    ASSERT_TRUE(cooling && cooling->slots[0].reading());
    EXPECT_TRUE(cooling->slots[0].reading()->negated);
    EXPECT_EQ(read_as(*cooling, "cooled by 9 K"), R"(dT="-9 K")");
    // Negating applies to the number as written, so a minus sign in the question cancels out.
    EXPECT_EQ(read_as(*cooling, "cooled by -9 K"), R"(dT="9 K")");

    // Degrees Celsius carry their offset for a temperature, not for a difference.
    const auto warm = form_of(R"({"q": "at 25 °C", "outcome": "SOLVED", "key": "motion",
        "inputs": {"T": {"si": 298.15}}, "checks": [{"q": "at 30 °C", "inputs": {"T": {"si": 303.15}}}]})");
    ASSERT_TRUE(warm && warm->slots[0].reading());
    // 25 + 273.15 gives the recorded 298.15, so the offset counts here. In the next form the same
    // 25 °C is recorded as 25, which fits only without the offset.
    EXPECT_EQ(read_as(*warm, "at 37 °C"), R"(T="37 °C")");
    const auto warming = form_of(R"({"q": "warmed by 25 °C", "outcome": "SOLVED", "key": "motion",
        "inputs": {"dT": {"si": 25}}, "checks": [{"q": "warmed by 30 °C", "inputs": {"dT": {"si": 30}}}]})");
    ASSERT_TRUE(warming && warming->slots[0].reading());

    // A dimensionless symbol ignores a unit; a kind the pack lacks gives no place.
    const auto count = form_of(R"({"q": "n = 12 m", "outcome": "SOLVED", "key": "motion",
        "inputs": {"n": {"si": 12}, "w": {"si": 3}}})");
    ASSERT_TRUE(count && count->slots[0].reading());
    EXPECT_EQ(count->slots[0].reading()->unit, "");
    ASSERT_NE(count->slots[1].fixed(), nullptr);
    // The fixed value is the bare SI number, not the object {"si": 3} that the entry recorded.
    EXPECT_EQ(json::to_text(*count->slots[1].fixed()), "3");

    // A formula input that is neither read nor given in SI drops the form.
    EXPECT_FALSE(form_of(R"({"q": "n = 12", "outcome": "SOLVED", "key": "motion", "inputs": {"w": 3}})"));
    // A wrong dimension gives no place.
    const auto wrong = form_of(R"({"q": "a car at 20 kg", "outcome": "SOLVED", "key": "motion", "inputs": {"v": {"si": 20}}})");
    ASSERT_TRUE(wrong);
    // The number 20 agrees with the record, but kg is a mass and "v" a speed, so the equal number
    // alone does not make a place.
    EXPECT_NE(wrong->slots[0].fixed(), nullptr);
}

TEST(AskForms, MatchComparesWordsByCaseOnlyWhereItMatters) {
    // This form has no slots, so a match shows only that the wording agrees. "Km", "ACE" and "pH"
    // must keep their case, the other words need not, and the list is compared by its values,
    // whatever its spacing.
    const auto form = form_of(R"({"q": "What is the Km of ACE at pH [1, 2] ?", "outcome": "NEEDS_INPUT"})");
    ASSERT_TRUE(form);
    EXPECT_TRUE(match(*form, "what is the Km of ACE at pH [1,2]"));
    EXPECT_TRUE(match(*form, "WHAT IS THE Km OF ACE AT pH [ 1, 2 ]"));
    EXPECT_FALSE(match(*form, "what is the km of ACE at pH [1, 2]"));
    EXPECT_FALSE(match(*form, "what is the Km of Ace at pH [1, 2]"));
    EXPECT_FALSE(match(*form, "what is the Km of ACE at PH [1, 2]"));
    EXPECT_FALSE(match(*form, "what is the Km of ACE at pH [1, 3]"));
    EXPECT_FALSE(match(*form, "what is the Km of ACE at pH"));
    EXPECT_TRUE(match(*form, "Km of ACE at pH [1, 2]"));  // the lead-ins are not part of the span
}

TEST(AskForms, SymbolLikeWordsAndJsonOfInputs) {
    // The token is returned by value, because the vector it comes from is a temporary that ends
    // with the call.
    auto word = [](std::string_view text) { return tokenize(text)[0]; };
    EXPECT_TRUE(is_symbol_like(word("pH")));
    EXPECT_TRUE(is_symbol_like(word("Km")));
    EXPECT_TRUE(is_symbol_like(word("mRNA")));
    EXPECT_TRUE(is_symbol_like(word("x")));
    EXPECT_TRUE(is_symbol_like(word("k\u0394x")));
    // A leading capital alone does not make a symbol: "Km" is one, "Michaelis" is not.
    EXPECT_FALSE(is_symbol_like(word("Michaelis")));
    EXPECT_FALSE(is_symbol_like(word("of")));
    EXPECT_FALSE(is_symbol_like(word("5")));
    // The no-break space and the ideographic space are removed too, not only ASCII blanks and
    // tabs.
    EXPECT_EQ(remove_white_space(" a\u00a0b\u3000c\t"), "abc");

    // JSON has no way to write infinity, so null stands in. A whole Float keeps its ".0", which
    // sets it apart from an Integer.
    EXPECT_EQ(json::to_text(input_to_json(InputValue::Float{std::numeric_limits<double>::infinity()})), "null");
    EXPECT_EQ(json::to_text(input_to_json(InputValue::Float{5})), "5.0");
    EXPECT_EQ(json::to_text(input_to_json(InputValue::Integer{-3})), "-3");
    EXPECT_EQ(json::to_text(input_to_json(InputValue::Text{"a"})), "\"a\"");
    EXPECT_EQ(json::to_text(input_to_json(InputValue::Json{json_of("[1, [2]]")})), "[1,[2]]");
}

TEST(AskForms, RecordedValuesMatchByNumberListTokenOrSI) {
    struct Case {
        const char* a;
        const char* b;
        bool by_si;
        bool same;
    };
    // Numbers agree within a relative tolerance: 1e-7 apart passes, 1e-5 does not. A list text
    // equals the same list with brackets or as a JSON array, but the number 1 is not the text "1".
    // With by_si set, a bare 2 does not match {"si": 2}.
    const Case cases[] = {
        {"1", "1.0000001", false, true},
        {"1", "1.00001", false, false},
        {"\"1, 2\"", "\"[1.0, 2]\"", false, true},
        {"\"1, 2\"", "[1, 2]", false, true},
        {"[1, 2]", "\"1, 2, 3\"", false, false},
        {"\"7 mM\"", "\"7.0 mM\"", false, true},
        {"\"7 mM\"", "\"7 uM\"", false, false},
        {"\"abc\"", "\"abc\"", false, true},
        {"[[1], [2]]", "[[1], [2.0000000001]]", false, true},
        {"true", "true", false, true},
        {"1", "\"1\"", false, false},
        {"1e400", "1e400", false, true},  // not finite: compared as JSON
        {"{\"si\": 2}", "{\"si\": 2.000000001}", true, true},
        {"{\"si\": 2}", "2", true, false},
        {"{\"si\": 2}", "{\"si\": 3}", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form_values_match(json_of(c.a), json_of(c.b), c.by_si), c.same) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace qo
