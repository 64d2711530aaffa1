// The tokenizer of normalised maths text: Python 3's token rules for the
// tokens an expression can hold, with a bracket depth that lets line breaks
// inside brackets pass and ends the input at a line break outside them.
#include <array>

#include "symparse/parse_node.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Splits a text into ParseTokens in one pass over its code points, or gives nothing when a
// character or construct does not fit. run looks at the character under pos_ and hands over to
// number, name, string or op, each of which moves pos_ past what it read and appends its token to
// tokens_. A name that turns out to be a string prefix passes control on to string. Success
// requires every bracket to be closed and puts an End token last, on which the parser relies.
constexpr std::array<std::string_view, 5> kThreeCharOps = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::array<std::string_view, 19> kTwoCharOps = {"**", "//", "<<", ">>", "<=", ">=", "==",
                                                          "!=", "->", ":=", "+=", "-=", "*=", "/=",
                                                          "%=", "&=", "|=", "^=", "@="};
constexpr std::string_view kOneCharOps = "+-*/%@&|^~<>()[]{},:.;=";

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// ASCII is settled by the first two tests, so the Unicode lookup runs only from 0x80 up.
bool is_name_start(char32_t c) { return is_ascii_letter(c) || c == '_' || (c >= 0x80 && unicode::is_alphabetic(c)); }
bool is_name_char(char32_t c) {
    if (c < 0x80) return is_ascii_letter(c) || is_ascii_digit(c) || c == '_';
    // Number characters outside ASCII may continue a name but not start one, so a letter followed
    // by a subscript digit is one name.
    return unicode::is_alphabetic(c) || unicode::is_number_category(c);
}
bool is_string_prefix_char(char32_t c) { return std::u32string_view(U"rRbBuUfF").find(c) != std::u32string_view::npos; }

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) {
        // Positions count code points, not bytes; slice turns a range back into UTF-8.
        for (char32_t c : utf8::code_points(text)) chars_.push_back(c);
    }

    std::optional<std::vector<ParseToken>> run() {
        while (pos_ < chars_.size()) {
            const char32_t c = chars_[pos_];
            if (c == '\t' || c == '\f' || c == ' ') {
                ++pos_;
            } else if (c == '\n' || c == '\r') {
                if (depth_ > 0) {
                    ++pos_;
                    continue;
                }
                if (!only_comment_lines_follow()) return std::nullopt;
                break;
            } else if (c == '#') {
                while (pos_ < chars_.size() && chars_[pos_] != '\n') ++pos_;
            } else if (c == '\\') {
                // A backslash joins lines only when the break follows it directly; a space in
                // between fails the text.
                if (pos_ + 1 >= chars_.size() || (chars_[pos_ + 1] != '\r' && chars_[pos_ + 1] != '\n')) return std::nullopt;
                pos_ += 2;
            } else if (is_ascii_digit(c) || (c == '.' && pos_ + 1 < chars_.size() && is_ascii_digit(chars_[pos_ + 1]))) {
                number();
            } else if (is_name_start(c)) {
                if (!name()) return std::nullopt;
            } else if (c == '\'' || c == '"') {
                if (!string()) return std::nullopt;
            } else if (!op()) {
                return std::nullopt;
            }
        }
        if (depth_ != 0) return std::nullopt;
        tokens_.push_back({ParseTokenKind::End, {}});
        // Moves the tokens out, so a Tokenizer serves for one run.
        return std::move(tokens_);
    }

