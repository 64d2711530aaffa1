// read_question: trim -> (blank: fixed sentence) -> ask -> reading_from_ask_reply
//   capability case: score from a second search, inputs as field texts,
//                    alternatives without the capability read or repeats
//   not-read case:   the engine's alternatives, else the closest by search
#include <algorithm>

#include "qo/ask/capability_search.h"
#include "qo/ask/question_reader.h"
#include "qo/expr/json_number.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
#include "model/json_members.h"
#include "orvane/model_id.h"
#include "search/search_internals.h"
#include "qo/text/unicode.h"

namespace qorvel {
namespace {

using qo::json::Value;

// Turns a typed question into a Reading by asking the engine and interpreting its JSON reply. A
// reply that names a capability becomes a ReadingRead, whose score has to come from a second
// ranking of the same question; a reply without one becomes a ReadingNotRead with a message and
// closest offers. Both paths call the engine's pack again, so read_question initialises it before
// asking. The limit below caps alternatives and offers alike.
constexpr std::size_t kMaxOffers = 6;
// Enough search hits that the capability read is nearly always among them.
constexpr std::size_t kScoreSearchLimit = 20;

constexpr std::string_view kBlankQuestion = "Type a question, e.g. one of the worked examples.";
constexpr std::string_view kNotRead =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// Accepts a null parent so lookups can be chained without checks between them; a member that
// exists but is not an object counts as absent.
const Value* object_member(const Value* object, std::string_view key) {
    if (object == nullptr) return nullptr;
    const Value* member = object->find(key);
    return member != nullptr && member->is_object() ? member : nullptr;
}

// Ranks the question afresh and picks out the entry with this key. A capability beyond the first
// 20 entries scores 0, as does one whose ranking cannot be read. The engine is called directly, so
// the entry held by the search cache stays as it was.
float score_of(std::string_view question, std::string_view key) {
    auto ranking = qo::json::parse_json(qo::rank_capabilities(orvane::pack(), question, kScoreSearchLimit));
    if (!ranking || !ranking->is_array()) return 0;
    for (const Value& hit : ranking->as_array()) {
        const std::string* hit_key = text_member(hit, "key");
        if (hit_key == nullptr || *hit_key != key) continue;
        const Value* score = hit.find("score");
        const std::optional<double> number = score != nullptr ? qo::finite_json_number(*score) : std::nullopt;
        return number ? static_cast<float>(*number) : 0.0f;
    }
    return 0;
}

// The reply's alternatives that name a capability, in order, scored 0.
std::vector<CapabilityHit> alternative_hits(const Value& reply) {
    std::vector<CapabilityHit> hits;
    const Value* alternatives = reply.find("alternatives");
    if (alternatives == nullptr || !alternatives->is_array()) return hits;
    for (const Value& item : alternatives->as_array()) {
        // Alternatives carry their key under "capability", where ranking entries use "key".
        const std::string* key = text_member(item, "capability");
        if (key == nullptr) continue;
        hits.push_back(capability_hit(orvane::kModelId, *key, text_or_empty(item, "name"), "", 0));
    }
    return hits;
}

bool same_capability(const CapabilityHit& a, const CapabilityHit& b) { return a.model == b.model && a.key == b.key; }

// `question` serves only the score; everything else comes from the reply or the catalogue.
ReadingRead read_capability(std::string_view question, const Value& reply, const std::string& capability) {
    ReadingRead read;
    read.hit = capability_hit(orvane::kModelId, capability, text_or_empty(reply, "name"), "",
                              score_of(question, capability));

    const Value* request = object_member(&reply, "request");
    const Value* inputs = object_member(request, "inputs");
    // Inputs inside the request win, and the reply's own are used only when the request has no
    // such object. An empty object in the request still counts as found, so it is not replaced.
    if (inputs == nullptr) inputs = object_member(&reply, "inputs");
    if (inputs != nullptr) {
        for (const qo::json::Member& member : inputs->as_object()) {
            auto [value, unit] = value_field_text(member.value);
            read.inputs.push_back({member.key, std::move(value), std::move(unit)});
        }
    }
    if (request != nullptr) {
        if (const std::string* target = text_member(*request, "target")) read.target = *target;
    }
    // `target` comes from inside the request and `asked` from the top level of the reply, so
    // either can be set without the other.
    if (const std::string* asked = text_member(reply, "target")) read.asked = *asked;

    // Keeps the first of each capability in reply order: if A was read and the alternatives are A,
    // B, C, B, then B and C remain.
    for (CapabilityHit& hit : alternative_hits(reply)) {
        if (same_capability(hit, read.hit)) continue;
        const bool repeated = std::any_of(read.alternatives.begin(), read.alternatives.end(),
                                          [&](const CapabilityHit& kept) { return same_capability(kept, hit); });
        if (!repeated) read.alternatives.push_back(std::move(hit));
    }
    // Cutting after repeats are removed keeps duplicates from using up the six places.
    if (read.alternatives.size() > kMaxOffers) read.alternatives.resize(kMaxOffers);

    read.outcome = qo::outcome_from_code(text_or_empty(reply, "outcome"));
    read.message = text_or_empty(reply, "message");
    const Value* answer = reply.find("answer");
    // An explicit JSON null counts as no answer.
    read.has_answer = answer != nullptr && !answer->is_null();
    if (const Value* needs = reply.find("needs"); needs != nullptr && needs->is_array()) {
        for (const Value& need : needs->as_array())
            if (need.is_string()) read.needs.push_back(need.as_string());
    }
    return read;
}

// Builds the result in order of preference: the reply's own alternatives first, a search only if
// there are none, and the fixed sentence only if no message was taken.
ReadingNotRead read_nothing(std::string_view question, const Value& reply) {
    ReadingNotRead not_read;
    not_read.hits = alternative_hits(reply);
    // Only an ambiguity is worth the engine's own words; its other refusals
    // (an over-long question, say) read worse than the fixed sentence.
    const std::string* outcome = text_member(reply, "outcome");
    if (outcome != nullptr && qo::outcome_from_code(*outcome) == qo::Outcome::Ambiguous)
        not_read.message = text_or_empty(reply, "message");
    // This goes through search_capabilities, so unlike score_of it can replace the cached entry,
    // under this question and a limit of 6.
    if (not_read.hits.empty()) not_read.hits = search_capabilities(question, kMaxOffers);
    // Needed for the reply's alternatives, which arrive uncapped; search hits already respect the
    // limit.
    if (not_read.hits.size() > kMaxOffers) not_read.hits.resize(kMaxOffers);
    // Also covers an ambiguous reply that has no message text.
    if (not_read.message.empty()) not_read.message = kNotRead;
    return not_read;
}

}  // namespace

// The presence of a text "capability" decides the case, not the outcome, so a reply that still
// lacks a value is a ReadingRead if it names one.
Reading reading_from_ask_reply(std::string_view question, const Value& reply) {
    if (const std::string* capability = text_member(reply, "capability"))
        return read_capability(question, reply, *capability);
    return read_nothing(question, reply);
}

Reading read_question(std::string_view question) {
    const std::string_view q = qo::unicode::trim_white_space(question);
    // Blank input returns before the engine is set up or asked, and offers no hits.
    if (q.empty()) return ReadingNotRead{std::string(kBlankQuestion), {}};
    orvane::init_pack();
    return reading_from_ask_reply(q, qo::ask(orvane::pack(), q));
}

}  // namespace qorvel
