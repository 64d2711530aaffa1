// Finding what an action names: models and capabilities by id, key or
// display name, figures and readings by 1-based number or by title, and the
// reading a capability page shows. Errors are the texts the action reports.
//
//   normalise_name               trimmed, lower-cased, blanks and hyphens -> "_"
//   resolve_model                text -> the carried model's id
//   capability_key_in_catalogue  model id, text -> capability key
//   resolve_index_or_title       number or title -> 0-based position
//   step_figure_position         next / previous, wrapping
//   page_reading                 the reading the open page shows, if any
#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "model/catalogue.h"

namespace qorvel {

std::string normalise_name(std::string_view text);

std::expected<std::string, std::string> resolve_model(std::string_view text, std::span<const IndexModel> rows);
std::expected<std::string, std::string> capability_key_in_catalogue(std::string_view model, std::string_view text,
                                                                    std::span<const IndexModel> rows);

std::expected<std::size_t, std::string> resolve_index_or_title(const IndexOrTitle& which,
                                                               const std::vector<std::string>& titles);

enum class FigureStep { next, previous };
std::size_t step_figure_position(FigureStep step, std::size_t count, std::size_t current);

// The App's reading when the open page shows its banner (banner_match).
const ReadingRead* page_reading(const App& app);

}  // namespace qorvel
