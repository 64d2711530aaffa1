// Plot axes written as ratios, matched against a capability's keywords.
#include "ask/plotted_axes.h"

#include "ask/reader_words.h"
#include "qo/text/unicode.h"

namespace qo {

// Turns a tightly written ratio in a question into a plain lower-case text such as "1/v" and looks
// for the same text among a procedure's keywords. plots_its_axes tries ratio_text at each token,
// and has_ratio_keyword reduces the keywords to the same bracketless form, so both sides must drop
// brackets and case alike for a match.
std::optional<std::string> ratio_text(std::span<const Token> t, std::size_t i) {
    if (t[i].text != "/" || i == 0 || i + 1 >= t.size() || t[i].space_before || t[i + 1].space_before) return std::nullopt;
    const auto side = [](const Token& token) -> std::optional<std::string> {
        if (const std::optional<Token> name = bracketed_name(token)) return name->lower;
        if (token.kind == TokenKind::Word || token.kind == TokenKind::Number) return token.lower;
        return std::nullopt;
    };
    const std::optional<std::string> a = side(t[i - 1]), b = side(t[i + 1]);
    if (!a || !b) return std::nullopt;
    return *a + "/" + *b;
}

bool has_ratio_keyword(const Procedure& p, std::string_view ratio) {
    for (const std::string& keyword : p.read_keywords()) {
        // The keyword "1/[S]" becomes "1/s" here, which equals the ratio read from a question's
        // "1/[S]" or "1/s".
        std::string k;
        for (char c : unicode::to_lower(keyword))
            if (c != '[' && c != ']') k += c;
        if (k == ratio) return true;
    }
    return false;
}

bool plots_its_axes(const Procedure& p, std::span<const Token> tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::optional<std::string> ratio = ratio_text(tokens, i);
        if (ratio && has_ratio_keyword(p, *ratio)) return true;
    }
    return false;
}

}  // namespace qo
