// Shared helpers of the question-answering tests: token summaries, JSON
// literals and the fixture packs of tests/ask/fixtures.
#pragma once

#include "qo_source_root.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "qo/ask/token.h"
#include "ask/tokenizer.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack_loader.h"

namespace qo::ask_test {

// "W:x S:< N:5 G:(1, 2)": each token's kind and text.
inline std::string summary(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens) {
        if (!out.empty()) out += ' ';
        // The kind's number picks the letter, so "WNGS" must stay in the order of the token kind
        // enumeration.
        out += "WNGS"[static_cast<int>(t.kind)];
        out += ':';
        out += t.text;
    }
    return out;
}

inline std::string summary(std::string_view text) { return summary(tokenize(text)); }

inline json::Value json_of(std::string_view text) {
    // EXPECT, not ASSERT, because ASSERT returns without a value and cannot be used in a function
    // that returns one. After a failure the test goes on with an empty value.
    auto value = json::parse_json(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? std::move(*value) : json::Value{};
}

inline std::string read_fixture(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(QO_SOURCE_ROOT "/qo-engine/tests/ask") / "fixtures" / name;
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, which load_fixture() reports.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Pack pack_of(std::string_view document) {
    auto pack = load_pack(document);
    // The loader's message is printed only on failure; error() may not be read while a pack is
    // there.
    EXPECT_TRUE(pack.has_value()) << (pack ? "" : pack.error());
    return pack ? std::move(*pack) : Pack{};
}

inline Pack load_fixture(const std::string& name) {
    const std::string text = read_fixture(name);
    EXPECT_FALSE(text.empty()) << "missing fixture " << name;
    return pack_of(text);
}

}  // namespace qo::ask_test
