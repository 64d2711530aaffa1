// Tests of the "narration" object: ranges, pronunciations, the speech
// command, Piper's program and voice, and the environment.
#include "narrate/narration_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qo/json/json_reader.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qorvel_test::make_scratch_folder;
using qorvel_test::write_file;

// The environment of each test starts without the narration variables and
// a PATH on which no piper can be found.
class NarrationSettingsTest : public ::testing::Test {
protected:
    // Environment variables are shared by the whole process, so values from the developer's shell
    // or an earlier test would change what the parse finds.
    void SetUp() override {
        for (const char* name : {"QORVEL_PIPER", "QORVEL_PIPER_VOICE", "QORVEL_TTS_CACHE"}) ::unsetenv(name);
        const char* path = std::getenv("PATH");
        // Copied before PATH is replaced, because setenv may invalidate the pointer from getenv.
        // The pointer is null when PATH is unset, and a string must not be built from null.
        saved_path_ = path ? path : "";
        ::setenv("PATH", "/nonexistent-for-piper", 1);
    }
    void TearDown() override {
        ::setenv("PATH", saved_path_.c_str(), 1);
        // Some tests set these variables and leave them set, so they are cleared here for tests
        // outside this fixture.
        for (const char* name : {"QORVEL_PIPER", "QORVEL_PIPER_VOICE", "QORVEL_TTS_CACHE"}) ::unsetenv(name);
    }
    std::string saved_path_;
};

// The default base "b" is a relative folder that shows up in any path joined to it. A failed
// EXPECT does not stop the function, so the JSON passed in must be valid.
std::expected<NarrationSettings, std::string> parse(const std::string& json, const std::string& base = "b") {
    auto value = qo::json::parse_json(json);
    EXPECT_TRUE(value) << json;
    return parse_narration(*value, base);
}

// Keeps the list's order, so the comparisons check the sorting too.
std::vector<std::string> written_forms(const std::vector<Pronunciation>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.written + "=" + p.spoken);
    return out;
}

TEST_F(NarrationSettingsTest, DefaultsWithoutAnySpeechProgram) {
    // No value at all stands for a script without narration: the defaults apply, and the lack of a
    // speech program is a message in the settings, not an error of the parse.
    const auto settings = parse_narration(std::nullopt, "");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->pad_seconds, 0.45f);
    EXPECT_TRUE(settings->loudness_on);
    EXPECT_EQ(settings->loudness_target, -16.0f);
    EXPECT_FALSE(settings->command);
    EXPECT_FALSE(settings->cache_dir);
    EXPECT_EQ(settings->unavailable, "no text-to-speech program was found (\"piper\" in the script's narration, "
                                     "QORVEL_PIPER, or piper on the PATH)");
    // A value of the wrong kind is an error and is not treated as if it were absent.
    EXPECT_EQ(parse_narration(qo::json::Value::string("x"), "").error(),
              "\"narration\" is an object: {\"piper\": ..., \"voice\": ..., \"pronunciations\": ...}");
}

TEST_F(NarrationSettingsTest, PadAndLoudnessRanges) {
    const std::string pad_error = "\"pad\" is 0 to 5 seconds";
    const std::string loudness_error = "\"loudness\" is -40 to -5 LUFS, or false";
    // Null is an error for "pad", though it switches "loudness" off further down, while true is
    // refused for "loudness". In the last entry both are wrong, and "pad" is the one reported.
    const std::pair<std::string, std::string> failures[] = {
        {R"({"pad": 5.01})", pad_error},         {R"({"pad": -0.1})", pad_error},
        {R"({"pad": "1"})", pad_error},          {R"({"pad": null})", pad_error},
        {R"({"loudness": -4.9})", loudness_error}, {R"({"loudness": true})", loudness_error},
        {R"({"loudness": "off"})", loudness_error}, {R"({"pad": 9, "loudness": true})", pad_error},
    };
    for (const auto& [json, error] : failures) EXPECT_EQ(parse(json).error(), error) << json;

    // Both ends of each range are allowed.
    EXPECT_EQ(parse(R"({"pad": 5})")->pad_seconds, 5.0f);
    EXPECT_EQ(parse(R"({"loudness": -40})")->loudness_target, -40.0f);
    EXPECT_EQ(parse(R"({"loudness": -5})")->loudness_target, -5.0f);
    for (const char* off : {R"({"loudness": false})", R"({"loudness": null})"}) {
        const auto settings = parse(off);
        EXPECT_FALSE(settings->loudness_on) << off;
        // Switching loudness off leaves the target at its default, so code must look at
        // loudness_on and not at the number.
        EXPECT_EQ(settings->loudness_target, -16.0f) << off;
    }
}

