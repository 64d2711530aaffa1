// The two banners a read question leaves above the page: the notice that
// nothing read it (with the closest capabilities as buttons), and the
// reading banner on the page of the capability it was read as or of an
// alternative the user chose (with the other readings as buttons or a
// drop-down). Clicks become actions; the banners change no state.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "theme/palette.h"

namespace qorvel {

struct NoticeResponse {
    bool close = false;
    std::optional<std::size_t> chosen;  // 1-based position among the closest
};

NoticeResponse unread_notice_body(UiContext& context, const Palette& palette, std::string_view question,
                                  const QuestionNotice& notice, const View& view, FrameRecord& record);

// Appends "close reading" and "reading" actions to `actions`.
void reading_banner_body(UiContext& context, const Palette& palette, std::string_view question,
                         const ReadingRead& reading, bool own_match, const CapabilityPage& page, FrameRecord& record,
                         std::vector<Action>& actions);

// The row of the other readings: buttons when `room` >= `width`, else one
// drop-down button. `labels` are in the entries' order.
void other_readings_row(UiContext& context, const Palette& palette, const std::vector<std::string>& labels,
                        float width, float room, FrameRecord& record, std::vector<Action>& actions);

}  // namespace qorvel
