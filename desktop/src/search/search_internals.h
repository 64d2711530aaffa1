// What the window's search and question reading do with the engine's
// replies, apart from the engine calls themselves.
//
//   hits_from_ranking      a ranking's JSON text -> hits, sorted, at most limit
//   cached_search_query    the (query, limit) the search cache holds, if any
//   reading_from_ask_reply a question and the engine's reply -> Reading
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/json/json_value.h"
#include "search/reading.h"

namespace qorvel {

// Elements without a text "key" are skipped; a score that is not a finite
// number counts as 0. Sorted by score (highest first), then model and key.
std::vector<CapabilityHit> hits_from_ranking(std::string_view ranking, std::size_t limit);

std::optional<std::pair<std::string, std::size_t>> cached_search_query();

// `question` is the trimmed, non-empty question that `reply` answers; the
// capability case searches it again for the score, the not-read case for
// offers when the reply has none.
Reading reading_from_ask_reply(std::string_view question, const qo::json::Value& reply);

}  // namespace qorvel
