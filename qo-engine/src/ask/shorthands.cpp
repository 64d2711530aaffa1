// "w/" and "w/o" read as "with" and "without"; "p value" as "p-value".
#include "ask/shorthands.h"

#include <string>

namespace qo {

namespace {

// The word "w" with a slash written tight after it.
bool w_slash(const std::vector<Token>& t, std::size_t i) {
    return t[i].kind == TokenKind::Word && t[i].lower == "w" && i + 1 < t.size() && t[i + 1].text == "/" &&
           !t[i + 1].space_before;
}

void become_word(Token& t, const char* word) {
    t.text = t.lower = word;
    t.kind = TokenKind::Word;
}

// "p value": the word "p" and then "value" or "values".
bool p_value(const std::vector<Token>& t, std::size_t i) {
    return t[i].kind == TokenKind::Word && t[i].lower == "p" && i + 1 < t.size() &&
           (t[i + 1].lower == "value" || t[i + 1].lower == "values");
}

}  // namespace

std::vector<Token> expand_shorthands(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (p_value(tokens, i)) {
            Token word = std::move(tokens[i]);
            become_word(word, "p-value");
            out.push_back(std::move(word));
            ++i;
            continue;
        }
        if (!w_slash(tokens, i)) {
            out.push_back(std::move(tokens[i]));
            continue;
        }
        Token word = std::move(tokens[i]);
        const bool o = i + 2 < tokens.size() && tokens[i + 2].lower == "o" && !tokens[i + 2].space_before;
        // "w/o": without; "w/ affine": with; "w/v" or "v/w" stay as written.
        if (o) {
            become_word(word, "without");
            i += 2;
        } else if (i + 2 >= tokens.size() || tokens[i + 2].space_before) {
            become_word(word, "with");
            i += 1;
        } else {
            out.push_back(std::move(word));
            continue;
        }
        out.push_back(std::move(word));
    }
    return out;
}

}  // namespace qo
