// read_formula_candidates:
//   preparation  phrases not read -> context tags -> mentions (numbers with
//                their units and context) -> kind tags -> role default tags
//                -> asked words -> asked label -> extra asked words
//   per formula  target symbol -> requirements and exclusions -> numbers
//                placed on the given symbols -> implied values -> needs
//                -> notes and the asked words outside the target
#include "ask/formula_readings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "ask/clause_words.h"
#include "ask/context_words.h"
#include "ask/procedure_words.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/core/number_format.h"

namespace qo {

namespace {

// ---- The pack's terms -------------------------------------------------------

const json::Value* term(const Pack& pack, std::string_view key) {
    // Null stands for "nothing listed", whether the key is absent or the pack's terms are not an
    // object, so the helpers below need one check only.
    return pack.terms.is_object() ? pack.terms.find(key) : nullptr;
}

std::vector<std::string> term_strings(const Pack& pack, std::string_view key) {
    std::vector<std::string> out;
    const json::Value* list = term(pack, key);
    if (!list || !list->is_array()) return out;
    for (const json::Value& item : list->as_array())
        if (item.is_string()) out.push_back(item.as_string());
    return out;
}

// The pointers refer into the pack's own JSON, so they hold only while the pack lives and its
// terms stay unchanged. Entries that are not objects are skipped.
std::vector<const json::Value*> term_objects(const Pack& pack, std::string_view key) {
    std::vector<const json::Value*> out;
    const json::Value* list = term(pack, key);
    if (!list || !list->is_array()) return out;
    for (const json::Value& item : list->as_array())
        if (item.is_object()) out.push_back(&item);
    return out;
}

// The fallback covers an absent member and one that is not a string. A member that is present but
// empty comes back empty.
std::string member_text(const json::Value& object, std::string_view key, std::string_view fallback = "") {
    const json::Value* v = object.find(key);
    return v && v->is_string() ? v->as_string() : std::string(fallback);
}

// NaN marks an absent member, one that is not a number, and a text that does not convert in full
// to a double, such as one beyond its range.
double member_number(const json::Value& object, std::string_view key) {
    const json::Value* v = object.find(key);
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!v || !v->is_number()) return value;
    const std::string& text = v->number_text();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// ---- The question -------------------------------------------------------------

struct Mention {
    std::string text;
    std::vector<ContextWord> context;
    // Keeps its value-initialized state when no unit follows the number, so a bare number fits
    // just those kinds whose dimension equals that state.
    Dimension dim{};
};

struct AskedLabel {
    Label label;
    std::vector<std::string> words;
};

bool occurs(std::string_view phrase, std::span<const std::string> q) {
    const std::vector<std::string> w = words_of_text(phrase);
    return phrase_in(w, q);
}

// "sign" and "refine" phrases of one long word also match as a prefix
// ("negativ" in "negatively"), so inflected forms are not missed.
bool occurs_as_prefix(std::string_view phrase, std::span<const std::string> q) {
    const std::vector<std::string> w = words_of_text(phrase);
    // Short words would match too much as prefixes: "minus" with five letters needs a whole-word
    // match through occurs, while "negativ" with seven may match as a prefix.
    if (w.size() != 1 || w[0].size() <= 5) return false;
    return std::any_of(q.begin(), q.end(), [&](const std::string& word) { return word.starts_with(w[0]); });
}

bool all_zero(const Dimension& d) {
    return std::all_of(d.begin(), d.end(), [](const DimExponent& e) { return e.num == 0; });
}

bool same_label(const Label& a, const Label& b) { return a.first == b.first && a.second == b.second; }

// What one question yields before a formula is looked at. It is built once by prepare and then
// read, unchanged, for each candidate formula.
struct Prepared {
    std::vector<std::string> q;
    std::vector<Doubt> notes;
    TextSet context_tags;
    std::vector<Mention> mentions;
    // Keeps the words in order and unnormalized, as label phrases are searched in it; asked_set
    // holds the normalized words without stop words, for overlap tests.
    std::vector<std::string> asked_words;
    TextSet asked_set;
    std::optional<AskedLabel> asked_label;
    std::vector<std::string> extra_asked;
};

void note_unread_phrases(const Pack& pack, Prepared& p) {
    for (std::string_view key : {"unsupported", "sign", "refine"}) {
        for (const std::string& phrase : term_strings(pack, key)) {
            const bool present = occurs(phrase, p.q) || (key != "unsupported" && occurs_as_prefix(phrase, p.q));
            if (present)
                p.notes.push_back(
                    {DoubtKind::UnreadWording, "the wording '" + phrase + "' is not read by this reader", phrase, {}});
        }
    }
}

void find_mentions(std::span<const Token> tokens, Prepared& p) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Group) {
            // A list gives a note but no mention, so it never has to be placed on a symbol and
            // does not by itself rule a formula out.
            p.notes.push_back({DoubtKind::FormulaList, "a list of values", {}, {}});
            continue;
        }
        if (t.kind != TokenKind::Number) continue;
        // A number straight after "^" is an exponent, not a quantity of its own.
        if (i > 0 && tokens[i - 1].text == "^") continue;
        // NaN is the mark of a number token without a usable value. Leaving before a Mention is
        // made keeps it out of the scoring.
        if (std::isnan(t.value)) {
            p.notes.push_back({DoubtKind::UnreadableNumber, unreadable_number_note(t), {}, {}});
            continue;
        }
        Mention m;
        std::size_t skip = 0;
        if (auto unit = read_unit_after(tokens, i)) {
            m.text = t.text + " " + unit->text;
            m.dim = unit->unit.exponents;
            skip = unit->count;
        } else {
            m.text = t.text;
        }
        m.context = context_words(tokens, i, skip);
        p.mentions.push_back(std::move(m));
        // Steps over the unit's tokens so that a number inside the unit is not taken as a further
        // mention. With the number at 4 and a unit of two tokens, i becomes 6 and the loop goes on
        // at 7.
        i += skip;
    }
}

