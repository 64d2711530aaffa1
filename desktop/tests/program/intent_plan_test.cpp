// The intent planner: word, number, unit and input-finding functions, and
// whole sentences planned against real and hand-written window snapshots.
#include <gtest/gtest.h>

#include "automation/intent_plan.h"
#include "intent_snapshots.h"
#include "intent/named_input.h"
#include "intent/numbers.h"
#include "intent/politeness.h"
#include "intent/sentence.h"
#include "intent/units.h"

namespace qorvel {
namespace {

using namespace intent;
using qo::json::Value;

using intent_test::circuit;
using intent_test::golden;
using intent_test::SentenceCase;

// Lets the tables hold plain sentences while the functions under test receive the same split words
// the planner works on, so a change in splitting shows up in those tests too.
Words words_of(std::string_view sentence) { return sentence_words(sentence); }

// Leaves the value, unit, type and choices empty, because finding an input by name is tested here
// on its symbol and meaning alone.
InputField input_field(std::string symbol, std::string meaning) {
    return {std::move(symbol), std::move(meaning), {}, {}, {}, {}};
}

// The small word helpers that the matching of inputs and titles rests on. A changed key here moves
// which phrases match elsewhere.
TEST(IntentWords, KeysAndNumbers) {
    // A key is lower case, loses surrounding punctuation and a plural s, and stops at six letters,
    // so "Concentrations" gives "concen". The s stays after another s, as in "mass", and in words
    // as short as "gas". A word of punctuation gives an empty key.
    const std::vector<std::pair<std::string, std::string>> keys{
        {"Concentrations", "concen"}, {"rates", "rate"}, {"mass", "mass"}, {"gas", "gas"}, {"(years)", "year"},
        {"--", ""}, {"Bypass", "bypass"}, {"Ωs", "ωs"}, {"temperatures", "temper"}};
    for (const auto& [text, key] : keys) EXPECT_EQ(word_key(text), key) << text;
    // A sign, a leading point and an exponent may each appear, also together as in "-.5".
    for (std::string_view yes : {"2", "+5", "-0.25", ".5", "1e5", "-.5", "1.5e-3"}) EXPECT_TRUE(is_number_word(yes)) << yes;
    // A point needs a digit after it and an exponent needs digits. "inf" is refused although
    // common number parsers accept it, and "1,000" is refused because the comma has to be removed
    // while the sentence is split.
    for (std::string_view no : {"5.", "inf", "--5", "1e", "1,000", "", "+-5"}) EXPECT_FALSE(is_number_word(no)) << no;
    // The result is the index of the phrase's first word, 1 here because "so" stands at 0.
    EXPECT_EQ(find_phrase(words_of("so what is the mass"), "what is"), 1u);
    EXPECT_FALSE(find_phrase({}, "what"));
    EXPECT_EQ(content_words({"the", "mass", "of", "it's", "?"}), std::vector<std::string>{"mass"});
    // A hyphen separates keys, and each part is then cut to six letters, which turns "constants"
    // into "consta".
    EXPECT_EQ(query_keys({"rate-constants"}), (std::vector<std::string>{"rate", "consta"}));
    // A word that is nothing but a hyphen leaves no key at all, not an empty one that could match
    // something.
    EXPECT_TRUE(query_keys({"-"}).empty());
    EXPECT_EQ(key_words("half-life (years)"), (std::vector<std::string>{"half", "life", "year"}));
}

TEST(IntentWords, SentenceIntoWords) {
    // A comma vanishes between a digit and a group of three, so "4,700" is one number but "1,5" is
    // three words. A number is parted from the unit or "x" stuck to it, yet "5e3", "10m2" and
    // "2nd" stay whole. An ordinal ending needs a whole number and nothing after it: "2.5th" and
    // "2nds" are split.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"set R1=4,700", "set|R1|=|4700"},        {"1,5", "1|,|5"},
        {"resize to 1280x720.", "resize|to|1280|x|720"}, {"120ohm 4.7k 10% 5e-3kg", "120|ohm|4.7|k|10|%|5e-3|kg"},
        {"5e3 10m2", "5e3|10m2"},                 {"'quoted' word.", "quoted|word"},
        {"what is it?", "what|is|it|?"},           {"25°C", "25|°C"},
        {"the 2nd, 3RD and 10th.", "the|2nd|,|3RD|and|10th"}, {"21st 2.5th 2nds", "21st|2.5|th|2|nds"}};
    for (const auto& [sentence, expected] : cases) {
        std::string joined;
        // The bar makes each split visible, so "120|ohm" cannot be mistaken for "120ohm".
        for (const Word& w : words_of(sentence)) joined += (joined.empty() ? "" : "|") + w.typed;
        EXPECT_EQ(joined, expected) << sentence;
    }
}

TEST(IntentWords, Politeness) {
    // Polite words go from both ends, but not when they carry the meaning. "next" is dropped
    // before "compute" and kept before "figure", and "me" stays in "show me" although "for me"
    // goes. A sentence of politeness alone becomes empty.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"please can you now open the BJT", "open the BJT"}, {"I'd like to set R1 to 5", "set R1 to 5"},
        {"next figure", "next figure"},   {"next one", "next one"},   {"next , compute", "compute"},
        {"next compute", "compute"},      {"next", "next"},           {"open the BJT for me", "open the BJT"},
        {"show me", "show me"},           {"help me", "help me"},     {"compute it please !", "compute it"},
        {"compute , thanks", "compute"},  {"thank you", "thank"},     {"please", ""},
        {"search for", "search"}};
    for (const auto& [sentence, expected] : cases) {
        EXPECT_EQ(join_typed_words(strip_politeness(words_of(sentence))), expected) << sentence;
    }
    // The refusal quotes the word as typed, capitals and hyphen included, although it is
    // recognised in any case.
    EXPECT_TRUE(refuse_request(words_of("E-Mail the answer"))->starts_with("\"E-Mail\" is not something this app does"));
    // Refused words must match whole: "printer", "posted" and "removes" pass.
    for (std::string_view fine : {"printer", "posted", "removes"}) EXPECT_FALSE(refuse_request(words_of(fine))) << fine;
}

