// Bounding a figure's coordinates and sizes before it is rasterised.
#include "compute/svg_rewrite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace qorvel {

namespace {

// Bounds the numbers in an SVG's geometry attributes and, as a separate text pass, swaps three
// greys. rewrite_svg_attributes walks the quoted attributes and sends "d" to clip_path_data and
// the other listed names to clamp_numbers, copying the rest unchanged. clip_path_data cuts paths
// of straight lines at a fixed box, and hands paths it cannot split into M and L commands to
// clamp_numbers. Numbers already within bounds keep their spelling.
constexpr double kClamp = 100000;
// The clip box below reaches past this distance on every side, so a path left alone for having no
// far number also lies wholly inside the box.
constexpr double kFar = 3000;
constexpr double kLeft = -4000, kRight = 4520, kTop = -4000, kBottom = 4340;

std::optional<double> read_float(std::string_view token) {
    // from_chars takes no leading "+"; a float reader does.
    std::string_view text = token;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would read as -5 once the plus is gone.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double x = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
    // The whole token must be used: "1e" stops before the "e" and counts as unreadable.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Out of range reads as an infinity or zero, as a float parser does.
        const bool negative = text.front() == '-';
        const auto e = text.find_first_of("eE");
        // The exponent's sign tells underflow from overflow: "1e-400" gives 0 and "-1e400" gives
        // minus infinity.
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    if (error != std::errc()) return std::nullopt;
    return x;
}

// The hyphen counts as part of a name, so "stroke-width" is not mistaken for the listed "width".
bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool is_listed(std::string_view name) {
    static constexpr std::array<std::string_view, 15> kNames{"d",  "x",  "y",  "r",  "cx",    "cy",     "x1",    "y1",
                                                             "x2", "y2", "rx", "ry", "width", "height", "points"};
    for (std::string_view n : kNames) {
        if (n == name) return true;
    }
    return false;
}

struct Command {
    char letter;
    std::vector<double> numbers;
};

struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};

// Liang-Barsky: the part of the segment inside the box, if any.
std::optional<std::pair<Point, Point>> clip_segment(Point a, Point b) {
    // t runs from 0 at a to 1 at b, and each box edge narrows the range t0 to t1. From (0,0) to
    // (9040,0) the right edge gives 4520 / 9040 = 0.5, so the segment ends at (4520,0).
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x - kLeft, kRight - a.x, a.y - kTop, kBottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside it or not limited by
        // it, and dividing would fail.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment enters across this edge and can raise t0; a positive one
        // means it leaves and can lower t1.
        if (p[i] < 0) {
            if (r > t1) return std::nullopt;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return std::nullopt;
            if (r < t1) t1 = r;
        }
    }
    return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

bool inside(Point p) { return p.x >= kLeft && p.x <= kRight && p.y >= kTop && p.y <= kBottom; }

std::string point_text(Point p) { return format_2dp(p.x) + "," + format_2dp(p.y); }

// The path's commands, or none when it is not made of M and L commands
// with whole pairs of readable numbers.
std::optional<std::vector<Command>> straight_commands(std::string_view value) {
    std::vector<Command> commands;
    std::string number;
    bool ok = true;
    const auto end_number = [&] {
        if (number.empty()) return;
        const auto x = read_float(number);
        // A number before the first command, or one that does not read, rejects the whole path.
        if (!x || commands.empty()) ok = false;
        else commands.back().numbers.push_back(*x);
        number.clear();
    };
    for (char c : value) {
        // "e" and "E" are kept out of the commands because they belong to exponents.
        if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && c != 'e' && c != 'E') {
            end_number();
            commands.push_back({c, {}});
        } else if (c == ' ' || c == ',') {
            end_number();
        } else if (c == '-') {
            // A minus starts a new number unless it follows an exponent letter: "1-2" is two
            // numbers, "1e-2" is one.
            if (!number.empty() && (number.back() == 'e' || number.back() == 'E')) {
                number += c;
            } else {
                end_number();
                number += c;
            }
        } else {
            number += c;
        }
    }
    end_number();
    if (!ok) return std::nullopt;
    for (const Command& command : commands) {
        // Relative commands, curves and closing letters are refused here, since the clipping reads
        // every pair as an absolute point.
        if ((command.letter != 'M' && command.letter != 'L') || command.numbers.size() % 2 != 0) return std::nullopt;
    }
    return commands;
}

}  // namespace

