// Tests of lesson names, settings merges, course paths, course files and
// the script written for a lesson's child run.
#include "course/lesson_script.h"

#include <gtest/gtest.h>

#include "course/course_file.h"
#include "course/course_json.h"
#include "course/lesson_slug.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qo::json::Value;

// Dereferences without a check, so it is only for literals known to be valid JSON.
Value json(std::string_view text) { return *qo::json::parse_json(text); }
// The text keeps the order of the members, so the comparisons below check order as well as
// content.
std::string text(const Value& v) { return qo::json::to_text(v); }

TEST(LessonScript, LessonSlugs) {
    // Letters are lowered, underscores kept, and a run of other characters becomes one dash, with
    // none left at either end. In "Lesson_2 (Part B)" the space and the bracket give a single
    // dash; in the "Caf" case the two bytes of the accented letter and the space after it do the
    // same. An id with nothing left becomes "lesson".
    const std::pair<std::string, std::string> cases[] = {
        {"  Intro to Enzymes!  ", "intro-to-enzymes"},
        {"Lesson_2 (Part B)", "lesson_2-part-b"},
        {"My first lesson!", "my-first-lesson"},
        {"--", "lesson"},
        {"", "lesson"},
        {"Caf\xc3\xa9 au lait", "caf-au-lait"},
        {"Intro-To-Enzymes", "intro-to-enzymes"},
    };
    for (const auto& [id, slug] : cases) EXPECT_EQ(lesson_slug(id), slug) << id;
}

TEST(LessonScript, MergeAndResolve) {
    const Value base = json(R"({"fps":30,"hold":1,"pointer":true})");
    const Value overlay = json(R"({"hold":2,"frames":true,"pointer":{"a":1}})");
    // An overlaid member keeps its place from the base, here "hold" and "pointer", while the new
    // "frames" goes to the end. The object replaces the plain true of "pointer" outright.
    EXPECT_EQ(text(merge_objects(&base, &overlay)), R"({"fps":30,"hold":2,"pointer":{"a":1},"frames":true})");
    const Value not_object = json("\"x.mp4\"");
    // A value that is not an object, or a null pointer, counts as an empty object on either side.
    EXPECT_EQ(text(merge_objects(&base, &not_object)), text(base));
    EXPECT_EQ(text(merge_objects(&not_object, &overlay)), text(overlay));
    EXPECT_EQ(text(merge_objects(nullptr, nullptr)), "{}");

    const Value narration =
        json(R"({"voice":"v/en.onnx","piper":"/opt/piper","pronunciations":{"Km":"K M"},"cache":"c","speed":"s"})");
    // Only the relative "voice" and "cache" gain the folder. The absolute "piper" stays, the
    // pronunciations are an object and not a file name, and "speed" is no path although it is
    // text.
    EXPECT_EQ(text(resolve_narration_paths(narration, "/course")),
              R"({"voice":"/course/v/en.onnx","piper":"/opt/piper","pronunciations":{"Km":"K M"},"cache":"/course/c","speed":"s"})");
    // Narration that is not an object passes through unchanged.
    EXPECT_EQ(text(resolve_narration_paths(json("false"), "/course")), "false");
    // An empty folder adds no leading slash, which would turn the relative path into an absolute
    // one.
    EXPECT_EQ(resolve_course_path("", "a/b"), "a/b");
}

TEST(LessonScript, CourseFileReading) {
    struct Case {
        std::string text, error;
    };
    // An empty error marks a text that must be read. Otherwise the error is a prefix, since the
    // parser's own words follow it for broken JSON and for the byte that is not UTF-8.
    const Case cases[] = {
        {R"({"lessons":[]})", ""},
        {R"([1,2])", "c.json: the course has no \"lessons\" list"},
        {R"({"lessons":{}})", "c.json: the course has no \"lessons\" list"},
        {R"({"lessons":)", "could not read the course c.json: "},
        {"\xff", "could not read the course c.json: "},
    };
    for (const auto& c : cases) {
        const auto read = read_course_text(c.text, "c.json");
        if (c.error.empty()) EXPECT_TRUE(read) << c.text;
        else EXPECT_EQ(read ? "" : read.error().substr(0, c.error.size()), c.error) << c.text;
    }
    // An id that is not text reads as empty instead of being turned into "7".
    EXPECT_EQ(lesson_id(json(R"({"id":7})")), "");
}

