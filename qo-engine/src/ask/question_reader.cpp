// ask, in three stages:
//   1. limits and tokens          refuse over-long and empty questions
//   2. documented forms           match_form over the index's forms; any
//                                 match decides the answer (form_choice)
//   3. capability readings        read_capabilities (reading_choice.cpp)
#include "qo/ask/question_reader.h"

#include <algorithm>
#include <compare>
#include <optional>
#include <string>

#include "ask/ask_result.h"
#include "ask/asked_result.h"
#include "ask/candidate_reading.h"
#include "qo/ask/documented_form.h"
#include "ask/form_match.h"
#include "ask/abbreviations.h"
#include "ask/initialisms.h"
#include "ask/name_spellings.h"
#include "ask/procedure_words.h"
#include "ask/question_chars.h"
#include "ask/reading_choice.h"
#include "ask/number_words.h"
#include "ask/shorthands.h"
#include "ask/tokenizer.h"

namespace qo {

namespace {

// Answers a question by checking its size, tokenizing and rewriting it, then comparing it with
// every documented form until a cap is reached. When none matches, the capability readings take
// over; otherwise form_choice settles on one answer or reports the question as ambiguous. The
// matches point into the index's forms, so the index must outlive them. The form is compared with
// a span of the tokens, while the target is read from all of them.
constexpr std::string_view unanswered_form_message =
    "This documented question is not answered by the package: see the capability's guide for what it computes.";

// `form` is borrowed from the index and must be set before any helper here sees the match, as they
// all dereference it without a test.
struct FormMatch {
    const DocumentedForm* form = nullptr;
    std::vector<NamedInput> inputs;
};

bool same_target(const FormMatch& a, const FormMatch& b) { return a.form->target == b.form->target; }

// The capability key is not compared here, so callers have to establish separately that both forms
// have the same one.
bool agrees(const FormMatch& a, const FormMatch& b) {
    return same_target(a, b) && same_inputs(a.inputs, b.inputs);
}

// Characters as the tokenizer counts them (a malformed byte is one
// character); decoding stops one past the limit.
bool longer_than(std::string_view text, std::size_t limit) {
    return ask_text::decode_chars(text, limit + 1).size() > limit;
}

CandidateReading form_reading(const Pack& pack, const AskIndex& index, const FormMatch& m,
                              std::span<const Token> tokens) {
    CandidateReading r;
    r.key = m.form->key;
    r.inputs = m.inputs;
    r.target = m.form->target;
    // The target read from the question's own words replaces the form's. The form's target remains
    // only when the pack holds no procedure of that key.
    if (const Procedure* p = pack.find_procedure(r.key)) r.target = read_target(*p, *procedure_words(index, *p), tokens);
    return r;
}

json::Value unanswered_form(Outcome outcome) {
    json::Value result = outcome_result(outcome, unanswered_form_message);
    result.set("reading", json::Value::string("form"));
    return result;
}

// What a matched form answers with: a capability, or for a keyless form
// its documented outcome alone.
struct FormAnswer {
    std::string key;      // empty for a keyless form
    std::optional<Outcome> outcome;  // only for a keyless form; none when it names no known code
    // The order is by key, then outcome, with none before any code. Sorting therefore puts keyless
    // answers first and makes equal ones neighbours, as std::unique needs.
    auto operator<=>(const FormAnswer&) const = default;
};

std::vector<FormAnswer> form_answers(std::span<const FormMatch> matches) {
    std::vector<FormAnswer> answers;
    for (const FormMatch& m : matches) {
        // A keyed form's outcome is left out, so forms of one capability fold into a single
        // answer. Two matches of key "a" and one keyless match give two answers, not three.
        if (m.form->key.empty())
            answers.push_back({"", m.form->outcome});
        else
            answers.push_back({m.form->key, std::nullopt});
    }
    std::sort(answers.begin(), answers.end());
    answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
    return answers;
}

// Compares the text as written, so a difference in letter case or a value put in place of the
// form's own is enough to fail.
bool verbatim(const DocumentedForm& form, std::span<const Token> span) {
    if (form.tokens.size() != span.size()) return false;
    for (std::size_t i = 0; i < span.size(); ++i)
        if (form.tokens[i].text != span[i].text) return false;
    return true;
}

// Rule 1: keyed forms that all agree, beside keyless forms of one refusing
// outcome; the keyed reading stands when its solve gives that very outcome.
std::optional<json::Value> keyed_with_keyless(const Pack& pack, const AskIndex& index, std::span<const FormMatch> matches,
                                              std::span<const Token> tokens) {
    const FormMatch* first_keyed = nullptr;
    // The outer optional tells whether a keyless form was met, the inner one whether that form
    // names a known outcome. With a single optional, a first keyless form without an outcome would
    // look like none met, and a later one with an outcome would not conflict with it.
    std::optional<std::optional<Outcome>> keyless_outcome;
    for (const FormMatch& m : matches) {
        if (m.form->key.empty()) {
            if (keyless_outcome && *keyless_outcome != m.form->outcome) return std::nullopt;
            keyless_outcome = m.form->outcome;
        } else if (!first_keyed) {
            first_keyed = &m;
        }
    }
    if (!first_keyed || !keyless_outcome || !*keyless_outcome || **keyless_outcome == Outcome::Solved)
        return std::nullopt;
    // One keyed form with another key, target or inputs ends the rule, since there would be no
    // single reading to stand for all of them.
    for (const FormMatch& m : matches)
        if (!m.form->key.empty() && (m.form->key != first_keyed->form->key || !agrees(m, *first_keyed)))
            return std::nullopt;
    // The answer has to be built in full before its outcome can be compared. If the outcomes
    // differ it is dropped, and form_choice goes on with its later rules.
    json::Value answer = build_answer(pack, form_reading(pack, index, *first_keyed, tokens), "form", {});
    const json::Value* outcome = answer.find("outcome");
    if (outcome && outcome->is_string() && outcome->as_string() == outcome_code(**keyless_outcome)) return answer;
    return std::nullopt;
}

std::optional<json::Value> verbatim_choice(const Pack& pack, const AskIndex& index, std::span<const FormMatch> matches,
                                           std::span<const Token> span, std::span<const Token> tokens) {
    std::vector<const FormMatch*> same;
    for (const FormMatch& m : matches)
        if (verbatim(*m.form, span)) same.push_back(&m);
    if (same.empty()) return std::nullopt;
    const FormMatch& first = *same[0];
    // Several forms may be worded exactly like the question. They decide only if key, outcome,
    // target and inputs all agree; otherwise the caller is left to report the ambiguity.
    for (const FormMatch* m : same)
        if (m->form->key != first.form->key || m->form->outcome != first.form->outcome || !agrees(*m, first))
            return std::nullopt;
    if (!first.form->key.empty()) return build_answer(pack, form_reading(pack, index, first, tokens), "form", {});
    // A keyless form has no capability to solve with, so one marked as solved, or with no known
    // outcome, cannot decide here.
    if (first.form->outcome && *first.form->outcome != Outcome::Solved) return unanswered_form(*first.form->outcome);
    return std::nullopt;
}

// Needs at least one match, as matches[0] is read below. The order of the rules matters: a keyed
// form beside a keyless one makes two distinct answers, so that pairing is tried before the
// answers are counted.
json::Value form_choice(const Pack& pack, const AskIndex& index, std::span<const FormMatch> matches, std::span<const Token> span,
                        std::span<const Token> tokens) {
    if (auto answer = keyed_with_keyless(pack, index, matches, tokens)) return std::move(*answer);
    const std::vector<FormAnswer> answers = form_answers(matches);
    // The exact wording breaks ties only between different answers. Two forms of one capability
    // that read different inputs count as one answer here and go on to the ambiguous result.
    if (answers.size() > 1)
        if (auto answer = verbatim_choice(pack, index, matches, span, tokens)) return std::move(*answer);
    const FormMatch& first = matches[0];
    // Comparing each match with the first is enough, because equality of targets and inputs
    // carries over from one match to the next.
    const bool all_agree =
        std::all_of(matches.begin(), matches.end(), [&](const FormMatch& m) { return agrees(m, first); });
    if (answers.size() == 1 && all_agree) {
        if (!first.form->key.empty()) return build_answer(pack, form_reading(pack, index, first, tokens), "form", {});
        return unanswered_form(first.form->outcome.value_or(Outcome::UnrecognizedFormat));
    }
    // Keyless answers have no capability to offer. The rest come sorted by key and without repeats
    // from form_answers, so the alternatives do not depend on the order of the forms.
    std::vector<std::string> capabilities;
    for (const FormAnswer& a : answers)
        if (!a.key.empty()) capabilities.push_back(a.key);
    json::Value result = outcome_result(
        Outcome::Ambiguous,
        "This question matches documented questions of different capabilities, or reads its values differently: "
        "choose one.");
    result.set("alternatives", json::Value::array(alternatives_json(pack, capabilities)));
    result.set("reading", json::Value::string("form"));
    return result;
}

}  // namespace

// Inputs are compared by position, so the same pairs in another order count as different: a=1, b=2
// does not equal b=2, a=1. Values are compared through their JSON form.
bool same_inputs(std::span<const NamedInput> a, std::span<const NamedInput> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || input_to_json(a[i].value) != input_to_json(b[i].value)) return false;
    return true;
}

