// Where a contact sheet takes its 24 frames and where it places them: the
// times spread over the video (none past its last frame), the 6 x 4 grid on
// a 2360 x 1024 canvas and the time labels under each frame.
#pragma once

#include <optional>
#include <string>

namespace qorvel {

inline constexpr unsigned sheet_width = 2360, sheet_height = 1024;
inline constexpr unsigned sheet_frame_width = 384, sheet_frame_height = 216;
inline constexpr unsigned sheet_frames = 24, sheet_columns = 6;

// (k + 0.5) x seconds / 24 to the millisecond, no later than `last_frame`.
double contact_time(unsigned k, double video_seconds, std::optional<double> last_frame);

// "M:SS.t" of a time.
std::string contact_label(double seconds);

unsigned sheet_x(unsigned k);  // of the frame
unsigned sheet_y(unsigned k);

// The labels document of the canvas.
std::string contact_labels_svg(double video_seconds, std::optional<double> last_frame);

}  // namespace qorvel
