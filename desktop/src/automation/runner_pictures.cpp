// Window pictures, regions and cutting.
#include "automation/runner_pictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "automation/action_args.h"

namespace qorvel {

// Converts window pictures to plain RGBA bytes and finds and cuts rectangles in them. region_rect
// takes a recorded name or four numbers read by next_comma_number, rounds and saturates them, and
// returns a non-empty rectangle inside the given size; crop_picture then copies such a rectangle
// row by row. Pixel sizes are unsigned, so a corner is compared with the picture's side before it
// is subtracted from it.
std::expected<RgbaPicture, std::string> window_picture(const WindowPicture& picture) {
    const std::uint64_t wanted = std::uint64_t{picture.width} * picture.height;
    // width x height x 4 fits 64 bits; more than the colours held fails.
    if (wanted > picture.colours.size()) return std::unexpected(std::string("the picture has no pixels"));
    RgbaPicture out;
    out.width = picture.width;
    out.height = picture.height;
    // Sized for all the colours held, as the copy below takes its byte count from here. This
    // relies on a colour being 4 bytes in red, green, blue, alpha order. The second resize drops
    // any surplus beyond width x height.
    out.pixels.resize(picture.colours.size() * 4);
    if (!picture.colours.empty()) std::memcpy(out.pixels.data(), picture.colours.data(), out.pixels.size());
    out.pixels.resize(wanted * 4);
    return out;
}

float round_away(float value) { return std::round(value); }

std::uint32_t to_u32_saturating(float value) {
    if (!(value > 0)) return 0;  // NaN too
    // As a float this constant is 4294967296, so whatever passes the test fits 32 bits.
    if (value >= 4294967295.0f) return 4294967295u;
    return static_cast<std::uint32_t>(value);
}

std::optional<float> next_comma_number(std::string_view text, std::size_t& pos) {
    while (pos <= text.size()) {
        const std::size_t comma = text.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view piece = trim_blank(text.substr(pos, end - pos));
        // Moves past the comma, or to one past the text's size after the last piece, which makes
        // the next call return none.
        pos = end + 1;
        if (piece.empty()) continue;
        std::string_view digits = piece;
        // from_chars takes a minus sign but no plus sign.
        if (digits.front() == '+') digits.remove_prefix(1);
        float value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole piece must be a number: 12px is skipped, not read as 12.
        if (ec == std::errc() && ptr == digits.data() + digits.size()) return value;
    }
    return std::nullopt;
}

namespace {

std::string joined_names(const RectRegistry& rects) {
    std::string names;
    for (const auto& [name, rect] : rects) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace

std::expected<PixelRect, std::string> region_rect(std::string_view region, const RectRegistry& rects,
                                                 float pixels_per_point, std::uint32_t width, std::uint32_t height) {
    float x = 0, y = 0, w = 0, h = 0;
    // A recorded name is tried first, so the text is split into numbers only when no rectangle has
    // that name.
    if (const auto found = rects.find(region); found != rects.end()) {
        const Rect& rect = found->second;
        // Recorded rectangles are in points: at 1.5 pixels per point a left edge of 10.3 becomes
        // 15.45 and rounds to 15.
        x = round_away(pixels_per_point * rect.left);
        y = round_away(pixels_per_point * rect.top);
        w = round_away(pixels_per_point * rect.width());
        h = round_away(pixels_per_point * rect.height());
    } else {
        std::vector<float> numbers;
        std::size_t pos = 0;
        while (auto number = next_comma_number(region, pos)) numbers.push_back(*number);
        // Skipped pieces do not count, so 10,,20,30,40 still gives four numbers.
        if (numbers.size() != 4) {
            return std::unexpected("no region \"" + std::string(region) +
                                   "\" on screen: give x,y,w,h in pixels or one of " + joined_names(rects));
        }
        x = numbers[0], y = numbers[1], w = numbers[2], h = numbers[3];
    }
    PixelRect out;
    out.x = to_u32_saturating(x);
    out.y = to_u32_saturating(y);
    // A side that rounds to 0 becomes one pixel, so a very thin widget can still be cut out.
    out.w = std::max<std::uint32_t>(to_u32_saturating(w), 1);
    out.h = std::max<std::uint32_t>(to_u32_saturating(h), 1);
    // Testing x first keeps width - x from wrapping. In a window 800 wide, x = 750 with w = 100
    // leaves 50; x = 800 leaves 0 and fails below.
    out.w = out.x >= width ? 0 : std::min(out.w, width - out.x);
    out.h = out.y >= height ? 0 : std::min(out.h, height - out.y);
    if (out.w == 0 || out.h == 0) {
        return std::unexpected("the region \"" + std::string(region) + "\" is outside the window");
    }
    return out;
}

RgbaPicture crop_picture(const RgbaPicture& picture, PixelRect rect) {
    // The corner is clamped before the sides, since the subtractions below need x and y within the
    // picture.
    rect.x = std::min(rect.x, picture.width);
    rect.y = std::min(rect.y, picture.height);
    rect.w = std::min(rect.w, picture.width - rect.x);
    rect.h = std::min(rect.h, picture.height - rect.y);
    RgbaPicture out;
    out.width = rect.w;
    out.height = rect.h;
    out.pixels.resize(std::size_t{rect.w} * rect.h * 4);
    for (std::uint32_t row = 0; row < rect.h; ++row) {
        // The byte offset of the row's first pixel: with a picture 100 wide and a corner at 10,2,
        // row 0 starts at (2 x 100 + 10) x 4 = 840.
        const std::size_t from = (std::size_t{rect.y + row} * picture.width + rect.x) * 4;
        std::memcpy(out.pixels.data() + std::size_t{row} * rect.w * 4, picture.pixels.data() + from,
                    std::size_t{rect.w} * 4);
    }
    return out;
}

}  // namespace qorvel