TEST(IntentNumbers, ReadingAndWriting) {
    // An empty value means nothing is read at that index. The last member counts the words
    // consumed, the unit's included, which tells a caller where to go on reading.
    struct Case {
        std::string words;
        std::size_t index;
        std::optional<double> value;
        std::string text;
        std::optional<std::string> unit;
        std::size_t used;
    };
    // Spoken numbers build up by scale: "two thousand five hundred" is 2 x 1000 + 5 x 100 = 2500
    // from four words. "three point" takes 3 and leaves "point", since no digit follows. "a",
    // "half" and "thousand" need a companion word to count as numbers. "half an hour" consumes two
    // words and leaves "hour" unread.
    const std::vector<Case> cases{
        {"120", 0, 120, "120", {}, 1},          {"120 ohm", 0, 120, "120", "ohm", 2},
        {"+7", 0, 7, "7", {}, 1},               {"-7", 0, -7, "-7", {}, 1},
        {"1e-3", 0, 0.001, "1e-3", {}, 1},      {"inf", 0, {}, "", {}, 0},
        {"two thousand five hundred", 0, 2500, "2500", {}, 4},
        {"one million two hundred thousand", 0, 1200000, "1200000", {}, 5},
        {"five hundred thousand", 0, 500000, "500000", {}, 3},
        {"a hundred", 0, 100, "100", {}, 2},    {"a", 0, {}, "", {}, 0},
        {"thousand", 0, {}, "", {}, 0},         {"one half", 0, 0.5, "0.5", {}, 2},
        {"half an hour", 0, 0.5, "0.5", {}, 2}, {"half", 0, {}, "", {}, 0},
        {"zero point five", 0, 0.5, "0.5", {}, 3}, {"three point", 0, 3, "3", {}, 1},
        {"point five", 0, {}, "", {}, 0},       {"twenty five volts", 0, 25, "25", "V", 3}};
    for (const Case& c : cases) {
        const Words w = words_of(c.words);
        const auto read = read_number_at(w, w.size(), c.index);
        // This stops the test when one side is empty and the other is not, so the dereferences of
        // both below are valid.
        ASSERT_EQ(read.has_value(), c.value.has_value()) << c.words;
        if (!read) continue;
        EXPECT_EQ(read->value, *c.value) << c.words;
        // The text keeps the typed spelling where it can: "1e-3" is not rewritten as 0.001, though
        // "+7" loses its plus.
        EXPECT_EQ(read->text, c.text) << c.words;
        EXPECT_EQ(read->unit, c.unit) << c.words;
        EXPECT_EQ(read->used, c.used) << c.words;
    }
    // Exponents begin at 1e9 upward and below 0.0001, so 999999999 and 0.0001 on the edges stay
    // plain. Fractions are rounded to six significant digits, while a whole number below the limit
    // keeps all nine of its own. Negative zero and infinity are both written "0".
    const std::vector<std::pair<double, std::string>> texts{
        {1e9, "1e9"}, {999999999, "999999999"}, {0.0001, "0.0001"}, {0.00009, "9e-5"}, {120, "120"},
        {0.00123456789, "0.00123457"}, {-0.5, "-0.5"}, {0.000015, "1.5e-5"}, {-3.25e12, "-3.25e12"}, {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "0"}};
    for (const auto& [value, text] : texts) EXPECT_EQ(plan_number_text(value), text) << value;
}

