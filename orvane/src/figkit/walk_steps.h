// Steps of walks the figure builders take one item at a time: the titration
// curve's re-runs of the net-charge capability, the "protein" outputs of a
// result, and the space-free pieces of a separated text. Each call goes on
// from the position the previous one left.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// The next (pH, charge) from the list at position, skipping pH values whose
// run is refused or gives no finite "charge"; none once the list is used up.
std::optional<std::pair<double, double>> solve_net_charge(qo::FigureRequest& request, std::string_view sequence,
                                                          std::span<const double> ph_values, std::size_t& position);

// The next named value "protein" at or after position; position moves past it
// (to the end when there is none).
const qo::OutputValue* find_protein_output(std::span<const qo::OutputValue> values, std::size_t& position);

// The next piece of the text cut at every separator (empty pieces included),
// with its space characters removed; none after the last piece.
std::optional<std::string> split_next(std::string_view text, char separator, std::size_t& position);

}  // namespace orvane::figkit
