// The engine's one door for figures.
//
//   figures_json    a figure request text -> the compact JSON array of its
//                   figures ("slug", "kind", "title", "svg", "caption");
//                   "[]" whatever goes wrong
//   remember_solve  the answer computation's solve, kept per thread so that
//                   the figure request after it reuses it
//
// Request members: "key", "inputs" (object or [name, value] array, first 64),
// "target", "budget" (a plain unsigned integer), "ms" (a positive number),
// "clock" (a boolean, default true).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qo/core/solve_result.h"
#include "qo/json/json_value.h"

namespace qo {

struct Pack;

std::string figures_json(const Pack& pack, std::string_view request);
void remember_solve(const json::Value& request, const SolveResult& result, uint64_t work);
// Empties this thread's slot.
void forget_solve();

}  // namespace qo
