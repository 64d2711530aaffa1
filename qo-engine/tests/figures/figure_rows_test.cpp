// Tests of value lines, figure texts and sample ranges.
#include "figures/figure_rows.h"

#include <gtest/gtest.h>

#include "figures/figure_context.h"
#include "qo/figures/figure_text.h"

namespace qo {
namespace {

// Checks the words and numbers a figure prints from result rows, the sample points of a sweep, and
// how a swept number is written back into the inputs. Rows are built by hand with num and numbers,
// which keep numbers as JSON number text, so the formatting under test starts from the digits
// written here. Expected values are exact strings, so a change of rounding, of a length limit or
// of letter case shows up as a failure.
json::Value num(std::string text) { return json::Value::number_text(std::move(text)); }

// Holds 1 to n, so a test can pick a length on either side of a limit: 4 entries print whole, 6
// are cut short, 401 give no line.
json::Value numbers(int n) {
    json::Value a = json::Value::array();
    for (int i = 1; i <= n; ++i) a.push_back(num(std::to_string(i)));
    return a;
}

TEST(ValueLine, EveryKindOfValue) {
    json::Value complex = json::Value::object();
    complex.set("re", num("1"));
    complex.set("im", num("-2.5"));
    // Numbers keep four significant digits, and a unit of "1" is left out. A yes/no value drops
    // its unit even when the row has one. Text of 48 characters still fits on the line; 49 gives
    // no line at all.
    const std::pair<ResultRow, std::optional<std::string>> cases[] = {
        {{"x", "mol", "", num("12.3456")}, "x = 12.35 mol"},
        {{"x", "1", "", num("12.3456")}, "x = 12.35"},
        {{"z", "m", "", complex}, "z = 1 - 2.5i"},
        {{"v", "s", "", numbers(6)}, "v = [1, 2, 3, 4, ...] s"},
        {{"v", "", "", numbers(4)}, "v = [1, 2, 3, 4]"},
        {{"v", "", "", numbers(401)}, std::nullopt},
        {{"v", "", "", json::Value::array()}, std::nullopt},
        {{"x", "mol", "", json::Value::boolean(true)}, "x = yes"},
        {{"s", "", "", json::Value::string(std::string(48, 'a'))}, "s = " + std::string(48, 'a')},
        {{"s", "", "", json::Value::string(std::string(49, 'a'))}, std::nullopt},
        {{"n", "", "", json::Value::null()}, std::nullopt},
    };
    for (const auto& [row, want] : cases) EXPECT_EQ(value_line(row), want) << row.name;
}

TEST(FigureText, LabelsAndCase) {
    const std::vector<ResultRow> rows = {{"p", "1", "allele frequency", num("0.5")}, {"k", "mM", "", num("2")}};
    // Entry 2 counts from zero and is shown to the reader as entry 3. The description stands in
    // for the name where there is one; k has none, so its name is capitalised and given its unit.
    EXPECT_EQ(series_label(rows, {"p", 2}), "Allele frequency, entry 3");
    EXPECT_EQ(series_label(rows, {"k", std::nullopt}), "K (mM)");
    EXPECT_EQ(series_label(rows, {"rate", std::nullopt}), "Rate");
    EXPECT_EQ(value_label(rows, "p"), "allele frequency");
    EXPECT_EQ(value_label(rows, "k"), "k");
    EXPECT_EQ(value_label(rows, "q"), "q");

    // A bracket is stripped when it ends the text and a space stands before it; one inside the
    // text, or joined to the word, stays.
    const std::pair<std::string, std::string> strip[] = {
        {"Growth rate (1/h)", "Growth rate"}, {"Rate (max)x", "Rate (max)x"}, {"Rate(1/h)", "Rate(1/h)"},
        {"Growth (early) rate (1/h)", "Growth (early) rate"}};
    for (const auto& [in, want] : strip) EXPECT_EQ(strip_paren_suffix(in), want);
    // A leading word keeps its case when it is a single letter or has capitals past its first
    // letter, so "K", "pH", "DNA" and "X-ray" stand while "Km" becomes "km".
    const std::pair<std::string, std::string> lower[] = {
        {"Sample size", "sample size"}, {"Km value", "km value"}, {"DNA length", "DNA length"}, {"K", "K"},
        {"pH", "pH"}, {"X-ray dose", "X-ray dose"}, {"Sample", "sample"}, {"A", "A"}, {"Élan vital", "élan vital"}};
    for (const auto& [in, want] : lower) EXPECT_EQ(lowercase_leading_word(in), want);
    EXPECT_EQ(capitalize_first("ßeta"), "SSeta");
    EXPECT_EQ(lowercase_first_char(U'\u0130', "x"), "i\u0307x");
    EXPECT_EQ(lowercase_first_char(U'7', "x"), "7x");
    EXPECT_EQ(computed_phrase("the mean"), "The mean, as computed");
    EXPECT_EQ(computed_phrase("Expected heterozygosity"), "The computed expected heterozygosity");
    EXPECT_EQ(computed_phrase("DNA content"), "The computed DNA content");
    // The phrase is cut to 70 characters, 67 letters and three dots, not counting the words in
    // front.
    EXPECT_EQ(computed_phrase(std::string(100, 'a')), "The computed " + std::string(67, 'a') + "...");
    EXPECT_EQ(text_width(""), 0);
    // Ten characters in eleven bytes: the accented letter must be measured as one character.
    EXPECT_DOUBLE_EQ(text_width("é123456789"), 79);
    EXPECT_EQ(tail_label("abcdefgh", 6), "..efgh");
    EXPECT_EQ(tail_label("abc", 6), "abc");
}

TEST(SampleRange, EvenAndGeometric) {
    EXPECT_EQ(sample_range(1, 100, 3, true), (std::vector<double>{1, 10, 100}));
    // A geometric range cannot start at zero, so the samples fall back to even steps.
    EXPECT_EQ(sample_range(0, 100, 3, true), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(sample_range(10, 0, 3, false), (std::vector<double>{10, 5, 0}));
}

TEST(InputsWithNumber, TemplatesListsMatricesAndUnits) {
    const std::vector<NamedInput> inputs = {{"s", InputValue::Text{"A-B 4"}}, {"k", InputValue::Float{1}},
                                            {"m", InputValue::Text{"1 2; 3 4"}}};
    auto text_of = [](const std::vector<NamedInput>& in, std::string_view name) {
        for (const NamedInput& i : in)
            if (i.name == name)
                if (const auto* t = i.value.get_if<InputValue::Text>()) return t->value;
        return std::string("?");
    };
    VariedInput s;
    s.name = "s";
    s.integer = true;
    // The template marks characters 4 up to 5, the digit in "A-B 4", and the rest of the text is
    // kept. As s is an integer, 6.5 is written as 7 and 6.4 as 6.
    s.number_template = NumberTemplate{"A-B 4", 4, 5};
    EXPECT_EQ(text_of(inputs_with_number(inputs, s, 6.5), "s"), "A-B 7");
    EXPECT_EQ(text_of(inputs_with_number(inputs, s, 6.4), "s"), "A-B 6");
    VariedInput m;
    m.name = "m";
    // Entry 3 of the flat list, with two columns, is row 1, column 1 counted from zero, so the 4
    // becomes 9. The whole matrix is written anew from the list, which is why the untouched
    // entries read "1.0" and not "1".
    m.element = VariedElement{3, {1, 2, 3, 4}, true, 2};
    EXPECT_EQ(text_of(inputs_with_number(inputs, m, 9), "m"), "1.0 2.0; 3.0 9.0");
    m.element = VariedElement{0, {1, 2, 3}, false, 0};
    EXPECT_EQ(text_of(inputs_with_number(inputs, m, 0.5), "m"), "0.5, 2.0, 3.0");
    VariedInput k;
    k.name = "k";
    k.unit = "mM";
    const auto out = inputs_with_number(inputs, k, 0.5);
    // With a unit the number goes back as text, although k was given as a plain float.
    EXPECT_EQ(text_of(out, "k"), "0.5 mM");
    EXPECT_EQ(text_of(out, "s"), "A-B 4");
    // A name that is not among the inputs leaves the list as it was; nothing is appended.
    EXPECT_EQ(inputs_with_text(inputs, "none", "x"), inputs);
}

}  // namespace
}  // namespace qo
