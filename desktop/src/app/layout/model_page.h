// The page of a model as a whole: a header card (field, name, summary and
// the counts line) and a card with the model's topics as cards of their
// capabilities, in one to three columns. A click on a capability queues
// "open" for it.
//
//   show_model_page     header, list card and its scroll area "model"
//   topic_grid          the columns of topic cards (the scroll area's body)
//   topic_column_count  1 to 3 columns for an available width
//   model_info_line     "7 capabilities in 2 topics · version 2.0"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "model/catalogue.h"
#include "theme/palette.h"

namespace qorvel {

// Draws nothing when the catalogue has no row for the model. `rect` is in
// points.
void show_model_page(App& app, UiContext& context, const Palette& palette, std::string_view model,
                     const Rect& rect);

// Fills `chosen` with the key of a clicked capability.
void topic_grid(UiContext& context, const IndexModel& model, const Palette& palette, FrameRecord& record,
                std::optional<std::string>& chosen);

std::size_t topic_column_count(float available_width);

std::string model_info_line(const IndexModel& model);

}  // namespace qorvel