TEST(IntentUnits, WordsAndInputs) {
    // Letter case decides where two readings compete: "A" is a unit but "a" is an ordinary word,
    // and "mohms" and "Mohms" differ a millionfold. Where no such clash is kept, case is forgiven,
    // as "MV" reading as mV shows. A lone "k" or "M" is returned as a bare prefix for the input's
    // own unit to complete. "k ohm" and "per cent" take two words.
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::size_t>> cases{
        {"A", "A", 1},       {"a", {}, 0},         {"F", "F", 1},        {"f", {}, 0},     {"mF", "mF", 1},
        {"mf", {}, 0},       {"MF", {}, 0},        {"nA", "nA", 1},      {"NA", {}, 0},    {"Mohms", "Mohm", 1},
        {"mohms", "mohm", 1}, {"MOHM", "Mohm", 1}, {"meg", "Mohm", 1},   {"k ohm", "kohm", 2}, {"k", "k", 1},
        {"M Ω", "Mohm", 2},  {"M", "M", 1},        {"per cent", "%", 2}, {"per", {}, 0},   {"KG", "KG", 1},
        {"MV", "mV", 1},     {"µf", "uF", 1},      {"kilometresxxxx", {}, 0}};
    for (const auto& [typed, symbol, used] : cases) {
        const Words w = words_of(typed);
        const auto unit = read_unit_at(w, w.size(), 0);
        // The symbol is dereferenced below, so both sides must agree that there is a unit before
        // going on.
        ASSERT_EQ(unit.has_value(), symbol.has_value()) << typed;
        if (!unit) continue;
        EXPECT_EQ(unit->symbol, *symbol) << typed;
        EXPECT_EQ(unit->used, used) << typed;
    }
    // These four inputs differ in what a unit may do to them: a scaled unit, a plain one, a pure
    // number and free text.
    const InputField kohm{"R2", "load resistance", "5", "kohm", "number", {}, true};
    const InputField volts{"VCC", "supply voltage", "12", "V", "number", {}, true};
    const InputField count{"n", "stage count", "1", "", "integer", {}, false};
    const InputField label{"t", "label", "", "", "text", {}, false};
    // Folds both outcomes into one string for comparison: a refusal is returned as its message, an
    // accepted value as "value|unit", with "-" standing for no unit.
    const auto result = [](const InputField& in, std::optional<std::string> unit) {
        auto r = set_value_and_unit(in, NumberRead{"4.7", std::move(unit), 4.7, 1});
        if (auto* m = std::get_if<std::string>(&r)) return *m;
        const auto& v = std::get<ValueAndUnit>(r);
        return v.value + "|" + v.unit.value_or("-");
    };
    // A bare prefix is joined to the base of the input's unit, so M on an input in kohm gives
    // Mohm, not Mkohm.
    EXPECT_EQ(result(kohm, "M"), "4.7|Mohm");
    EXPECT_EQ(result(kohm, "k"), "4.7|kohm");
    // The same prefix on volts makes MV, which is refused here although the word reader accepts a
    // typed "MV" as mV.
    EXPECT_EQ(result(volts, "M"), "MV is not a unit");
    EXPECT_EQ(result(count, "V"), "n is a pure number: it takes no unit (V)");
    // A text input is not checked against units, so V is handed on.
    EXPECT_EQ(result(label, "V"), "4.7|V");
    EXPECT_EQ(result(kohm, "mA"), "R2 (load resistance) is in kohm; 4.7 mA is another quantity");
    // Unlike mA, which is known to be another quantity, rad/s is passed on as typed instead of
    // being refused.
    EXPECT_EQ(result(kohm, "rad/s"), "4.7|rad/s");
    EXPECT_EQ(result(volts, "%"), "VCC takes a value, not a percentage (say \"increase VCC by 10%\")");
    // With no unit typed, the input's own unit is filled in.
    EXPECT_EQ(result(volts, std::nullopt), "4.7|V");
}

