// The maths-text front end. Normalising is a fixed list of character
// replacements and rewriting rules, each of which keeps the text small; the
// input limit, the four function-power rewrites, the tree-size limit and the
// evaluator's exponent limit together bound the work of one call.
#include "qo/symparse/maths_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "qo/py/regex.h"
#include "qo/py/repr.h"
#include "symparse/evaluate.h"
#include "symparse/parse_node.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Turns typed maths into an expression in stages: trim, check the length, rewrite to a plain
// operator syntax, tokenise, parse, check the tree size and evaluate. The rewriting works on text
// alone and reports no errors; what it cannot improve is passed on for the parser or evaluator to
// refuse. Its steps depend on their order, since each one expects the spelling left by the one
// before.
constexpr size_t kMaxFunctionPowerRewrites = 4;

void replace_all(std::string& s, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        // Resumes after the inserted text, so a replacement is not scanned again. An empty search
        // string would never let the loop end.
        at += to.size();
    }
}

std::string replace_characters(std::string_view trimmed) {
    std::string s(trimmed);
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kReplacements = {{
        {"^", "**"},
        {"\u2212", "-"},
        {"\u00B7", "*"},
        {"\u00D7", "*"},
        {"\u03C0", "pi"},
        {"\u00B2", "**2"},
        {"\u00B3", "**3"},
        {"\u03B8", "theta"},
    }};
    for (const auto& [from, to] : kReplacements) replace_all(s, from, to);
    for (char& c : s) {
        // All bracket kinds become parentheses, so a mixed pair such as [x) counts as balanced
        // from here on.
        if (c == '{' || c == '[') c = '(';
        if (c == '}' || c == ']') c = ')';
    }
    return s;
}