TEST_F(NarrationSettingsTest, PronunciationLists) {
    // The two spellings differ: an inline list belongs under "pronunciation", while
    // "pronunciations" names a file. An object given under the plural is ignored without an error.
    EXPECT_TRUE(parse(R"({"pronunciations": {"a": "b"}})")->pronunciations.empty());
    EXPECT_EQ(written_forms(parse(R"({"pronunciation": {"a": "b"}})")->pronunciations),
              std::vector<std::string>{"a=b"});
    // The "_note" entry is left out of the list, which gives script writers room for a remark. The
    // empty written form in the next case is dropped too.
    EXPECT_EQ(written_forms(parse(R"({"pronunciation": {"_note": "x", "kHz": "kilohertz"}})")->pronunciations),
              std::vector<std::string>{"kHz=kilohertz"});
    // Longer forms come first, so anyone going down the list meets "mm" before the "m" inside it.
    EXPECT_EQ(written_forms(parse(R"({"pronunciation": {"m": "metre", "mm": "millimetre", "": "x"}})")->pronunciations),
              (std::vector<std::string>{"mm=millimetre", "m=metre"}));
    // Equal lengths in byte order; a character counts once however many bytes.
    EXPECT_EQ(written_forms(parse(R"({"pronunciation": [["b", "2"], ["µ", "micro"], ["a", "1"], ["ab", "3"]]})")
                                ->pronunciations),
              (std::vector<std::string>{"ab=3", "a=1", "b=2", "µ=micro"}));

    // A bad entry fails the whole parse, and the message names the written form at fault.
    EXPECT_EQ(parse(R"({"pronunciation": {"kHz": 3}})").error(), "\"kHz\": the spoken form is text");
    EXPECT_EQ(parse(R"({"pronunciation": [["a", "b", "c"]]})").error(), "each entry is [\"written\", \"spoken\"]");
    EXPECT_EQ(parse(R"({"pronunciation": "a"})").error(), "a pronunciation list is an object {\"written\": \"spoken\"}");
}

TEST_F(NarrationSettingsTest, PronunciationFileResolvedAgainstTheBase) {
    const auto folder = make_scratch_folder("narration-file");
    write_file(folder / "say.json", R"({"DNA": "D N A"})");
    // The file name is joined to the base folder, here the scratch folder instead of "b".
    const auto settings = parse(R"({"pronunciations": "say.json"})", folder.string());
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(written_forms(settings->pronunciations), std::vector<std::string>{"DNA=D N A"});

    write_file(folder / "bad.json", "{oops");
    const auto bad = parse(R"({"pronunciations": "bad.json"})", folder.string());
    // Broken JSON gives the path followed by the parser's message, while a missing file, below,
    // starts with "could not read", so the two can be told apart.
    EXPECT_TRUE(bad.error().starts_with((folder / "bad.json").string() + ": ")) << bad.error();
    const auto missing = parse(R"({"pronunciations": "none.json"})", folder.string());
    EXPECT_TRUE(missing.error().starts_with("could not read " + (folder / "none.json").string() + ": "))
        << missing.error();
}

