// The whole-program limits of the request lines: hostile streams each get a
// clear refusal in bounded time and memory, never a crash, a hang or a
// silently dropped request.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ask_command.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
#include "line_reader.h"
#include "solve_command.h"

namespace qo::tools {
namespace {

// A stream of `size` copies of one byte, made on the fly, without line feeds.
class RepeatedBytes : public std::streambuf {
public:
    // The get area starts empty, so the first read goes to underflow. One 64 KiB block is filled
    // here and served again and again, which keeps a gigabyte of input at the memory cost of one
    // block.
    RepeatedBytes(char byte, std::size_t size) : left_(size), size_(size), block_(64 * 1024, byte) {}

protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = std::min(left_, block_.size());
        // left_ drops by the whole block as soon as it is offered, before the reader has taken any
        // of it; consumed() makes up for that by subtracting what still lies between gptr and
        // egptr.
        left_ -= n;
        setg(block_.data(), block_.data(), block_.data() + n);
        return traits_type::to_int_type(block_[0]);
    }

public:
    // The bytes handed out so far.
    std::size_t consumed() const { return size_ - left_ - static_cast<std::size_t>(egptr() - gptr()); }

private:
    std::size_t left_;
    std::size_t size_;
    std::string block_;
};

// Output kept as text, noting how far the input had been read at the first
// byte written.
class FirstReplyProbe : public std::stringbuf {
public:
    explicit FirstReplyProbe(const RepeatedBytes& input) : input_(input) {}
    std::optional<std::size_t> read_at_first_reply;

protected:
    // Runs of characters arrive here, single ones that find no room in overflow. The position is
    // noted before the write is passed on.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        note();
        return std::stringbuf::xsputn(s, n);
    }
    int_type overflow(int_type c) override {
        note();
        return std::stringbuf::overflow(c);
    }

private:
    void note() {
        if (!read_at_first_reply) read_at_first_reply = input_.consumed();
    }
    const RepeatedBytes& input_;
};

// A line that does not parse fails the test and is also left out, so the callers' size checks fail
// with it.
std::vector<json::Value> replies_of(const std::string& out) {
    std::vector<json::Value> replies;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto reply = json::parse_json(line);
        EXPECT_TRUE(reply.has_value()) << line.substr(0, 200);
        if (reply) replies.push_back(std::move(*reply));
    }
    return replies;
}

std::string outcome(const json::Value& reply) { return reply.find("outcome")->as_string(); }
std::string message(const json::Value& reply) { return reply.find("message")->as_string(); }

std::string solve_lines(std::istream& in) {
    std::ostringstream out;
    run_solve(orvane::pack(), in, out);
    return out.str();
}

// The brackets fill exactly max_line_bytes, not one more, and the check looks for the prefix that
// not_a_request puts before every reason. The valid second request shows that reading goes on at
// the next line.
TEST(RequestLimits, SixteenMebibytesOfNestedBracketsAreRefusedAndTheNextLineAnswered) {
    std::istringstream in(std::string(max_line_bytes, '[') + "\n" +
                          R"({"key": "bio_gc_content", "inputs": {"seq": "ATGC"}})" + "\n");
    const auto replies = replies_of(solve_lines(in));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(outcome(replies[0]), "UNRECOGNIZED_FORMAT");
    EXPECT_NE(message(replies[0]).find("not a JSON request"), std::string::npos) << message(replies[0]);
    EXPECT_EQ(outcome(replies[1]), "SOLVED");
}

TEST(RequestLimits, AGigabyteWithoutLineBreaksIsOneRefusalWrittenEarly) {
    RepeatedBytes bytes('a', std::size_t{1} << 30);
    std::istream in(&bytes);
    FirstReplyProbe probe(bytes);
    std::ostream out(&probe);
    run_solve(orvane::pack(), in, out);
    ASSERT_TRUE(probe.read_at_first_reply.has_value());
    // One block of slack is allowed because the source hands out its bytes 64 KiB at a time. A
    // reply held back until the end of the stream would show the full 1 << 30 bytes here.
    EXPECT_LE(*probe.read_at_first_reply, max_line_bytes + 64 * 1024);
    const auto replies = replies_of(probe.str());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(outcome(replies[0]), "UNRECOGNIZED_FORMAT");
    EXPECT_NE(message(replies[0]).find("longer than"), std::string::npos) << message(replies[0]);
}

// The first reply is only required to be unsolved with a message, so which refusal it gets stays
// open; ask_command still has to return 0.
TEST(RequestLimits, AMegabyteQuestionIsRefused) {
    std::istringstream in(std::string(1'000'000, 'a') + "\nGC content: seq = ATGCGCGA\n");
    std::ostringstream out, err;
    ASSERT_EQ(ask_command({}, in, out, err), 0);
    const auto replies = replies_of(out.str());
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_NE(outcome(replies[0]), "SOLVED");
    EXPECT_FALSE(message(replies[0]).empty());
    EXPECT_EQ(outcome(replies[1]), "SOLVED");
}

TEST(RequestLimits, AHundredThousandLevelNewickTreeIsRefusedClearly) {
    const std::string deep = std::string(100'000, '(') + "A,B" + std::string(100'000, ')') + ";";
    for (const char* key : {"bio_robinson_foulds", "bio_faith_pd"}) {
        // The two keys take different members: bio_faith_pd gets tree and taxa,
        // bio_robinson_foulds tree1 and tree2. The brackets sit inside a JSON string, so the line
        // itself is a shallow, valid request and the refusal expected is INVALID_INPUT, not
        // UNRECOGNIZED_FORMAT.
        const std::string other = std::string(key) == "bio_faith_pd" ? R"("taxa": "A B")" : R"("tree2": "(A,B);")";
        const std::string first = std::string(key) == "bio_faith_pd" ? "tree" : "tree1";
        std::istringstream in(R"({"key": ")" + std::string(key) + R"(", "inputs": {")" + first + R"(": ")" + deep +
                              R"(", )" + other + "}}\n");
        const auto replies = replies_of(solve_lines(in));
        ASSERT_EQ(replies.size(), 1u) << key;
        EXPECT_EQ(outcome(replies[0]), "INVALID_INPUT") << key << ": " << message(replies[0]);
        EXPECT_FALSE(message(replies[0]).empty()) << key;
    }
}

}  // namespace
}  // namespace qo::tools
