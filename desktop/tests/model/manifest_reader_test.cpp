// Reading a manifest document: the record fields, their defaults, and the
// rules for repeated keys (a repeated field fails the whole document, a
// repeated key of "caps", "explain" or "example" takes the later value).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "qo/json/json_writer.h"
#include "model/manifest.h"

namespace {

using qorvel::Manifest;
using qorvel::read_manifest;

// A document with the required keys around the given "caps" members and
// further top-level members.
std::string document(std::string_view caps, std::string_view more = "") {
    // The caps text goes between the braces of "caps" and the further members go just before the
    // closing brace, so a non-empty second argument must begin with its own comma. For example,
    // the caps text "bio_a":{"name":"A"} alone gives
    // {"id":"m","display":"M","caps":{"bio_a":{"name":"A"}}}.
    return R"({"id":"m","display":"M","caps":{)" + std::string(caps) + "}" + std::string(more) + "}";
}

// One member of "caps", key and record together, with no comma at its end so that it can stand
// alone in document(). The literals are joined as they stand, so the commas that close the inner
// pieces are part of the JSON.
constexpr std::string_view full_record =
    R"("bio_x":{"name":"X","kind":"procedure","purpose":"P.","eq":[["N",0],["k",2],[" = n",0]],)"
    R"("conditions":["1 <= k",{"any":1}],"outputs":[{"symbol":"total","meaning":"count","unit":""}],)"
    R"("question":"X: k = 2","math":["g",[["i","N"]]],"cond_math":[["g",[["n","1"]]],null],)"
    R"("example":{"k":["2",""],"seq":["AT","bp"]},"target":"total"})";

// The expected values mirror full_record and the extra members passed below; a change to either
// text has to be made here too.
TEST(ModelManifestReader, ReadsEveryFieldOfARecord) {
    auto manifest = read_manifest(document(full_record, R"(,"dist":"d","version":"1.5.0","explain":)"
                                                        R"({"bio_x":{"short":"S {out:total}.","standard":null}})"));
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_EQ(manifest->id, "m");
    EXPECT_EQ(manifest->dist, "d");
    EXPECT_EQ(manifest->display, "M");
    EXPECT_EQ(manifest->version, "1.5.0");
    ASSERT_EQ(manifest->caps.size(), 1u);
    const qorvel::CapData& cap = manifest->caps.at("bio_x");
    EXPECT_EQ(cap.name, "X");
    EXPECT_EQ(cap.kind, "procedure");
    EXPECT_EQ(cap.purpose, "P.");
    // The sizes are asserted before an element is read, because indexing past the end of a vector
    // is undefined and could end the whole test run. Item 1 is ["k",2], which gives the text "k"
    // and the style 2.
    ASSERT_EQ(cap.eq.size(), 3u);
    EXPECT_EQ(cap.eq[1].text, "k");
    EXPECT_EQ(cap.eq[1].style, 2);
    ASSERT_EQ(cap.conditions.size(), 2u);
    // Conditions stay JSON values because one list can mix forms: here a plain string and an
    // object.
    EXPECT_EQ(cap.conditions[0].as_string(), "1 <= k");
    EXPECT_TRUE(cap.conditions[1].is_object());
    ASSERT_EQ(cap.outputs.size(), 1u);
    EXPECT_EQ(cap.outputs[0].symbol, "total");
    EXPECT_EQ(cap.outputs[0].meaning, "count");
    EXPECT_EQ(cap.question, "X: k = 2");
    ASSERT_TRUE(cap.math.has_value());
    // The formula is kept as a JSON tree, so it is compared by writing it back. The writer puts no
    // spaces between items, and the expected text must match that exactly.
    EXPECT_EQ(qo::json::to_text(*cap.math), R"(["g",[["i","N"]]])");
    // A null in "cond_math" keeps its place as an empty entry. Two items in give two items out;
    // dropping the null would shift the position of whatever followed it.
    ASSERT_EQ(cap.cond_math.size(), 2u);
    EXPECT_TRUE(cap.cond_math[0].has_value());
    EXPECT_FALSE(cap.cond_math[1].has_value());
    EXPECT_EQ(cap.example.at("seq").value, "AT");
    EXPECT_EQ(cap.example.at("seq").unit, "bp");
    EXPECT_EQ(cap.target, "total");
    const qorvel::Explain& explain = manifest->explain.at("bio_x");
    // "short" holds a text and "standard" is null, so one optional is filled and the other is
    // empty. The {out:total} part comes through unchanged.
    EXPECT_EQ(explain.short_text, "S {out:total}.");
    EXPECT_FALSE(explain.standard_text.has_value());
}

// Two kinds of default are told apart: plain text fields become "" and lists become empty, while
// "math" and "target" become empty optionals, so a caller can tell an absent target from an empty
// one.
TEST(ModelManifestReader, AbsentOptionalFieldsTakeTheirDefaults) {
    auto manifest = read_manifest(document(R"("bio_y":{"name":"Y","math":null})"));
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_EQ(manifest->dist, "");
    EXPECT_EQ(manifest->version, "");
    EXPECT_TRUE(manifest->explain.empty());
    const qorvel::CapData& cap = manifest->caps.at("bio_y");
    EXPECT_EQ(cap.kind, "");
    EXPECT_TRUE(cap.eq.empty());
    EXPECT_TRUE(cap.outputs.empty());
    EXPECT_FALSE(cap.math.has_value());
    EXPECT_TRUE(cap.cond_math.empty());
    EXPECT_TRUE(cap.example.empty());
    EXPECT_FALSE(cap.target.has_value());

    // An output without members still counts as an output, with an empty symbol. A null is
    // accepted for "target" as it is for "math" above, but not for "kind": the failing cases below
    // include "kind":null.
    auto outputs = read_manifest(document(R"("bio_y":{"name":"Y","outputs":[{}],"target":null})"));
    ASSERT_TRUE(outputs) << outputs.error();
    EXPECT_EQ(outputs->caps.at("bio_y").outputs[0].symbol, "");
    EXPECT_FALSE(outputs->caps.at("bio_y").target.has_value());
}

TEST(ModelManifestReader, SkipsKeysItDoesNotList) {
    // Unlisted keys appear at three levels here: beside "id", inside a record and inside an
    // explain entry. Their values are not checked, so "long":5 passes, and the repeated "colour"
    // does not break the rule on repeated fields. The "id" nested in "other" does not count as a
    // second document id either.
    auto manifest = read_manifest(
        R"({"field":3,"id":"m","summary":null,"topics":[{"name":"T","caps":["bio_y"]}],"display":"M",)"
        R"("caps":{"bio_y":{"name":"Y","colour":[1,2],"colour":"twice"}},"other":{"id":"x"},)"
        R"("explain":{"bio_y":{"short":"s","long":5}}})");
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_EQ(manifest->caps.at("bio_y").name, "Y");
    EXPECT_EQ(manifest->explain.at("bio_y").short_text, "s");
}

TEST(ModelManifestReader, LaterKeysWinInsideTheMaps) {
    // "bio_a" comes twice in "caps", once on each side of "bio_b", and twice in "explain"; "k"
    // comes twice in one example. This gives each of the three maps a repeated key.
    auto manifest = read_manifest(document(
        R"("bio_a":{"name":"first"},"bio_b":{"name":"B","example":{"k":["1",""],"k":["2","m"]}},)"
        R"("bio_a":{"name":"second"})",
        R"(,"explain":{"bio_a":{"short":"one"},"bio_a":{"standard":"two"}})"));
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_EQ(manifest->caps.size(), 2u);
    EXPECT_EQ(manifest->caps.at("bio_a").name, "second");
    // The order list keeps the place where a key first appeared, although the record comes from
    // the last appearance. The keys arrive as bio_a, bio_b, bio_a and the list is bio_a, bio_b; a
    // name added for each arrival would give three names for two records.
    EXPECT_EQ(manifest->cap_order, (std::vector<std::string>{"bio_a", "bio_b"})) << "document order, once each";
    EXPECT_EQ(manifest->caps.at("bio_b").example.size(), 1u);
    EXPECT_EQ(manifest->caps.at("bio_b").example.at("k").value, "2");
    EXPECT_EQ(manifest->caps.at("bio_b").example.at("k").unit, "m");
    const qorvel::Explain& explain = manifest->explain.at("bio_a");
    // The later entry replaces the earlier one as a whole and is not merged with it: "short" was
    // given only in the first entry, so it is gone.
    EXPECT_FALSE(explain.short_text.has_value());
    EXPECT_EQ(explain.standard_text, "two");
}

// Any of these loses the whole document, not only the faulty record.
TEST(ModelManifestReader, FailsTheWholeDocument) {
    // The array owns its strings because document() returns temporaries; views of them would
    // dangle once the array was built. Apart from the faulty part, each document() case is well
    // formed, so a failure points to one rule. For the style number, 256 and -1 are out of range,
    // and 1.0 is refused although its value is whole. An item of "eq" with three members and an
    // example value with one are refused as well.
    const std::string cases[] = {
        document(R"("bio_a":{"name":"A","name":"again"})"),                    // a repeated field
        document(R"("bio_a":{"name":"A"},"bio_b":{"kind":"procedure"})"),     // the last record lacks "name"
        document(R"("bio_a":{"name":"A","outputs":[{"symbol":"s","symbol":"t"}]})"),
        document(R"("bio_a":{"name":"A"})", R"(,"explain":{"bio_a":{"short":"x","short":"y"}})"),
        document(R"("bio_a":{"name":"A"})", R"(,"id":"again")"),
        R"({"display":"M","caps":{}})",                                        // no id
        R"({"id":"m","caps":{}})",                                             // no display
        R"({"id":"m","display":"M"})",                                         // no caps
        document(R"("bio_a":{"name":5})"),                                    // wrong types ...
        document(R"("bio_a":{"name":"A","eq":[["x",256]]})"),
        document(R"("bio_a":{"name":"A","eq":[["x",-1]]})"),
        document(R"("bio_a":{"name":"A","eq":[["x",1.0]]})"),
        document(R"("bio_a":{"name":"A","eq":[["x",1,2]]})"),
        document(R"("bio_a":{"name":"A","example":{"k":[2,""]}})"),
        document(R"("bio_a":{"name":"A","example":{"k":["2"]}})"),
        document(R"("bio_a":{"name":"A","conditions":"c"})"),
        document(R"("bio_a":{"name":"A","kind":null})"),
        document(R"("bio_a":{"name":"A"})", R"(,"explain":{"bio_a":{"short":7}})"),
        document(R"("bio_a":["A"])"),                                          // a record as an array
        document(R"("bio_a":{"name":"A"})") + " x",                            // text after the document
        document(R"("bio_a":{"name":"A",})"),                                  // not JSON
        "[]",
    };
    for (const std::string& text : cases) EXPECT_FALSE(read_manifest(text).has_value()) << text;
    // The counterpart of the " x" case above: white space after the closing brace is still part of
    // a valid document, so the reader must look past it before it reports extra text.
    EXPECT_TRUE(read_manifest(document(R"("bio_a":{"name":"A"})") + " \n\t").has_value());
}

}  // namespace
