// The catalogue: reading its rows, keeping those of the carried models, and
// the fault of a catalogue that does not read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/catalogue.h"

namespace {

using orvane::DomainEntry;
using qorvel::CatalogueShelf;

// Follows the catalogue from JSON text to rows. read_catalogue parses a text and returns the rows
// or an error; CatalogueShelf calls its source function, keeps the rows whose id is in its list of
// domains, and throws BundledIndexError when the text does not read. Most tests feed these two
// with short texts, some of them joined by catalogue() from the row constants. The last one reads
// the built-in catalogue through catalogue_rows().
constexpr std::string_view other_row =
    R"({"id":"other","display":"Other","field":"F","summary":"S","version":"1","topics":[]})";
// Carries the extra members "unlisted" and "note", which the reader has to pass over, a topic
// without capabilities, and an id that is not the first member.
constexpr std::string_view alpha_row =
    R"({"unlisted":true,"id":"alpha","display":"Alpha","field":"Life","summary":"Sum","version":"2.0",)"
    R"("topics":[{"name":"One","caps":[["bio_a","A","procedure"],["bio_b","B","procedure"]],"note":1},)"
    R"({"name":"Two","caps":[]}]})";

// The shelf matches rows to domains by id: "alpha" is listed here and "other" is not. The pack is
// null because these tests solve nothing.
const DomainEntry test_domains[] = {{"alpha", nullptr, ""}};

std::string catalogue(std::initializer_list<std::string_view> rows) {
    std::string text = "[";
    // The text is longer than "[" once a row is in it, so a comma goes before the second row and
    // those after it. Without rows the result is "[]".
    for (std::string_view row : rows) text += std::string(text.size() > 1 ? "," : "") + std::string(row);
    return text + "]";
}

TEST(ModelCatalogue, ReadsEveryRow) {
    auto rows = qorvel::read_catalogue(catalogue({other_row, alpha_row}));
    ASSERT_TRUE(rows) << rows.error();
    ASSERT_EQ(rows->size(), 2u);
    // Rows keep the order of the text, so alpha, given second, is at index 1.
    const qorvel::IndexModel& alpha = (*rows)[1];
    EXPECT_EQ(alpha.id, "alpha");
    EXPECT_EQ(alpha.display, "Alpha");
    EXPECT_EQ(alpha.field, "Life");
    EXPECT_EQ(alpha.summary, "Sum");
    EXPECT_EQ(alpha.version, "2.0");
    ASSERT_EQ(alpha.topics.size(), 2u);
    EXPECT_EQ(alpha.topics[0].name, "One");
    ASSERT_EQ(alpha.topics[0].caps.size(), 2u);
    // A capability is a JSON array of key, name and kind in that order, not an object.
    EXPECT_EQ(alpha.topics[0].caps[1].key, "bio_b");
    EXPECT_EQ(alpha.topics[0].caps[1].name, "B");
    EXPECT_EQ(alpha.topics[0].caps[1].kind, "procedure");
    EXPECT_TRUE(alpha.topics[1].caps.empty());
}

TEST(ModelCatalogue, KeepsOnlyTheCarriedModels) {
    // Static storage lets the lambda use the string without a capture and keeps the text alive
    // behind the view it returns.
    static const std::string both = catalogue({other_row, alpha_row});
    CatalogueShelf shelf([] { return std::string_view(both); }, test_domains);
    ASSERT_EQ(shelf.rows().size(), 1u);
    EXPECT_EQ(shelf.rows()[0].id, "alpha");
    // Compares addresses: the lookup returns a pointer into the rows it was given, not a copy, so
    // the pointer is good for as long as those rows are.
    EXPECT_EQ(qorvel::find_catalogue_row(shelf.rows(), "alpha"), &shelf.rows()[0]);
    EXPECT_EQ(qorvel::find_catalogue_row(shelf.rows(), "other"), nullptr);

    static const std::string other_only = catalogue({other_row});
    CatalogueShelf none([] { return std::string_view(other_only); }, test_domains);
    // A catalogue that holds none of the carried models gives an empty list, not an error.
    EXPECT_TRUE(none.rows().empty());
}

TEST(ModelCatalogue, AFaultyCatalogueFailsWithTheReadersWords) {
    // Besides absent and repeated members, the cases cover a capability of two elements, a number
    // in place of a string, an object in place of a list, a row that is a number and a catalogue
    // that is an object.
    const std::pair<std::string, std::string_view> cases[] = {
        {R"([{"id":"alpha","display":"A","field":"F","summary":"S","topics":[]}])", "missing field `version`"},
        {R"([{"id":"alpha","id":"again","display":"A","field":"F","summary":"S","version":"1","topics":[]}])",
         "duplicate field `id`"},
        {R"([{"id":"alpha","display":"A","field":"F","summary":"S","version":"1","topics":[{"name":"T"}]}])",
         "missing field `caps`"},
        {R"([{"id":"a","display":"A","field":"F","summary":"S","version":"1","topics":[{"name":"T",)"
         R"("caps":[["k","n"]]}]}])",
         "invalid length 2, expected a tuple of size 3"},
        {R"([{"id":"a","display":"A","field":"F","summary":"S","version":"1","topics":[{"name":"T",)"
         R"("caps":[["k","n",3]]}]}])",
         "invalid type: integer `3`, expected a string"},
        {R"([{"id":"a","display":"A","field":"F","summary":"S","version":"1","topics":{}}])",
         "invalid type: map, expected a sequence"},
        {R"([7])", "invalid type: integer `7`, expected struct IndexModel"},
        {R"({"id":"a"})", "invalid type: map, expected a sequence"},
    };
    for (const auto& [text, words] : cases) {
        auto rows = qorvel::read_catalogue(text);
        ASSERT_FALSE(rows.has_value()) << text;
        // Searching for the words, instead of comparing whole messages, leaves the reader free to
        // put more around them.
        EXPECT_NE(rows.error().find(words), std::string::npos) << rows.error();
    }
    // Text after the first complete value is an error, not ignored.
    EXPECT_FALSE(qorvel::read_catalogue("[] []").has_value());
}

TEST(ModelCatalogue, AFailedReadingIsTriedAgain) {
    int readings = 0;
    CatalogueShelf shelf(
        [&readings] {
            ++readings;
            return std::string_view(R"([{"id":"alpha","display":"A","field":"F","summary":"S","topics":[]}])");
        },
        test_domains);
    // A failed reading is not kept as the result. The source has been called once after the first
    // pass and twice after the second; a shelf that remembered its failure would stay at 1.
    for (int call = 1; call <= 2; ++call) {
        try {
            shelf.rows();
            // Runs when rows() returns instead of throwing, so that an accepted text counts as a
            // failure.
            ADD_FAILURE() << "a catalogue without a version was accepted";
        } catch (const qorvel::BundledIndexError& error) {
            // The message gives the expectation that did not hold, then the reader's reason. 28 is
            // the length of that opening with its trailing space, so the number and the words
            // change together.
            EXPECT_EQ(std::string_view(error.what()).substr(0, 28), "the bundled index is valid: ");
            EXPECT_NE(std::string_view(error.what()).find("missing field `version`"), std::string_view::npos);
        }
        EXPECT_EQ(readings, call);
    }
}

TEST(ModelCatalogue, TheBuiltInCatalogue) {
    const auto& rows = qorvel::catalogue_rows();
    ASSERT_EQ(rows.size(), 1u);
    const qorvel::IndexModel& row = rows[0];
    EXPECT_EQ(row.id, "orvane");
    EXPECT_EQ(row.display, "Orvane");
    EXPECT_EQ(row.field, "Life Sciences");
    EXPECT_EQ(row.summary,
              "DNA and protein sequences, alignment, molecular weights, genetics and population genetics, "
              "phylogenetics, enzyme kinetics, metabolic and population models, and ecology");
    EXPECT_EQ(row.version, "1.5.0");
    ASSERT_EQ(row.topics.size(), 10u);
    EXPECT_EQ(row.topics[0].name, "Alignment");
    std::size_t triples = 0;
    for (const qorvel::IndexTopic& topic : row.topics) {
        triples += topic.caps.size();
        for (const qorvel::CapabilityTriple& triple : topic.caps) EXPECT_EQ(triple.kind, "procedure");
    }
    EXPECT_EQ(triples, 83u);
    const qorvel::CapabilityTriple& first = row.topics[0].caps[0];
    EXPECT_EQ(first.key, "bio_global_alignment_score");
    EXPECT_EQ(first.name, "Global alignment score (Needleman-Wunsch, linear gaps)");
    // A second call returns the same object, so references and pointers into the rows can be kept
    // between calls.
    EXPECT_EQ(&qorvel::catalogue_rows(), &rows);
}

}  // namespace
