// Boost.JSON's event parser does the lexing: it hands over every number's
// exact text and every key as it comes, which its DOM parser would not (it
// rounds numbers to doubles and merges repeated keys). ValueBuilder turns
// those events into a json::Value with an explicit stack of open containers,
// so building never recurses; the parser's own recursion is bounded by
// max_json_depth.
#include "qo/json/json_reader.h"

#include <boost/json/basic_parser_impl.hpp>

#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "json/json_read_error.h"

namespace qo::json {

namespace {

namespace bj = boost::json;

// Objects up to this many members are searched linearly for a repeated key;
// a larger one gets a hash index so that a huge object reads in linear time.
constexpr std::size_t linear_search_limit = 16;

// Means that no earlier member has this key; as the largest size it cannot be a real position in
// the members.
constexpr std::size_t no_member = std::numeric_limits<std::size_t>::max();

// Handler called by the parser for each event. A callback returns true to go on; to stop, it
// returns false with the error code set. Finished values pass through emit, which places them in
// the innermost open container or, with none open, makes them the root.
class ValueBuilder {
public:
    // The parser requires these four limits from its handler; at the largest size they add no
    // restriction of their own.
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::size_t>::max();

    explicit ValueBuilder(DuplicateKeys duplicates) : duplicates_(duplicates) {}

    bool on_document_begin(bj::error_code&) { return true; }
    bool on_document_end(bj::error_code&) { return true; }

    bool on_array_begin(bj::error_code&) { return open(false); }
    bool on_object_begin(bj::error_code&) { return open(true); }
    bool on_array_end(std::size_t, bj::error_code&) { return close(); }
    bool on_object_end(std::size_t, bj::error_code&) { return close(); }

    // The parser may deliver one string in several pieces, so the parts are gathered until the
    // final call brings the last one.
    bool on_string_part(bj::string_view s, std::size_t, bj::error_code&) { return gather(s); }
    bool on_string(bj::string_view s, std::size_t, bj::error_code&) {
        gather(s);
        return emit(Value::string(take_text()));
    }
    bool on_key_part(bj::string_view s, std::size_t, bj::error_code&) { return gather(s); }
    bool on_key(bj::string_view s, std::size_t, bj::error_code& ec);

    // The parser's converted values are ignored: only the text is kept.
    bool on_number_part(bj::string_view s, bj::error_code&) { return gather(s); }
    bool on_int64(int64_t, bj::string_view s, bj::error_code&) { return number(s); }
    bool on_uint64(uint64_t, bj::string_view s, bj::error_code&) { return number(s); }
    bool on_double(double, bj::string_view s, bj::error_code&) { return number(s); }

    bool on_bool(bool b, bj::error_code&) { return emit(Value::boolean(b)); }
    bool on_null(bj::error_code&) { return emit(Value::null()); }

    // Comments are not accepted by the options we parse with.
    bool on_comment_part(bj::string_view, bj::error_code&) { return true; }
    bool on_comment(bj::string_view, bj::error_code&) { return true; }

    // Set when a repeated key is rejected, and empty otherwise. It holds the wording that the
    // parser's error code cannot carry.
    const std::optional<std::string>& refusal() const { return refusal_; }
    detail::ReadContext context() const;
    // Moves the root out, so it is meant to be called once, after a successful parse.
    Value take_root() { return std::move(root_); }

private:
    // One open container. Either items or members is filled, depending on is_object; key and slot
    // hold the pending key while its value, possibly a nested container, is being read.
    struct Frame {
        bool is_object = false;
        Array items;
        Object members;
        std::string key;                // the key whose value comes next
        std::size_t slot = no_member;   // that key's existing member, to be replaced
        std::unordered_map<std::string, std::size_t> index;  // key -> member, large objects only
    };

    bool open(bool is_object);
    bool close();
    bool emit(Value value);
    bool number(bj::string_view s) {
        gather(s);
        return emit(Value::number_text(take_text()));
    }
    bool gather(bj::string_view s) {
        text_.append(s.data(), s.size());
        return true;
    }
    // A moved-from string has unspecified content, so the clear is what guarantees that the next
    // text starts empty.
    std::string take_text() {
        std::string out = std::move(text_);
        text_.clear();
        return out;
    }
    static void index_new_member(Frame& frame);
    std::size_t find_member(Frame& frame, const std::string& key) const;