TEST(IntentInputs, FindingTheNamedInput) {
    // "n" and "N" differ only in case, and R1 and R9 share one meaning, so neither pair can be
    // told apart by loose matching.
    const std::vector<InputField> inputs{input_field("RC", "collector resistance"),
                                         input_field("RE", "emitter resistance"),
                                         input_field("n", "count"),
                                         input_field("N", "total count"),
                                         input_field("R1", "resistance"),
                                         input_field("R9", "resistance")};
    const auto found = [&](std::string_view phrase) -> std::string {
        // The match holds a pointer into the inputs, which is why the symbol is copied out and the
        // list outlives each call.
        const InputMatch m = find_named_input(inputs, words_of(phrase));
        if (auto* f = std::get_if<const InputField*>(&m)) return (*f)->symbol;
        if (auto* a = std::get_if<InputAmbiguous>(&m)) return a->message;
        return "not found";
    };
    EXPECT_EQ(found("collector resistance"), "RC");
    EXPECT_EQ(found("rc"), "RC");
    EXPECT_EQ(found("N"), "N");
    // Further words may follow a symbol when its meaning contains them. "voltage" on the next line
    // is not in R1's meaning, so the whole phrase fails instead of falling back to R1.
    EXPECT_EQ(found("R1 resistance"), "R1");
    EXPECT_EQ(found("R1 voltage"), "not found");
    // Filler words leave nothing to match, and that counts as not found, not as fitting
    // everything.
    EXPECT_EQ(found("the value"), "not found");
    // The plural shares its key with "resistance", so four inputs fit. The message lists them in
    // input order, each with its meaning.
    EXPECT_EQ(found("resistances"), "\"resistances\" fits more than one input: RC (collector resistance), "
                                    "RE (emitter resistance), R1 (resistance), R9 (resistance); name it by its symbol");
}

// Symbols typed in another case, with spaces, a hyphen or no underscore.
TEST(IntentInputs, SymbolSpellings) {
    // "mu" is both a symbol and the start of "mu_max", and the meanings of r1 and r2 differ only
    // by a plural s, which keys drop.
    const std::vector<InputField> inputs{input_field("mu", "mutation rate"),
                                         input_field("mu_max", "maximum growth rate"),
                                         input_field("n_AA", "AA count"),
                                         input_field("n_aa", "aa count"),
                                         input_field("Vmax", "maximum rate"),
                                         input_field("r1", "initial rate"),
                                         input_field("r2", "initial rates")};
    const auto found = [&](std::string_view phrase) -> std::string {
        const InputMatch m = find_named_input(inputs, words_of(phrase));
        if (auto* f = std::get_if<const InputField*>(&m)) return (*f)->symbol;
        if (std::holds_alternative<InputAmbiguous>(m)) return "ambiguous";
        return "not found";
    };
    // The longest spelling of a symbol wins, so "mu max" is mu_max and not mu with a spare word.
    // The parts must be adjacent: "mu the max" finds nothing. "n_aA" equals neither symbol exactly
    // and fits both without case, hence ambiguous.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"mu max", "mu_max"}, {"mumax", "mu_max"}, {"mu-max", "mu_max"}, {"MU MAX", "mu_max"}, {"mu", "mu"},
        {"mu rate", "mu"},         {"mu max growth", "mu_max"}, {"mu max voltage", "not found"},
        {"n_aa", "n_aa"},          {"n AA", "n_AA"},            {"n_aA", "ambiguous"},  {"NAA", "ambiguous"},
        {"v max", "Vmax"},         {"the mu max", "mu_max"},    {"mu the max", "not found"},
        // Meanings that differ only in case tell inputs apart; other forms do not.
        {"aa count", "n_aa"},      {"AA count", "n_AA"},        {"Aa count", "ambiguous"},
        {"initial rate", "ambiguous"},
    };
    for (const auto& [phrase, symbol] : cases) EXPECT_EQ(found(phrase), symbol) << phrase;
}

