// The fixture pack documents of the tests, read from tests/pack/fixtures.
#pragma once

#include "qo_source_root.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "qo/pack/pack_loader.h"

namespace qo::test {

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// stored.
inline std::string read_fixture(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(QO_SOURCE_ROOT "/qo-engine/tests/pack") / "fixtures" / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Failures are recorded with EXPECT, since ASSERT needs a function returning void. The caller then
// goes on with an empty Pack and must check sizes before indexing.
inline Pack load_fixture(const std::string& name) {
    const std::string text = read_fixture(name);
    EXPECT_FALSE(text.empty()) << "missing fixture " << name;
    auto pack = load_pack(text);
    EXPECT_TRUE(pack.has_value()) << name << ": " << (pack ? "" : pack.error());
    return pack ? std::move(*pack) : Pack{};
}

}  // namespace qo::test