// Collects the keys filed under two signatures of the same inputs. Keys of the first lookup come
// first and a key found by both is listed once; a signature the index lacks adds nothing.
std::vector<std::string> signature_keys(const AskIndex& index, std::span<const InputSpec> inputs) {
    std::vector<std::string> keys;
    auto add = [&](const InputSignature& signature) {
        const auto it = index.signatures.find(signature);
        if (it == index.signatures.end()) return;
        for (const std::string& k : it->second)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    };
    add(input_signature(inputs, true));
    InputSignature all = input_signature(inputs, false);
    // The extra pair sets this lookup apart from the first, so it reaches only entries filed with
    // the same closing mark.
    all.emplace_back("*", "all");
    add(all);
    return keys;
}

json::Value ask(const Pack& pack, std::string_view question) {
    // The local shared pointer keeps the index alive for the whole call, during which the matches
    // and the answer refer to it.
    const std::shared_ptr<const AskIndex> index = ask_index(pack);
    return ask(pack, *index, question);
}

json::Value ask(const Pack& pack, const AskIndex& index, std::string_view question) {
    // Checked before tokenizing, so an over-long text is turned away without the cost of splitting
    // it.
    if (longer_than(question, ask_max_chars))
        return outcome_result(Outcome::InvalidInput,
                              "The question is longer than " + std::to_string(ask_max_chars) + " characters.");
    // The limit counts the tokens as written: the tokenizer stops at it, so a
    // question that reaches it is refused before shorthands merge tokens,
    // never read with its tail dropped.
    std::vector<Token> written = tokenize(question);
    if (written.size() >= tokenize_max_tokens)
        return outcome_result(Outcome::InvalidInput, "The question is too long to read.");
    // The steps run from the innermost call outwards: shorthands, number words, abbreviations,
    // name spellings, initialisms. Each sees the tokens as the one before left them, so changing
    // the order changes what later steps can recognise. `written` is moved from and must not be
    // used afterwards.
    const std::vector<Token> tokens =
        expand_initialisms(index, correct_name_spellings(index, expand_abbreviations(index, read_number_words(expand_shorthands(std::move(written))))));
    if (tokens.empty())
        return outcome_result(Outcome::UnrecognizedFormat, "Type a question, e.g. one of the documented examples.");

    // `start` and `end` bound a half-open range. The span is only a view into `tokens`, which is
    // const and stays in place until the answer is made.
    const auto [start, end] = question_span(tokens);
    const std::span<const Token> span = std::span(tokens).subspan(start, end - start);
    std::vector<FormMatch> matches;
    for (const DocumentedForm& form : index.forms) {
        if (auto inputs = match_form(form, span)) {
            matches.push_back({&form, std::move(*inputs)});
            // Forms are tried in index order, so once the cap is reached the later ones have no
            // say in whether the matches agree.
            if (matches.size() == ask_max_form_matches) break;
        }
    }
    if (matches.empty()) return read_capabilities(pack, index, tokens, span);
    return form_choice(pack, index, matches, span, tokens);
}

}  // namespace qo
