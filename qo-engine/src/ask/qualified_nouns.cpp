// The nouns a result's names qualify and the words a capability writes
// about them, read once per result with the question index.
#include "ask/qualified_nouns.h"

#include <span>

#include "ask/clause_words.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

constexpr std::size_t longest_short_label = 2;

// A mark after which the names start a phrase of their own ("..., top
// strand)"): the words after it qualify their noun as "the" does.
bool opens_phrase(const Token& t) {
    return t.kind == TokenKind::Symbol && (t.text == "," || t.text == "(" || t.text == ";" || t.text == ":");
}

void add_names_nouns(std::span<const Token> t, QualifiedNouns& q) {
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != TokenKind::Word) continue;
        q.words.push_back(label_norm(t[k]));
        q.names_words.push_back(label_norm(t[k]));
        // "allele A": the noun the result is for, by its letter.
        if (is_label_noun(t[k]) && k + 1 < t.size() && is_short_label(t[k + 1]) && utf8::length(t[k + 1].text) == 1)
            q.labelled.push_back(label_norm(t[k]));
        if (k == 0 || !is_label_noun(t[k]) || !is_label_noun(t[k - 1])) continue;
        if (k + 1 < t.size() && is_label_noun(t[k + 1])) continue;  // not the head
        std::size_t j = k - 1;
        while (j > 0 && is_label_noun(t[j - 1])) --j;
        if (j > 0 && (t[j - 1].lower == "the" || opens_phrase(t[j - 1]))) q.nouns.push_back(label_norm(t[k]));
    }
}

// The nouns the method takes all of ("both strands", "every site"): a
// question asking for one of them by a word ("the bottom strand") asks for
// less than the method computes.
void add_method_nouns(const Procedure& p, QualifiedNouns& q) {
    const std::vector<Token> t = tokenize(p.method);
    const auto all_of = [](const Token& w) {
        return w.lower == "both" || w.lower == "all" || w.lower == "every" || w.lower == "each";
    };
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != TokenKind::Word) continue;
        q.words.push_back(label_norm(t[k]));
        if (k > 0 && is_label_noun(t[k]) && all_of(t[k - 1])) q.nouns.push_back(label_norm(t[k]));
    }
}

}  // namespace

std::string label_norm(const Token& t) { return normalize_word(lower_without_apostrophes(t)); }

bool is_short_label(const Token& t) {
    return t.kind == TokenKind::Word && utf8::length(t.text) <= longest_short_label &&
           t.text.find('-') == std::string::npos;
}

bool is_label_noun(const Token& t) {
    return t.kind == TokenKind::Word && is_content_word(label_norm(t)) && !is_short_label(t);
}

std::vector<QualifiedNouns> qualified_by_results(const Procedure& p) {
    // The method's, the name's and the keywords' part, read once for all results.
    QualifiedNouns own;
    add_method_nouns(p, own);
    for (const Token& t : tokenize(p.name))
        if (t.kind == TokenKind::Word) own.words.push_back(label_norm(t));
    // A plain word is its own token; the other keywords are tokenized at once.
    std::string keywords;
    for (const std::string& k : p.read_keywords()) {
        if (is_plain_lower_word(k))
            own.words.push_back(normalize_word(k));
        else
            keywords.append(k).append(" ; ");
    }
    for (const Token& t : tokenize(keywords))
        if (t.kind == TokenKind::Word) own.words.push_back(label_norm(t));
    std::vector<QualifiedNouns> out;
    out.reserve(p.outputs.size());
    for (const OutputSpec& result : p.outputs) {
        QualifiedNouns q;
        add_names_nouns(tokenize(result.read_as()), q);
        q.nouns.insert(q.nouns.end(), own.nouns.begin(), own.nouns.end());
        q.words.insert(q.words.end(), own.words.begin(), own.words.end());
        out.push_back(std::move(q));
    }
    return out;
}

}  // namespace qo
