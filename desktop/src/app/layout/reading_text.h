// What the reading banner says and offers, worked out from the reading and
// the page shown, free of drawing:
//
//   banner_match        whether the banner shows, and for the reading's own
//                       capability or an alternative
//   status_lead         "Read as" / "Closest match"
//   read_inputs_text    "with a = 3, b = 4 m"
//   show_reading_message whether the reading's message is repeated
//   other_readings_of   the readings the page does not show, in order
//   reading_label       a reading's button label
//   readings_width      the estimated width of a row of reading buttons
//   readings_as_menu    whether that row becomes one drop-down button
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "compute/computed_answer.h"
#include "search/reading.h"

namespace qorvel {

// The model id of a page (the carried model's).
std::string_view page_model_id(const CapabilityPage& page);

// None when no banner shows on the page; else true when the page shows the
// reading's own capability, false for one of its alternatives.
std::optional<bool> banner_match(const std::optional<PageRef>& switched_to,
                                 const std::optional<ReadingRead>& reading, std::string_view model,
                                 std::string_view key);

std::string_view status_lead(bool own_match, const ReadingRead& reading);

// Empty when the reading read no input.
std::string read_inputs_text(const std::vector<ReadInput>& inputs);

bool show_reading_message(bool own_match, const ReadingRead& reading, const std::optional<ComputedAnswer>& answer);

std::vector<const CapabilityHit*> other_readings_of(const ReadingRead& reading, std::string_view model,
                                                    std::string_view key);

std::string reading_label(const CapabilityHit& hit, std::string_view page_model);

float readings_width(const std::vector<std::string>& labels);

inline bool readings_as_menu(float room, float width) { return room < width; }

// "3 more ▾"
std::string readings_menu_text(std::size_t count);

// The "reading" action choosing the reading at a 1-based position.
Action reading_action(std::size_t position);

}  // namespace qorvel
