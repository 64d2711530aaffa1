// Reading a number at a word of a clause and writing one back as text.
#include "intent/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "intent/units.h"

namespace qorvel::intent {
namespace {

// Reads a number starting at a given word, in digits or number words, with the unit after it, and
// reports how many words it used so that a caller can go on behind it. read_number_at parses
// digits itself and hands other words to read_number_words, then tries the unit at the first
// unused word. The count argument caps how far reading goes. plan_number_text works the other way
// and also supplies the text for numbers given in words.
constexpr std::array<std::string_view, 20> kSmall = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 8> kTens = {"twenty", "thirty", "forty", "fifty",
                                                   "sixty",  "seventy", "eighty", "ninety"};

struct WordsNumber {
    double value = 0;
    std::size_t used = 0;
};

bool is_scale_word(std::string_view w) { return w == "hundred" || w == "thousand" || w == "million"; }

// group gathers the part below the next thousand or million, and total holds the parts already
// scaled. "two hundred five thousand three" takes group to 200, then 205, moves 205000 into total
// and ends at 205003. The index must lie below count.
std::optional<WordsNumber> read_number_words(const Words& words, std::size_t count, std::size_t index) {
    double group = 0, total = 0;
    bool seen = false;
    std::size_t i = index;
    // "a" counts as one only before a scale word, as in "a hundred"; elsewhere it starts no
    // number.
    if (words[i].lower == "a" && i + 1 < count && is_scale_word(words[i + 1].lower)) {
        group = 1;
        seen = true;
        ++i;
    }
    for (; i < count; ++i) {
        const std::string& w = words[i].lower;
        if (const auto v = number_word_value(w)) {
            group += *v;
            // A scale word needs a number before it, so a bare "thousand" is not read as one.
            seen = true;
        } else if (is_scale_word(w) && (seen || group > 0)) {
            if (w == "hundred") {
                group *= 100;
            } else {
                total += group * (w == "thousand" ? 1000.0 : 1000000.0);
                group = 0;
            }
        } else if (w == "half") {
            // In "one half" the 1 already in group is dropped and the result is 0.5 over two
            // words.
            if (i > 0 && (words[i - 1].lower == "one" || words[i - 1].lower == "a")) return WordsNumber{0.5, i - index + 1};
            // "half a volt" uses up the article as well, so the unit is looked for at "volt".
            if (i == index && i + 1 < count && is_a_or_an(words[i + 1].lower)) return WordsNumber{0.5, 2};
            break;
        } else if (w == "point" && seen) {
            // The digits are kept as text so that leading zeros count: "two point zero five" gives
            // "05" and 2.05. A word worth ten or more ends them.
            std::string digits;
            std::size_t j = i + 1;
            for (; j < count; ++j) {
                const auto digit = number_word_value(words[j].lower);
                if (!digit || *digit >= 10) break;
                digits += static_cast<char>('0' + static_cast<int>(*digit));
            }
            if (digits.empty()) break;
            return WordsNumber{total + group + std::stod("0." + digits), j - index};
        } else {
            break;
        }
    }
    // seen tells a spoken "zero", which is a valid result, from no number at all.
    if (!seen && group <= 0) return std::nullopt;
    return WordsNumber{total + group, i - index};
}

}  // namespace

bool is_a_or_an(std::string_view text) { return text == "a" || text == "an"; }

// A word's place in its table gives its value: "fifty" is at index 3 of kTens, so 20 + 30 = 50.
// The match is exact and expects lower case.
std::optional<double> number_word_value(std::string_view text) {
    for (std::size_t i = 0; i < kSmall.size(); ++i) {
        if (kSmall[i] == text) return static_cast<double>(i);
    }
    for (std::size_t i = 0; i < kTens.size(); ++i) {
        if (kTens[i] == text) return static_cast<double>(20 + 10 * i);
    }
    return std::nullopt;
}

std::optional<NumberRead> read_number_at(const Words& words, std::size_t count, std::size_t index) {
    count = std::min(count, words.size());
    if (index >= count) return std::nullopt;
    NumberRead read;
    const Word& word = words[index];
    if (is_number_word(word.lower)) {
        std::string_view digits = word.lower;
        // std::from_chars does not accept a leading plus sign.
        if (digits.front() == '+') digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read.value);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        std::string_view typed = word.typed;
        while (!typed.empty() && typed.front() == '+') typed.remove_prefix(1);
        // Digits keep the form in which they were typed, so "1.50" stays "1.50".
        read.text = std::string(typed);
        read.used = 1;
    } else {
        const auto number = read_number_words(words, count, index);
        if (!number) return std::nullopt;
        read.value = number->value;
        read.used = number->used;
        read.text = plan_number_text(read.value);
    }
    if (const auto unit = read_unit_at(words, count, index + read.used)) {
        read.unit = unit->symbol;
        read.used += unit->used;
    }
    return read;
}

bool number_follows(const Words& words, std::size_t count, std::size_t index) {
    return index + 1 < count && read_number_at(words, count, index + 1).has_value();
}

std::string plan_number_text(double x) {
    // Zero would otherwise take the scientific branch and come out as "0e0".
    if (x == 0 || !std::isfinite(x)) return "0";
    const double magnitude = std::fabs(x);
    if (magnitude >= 0.0001 && magnitude < 1e9) {
        // This gives six significant digits: 0.01234567 has a floored logarithm of -2, so 7
        // decimals and "0.0123457". Large values clamp to 0 decimals and keep their whole part, as
        // 12345678 does.
        const int decimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 12);
        std::string text = fmt::format("{:.{}f}", x, decimals);
        // Zeros are cut only after a decimal point; otherwise 1200000 would shrink to 12.
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text == "-0" ? "0" : text;
    }
    std::string text;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    text.assign(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    bool negative = false;
    // The exponent loses its plus sign and leading zeros but keeps its last digit, so "1e+09"
    // becomes "1e9" and "2.5e-05" becomes "2.5e-5".
    std::size_t k = 0;
    if (exponent[k] == '+' || exponent[k] == '-') negative = exponent[k++] == '-';
    while (k + 1 < exponent.size() && exponent[k] == '0') ++k;
    return mantissa + "e" + (negative ? "-" : "") + exponent.substr(k);
}

}  // namespace qorvel::intent