void add_kind_tags(const Pack& pack, Prepared& p) {
    const json::Value* tags = term(pack, "kind_tags");
    if (!tags || !tags->is_object()) return;
    for (const json::Member& entry : tags->as_object()) {
        const QuantityKind* kind = pack.find_kind(entry.key);
        // Kinds with all exponents zero are left out: a plain count or ratio in the question would
        // otherwise be enough to set their tag.
        if (!kind || p.mentions.empty() || all_zero(kind->dim)) continue;
        const bool present = std::any_of(p.mentions.begin(), p.mentions.end(),
                                         [&](const Mention& m) { return m.dim == kind->dim; });
        if (present) p.context_tags.insert(entry.value.is_string() ? entry.value.as_string() : std::string());
    }
}

void note_role_defaults(const Pack& pack, Prepared& p) {
    const json::Value* list = term(pack, "role_default_tags");
    if (!list || !list->is_array()) return;
    for (const json::Value& item : list->as_array()) {
        const std::string tag = item.is_string() ? item.as_string() : std::string();
        // Looks at the tags from context phrases and from kinds alike, so both must be in place
        // before this runs. Each listed tag that is set adds its own note.
        if (p.context_tags.contains(tag))
            p.notes.push_back(
                {DoubtKind::UnreadWording, "the wording sets which state a stated quantity belongs to", {}, {}});
    }
}

void read_asked_words(std::span<const Token> tokens, Prepared& p) {
    const std::size_t start = question_clause(tokens).first;
    // "how" goes in front so that label phrases starting with it can match. find_asked_label later
    // keeps it out of the extra words, as it names no quantity.
    if (start < tokens.size() && tokens[start].lower == "how") p.asked_words.push_back("how");
    // Hyphenated words are cut so that they compare piece by piece: "half-life" becomes "half" and
    // "life". A leading or doubled hyphen gives empty pieces, which are dropped.
    for (const std::string& w : target_words(tokens))
        for (std::string_view piece : split_at(w, '-'))
            if (!piece.empty()) p.asked_words.emplace_back(piece);
    for (const std::string& w : p.asked_words) {
        std::string n = normalize_word(w);
        if (!is_stop_word(n)) p.asked_set.insert(std::move(n));
    }
}

