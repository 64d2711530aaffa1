// Tests of script files: settings, steps and failures.
#include <gtest/gtest.h>

#include "automation/script_reader.h"

namespace {

using namespace qorvel;

// Returns the error text, or "(read)" for a script that parsed, so a case that wrongly succeeds
// shows up as a readable mismatch.
std::string error_of(std::string_view text) {
    const auto script = parse_script(text);
    return script ? "(read)" : script.error();
}

TEST(ScriptReader, Failures) {
    const std::string scale = "\"scale\" is a number from 0.5 to 4 (1.5 draws the interface half as large again)";
    // Step numbers count comments too: in the list starting with "# intro", "fly" is reported as
    // step 2. A scale of null is refused like any other wrong type instead of being taken as
    // absent, and 4.01 lies just past the upper limit.
    const std::pair<const char*, std::string> cases[] = {
        {"{}", "the script has no \"steps\" list"},
        {R"({"steps": "home"})", "the script has no \"steps\" list"},
        {"3", "a script is a list of actions or an object with \"steps\""},
        {"null", "a script is a list of actions or an object with \"steps\""},
        {R"("home")", "a script is a list of actions or an object with \"steps\""},
        {R"(["# intro", "fly", "home"])", "step 2: unknown action \"fly\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {R"(["home", ""])", "step 2: empty action"},
        {R"(["  "])", "step 1: empty action"},
        {R"({"size": "639x480", "steps": []})", "639x480: the window is between 640x480 and 7680x4320"},
        {R"({"theme": "blue", "steps": []})", "\"blue\": use dark, light or toggle"},
        {R"({"scale": 4.01, "steps": []})", scale},
        {R"({"scale": "2", "steps": []})", scale},
        {R"({"scale": null, "steps": []})", scale},
        {R"({"record": true, "steps": []})", "\"record\" is a file name or {\"file\": ..., \"fps\": ...}"},
        {R"({"record": {"fps": "24"}, "steps": []})", "\"\"24\"\": frames a second, 1 to 120"},
        // Settings fail before steps, and "size" before "scale".
        {R"({"scale": 9, "size": "1x1", "steps": ["fly"]})", "1x1: the window is between 640x480 and 7680x4320"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(error_of(text), expected) << text;
    // rfind with position 0 tests for a prefix, so the JSON parser's own wording after it is left
    // open.
    EXPECT_EQ(error_of("{\"steps\": [}").rfind("the script is not valid JSON: ", 0), 0u);
}

TEST(ScriptReader, SettingsAndSteps) {
    const auto script = parse_script(R"({"size": "1600x1000", "theme": "DARK", "renderer": "glow", "scale": 0.5,
        "narration": {"voice": "x"}, "record": {"fps": 24, "hold": 900, "pointer": false, "frames": 1},
        "extra": 1, "steps": ["  # comment", "home", {"action": "compute", "wait": false}]})");
    ASSERT_TRUE(script) << script.error();
    ASSERT_TRUE(script->size);
    EXPECT_EQ(script->size->width, 1600);
    // Theme names are matched without regard to case and stored in lower case.
    EXPECT_EQ(script->theme, "dark");
    EXPECT_EQ(script->renderer, "glow");
    EXPECT_EQ(script->scale, 0.5f);
    ASSERT_TRUE(script->narration_json);
    EXPECT_TRUE(script->narration_json->is_object());
    ASSERT_TRUE(script->record);
    // A record object may leave out its file, which then stays empty for the caller to deal with.
    EXPECT_EQ(script->record->file, "");
    EXPECT_EQ(script->record->fps, 24u);
    // A hold of 900 is cut to the upper limit of 600; the -3 further down is raised to 0.
    EXPECT_EQ(script->record->hold, 600.0f);
    EXPECT_FALSE(script->record->pointer);
    EXPECT_FALSE(script->record->frames);  // not a boolean
    // The comment entry is dropped, so index 1 is "compute" although it stands third in the list.
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(action_text(script->steps[1].action), "compute");
    EXPECT_FALSE(script->steps[1].wait);

    // A plain string for "record" sets just the file, and the other record settings keep the
    // defaults checked below: 30 frames a second, a hold of 1.2 and the pointer shown.
    const auto plain = parse_script(R"({"size": 1600, "record": "v.mp4", "scale": 4, "steps": []})");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->size);  // a number is ignored
    EXPECT_EQ(plain->scale, 4.0f);
    EXPECT_EQ(plain->record->file, "v.mp4");
    EXPECT_EQ(plain->record->fps, 30u);
    EXPECT_EQ(plain->record->hold, 1.2f);
    EXPECT_TRUE(plain->record->pointer);
    EXPECT_EQ(parse_script(R"({"record": {"hold": -3}, "steps": []})")->record->hold, 0.0f);
    // A bare list is a whole script without settings, and it may be empty.
    EXPECT_TRUE(parse_script("[]")->steps.empty());
}

}  // namespace