TEST(LessonScript, TheChildScriptFromDefaultsAndSource) {
    // "other" here and "extra" in the source below are there to show that unknown members do not
    // reach the child's script.
    const Value defaults = json(R"({"size":"1280x720","theme":"dark","record":{"fps":24,"file":"x.mp4"},
        "narration":{"command":"espeak-ng","pronunciations":"words.json"},"other":1})");
    const auto from_file = source_script_from_text(
        R"({"size":null,"record":"ignored.mp4","narration":{"voice":"v.onnx"},"steps":["home"],"extra":1})",
        "/lessons/one.json", "one");
    ASSERT_TRUE(from_file);
    EXPECT_EQ(from_file->folder, "/lessons");
    const auto script = lesson_script(*from_file, defaults, "one", "/course", "/out");
    ASSERT_TRUE(script);
    // Each path is resolved against the place it was written in: "words.json" from the defaults
    // against the course folder, "v.onnx" against the folder of the script. The explicit null
    // "size" beats the default, the text given as "record" is ignored, and the file name always
    // follows the slug, even over "x.mp4".
    EXPECT_EQ(text(*script),
              R"({"size":null,"theme":"dark","record":{"fps":24,"file":"one.mp4"},"narration":{"command":"espeak-ng",)"
              R"("pronunciations":"/course/words.json","voice":"/lessons/v.onnx","cache":"/out/tts-cache"},"steps":["home"]})");

    // A list is the steps; "narration": false keeps the defaults' narration.
    const auto list = source_script_from_text(R"(["home"])", "l.json", "two");
    ASSERT_TRUE(list);
    EXPECT_EQ(text(list->script), R"({"steps":["home"]})");
    // An empty list of steps is still a list, so this script is accepted; only a script without
    // "steps" fails below.
    const auto off = source_script_from_text(R"({"narration":false,"record":{"fps":60},"steps":[]})", "o.json", "o");
    const auto off_script = lesson_script(*off, defaults, "o", "", "/out");
    // With an empty course folder "words.json" stays relative.
    EXPECT_EQ(text(*off_script->find("narration")),
              R"({"command":"espeak-ng","pronunciations":"words.json","cache":"/out/tts-cache"})");
    // The lesson's 60 replaces the default 24, since "record" is merged member by member.
    EXPECT_EQ(text(*off_script->find("record")), R"({"fps":60,"file":"o.mp4"})");

    const auto no_steps = source_script_from_text(R"({"size":"800x600"})", "n.json", "n");
    EXPECT_EQ(lesson_script(*no_steps, defaults, "n", "", "/out").error(), "lesson n: the script has no \"steps\"");
    // The error names the lesson first and then the file, so a broken script can be found in a
    // long course.
    EXPECT_EQ(source_script_from_text("{", "/x/b.json", "b").error().rfind("lesson b: /x/b.json: ", 0), 0u);
}

TEST(LessonScript, TheSourceOfALesson) {
    const auto folder = qorvel_test::make_scratch_folder("lesson-source");
    qorvel_test::write_file(folder / "s.json", R"({"steps":["about"]})");
    // A script file wins over inline steps.
    const auto both = source_script(json(R"({"id":"a","script":"s.json","steps":["home"]})"), "a", folder.string());
    ASSERT_TRUE(both);
    EXPECT_EQ(text(both->script), R"({"steps":["about"]})");
    // A "script" that is not text is passed over when there are inline steps; without them, as
    // below, it is an error. Inline steps take the course folder as the base for their paths.
    const auto inline_steps = source_script(json(R"({"id":"a","script":3,"steps":["home"]})"), "a", "/c");
    ASSERT_TRUE(inline_steps);
    EXPECT_EQ(inline_steps->folder, "/c");
    EXPECT_EQ(source_script(json(R"({"id":"a","script":3})"), "a", "/c").error(),
              "lesson a: give \"script\" (a file) or \"steps\" (a list)");
    const auto missing = source_script(json(R"({"script":"none.json"})"), "a", folder.string());
    EXPECT_EQ(missing.error().rfind("lesson a: could not read " + (folder / "none.json").string() + ": ", 0), 0u);
}

}  // namespace