// The longest label phrase among the asking words; two different labels of
// that length cancel each other.
void find_asked_label(const Pack& pack, Prepared& p) {
    // Without labels nothing can be asked for: asked_label stays empty and read_formula then turns
    // down each candidate.
    if (pack.labels.empty()) return;
    std::vector<std::pair<const std::string*, const Label*>> entries;
    for (const auto& [phrase, label] : pack.labels) entries.emplace_back(&phrase, &label);
    // Ordering by phrase, then by the label's two parts, makes the result independent of the order
    // in which the pack's labels are iterated. It matters when two phrases of equal length carry
    // the same label, since the first one's words are kept.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (*a.first != *b.first) return *a.first < *b.first;
        if (a.second->first != b.second->first) return a.second->first < b.second->first;
        return a.second->second < b.second->second;
    });
    std::optional<AskedLabel> best;
    bool doubt = false;
    for (const auto& [phrase, label] : entries) {
        std::vector<std::string> w = words_of_text(*phrase);
        const std::size_t best_len = best ? best->words.size() : 0;
        // Phrases shorter than the best are skipped, but equal lengths go on, because they may
        // reveal a conflict. If "final speed" and "initial speed" both occur with different
        // labels, the doubt is set; a matching phrase of three words would clear it again.
        if (w.empty() || w.size() > p.asked_words.size() || w.size() < best_len) continue;
        if (!phrase_in(w, p.asked_words)) continue;
        if (w.size() > best_len) {
            best = AskedLabel{*label, std::move(w)};
            doubt = false;
        } else if (!same_label(*label, best->label)) {
            doubt = true;
        }
    }
    // Applied only after the loop, since a longer phrase found later can still settle a conflict
    // between shorter ones.
    if (doubt) best.reset();
    p.asked_label = std::move(best);
    // The label's words are normalized here because asked_set, which they are compared with, holds
    // normalized forms.
    TextSet label_words;
    if (p.asked_label)
        for (const std::string& w : p.asked_label->words) label_words.insert(normalize_word(w));
    for (const std::string& w : p.asked_set)
        if (!label_words.contains(w) && w != "how") p.extra_asked.push_back(w);
    // read_formula reports just the first foreign word, so a fixed order keeps that report the
    // same from run to run.
    std::sort(p.extra_asked.begin(), p.extra_asked.end());
}

Prepared prepare(const Pack& pack, std::span<const Token> tokens) {
    Prepared p;
    // The order of the steps matters: kind tags need the mentions, role defaults need the complete
    // tags, and the label search needs the asked words.
    p.q = question_words(tokens);
    note_unread_phrases(pack, p);
    for (const json::Value* entry : term_objects(pack, "context"))
        if (occurs(member_text(*entry, "phrase"), p.q)) p.context_tags.insert(member_text(*entry, "tag"));
    find_mentions(tokens, p);
    add_kind_tags(pack, p);
    note_role_defaults(pack, p);
    read_asked_words(tokens, p);
    find_asked_label(pack, p);
    return p;
}

// ---- One formula ----------------------------------------------------------------