private:
    std::string slice(size_t from, size_t to) const {
        std::string s;
        for (size_t i = from; i < to; ++i) utf8::append(s, chars_[i]);
        return s;
    }

    // From a line break at depth 0: every following line, trimmed, must be
    // empty or a comment.
    bool only_comment_lines_follow() const {
        // The rest begins with the line break itself, so the first line looked at is empty and
        // passes.
        std::string rest = slice(pos_, chars_.size());
        size_t start = 0;
        // With "<=" a text ending in a line break yields one last empty line; start then becomes
        // size + 1 and the loop ends.
        while (start <= rest.size()) {
            size_t end = rest.find('\n', start);
            if (end == std::string::npos) end = rest.size();
            std::string_view line = unicode::trim_white_space(std::string_view(rest).substr(start, end - start));
            if (!line.empty() && line.front() != '#') return false;
            start = end + 1;
        }
        return true;
    }

    // Takes letters and digits greedily and leaves validity to read_number_literal: "2x" is one
    // token. A sign belongs to the number only straight after "e" or "E", so "1e-5" is one token
    // and "1-5" is three.
    void number() {
        const size_t start = pos_;
        while (pos_ < chars_.size()) {
            const char32_t c = chars_[pos_];
            const bool signed_exponent = (c == '+' || c == '-') && (chars_[pos_ - 1] == 'e' || chars_[pos_ - 1] == 'E');
            if (!(is_ascii_letter(c) || is_ascii_digit(c) || c == '.' || c == '_' || signed_exponent)) break;
            ++pos_;
        }
        tokens_.push_back({ParseTokenKind::Number, slice(start, pos_)});
    }

    bool name() {
        const size_t start = pos_;
        while (pos_ < chars_.size() && is_name_char(chars_[pos_])) ++pos_;
        const size_t length = pos_ - start;
        // At most two prefix letters directly before a quote belong to the string, so "rb'x'" is a
        // single String token, while "sin'x'" gives a Name and then a String.
        bool prefix = length <= 2 && pos_ < chars_.size() && (chars_[pos_] == '\'' || chars_[pos_] == '"');
        for (size_t i = start; prefix && i < pos_; ++i) prefix = is_string_prefix_char(chars_[i]);
        if (prefix) return string();
        tokens_.push_back({ParseTokenKind::Name, slice(start, pos_)});
        return true;
    }

    // Expects pos_ on the opening quote, which is where name leaves it after a prefix. The
    // contents are not kept.
    bool string() {
        const char32_t q = chars_[pos_];
        // An empty string such as '' has no third quote, so it is read as a single-quoted string
        // that closes at once.
        const bool triple = pos_ + 2 < chars_.size() && chars_[pos_ + 1] == q && chars_[pos_ + 2] == q;
        pos_ += triple ? 3 : 1;
        while (pos_ < chars_.size()) {
            const char32_t c = chars_[pos_];
            if (c == '\\') {
                // Skips the escaped character too, so an escaped quote does not close the string.
                // This may step past the end, in which case the loop stops and the string counts
                // as unclosed.
                pos_ += 2;
                continue;
            }
            if (!triple && c == '\n') return false;
            if (c == q) {
                if (!triple) {
                    ++pos_;
                    tokens_.push_back({ParseTokenKind::String, {}});
                    return true;
                }
                // Inside a triple-quoted string one or two quotes are plain content; only three in
                // a row close it.
                if (pos_ + 2 < chars_.size() && chars_[pos_ + 1] == q && chars_[pos_ + 2] == q) {
                    pos_ += 3;
                    tokens_.push_back({ParseTokenKind::String, {}});
                    return true;
                }
            }
            ++pos_;
        }
        return false;
    }

    bool matches(std::string_view op) const {
        if (pos_ + op.size() > chars_.size()) return false;
        for (size_t i = 0; i < op.size(); ++i)
            if (chars_[pos_ + i] != static_cast<char32_t>(op[i])) return false;
        return true;
    }

    // Tries the longest operators first, and hit.empty() keeps the first match: "**=" must not be
    // split into "**" and "=".
    bool op() {
        std::string_view hit;
        for (std::string_view o : kThreeCharOps)
            if (hit.empty() && matches(o)) hit = o;
        for (std::string_view o : kTwoCharOps)
            if (hit.empty() && matches(o)) hit = o;
        const char32_t c = chars_[pos_];
        // The range test must come before the narrowing cast: U+222B would otherwise be cut to
        // 0x2B and read as "+".
        if (hit.empty() && c < 0x80 && kOneCharOps.find(static_cast<char>(c)) != std::string_view::npos)
            hit = kOneCharOps.substr(kOneCharOps.find(static_cast<char>(c)), 1);
        if (hit.empty()) return false;
        if (hit == "(" || hit == "[" || hit == "{") ++depth_;
        if (hit == ")" || hit == "]" || hit == "}") {
            // A closing bracket with nothing open fails at once, so depth_ cannot go below zero.
            // Only the depth is tracked, not the kind of bracket.
            if (depth_ == 0) return false;
            --depth_;
        }
        pos_ += hit.size();
        tokens_.push_back({ParseTokenKind::Op, std::string(hit)});
        return true;
    }

    std::vector<char32_t> chars_;
    size_t pos_ = 0;
    int64_t depth_ = 0;
    std::vector<ParseToken> tokens_;
};

}  // namespace

std::optional<std::vector<ParseToken>> tokenize_expression(std::string_view text) { return Tokenizer(text).run(); }

}  // namespace qo
