// Stands in for the libFuzzer harness in the normal test run: a few thousand
// pseudo-random texts (fixed seed) through the same property checks, and the
// hostile shapes the readers must answer quickly.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "../../fuzz/ask_fuzz_checks.h"

namespace qo {
namespace {

// Pieces that reach the interesting branches: brackets, tuples, signs,
// exponents, units, Greek letters, typographic characters, ill-formed bytes.
const std::vector<std::string> pieces = {
    "[", "]", "(", ")", ",", " ", "  ", "1", "2.5", "-", "+", ".", "e", "E", "9", "x", "gc", "content",
    "counts", "=", "rare_threshold", "10", "%", "\u00b0", "C", "m", "/", "s", "^", "2", "km/h", "mM", "min",
    "\u03b8", "\u03a3", "\u00b5", "\u2212", "\u2264", "\u00d7", "\u00a0", "\u2019", "\u201c", "'", "_", "?",
    "what is", "the", "please", "cell-free", "a car at", "\t", "\n", "\x01", "\x7f", "\xff", "\xc3", "\xe2\x82",
    "\xed\xa0\x80", "\xf0\x9f\x98\x80", "1e309", "0.000", "[1, 2,]", "(1, 2)", "[[3]]", "\u0660\u0661",
};

std::string random_text(std::mt19937_64& rng) {
    std::string text;
    const int shape = static_cast<int>(rng() % 4);
    const std::size_t length = shape == 3 ? 500 + rng() % 3000 : rng() % 60;
    for (std::size_t i = 0; i < length; ++i) {
        if (shape == 0) {
            text += static_cast<char>(rng() % 256);  // raw bytes
        } else {
            text += pieces[rng() % pieces.size()];
        }
    }
    return text;
}

// The harness's pack must give the matcher every kind of slot to read.
TEST(AskRandomInput, TheHarnessPackHasFormsOfEverySlotKind) {
    const auto index = ask_index(ask_fuzz::fuzz_pack());
    ASSERT_EQ(index->forms.size(), 4u);
    std::vector<bool> seen(7, false);
    for (const DocumentedForm& form : index->forms)
        for (const FormSlot& slot : form.slots)
            if (const SlotReading* r = slot.reading()) seen[static_cast<std::size_t>(r->kind)] = true;
    const std::vector<bool> expected = {true, true, true, true, true, false, true};  // all but a whole List
    EXPECT_EQ(seen, expected);
}

TEST(AskRandomInput, ThousandsOfTextsKeepEveryProperty) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = random_text(rng);
        const auto failure = ask_fuzz::check_text(text);
        ASSERT_FALSE(failure.has_value()) << *failure << " for input #" << i << ": " << ::testing::PrintToString(text);
    }
}

TEST(AskRandomInput, HostileTextsAreAnsweredQuickly) {
    std::string nested_tuples;
    for (int i = 0; i < 2000; ++i) nested_tuples += "(1,";
    std::string long_list = "[";
    for (int i = 0; i < 1500; ++i) long_list += "1,";
    long_list += "]";
    std::string long_number(100000, '1');
    long_number.append("e").append(100000, '9');
    std::string dashes;
    for (int i = 0; i < 3000; ++i) dashes += "\u2014";
    const std::string texts[] = {
        std::string(100000, '['),
        std::string(100000, ']'),
        std::string(50000, '[') + std::string(50000, ']'),
        std::string(100000, '('),
        nested_tuples,
        long_list,
        dashes,
        std::string(1000000, 'a'),
        std::string(1000000, '\xff'),
        std::string(200000, '\0'),
        long_number,
    };
    for (const std::string& text : texts) {
        const auto started = std::chrono::steady_clock::now();
        const auto failure = ask_fuzz::check_text(text);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(failure.has_value()) << *failure << " for " << text.substr(0, 20);
        // Generous for slow sanitizer builds; a normal build takes milliseconds.
        EXPECT_LT(took, std::chrono::seconds(3)) << text.substr(0, 20);
    }
}

}  // namespace
}  // namespace qo