TEST_F(NarrationSettingsTest, CustomCommand) {
    // The number 1 is dropped because arguments must be text, which makes "say" the program. The
    // voice name falls back on that program's name, and the relative cache is joined to "b".
    const auto custom = parse(R"({"command": [1, "say", "{wav}"], "cache": "c"})");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->command, (std::vector<std::string>{"say", "{wav}"}));
    EXPECT_EQ(custom->voice_name, "say");
    EXPECT_FALSE(custom->unavailable);
    EXPECT_EQ(custom->cache_dir, std::filesystem::path("b/c"));
    EXPECT_EQ(parse(R"({"command": ["say"], "voice_name": "Ann"})")->voice_name, "Ann");
    const std::string error = "\"command\" is a list: the program and its arguments, with {wav} for the file";
    EXPECT_EQ(parse(R"({"command": []})").error(), error);
    // The list is judged after its non-text entries are dropped, so [1, 2] fails just like an
    // empty one.
    EXPECT_EQ(parse(R"({"command": [1, 2]})").error(), error);
    // A command that is not a list is ignored and Piper is looked for.
    EXPECT_TRUE(parse(R"({"command": "say"})")->unavailable->starts_with("no text-to-speech program was found"));
}

TEST_F(NarrationSettingsTest, PiperProgramAndVoice) {
    const auto folder = make_scratch_folder("narration-piper");
    std::filesystem::create_directories(folder / "tools");
    // Empty files are enough for the parse to accept the program and the voice.
    write_file(folder / "tools" / "piper", "");
    write_file(folder / "en_US-amy-medium.onnx", "");
    const auto settings = parse(R"({"piper": "tools/piper", "voice": "en_US-amy-medium.onnx", "noise_w": 0.8,
                                    "length_scale": 1, "speaker": "2"})",
                                folder.string());
    ASSERT_TRUE(settings);
    const std::string program = (folder / "tools/piper").string(), voice = (folder / "en_US-amy-medium.onnx").string();
    // The options follow a fixed order and not that of the script, where "noise_w" comes first.
    // The whole number is passed as "1", and "speaker" is left out because it is text here and not
    // a number. The {wav} mark stays in place for the output file.
    EXPECT_EQ(settings->command, (std::vector<std::string>{program, "--model", voice, "--output_file", "{wav}",
                                                           "--quiet", "--length_scale", "1", "--noise_w", "0.8"}));
    EXPECT_EQ(settings->voice_name, "en_US-amy-medium");

    // Only the program's problem when both are missing; a relative
    // environment value is used as given.
    EXPECT_EQ(parse(R"({"piper": "/no/piper", "voice": "/no/voice.onnx"})")->unavailable,
              "the Piper program /no/piper is not there");
    ::setenv("QORVEL_PIPER", "rel/piper", 1);
    EXPECT_EQ(parse("{}")->unavailable, "the Piper program rel/piper is not there");
    ::setenv("QORVEL_PIPER", program.c_str(), 1);
    // The program now exists, so the search gets as far as the voice, the next thing missing.
    EXPECT_EQ(parse("{}")->unavailable, "no voice is given (\"voice\" in the script's narration, or QORVEL_PIPER_VOICE)");
    EXPECT_EQ(parse(R"({"voice": "/no/voice.onnx"})")->unavailable, "the voice /no/voice.onnx is not there");
    ::setenv("QORVEL_TTS_CACHE", "rel/cache", 1);
    // Contrast CustomCommand, where a relative "cache" from the script is joined to the base.
    EXPECT_EQ(parse("{}")->cache_dir, std::filesystem::path("rel/cache"));
}

TEST(NarrationPaths, ResolveAndVoiceNames) {
    // The base is joined as plain text with a slash, so a drive letter in it passes through on any
    // platform.
    EXPECT_EQ(resolve_path("C:/s", "tools/piper.exe"), std::filesystem::path("C:/s/tools/piper.exe"));
    EXPECT_EQ(resolve_path("/s", "/abs/piper"), std::filesystem::path("/abs/piper"));
    // Repeated endings are all removed, so "a.onnx.onnx.json" gives "a". A leading dot does not
    // start an ending, a path that ends in a slash has no file name, and ".." stays as it is.
    const std::pair<const char*, const char*> names[] = {
        {"v/en_US-amy-medium.onnx", "en_US-amy-medium"}, {"a.onnx.onnx.json", "a"}, {".hidden", ".hidden"},
        {"v/", ""}, {"..", ".."}, {"plain", "plain"},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(voice_name_from_file(path), name) << path;
    EXPECT_EQ(plain_decimal(0.667), "0.667");
    // Even a tiny value is written out in full digits, without an exponent.
    EXPECT_EQ(plain_decimal(1e-7), "0.0000001");
}

}  // namespace
