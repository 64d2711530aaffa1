// The wordings of orvane/data/wordings: questions as biologists type them,
// each with what the question reader must make of it (see the README there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/ask/documented_form.h"
#include "qo/ask/question_reader.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_value.h"
#include "qo/json/json_writer.h"
#include "orvane/lib/pack_registration.h"

namespace {

using qo::json::Value;

// Checks the question reader against questions kept in text files. The files are parsed once, when
// a test first calls wordings(), into a list that both tests share; read_file turns a question
// line into a Wording with its block's capability key, the expected outcome and the values the
// reader should find. One test compares the list with the pack's procedures in both directions.
// The other asks each question and judges the answer by the line's Expect value.
enum class Expect { Solved, Needs, Ambiguous, Open, Outside };

struct Wording {
    std::string where;  // file:line
    std::string key;    // "none" for questions outside the model
    Expect expect = Expect::Solved;
    std::string q;
    // Taken from the block header unless the line writes its own. Either way it is a JSON object,
    // which same_inputs relies on when it calls as_object().
    Value inputs;
    bool own_values = false;  // the line writes its values after " => "
};

std::optional<Value> parse_object(std::string_view text) {
    auto v = qo::json::parse_json(text);
    if (!v || !v->is_object()) return std::nullopt;
    return std::move(*v);
}

// Changes the line only on a match, so the calls can be chained with else-if and at most one
// prefix is cut from a line.
bool take_prefix(std::string& line, std::string_view prefix) {
    if (!line.starts_with(prefix)) return false;
    line.erase(0, prefix.size());
    return true;
}

// Reads one file; a malformed line fails the test and is left out.
void read_file(const std::filesystem::path& path, std::vector<Wording>& out) {
    std::ifstream in(path);
    std::string line, key;
    Value block_inputs = Value::object();
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // A failed ASSERT returns from read_file, so reading of this file ends here; wordings
            // pushed before it stay in the list.
            ASSERT_NE(close, std::string::npos) << where;
            key = line.substr(1, close - 1);
            const std::string rest = line.substr(close + 1);
            // Reset first, so that a header without braces starts with no values instead of
            // keeping those of the block before it.
            block_inputs = Value::object();
            if (rest.find('{') != std::string::npos) {
                auto inputs = parse_object(rest);
                ASSERT_TRUE(inputs) << where;
                block_inputs = std::move(*inputs);
            }
            continue;
        }
        ASSERT_FALSE(key.empty()) << where << ": a wording before any capability";
        // Starts as a solved question with the block's values; a prefix or an arrow further down
        // overrides either.
        Wording w{where, key, Expect::Solved, "", block_inputs};
        if (take_prefix(line, "needs: ")) w.expect = Expect::Needs;
        else if (take_prefix(line, "ambiguous: ")) w.expect = Expect::Ambiguous;
        else if (take_prefix(line, "open: ")) w.expect = Expect::Open;
        else if (take_prefix(line, "outside: ")) w.expect = Expect::Outside;
        // The last arrow splits the line, so an earlier one stays part of the question. "needs:
        // how many => {"n": 3}" has lost its prefix by now and leaves "how many" as the question
        // and n = 3 as its values.
        const std::size_t arrow = line.rfind(" => ");
        if (arrow != std::string::npos) {
            auto inputs = parse_object(std::string_view(line).substr(arrow + 4));
            ASSERT_TRUE(inputs) << where;
            // The line's own values replace the block's as a whole; the two are not merged.
            w.inputs = std::move(*inputs);
            w.own_values = true;
            line.erase(arrow);
        }
        w.q = line;
        out.push_back(std::move(w));
    }
}

const std::vector<Wording>& wordings() {
    static const std::vector<Wording> all = [] {
        std::vector<Wording> out;
        // A directory is listed in no fixed order; the set sorts the paths, so the wordings come
        // in the same order on each run.
        std::set<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(ORVANE_WORDINGS_DIR))
            if (entry.path().extension() == ".txt") files.insert(entry.path());
        for (const auto& path : files) read_file(path, out);
        return out;
    }();
    return all;
}