TEST(IntentPlanner, SentencesAgainstSnapshots) {
    // The start of the help text, which is the answer to "help" and also the tail of a "Not
    // understood" refusal.
    const std::string help = "It understands: open a capability";
    // Each row gives a sentence, a snapshot name, the planned commands, the answer text and the
    // refusal. One bad clause refuses the whole sentence: "dark mode and flibber" plans nothing.
    // Clauses see the effect of earlier ones, so "it" in "set R2 to 3 and set it to 4" is R2.
    // Waits become milliseconds, 2 seconds giving 2000. A sentence with unexplained words can go
    // on as a question, as "quickly" shows.
    const std::vector<SentenceCase> cases{
        // Entry and cascade.
        {"", "home", {}, "", "Say what to do. It understands"},
        {"   ", "home", {}, "", "Say what to do. It understands"},
        {std::string(2001, 'a'), "home", {}, "", "The sentence is longer than 2000 characters."},
        {"open \xff\xfe gc", "home", {}, "", "The sentence is not UTF-8 text."},
        {"\x8c\x9e\x96\x8b\xdf\xcd\xdf\x8c econds then scroll down", "home", {}, "", "The sentence is not UTF-8 text."},
        {"please", "home", {}, "", "Not understood: \"please\". It understands"},
        {"hello there", "home", {}, "", "Not understood: \"hello there\". " + help},
        {"open gc content and set seq to ATGCGCGC then compute", "home",
         {"open orvane/bio_gc_content", "set seq ATGCGCGC", "compute"}, "", ""},
        {"dark mode, then version", "home", {"theme dark"}, "This is QORVEL 1.5.0.", ""},
        {"help and version", "home", {}, help, ""},
        {"dark mode and flibber", "home", {}, "", "Not understood"},
        {"A ball is dropped from 20 m", "home", {"ask A ball is dropped from 20 m"}, "", ""},
        {"how far does a ball fall in 2 s from 20 m", "home", {"ask how far does a ball fall in 2 s from 20 m"}, "", ""},
        {"click the button", "home", {}, "", "Not understood"},
        // Politeness and refusals.
        {"please delete the figure", "capability_solved", {}, "", "\"delete\" is not something this app does"},
        {"remove the sidebar", "home", {}, "", "\"remove\" is not something"},
        {"could you please compute for me, thanks", "capability_solved", {"compute"}, "", ""},
        // Window-level phrases.
        {"help", "home", {}, help, ""},
        {"what can you do", "home", {}, help, ""},
        {"go back home", "capability_solved", {"home"}, "", ""},
        {"take me to the start page", "capability_solved", {"home"}, "", ""},
        {"start", "home", {}, "", "Not understood"},
        {"hide the sidebar", "home", {"nav hide"}, "", ""},
        {"toggle the navigation", "home", {"nav toggle"}, "", ""},
        {"go dark", "home", {"theme dark"}, "", ""},
        {"turn off dark mode", "home", {"theme light"}, "", ""},
        {"switch the colour scheme", "home", {"theme toggle"}, "", ""},
        {"dark and light", "home", {"theme dark", "theme light"}, "", ""},
        {"quit the app", "home", {"quit"}, "", ""},
        {"about", "home", {"about"}, "", ""},
        {"take a screenshot", "home", {"screenshot screenshot.png"}, "", ""},
        {"take a screenshot of the answer called result.png", "circuit", {"screenshot result.png answer"}, "", ""},
        {"screenshot of figure 2", "circuit", {}, "", "there are 0 figures, not 2"},  // a page without figures
        {"take a screenshot of the answer", "capability_solved", {}, "", "the answer is not on screen now"},
        {"screenshot of the teapot", "home", {}, "", "no part of the window is called \"the teapot\""},
        {"copy the answer", "capability_solved", {"copy answer"}, "", ""},
        {"copy the answer", "home", {}, "", "there is no answer to copy (open a capability first)"},
        {"close", "not_read_enlarged", {"close"}, "", ""},
        {"close", "reading", {"close reading"}, "", ""},
        {"close", "home", {}, "", "nothing to close"},
        {"go back", "capability_solved", {"open orvane"}, "", ""},
        {"go back", "home", {"home"}, "", ""},
        {"go back", "blank", {}, "This is the home page already.", ""},
        // Compute, reset, tabs, wait.
        {"compute", "home", {}, "", "no capability is open (open one first)"},
        {"reset to the worked example", "capability_solved", {"reset"}, "", ""},
        {"show the figures", "capability_solved", {"tab figures"}, "", ""},
        {"wait 2 seconds", "home", {"wait 2000"}, "", ""},
        {"wait 20 min", "home", {}, "", "a wait is at most 10 minutes"},
        // Setting inputs.
        {"set R1 to 120 ohm", "circuit", {"set R1 120 ohm"}, "", ""},
        {"set R1 to 120", "circuit", {"set R1 120 ohm"}, "", ""},
        {"R1 = 4.7k", "circuit", {"set R1 4.7 kohm"}, "", ""},
        {"set R1 to 120 ohm instead", "circuit", {"set R1 120 ohm"}, "", ""},
        {"set R1 to 120 ohm quickly", "circuit", {"ask set R1 to 120 ohm quickly"}, "", ""},
        {"use 5 V for VCC", "circuit", {"set VCC 5 V"}, "", ""},
        {"use 5 V for VX", "circuit", {}, "", "the open capability has no input \"VX\": its inputs are R1, R2, VCC"},
        {"set RX to 5", "home", {}, "", "no capability is open, so there is no input \"RX\" (open one first)"},
        {"set R1 to 5 V", "circuit", {}, "", "R1 (base resistance) is in ohm; 5 V is another quantity"},
        {"set the supply voltage to twelve volts", "circuit", {"set VCC 12 V"}, "", ""},
        {"set R2 to 3 and set it to 4", "circuit", {"set R2 3 kohm", "set R2 4 kohm"}, "", ""},
        {"set it to 3", "circuit", {}, "", "which input? The inputs are R1, R2, VCC, config, feedback, n"},
        {"set config to 2", "circuit", {}, "", "config is one of: common base, common emitter, common emitter degenerated"},
        {"set config to common emitter degenerated", "circuit", {"set config common emitter degenerated"}, "", ""},
        {"set feedback to yes", "circuit", {"set feedback true"}, "", ""},
        {"set feedback to maybe", "circuit", {}, "", "feedback is one of: true, false"},
        {"switch to common emitter", "circuit", {"set config common emitter"}, "", ""},
        {"set n to 5 V", "circuit", {}, "", "n is a pure number: it takes no unit (V)"},
        {"the resistance is 5", "circuit", {}, "", "\"resistance\" fits more than one input"},
        // Opening.
        {"open", "home", {}, "", "Not understood"},
        {"open the capability", "home", {}, "", "Not understood"},
        {"show me gc content", "home", {"open orvane/bio_gc_content"}, "", ""},
        {"open the teapot warmer", "home", {}, "", "no capability matches \"teapot warmer\" (try search)"},
    };
    intent_test::expect_plans(cases, [](const std::string& name) {
        // "circuit" is written by hand and "blank" is an empty object, a state with no view or
        // theme at all. Other names are looked up among the golden snapshots.
        return name == "circuit" ? circuit() : name == "blank" ? Value::object() : golden(name);
    });
}

}  // namespace
}  // namespace qorvel
