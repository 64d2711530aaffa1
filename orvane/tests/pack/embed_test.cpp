// Documents are built in byte for byte: the pack document equals its source
// file, and bytes that a string literal would mangle survive.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "orvane/lib/embedded_documents.h"
#include "pack/embed_fixture.h"

namespace {

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PackDocumentEmbedding, PackDocumentEqualsItsSourceFile) {
    EXPECT_EQ(orvane::pack_document(), read_file(ORVANE_PACK_DOCUMENT_PATH));
    EXPECT_EQ(orvane::reader_document(), read_file(ORVANE_READER_DOCUMENT_PATH));
}

TEST(PackDocumentEmbedding, AwkwardBytesSurvive) {
    using namespace std::string_view_literals;
    const std::string_view expected = "\0\"\\'*/ /* ?\?= \r\n\xff\xfe\x80\xc3\xa9\xe2\x86\x92\0end"sv;
    EXPECT_EQ(orvane_test::embed_fixture(), expected);
    EXPECT_EQ(orvane_test::embed_fixture(), read_file(ORVANE_EMBED_FIXTURE_PATH));
}

}  // namespace
