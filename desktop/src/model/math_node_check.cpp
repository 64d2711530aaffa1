// Checking a typeset formula tree before it is laid out.
#include "model/math_node_check.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

#include "qo/json/json_writer.h"

namespace qorvel {

namespace {

using qo::json::Value;

// A node's arguments: the array's elements after the tag, numbered from 1.
class Arguments {
public:
    // The tag at index 0 is skipped, so the array must not be empty; check_math_node tests that
    // before it builds one. The span borrows the array's elements, which must outlive this object.
    explicit Arguments(const qo::json::Array& node) : items_(std::span(node).subspan(1)) {}
    std::size_t count() const { return items_.size(); }
    // There is no range check: 0 wraps round to a huge index, and a number above count() reads
    // past the array. Callers therefore test the count before they index.
    const Value& operator[](std::size_t n) const { return items_[n - 1]; }

private:
    std::span<const Value> items_;
};

std::unexpected<std::string> failure(std::string text) { return std::unexpected(std::move(text)); }

MathCheck unknown_node(std::string_view tag, std::size_t count) {
    return failure("unknown node " + std::string(tag) + " with " + std::to_string(count) + " arguments");
}

MathCheck text_failure(char tag) { return failure(std::string(1, tag) + ": text"); }

// A width is a JSON number whose decimal text reads as a finite double;
// "1e400" overflows and fails.
bool is_finite_width(const Value& v) {
    if (!v.is_number()) return false;
    const std::string& text = v.number_text();
    double width = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end is
    // compared as well: a text that is only partly a number fails.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(width);
}

// Recurses through check_math_node, so nesting in the tree becomes call depth. An empty span
// passes.
MathCheck check_all(std::span<const Value> nodes) {
    for (const Value& node : nodes) {
        if (auto checked = check_math_node(node); !checked) return checked;
    }
    return {};
}

// Needs at least three arguments, which the caller has tested. Rows may be empty or differ in
// length, as only their cells are checked.
MathCheck check_matrix(char tag, const Arguments& args) {
    if (!args[1].is_array()) return failure("m: rows");
    for (const Value& row : args[1].as_array()) {
        if (!row.is_array()) return failure("m: row");
        if (auto checked = check_all(row.as_array()); !checked) return checked;
    }
    // Tested after the rows, so a bad cell is reported ahead of a bad text argument.
    if (!args[2].is_string() || !args[3].is_string()) return text_failure(tag);
    return {};
}

// Leaving the switch by break means a wrong argument count or an unlisted tag, and both end as
// "unknown node". A wrong argument type returns its own message instead.
MathCheck check_one_byte_tag(char tag, const Arguments& args) {
    const std::size_t n = args.count();
    switch (tag) {
        case 'g':
            // The count is tested first because args[1] does not exist in a bare ["g"].
            if (n == 0 || !args[1].is_array()) return failure("g: row");
            return check_all(args[1].as_array());
        case 'i':
        case 'k':
        case 'n':
        case 'o':
        case 'p':
        case 'r':
        case 't':
            if (n == 0 || !args[1].is_string()) return text_failure(tag);
            return {};
        case 's':
            if (n == 0 || !is_finite_width(args[1])) return failure("s: em");
            return {};
        case '_':
        case '^':
            if (n != 2) break;
            // Arguments lie side by side in the array, so a span from the first one covers both.
            return check_all(std::span(&args[1], 2));
        case 'f':
            // A third argument (the bar switch) and any further ones are
            // read by the layout, never checked.
            if (n < 2) break;
            return check_all(std::span(&args[1], 2));
        case 'q':
            if (n == 0) break;
            // The second argument is optional: one argument checks one node, two or more check the
            // first two, and the rest are ignored.
            return check_all(std::span(&args[1], n == 1 ? 1 : 2));
        case 'a':
            if (n != 2) break;
            if (!args[1].is_string()) return text_failure(tag);
            return check_math_node(args[2]);
        case 'd':
            if (n != 3) break;
            if (!args[1].is_string() || !args[2].is_string()) return text_failure(tag);
            return check_math_node(args[3]);
        case 'L':
            if (n != 3) break;
            if (!args[1].is_string()) return text_failure(tag);
            // Either limit may be null, meaning absent: ["L", "x", null, node] skips argument 2
            // and checks argument 3.
            for (std::size_t limit = 2; limit <= 3; ++limit) {
                if (args[limit].is_null()) continue;
                if (auto checked = check_math_node(args[limit]); !checked) return checked;
            }
            return {};
        case 'm':
            if (n < 3) break;
            return check_matrix(tag, args);
        default:
            break;
    }
    // The view points at the local tag, which is fine because unknown_node copies it into the
    // message before returning.
    return unknown_node(std::string_view(&tag, 1), n);
}

}  // namespace

MathCheck check_math_node(const Value& node) {
    // The order matters: as_array() needs an array, and front() needs a first element.
    if (!node.is_array() || node.as_array().empty() || !node.as_array().front().is_string()) {
        return failure("not a node: " + qo::json::to_text(node));
    }
    const qo::json::Array& items = node.as_array();
    const std::string& tag = items.front().as_string();
    const Arguments args(items);
    // Tags are ASCII; a one-byte tag outside ASCII cannot occur in valid
    // UTF-8, and a longer one is recognised only as "^_".
    if (tag.size() == 1 && static_cast<unsigned char>(tag[0]) < 0x80) return check_one_byte_tag(tag[0], args);
    // With any count other than three this tag falls through to "unknown node", like the wrong
    // counts of the one-byte tags.
    if (tag == "^_" && args.count() == 3) return check_all(std::span(&args[1], 3));
    return unknown_node(tag, args.count());
}

}  // namespace qorvel