// The function names longest first (a stable sort keeps the table's order
// among equal lengths), joined for the function-power pattern.
std::string function_power_pattern() {
    std::vector<std::string_view> names;
    for (const MathsFunction& f : maths_function_table) names.push_back(f.name);
    std::stable_sort(names.begin(), names.end(), [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    std::string joined;
    for (std::string_view n : names) joined += (joined.empty() ? "" : "|") + std::string(n);
    return "\\b(" + joined + ")\\s*\\*\\*\\s*(\\d+)\\s*\\(";
}

// 'sin**2(x)' -> '(sin(x))**2', at most four times.
std::string rewrite_function_powers(std::string s) {
    static const std::string pattern_text = function_power_pattern();
    auto pattern = compile_regex(pattern_text);
    if (!pattern) return s;
    // Each round searches the new text from its start, which lets nested powers be reached:
    // sin**2(cos**2(x)) becomes (sin(cos**2(x)))**2 and then (sin((cos(x))**2))**2. A rewritten
    // call no longer has ** right after its name, so it does not match again.
    for (size_t round = 0; round < kMaxFunctionPowerRewrites; ++round) {
        auto search = EngineSearch((*pattern)->search_form, s).find(0);
        if (!search || !*search) break;
        const Captures& groups = **search;
        const size_t open = groups[0].end - 1;  // the match ends with "("
        // Counts depth from the opening parenthesis to find its partner, because the argument may
        // hold parentheses of its own, which the pattern cannot pair up.
        int64_t depth = 0;
        size_t close = std::string::npos;
        for (size_t i = open; i < s.size(); ++i) {
            if (s[i] == '(') ++depth;
            if (s[i] == ')' && --depth == 0) {
                close = i;
                break;
            }
        }
        // With no closing parenthesis there is no argument to wrap, so the text stays as it is for
        // the parser.
        if (close == std::string::npos) break;
        const std::string name = s.substr(groups[1].start, groups[1].end - groups[1].start);
        const std::string digits = s.substr(groups[2].start, groups[2].end - groups[2].start);
        s = s.substr(0, groups[0].start) + "(" + name + s.substr(open, close - open + 1) + ")**" + digits +
            s.substr(close + 1);
    }
    return s;
}

// Digits are not word characters, so x2 is the word x followed by the digit 2.
bool is_word_char(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool is_function_name(std::string_view w) {
    return std::any_of(maths_function_table.begin(), maths_function_table.end(),
                       [w](const MathsFunction& f) { return f.name == w; });
}

std::string replace_word(std::string_view w, bool call_follows) {
    const std::string star = call_follows ? "*" : "";
    if (w == "e" || w == "x" || w == "y" || w == "z" || w == "t" || w == "pi") return std::string(w) + star;
    // Function names get no star, so that sin( stays a call.
    if (is_function_name(w)) return std::string(w);
    // Splits only words made up entirely of these letters: xyz becomes x*y*z, and xt before a
    // parenthesis becomes x*t*. A word such as theta contains other letters and stays whole, so
    // the evaluator can refuse it by its full name.
    if (w.find_first_not_of("xyzte") == std::string_view::npos) {
        std::string joined;
        for (char c : w) {
            if (!joined.empty()) joined += '*';
            joined += c;
        }
        return joined + star;
    }
    return std::string(w);
}

// Every maximal run of ASCII letters and "_" is a word: variables are split
// apart ('xy' -> 'x*y') and get a "*" before a parenthesis.
std::string word_pass(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        if (!is_word_char(s[i])) {
            out += s[i++];
            continue;
        }
        const size_t start = i;
        while (i < s.size() && is_word_char(s[i])) ++i;
        out += replace_word(s.substr(start, i - start), i < s.size() && s[i] == '(');
    }
    return out;
}

uint64_t char_count(std::string_view s) { return utf8::length(s); }

std::unexpected<std::string> refuse(std::string m) { return std::unexpected(std::move(m)); }

}  // namespace

std::string regex_replace_fixed(std::string_view pattern, std::string_view templ, std::string_view text) {
    auto compiled = compile_regex(pattern);
    // A pattern that does not compile, or a substitution that fails, gives back the input
    // unchanged.
    if (!compiled) return std::string(text);
    auto r = regex_sub(**compiled, PyValue::new_str(templ), PyValue::new_str(text), 0);
    if (!r || !r->is(Kind::Str)) return std::string(text);
    return std::string(r->str());
}

std::string normalise_maths_text(std::string_view trimmed) {
    std::string s = replace_characters(trimmed);
    // Runs after the character replacements, which turn ^2 and the superscript digits into the **
    // it looks for, and before the digit rule below, which would turn sin**2(x) into sin**2*(x)
    // and hide the call.
    s = rewrite_function_powers(std::move(s));
    s = word_pass(s);
    // Puts a star between a digit and a following letter or parenthesis: 2xy is 2x*y after the
    // word pass and 2*x*y here. The lookahead leaves exponent notation such as 1e-3 whole, while
    // 2e still becomes 2*e.
    s = regex_replace_fixed(R"((\d)\s*(?![eE][-+]?\d)([A-Za-z(]))", R"(\1*\2)", s);
    // Does the same after a closing parenthesis: (x+1)(x-1) becomes (x+1)*(x-1).
    s = regex_replace_fixed(R"(\)\s*([A-Za-z0-9(]))", R"()*\1)", s);
    return s;
}

std::expected<Expr, std::string> parse_maths_text(std::string_view text) {
    const std::string_view trimmed = unicode::trim_white_space(text);
    // The length is that of the untrimmed text, so surrounding white space counts towards the
    // limit. Checking it here keeps long input away from the rewriting.
    if (trimmed.empty() || char_count(text) > kMaxMathsTextChars) return refuse("the expression is missing or too long");
    const std::string normalised = normalise_maths_text(trimmed);
    auto tokens = tokenize_expression(normalised);
    std::optional<ParseNode> tree;
    // A tokeniser failure leaves the tree empty, so it shares the parser's message below.
    if (tokens) tree = parse_expression_tokens(*tokens);
    if (!tree) return refuse("cannot read the expression " + str_repr(text));
    if (parse_node_size(*tree) >= kMaxParseTreeSize) return refuse("the expression is too complex");
    // Passes the text as typed, not the normalised form, so that messages quote what the user
    // wrote.
    auto e = evaluate_parse_node(*tree, text);
    if (!e) return e;
    if (Expr::has_undefined(*e)) return refuse("the expression is undefined");
    return e;
}

}  // namespace qo