// A missing member and one that is not a string both give "", which is what the Outside case
// expects of the capability.
std::string text_of(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    return v && v->is_string() ? v->as_string() : std::string();
}

// The stated values, compared as the question index compares recorded ones.
bool same_inputs(const Value& read, const Value& expected) {
    // With equal sizes, finding each expected key in what was read also rules out extra values
    // there.
    if (!read.is_object() || read.as_object().size() != expected.as_object().size()) return false;
    for (const auto& m : expected.as_object()) {
        const Value* got = read.find(m.key);
        if (!got || !qo::form_values_match(m.value, *got, false)) return false;
    }
    return true;
}

// The values an ask-back opens the form with: those read, the inputs it
// needs (null) left out.
bool same_stated_inputs(const Value& read, const Value& expected) {
    Value stated = Value::object();
    for (const auto& m : read.as_object())
        if (!m.value.is_null()) stated.set(m.key, m.value);
    return same_inputs(stated, expected);
}

std::string describe(const Wording& w, const Value& answer) {
    return w.where + ": " + w.q + "\n  " + qo::json::to_text(answer);
}

TEST(PackWordings, EveryCapabilityHasFiveWordings) {
    std::map<std::string, std::size_t> per_key;
    for (const Wording& w : wordings()) ++per_key[w.key];
    // operator[] adds a count of 0 for a procedure without wordings, so it fails here instead of
    // being passed over.
    for (const auto& procedure : orvane::pack().procedures)
        EXPECT_GE(per_key[procedure.key], 5u) << procedure.key;
    // The other direction: a key in the files that names no procedure of the pack, such as a
    // misspelt one, fails here.
    for (const auto& [key, count] : per_key)
        if (key != "none") {
            EXPECT_NE(orvane::pack().find_procedure(key), nullptr) << key;
        }
}

TEST(PackWordings, EveryWordingReadsAsWritten) {
    for (const Wording& w : wordings()) {
        const Value answer = qo::ask(orvane::pack(), w.q);
        const std::string outcome = text_of(answer, "outcome");
        const std::string capability = text_of(answer, "capability");
        // Null when the answer has no inputs, hence the test of read before each use.
        const Value* read = answer.find("inputs");
        switch (w.expect) {
            case Expect::Solved:
                EXPECT_EQ(outcome, "SOLVED") << describe(w, answer);
                EXPECT_EQ(capability, w.key) << describe(w, answer);
                EXPECT_TRUE(read && same_inputs(*read, w.inputs)) << describe(w, answer);
                break;
            case Expect::Needs:
                EXPECT_EQ(outcome, "NEEDS_INPUT") << describe(w, answer);
                EXPECT_EQ(capability, w.key) << describe(w, answer);
                // With its values written, the form opens with exactly those.
                if (w.own_values) {
                    EXPECT_TRUE(read && read->is_object() && same_stated_inputs(*read, w.inputs)) << describe(w, answer);
                }
                break;
            case Expect::Ambiguous:
                // The choice offered holds this capability, named first.
                EXPECT_EQ(outcome, "AMBIGUOUS") << describe(w, answer);
                EXPECT_EQ(capability, w.key) << describe(w, answer);
                EXPECT_FALSE(answer.find("answer")) << describe(w, answer);
                break;
            case Expect::Open:
                // Not read completely yet: the reader may ask back, but it
                // never answers with another capability or other values.
                if (outcome == "SOLVED") {
                    // Checked for a solved answer only; with any other outcome an open wording
                    // passes.
                    EXPECT_EQ(capability, w.key) << describe(w, answer);
                    EXPECT_TRUE(read && same_inputs(*read, w.inputs)) << describe(w, answer);
                }
                break;
            case Expect::Outside:
                EXPECT_NE(outcome, "SOLVED") << describe(w, answer);
                EXPECT_EQ(capability, "") << describe(w, answer);
                break;
        }
    }
}

}  // namespace
