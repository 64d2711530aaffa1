// `qo search [--pack FILE] [--limit N]`: one search text per line in, one
// line out per text: the compact JSON array of its ranked SearchHits, best
// first (at most N, 60 by default). Every line is a query, blank ones
// included (they give "[]"); a carriage return before the line feed is not
// part of the query. Without --pack the built-in biology model is searched.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace qo::tools {

// `args` are the words after "search". Returns the exit status: 0 when the
// input is read to its end, 1 when the pack cannot be loaded, 2 for options
// it does not understand (with a message on `err`).
int search_command(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qo::tools