std::string format_2dp(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    // Trailing zeros and a bare point are dropped: 3.10 becomes "3.1" and 5.00 becomes "5".
    std::string text = fmt::format("{:.2f}", x);
    while (!text.empty() && text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void append_clamped_number(std::string& token, std::string& out) {
    if (token.empty()) return;
    const auto x = read_float(token);
    // A token that does not read is passed on as it stands, like one within the limit.
    if (!x || std::fabs(*x) <= kClamp) {
        out += token;
    } else if (!std::isfinite(*x)) {
        out += "0";
    } else {
        out += format_2dp(std::clamp(*x, -kClamp, kClamp));
    }
    token.clear();
}

std::string clamp_numbers(std::string_view value) {
    std::string out, token;
    out.reserve(value.size());
    for (char c : value) {
        if ((c >= '0' && c <= '9') || c == '.') {
            token += c;
        } else if (c == '+' || c == '-') {
            // A sign after digits ends that number and goes straight to the output. The next token
            // is then unsigned, which is harmless as the limit is symmetric: "10-200000" becomes
            // "10-100000".
            if (token.empty() || token.back() == 'e' || token.back() == 'E') {
                token += c;
            } else {
                append_clamped_number(token, out);
                out += c;
            }
        } else if (c == 'e' || c == 'E') {
            if (!token.empty()) token += c;
            else out += c;
        } else {
            append_clamped_number(token, out);
            out += c;
        }
    }
    // The last number has no character after it to end it.
    append_clamped_number(token, out);
    return out;
}

std::string clip_path_data(std::string_view value) {
    const auto commands = straight_commands(value);
    if (!commands) return clamp_numbers(value);
    bool far = false;
    for (const Command& command : *commands) {
        for (double x : command.numbers) far = far || std::fabs(x) > kFar;
    }
    if (!far) return std::string(value);

    std::string out;
    std::optional<Point> previous, written;
    bool pen_down = false;
    for (const Command& command : *commands) {
        for (std::size_t i = 0; i + 1 < command.numbers.size(); i += 2) {
            const Point pair{command.numbers[i], command.numbers[i + 1]};
            // Further pairs after an M are lines, as in SVG, so only the first pair of an M moves
            // the pen.
            const bool draws = previous && (command.letter == 'L' || i > 0);
            if (draws) {
                if (const auto clipped = clip_segment(*previous, pair)) {
                    // A new M is needed when the line does not continue from the last point
                    // written, as when a path leaves the box and returns elsewhere. "M0,0 L9040,0"
                    // needs none and becomes "M0,0 L4520,0".
                    if (!pen_down || !written || !(clipped->first == *written)) {
                        out += "M" + point_text(clipped->first) + " ";
                    }
                    out += "L" + point_text(clipped->second) + " ";
                    written = clipped->second;
                    pen_down = true;
                }
            } else {
                pen_down = false;
                // A move to a point outside writes nothing; the next segment that crosses the box
                // writes its own M.
                if (inside(pair)) {
                    out += "M" + point_text(pair) + " ";
                    written = pair;
                    pen_down = true;
                }
            }
            // The unclipped point is kept, so the next segment has its true slope.
            previous = pair;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    // When no part lies in the box, a lone move keeps the path data non-empty and draws nothing.
    return out.empty() ? std::string("M0,0") : out;
}

std::string rewrite_svg_attributes(std::string_view svg) {
    std::string out;
    out.reserve(svg.size());
    std::size_t from = 0;
    while (true) {
        const std::size_t eq = svg.find("=\"", from);
        if (eq == std::string_view::npos) break;
        std::size_t name_start = eq;
        while (name_start > 0 && is_name_char(svg[name_start - 1])) --name_start;
        const std::string_view name = svg.substr(name_start, eq - name_start);
        const std::size_t value_start = eq + 2;
        const std::size_t close = svg.find('"', value_start);
        // With no closing quote the loop ends, and the rest is copied unchanged from `from`.
        if (close == std::string_view::npos) break;
        const std::string_view value = svg.substr(value_start, close - value_start);
        out.append(svg.substr(from, value_start - from));
        // Only a name right after a space is rewritten; one after a line break or a prefix's colon
        // is copied as it is.
        const bool rewritten = name_start > 0 && svg[name_start - 1] == ' ' && is_listed(name);
        if (!rewritten) out.append(value);
        else if (name == "d") out += clip_path_data(value);
        else out += clamp_numbers(value);
        out += '"';
        from = close + 1;
    }
    out.append(svg.substr(from));
    return out;
}

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again. `from`
    // must not be empty, or the loop would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// None of the new greys is one of the old ones, so the order of the swaps does not matter. The
// match is exact, so upper-case hex digits stay unchanged.
std::string swap_dark_greys(std::string svg) {
    replace_all(svg, "#85828f", "#b4b1bf");
    replace_all(svg, "#7f7c8a", "#b9b6c4");
    replace_all(svg, "#8a8794", "#a19eac");
    return svg;
}

}  // namespace qorvel