    DuplicateKeys duplicates_;
    std::vector<Frame> frames_;
    std::string text_;  // parts of the string, key or number being read
    // True between a key and the start of its value; error wording uses it to tell that a colon
    // may be missing.
    bool after_key_ = false;
    std::optional<std::string> refusal_;
    Value root_;
};

// The parent's pending key and slot stay in its own frame, so they are still there when this
// container closes.
bool ValueBuilder::open(bool is_object) {
    after_key_ = false;
    Frame& frame = frames_.emplace_back();
    frame.is_object = is_object;
    return true;
}

bool ValueBuilder::close() {
    // The frame leaves the stack before its value is emitted; otherwise emit would put the
    // container into itself instead of its parent.
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    return emit(frame.is_object ? Value::object(std::move(frame.members)) : Value::array(std::move(frame.items)));
}

bool ValueBuilder::emit(Value value) {
    after_key_ = false;
    if (frames_.empty()) {
        root_ = std::move(value);
        return true;
    }
    Frame& frame = frames_.back();
    if (!frame.is_object) {
        frame.items.push_back(std::move(value));
        return true;
    }
    // A repeated key replaces the value at its first position, so {"a":1,"b":2,"a":3} becomes a =
    // 3, b = 2. Resetting the slot keeps the next member from overwriting the same place.
    if (frame.slot != no_member) {
        frame.members[frame.slot].value = std::move(value);
        frame.slot = no_member;
        return true;
    }
    // Must come before the push: the key is moved away there, and the current member count is the
    // position the new member will get.
    if (duplicates_ != DuplicateKeys::Keep) index_new_member(frame);
    frame.members.push_back(Member{std::move(frame.key), std::move(value)});
    frame.key.clear();
    return true;
}

void ValueBuilder::index_new_member(Frame& frame) {
    // An empty index means that the object is still small. When the 17th member arrives, the 16
    // present are indexed at once, and from then on each addition enters itself.
    if (frame.index.empty()) {
        if (frame.members.size() < linear_search_limit) return;
        for (std::size_t i = 0; i < frame.members.size(); ++i) frame.index.emplace(frame.members[i].key, i);
    }
    frame.index.emplace(frame.key, frame.members.size());
}

// Looks for an earlier member with this key. When duplicates are kept the answer is no_member at
// once, so repeated keys are appended as separate members.
std::size_t ValueBuilder::find_member(Frame& frame, const std::string& key) const {
    if (duplicates_ == DuplicateKeys::Keep) return no_member;
    if (!frame.index.empty()) {
        auto it = frame.index.find(key);
        return it == frame.index.end() ? no_member : it->second;
    }
    for (std::size_t i = 0; i < frame.members.size(); ++i)
        if (frame.members[i].key == key) return i;
    return no_member;
}

bool ValueBuilder::on_key(bj::string_view s, std::size_t, bj::error_code& ec) {
    gather(s);
    // Keys occur only inside an object, so the stack is not empty here and its top is that object.
    Frame& frame = frames_.back();
    frame.key = take_text();
    frame.slot = find_member(frame, frame.key);
    if (frame.slot != no_member && duplicates_ == DuplicateKeys::Reject) {
        refusal_ = "duplicate key `" + frame.key + "`";
        ec = bj::error::syntax;
        return false;
    }
    after_key_ = true;
    return true;
}

// Describes the innermost open container at the stop, for the error wording; None means that the
// stop was at the top level.
detail::ReadContext ValueBuilder::context() const {
    detail::ReadContext context;
    if (!frames_.empty())
        context.open = frames_.back().is_object ? detail::OpenContainer::Object : detail::OpenContainer::Array;
    context.after_key = after_key_;
    return context;
}

// Sorts the parser's codes into the few reasons that change the wording. Others become Malformed
// and are explained from the surrounding text.
detail::StopReason stop_reason(const bj::error_code& ec) {
    if (ec == bj::error::too_deep) return detail::StopReason::TooDeep;
    if (ec == bj::error::exponent_overflow) return detail::StopReason::NumberTooLarge;
    if (ec == bj::error::expected_hex_digit) return detail::StopReason::BadHexEscape;
    if (ec == bj::error::illegal_leading_surrogate || ec == bj::error::illegal_trailing_surrogate ||
        ec == bj::error::expected_utf16_escape)
        return detail::StopReason::BadSurrogate;
    return detail::StopReason::Malformed;
}

}  // namespace

std::string JsonError::text() const {
    if (line == 0) return message;
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

JsonResult parse_json(std::string_view text, const ParseOptions& options) {
    bj::parse_options strict_json;  // no comments, no trailing commas, valid UTF-8 only
    strict_json.max_depth = max_json_depth;
    bj::basic_parser<ValueBuilder> parser(strict_json, options.duplicate_keys);

    bj::error_code ec;
    static constexpr char empty[] = "";
    // An empty view may hold a null pointer, so the parser is given a valid address with length 0
    // instead.
    const char* data = text.empty() ? empty : text.data();
    // The first argument says that no more input follows, so a text that breaks off is an error
    // rather than a pause.
    std::size_t used = parser.write_some(false, data, text.size(), ec);
    const ValueBuilder& builder = parser.handler();
    // Checked before the error code, because a refusal sets that code as well and would otherwise
    // be worded as a syntax error.
    if (builder.refusal()) return std::unexpected(detail::failure_at(text, used, *builder.refusal()));
    if (ec) return std::unexpected(detail::stop_failure(text, used, stop_reason(ec), builder.context()));
    // The parser stops without an error once a value is complete, so leftover text has to be
    // detected by comparing lengths.
    if (used < text.size()) return std::unexpected(detail::trailing_failure(text, used));
    return parser.handler().take_root();
}

// Same reading, except that a repeated key fails the parse.
JsonResult parse_json_strict(std::string_view text) {
    return parse_json(text, ParseOptions{.duplicate_keys = DuplicateKeys::Reject});
}

}  // namespace qo::json