std::optional<std::size_t> target_symbol(const Formula& f, const AskedLabel& asked, const TextSet& asked_set) {
    std::vector<std::pair<std::size_t, std::size_t>> scored;  // (count, symbol index)
    for (std::size_t i = 0; i < f.symbols.size(); ++i) {
        const FormulaSymbol& s = f.symbols[i];
        // A label whose second part is "plain" accepts symbols of any role; other labels need the
        // same role as well as the same kind.
        if (s.kind != asked.label.first || (asked.label.second != "plain" && s.role != asked.label.second)) continue;
        TextSet desc;
        add_content_words(desc, s.desc);
        std::size_t count = 0;
        for (const std::string& w : desc)
            if (asked_set.contains(w)) ++count;
        scored.emplace_back(count, i);
    }
    if (scored.empty()) return std::nullopt;
    // A lone fitting symbol is taken even if its description shares no word with the question.
    if (scored.size() == 1) return scored[0].second;
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // With several symbols, the winner needs at least one shared word and strictly more than the
    // runner-up. Counts of 2 and 1 pick the first; 2 and 2, or 0 and 0, pick none.
    if (scored[0].first > 0 && scored[0].first > scored[1].first) return scored[0].second;
    return std::nullopt;
}

std::string spaced(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Null means the pack does not know the kind; callers then treat the symbol as fitting no mention.
const Dimension* kind_dim(const Pack& pack, std::string_view kind) {
    const QuantityKind* k = pack.find_kind(kind);
    return k ? &k->dim : nullptr;
}

// Returning nullopt drops the formula, while an entry in doubts keeps it with a reservation.
// Prepared is const because the same one serves the next candidate.
std::optional<CandidateReading> read_formula(const Pack& pack, const AskIndex& index, const Prepared& p,
                                             const Formula& f, float score) {
    CandidateReading r;
    r.key = f.key;
    r.score = score;
    if (!p.asked_label) return std::nullopt;
    const std::optional<std::size_t> t_index = target_symbol(f, *p.asked_label, p.asked_set);
    if (!t_index) return std::nullopt;
    const FormulaSymbol& target = f.symbols[*t_index];
    r.target = target.name;
    // A required tag that is missing costs only a doubt, as the question may simply leave it
    // unsaid. An excluded tag that is present contradicts the formula and drops it.
    for (const std::string& tag : f.requires_) {
        if (p.context_tags.contains(tag)) continue;
        const std::string situation = spaced(tag);
        r.doubts.push_back(
            {DoubtKind::UnstatedSituation, "the situation '" + situation + "' is not stated", situation, {}});
    }
    for (const std::string& tag : f.excludes)
        if (p.context_tags.contains(tag)) return std::nullopt;

    std::vector<const FormulaSymbol*> given;
    for (const FormulaSymbol& s : f.symbols)
        if (s.name != target.name) given.push_back(&s);
    // vocab[g] belongs to given[g]: the words of the symbol's description and of each label phrase
    // with its exact kind and role, so wording known to the pack counts towards the symbol too.
    std::vector<TextSet> vocab(given.size());
    for (std::size_t g = 0; g < given.size(); ++g) {
        add_content_words(vocab[g], given[g]->desc);
        for (const auto& [phrase, label] : pack.labels)
            if (label.first == given[g]->kind && label.second == given[g]->role) add_content_words(vocab[g], phrase);
    }

    // Rows are mentions and columns are given symbols. A cell stays 0 when the dimensions differ,
    // so context words alone cannot pair a number with a symbol of another dimension.
    ScoreMatrix scores(p.mentions.size(), std::vector<float>(given.size(), 0.0f));
    if (!p.mentions.empty() && !given.empty() && !pack.kinds.empty()) {
        for (std::size_t m = 0; m < p.mentions.size(); ++m) {
            std::size_t fitting = 0;
            for (const FormulaSymbol* g : given)
                if (const Dimension* d = kind_dim(pack, g->kind); d && *d == p.mentions[m].dim) ++fitting;
            for (std::size_t g = 0; g < given.size(); ++g) {
                const Dimension* d = kind_dim(pack, given[g]->kind);
                if (!d || *d != p.mentions[m].dim) continue;
                // The extra 1 rewards a dimension that leaves no choice. A context score of 0.4
                // becomes 1.4 if one given symbol fits the mention, but stays 0.4 if two do.
                scores[m][g] = context_score(p.mentions[m].context, vocab[g], index.rarity) + (fitting == 1 ? 1.0f : 0.0f);
            }
        }
    }
    const Assignment a = assign_greedy(scores, 1.25f);
    // A stated number that finds no symbol means the formula does not account for the question, so
    // it is dropped.
    if (!a.free_rows.empty()) return std::nullopt;

    TextMap<InputValue> values;
    for (const auto& [m, g] : a.pairs) values.insert_or_assign(given[g]->name, InputValue::Text{p.mentions[m].text});
    // Runs after the stated numbers are placed, so a value implied by wording never replaces a
    // stated one. Each entry fills at most one symbol, the first free one of its kind and role.
    for (const json::Value* entry : term_objects(pack, "implied")) {
        if (!occurs(member_text(*entry, "phrase"), p.q)) continue;
        const std::string kind = member_text(*entry, "kind");
        const std::string role = member_text(*entry, "role", "plain");
        for (const FormulaSymbol* g : given) {
            if (g->kind != kind || g->role != role || values.contains(g->name)) continue;
            values.emplace(g->name,
                           InputValue::Text{float_repr(member_number(*entry, "value")) + " " + member_text(*entry, "unit")});
            break;
        }
    }
    for (const FormulaSymbol* g : given) {
        if (values.contains(g->name)) continue;
        // A default is withdrawn as soon as one of its "unless" tags is set; the symbol is then
        // listed as needed. A default that applies is not written to the inputs.
        const bool default_applies =
            g->default_ && std::none_of(g->default_->unless.begin(), g->default_->unless.end(),
                                        [&](const std::string& tag) { return p.context_tags.contains(tag); });
        if (!default_applies) r.needs.push_back(g->name);
    }
    // Walking the formula's symbols, not the map, gives the inputs in the formula's own order.
    for (const FormulaSymbol& s : f.symbols)
        if (const auto it = values.find(s.name); it != values.end()) r.inputs.push_back({s.name, it->second});
    r.doubts.insert(r.doubts.end(), p.notes.begin(), p.notes.end());

    // Collects the words the target accounts for. Kind and role are cut at underscores, so a kind
    // "kinetic_energy" covers both "kinetic" and "energy".
    TextSet target_words_set;
    add_content_words(target_words_set, target.desc);
    for (std::string_view text : {std::string_view(target.kind), std::string_view(target.role)})
        for (std::string_view piece : split_at(text, '_')) target_words_set.insert(normalize_word(piece));
    for (const std::string& w : p.extra_asked) {
        if (target_words_set.contains(w) || is_list_noun(w)) continue;
        r.doubts.push_back({DoubtKind::AskedWordForeign, "the asked '" + w + "' is not part of " + target.desc, w, {}});
        // One foreign word is enough to cast doubt on the reading, so the others are not listed.
        break;
    }
    return r;
}

}  // namespace

FormulaReadings read_formula_candidates(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                        std::span<const ScoredCapability> candidates) {
    Prepared p = prepare(pack, tokens);
    FormulaReadings out;
    for (const ScoredCapability& c : candidates) {
        // Candidates with an index outside the capability list, or whose key names no formula, are
        // passed over; the remaining readings keep the candidates' order.
        if (c.capability >= index.capabilities.size()) continue;
        const Formula* f = pack.find_formula(index.capabilities[c.capability].key);
        if (!f) continue;
        if (auto r = read_formula(pack, index, p, *f, c.score)) out.readings.push_back(std::move(*r));
    }
    // The notes may be moved only now, because each read_formula call above copies them into its
    // reading's doubts.
    out.notes = std::move(p.notes);
    // In this case there are no readings, so this note tells the caller why.
    if (!p.asked_label) out.notes.push_back({DoubtKind::NoAskedQuantity, "the asked quantity is not named", {}, {}});
    return out;
}

}  // namespace qo
