// A number written before a genotype's label ("30 AA, 50 Aa and 20 aa")
// counts individuals of that genotype. An input labelled by the genotype
// that is no count (a fitness w_AA) never keeps such a count: the form
// would open with 30 for a relative fitness.
#include <cctype>
#include <cmath>
#include <string>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

// The label an input's symbol ends in after "_" ("w_AA" -> "AA"), or empty.
std::string_view symbol_label(std::string_view symbol) {
    const std::size_t bar = symbol.rfind('_');
    return bar == std::string_view::npos ? std::string_view() : symbol.substr(bar + 1);
}

// "AA", "Aa", "aa": one letter twice, a genotype's label.
bool genotype_label(std::string_view w) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return w.size() == 2 && std::isalpha(static_cast<unsigned char>(w[0])) && lower(w[0]) == lower(w[1]);
}

double number_of(const InputValue& value) {
    if (const auto* i = value.get_if<InputValue::Integer>()) return static_cast<double>(i->value);
    if (const auto* f = value.get_if<InputValue::Float>()) return f->value;
    return std::nan("");
}

}  // namespace

void set_aside_counted_labels(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        const double v = t[k].value;
        if (t[k].kind != TokenKind::Number || t[k + 1].kind != TokenKind::Word || !genotype_label(t[k + 1].text) ||
            !(v > 1) || v != std::floor(v))
            continue;
        for (const InputSpec& input : s.procedure.inputs) {
            if (input.reading.count || symbol_label(input.symbol) != t[k + 1].text) continue;
            const auto it = s.values.find(input.symbol);
            if (it == s.values.end() || number_of(it->second) != v) continue;
            s.values.erase(it);
            s.add_doubt({DoubtKind::CountForValue,
                         t[k].text + " " + t[k + 1].text + " counts individuals, but " + input.symbol + " is no count",
                         t[k + 1].text, input.symbol});
        }
    }
}

}  // namespace qo::input_reader
