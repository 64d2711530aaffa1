// Tests of a lesson's metadata, its description, its summary and the
// thumbnail time.
#include "course/lesson_metadata.h"

#include <gtest/gtest.h>

#include "course/finish_lesson.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "test_folder.h"

namespace {

using namespace qorvel;
using qo::json::Value;

// Pins down the text and JSON that describe a lesson, using small hand-written JSON inputs. The
// first two tests call the description and thumbnail time functions directly. The later ones
// gather a lesson, its course and a report in LessonFacts, pass that to lesson_metadata and
// compare what comes back. The summary is built from the same facts plus the finished metadata, so
// the metadata has to come first. The scratch folder is an input too, since the files present in
// it decide which names are listed.
Value json(std::string_view text) { return *qo::json::parse_json(text); }
// A key that is absent gives "<missing>", while a key holding JSON null gives "null", so the
// expectations can tell the two apart.
std::string text(const Value* v) { return v ? qo::json::to_text(*v) : "<missing>"; }

TEST(LessonMetadata, Description) {
    EXPECT_EQ(lesson_description("  About Km.  ", "0:00 Start\n0:12 Fit\n\n", true, "  Footer  "),
              "About Km.\n\nChapters\n0:00 Start\n0:12 Fit\n\nFooter");
    // With the flag false the chapter block is dropped, and a footer of blanks adds nothing, not
    // even its separating blank line.
    EXPECT_EQ(lesson_description("About", "0:00 Start\n", false, " \n "), "About");
    // The parts are trimmed before joining, not the joined text, so an empty description still
    // leaves the two leading newlines.
    EXPECT_EQ(lesson_description("", "0:00 Start", true, ""), "\n\nChapters\n0:00 Start");
    EXPECT_EQ(lesson_description("", "  ", true, "F"), "\n\nF");
}

TEST(LessonMetadata, ThumbnailTimes) {
    const Value none = json("{}");
    // Without a last frame time the limit is 0.1 s before the end: 100 is cut to 30 - 0.1 = 29.9.
    EXPECT_DOUBLE_EQ(thumbnail_time(json(R"({"thumbnail":{"at":100}})"), 30, std::nullopt), 29.9);
    EXPECT_DOUBLE_EQ(thumbnail_time(json(R"({"thumbnail":{"at":-4}})"), 30, std::nullopt), 0);
    EXPECT_DOUBLE_EQ(thumbnail_time(none, 30, std::nullopt), 12);
    // A zero duration must give 0 and not the negative 0 - 0.1.
    EXPECT_DOUBLE_EQ(thumbnail_time(none, 0, std::nullopt), 0);
    // A time given as a string does not count as a number, so the result equals the default of 12.
    EXPECT_DOUBLE_EQ(thumbnail_time(json(R"({"thumbnail":{"at":"5"}})"), 30, std::nullopt), 12);
    // Never past the last frame: five frames at 5 fps end at 1.0 s, the last starts at 0.8 s.
    EXPECT_DOUBLE_EQ(thumbnail_time(json(R"({"thumbnail":{"at":100}})"), 1.0, 0.8), 0.8);
}

TEST(LessonMetadata, DefaultsAndCopiedValues) {
    const auto folder = qorvel_test::make_scratch_folder("lesson-meta");
    // No subtitle or narration script file is written here, which is why those entries are
    // expected as null below.
    for (const char* file : {"intro.mp4", "intro.thumbnail.png", "intro.contact.png", "intro.script.json",
                             "intro.log.jsonl", "intro.chapters.txt"})
        qorvel_test::write_file(folder / file, "x");
    // The null tags are deliberate: a key that is present but null stays null and is not replaced
    // by the course's ["a"].
    const Value lesson = json(R"({"id":"Intro","description":" Km and Vmax ","tags":null})");
    const Value course = json(R"({"course":"Kinetics","tags":["a"],"category_id":27,"language":"de","footer":"  "})");
    const Value report = json(R"({"frames":90,"fps":30,"seconds":3.0,"width":1280,"digest":"ab",
        "chapters":{"list":[{"seconds":0.0}],"youtube_ok":false,"problems":["p"]},"narration":{"spoken":2},
        "audio":{"loudness_lufs":-16.1}})");
    const LessonFacts facts{lesson, course, "intro", 2, 5, folder, report, 3.0, 7.25};
    const Value meta = lesson_metadata(facts, 1234, "0:00 Start\n");
    // Comparing the whole text also fixes the key order and the number format: category 27 becomes
    // the string "27" and 7.25 is rounded up to 7.3. The made_with value is spliced in from the
    // result itself, so it is checked separately afterwards.
    EXPECT_EQ(text(&meta),
              std::string(R"({"course":"Kinetics","lesson":2,"of":5,"id":"intro","title":"intro",)") +
                  R"("description":"Km and Vmax","summary":" Km and Vmax ","tags":null,"language":"de",)" +
                  R"("category_id":"27","privacy":"private","made_for_kids":false,"duration_seconds":3.0,)" +
                  R"("files":{"video":"intro.mp4","subtitles_srt":null,"subtitles_vtt":null,)" +
                  R"("chapters":"intro.chapters.txt","narration_script":null,"thumbnail":"intro.thumbnail.png",)" +
                  R"("contact_sheet":"intro.contact.png","script":"intro.script.json","log":"intro.log.jsonl"},)" +
                  R"("thumbnail_bytes":1234,"chapters":[{"seconds":0.0}],"chapters_youtube_ok":false,)" +
                  R"("chapter_problems":["p"],"narration":{"spoken":2},"audio":{"loudness_lufs":-16.1},)" +
                  R"("video":{"width":1280,"height":null,"fps":30,"frames":90,"digest":"ab"},"render_seconds":7.3,)" +
                  R"("made_with":")" + meta.find("made_with")->as_string() + R"("})");
    EXPECT_EQ(meta.find("made_with")->as_string().substr(0, 6), "QORVEL");
    EXPECT_EQ(meta.find("made_with")->as_string().substr(meta.find("made_with")->as_string().size() - 6), " 1.5.0");
    const Value summary = lesson_summary(facts, meta);
    EXPECT_EQ(text(&summary),
              R"({"id":"intro","title":"intro","seconds":3.0,"metadata":"intro/intro.metadata.json",)"
              R"("chapters_youtube_ok":false,"spoken":2,"loudness_lufs":-16.1,"digest":"ab","render_seconds":7.3})");

    // Course tags when the lesson has none; the report's defaults; a bare course.
    const Value plain = json(R"({"id":"b","title":"Bees"})");
    const Value bare = json("{}");
    const Value empty_report = json("{}");
    const LessonFacts other{plain, course, "b", 1, 1, folder, empty_report, 0, 0};
    const Value m2 = lesson_metadata(other, 0, "0:00 Start\n");
    EXPECT_EQ(text(m2.find("tags")), R"(["a"])");
    EXPECT_EQ(text(m2.find("title")), R"("Bees")");
    // An empty report gives empty lists for the chapters and their problems, but null for the
    // narration.
    EXPECT_EQ(text(m2.find("chapters")) + text(m2.find("chapter_problems")) + text(m2.find("narration")), "[][]null");
    EXPECT_EQ(text(m2.find("duration_seconds")), "0.0");
    const Value m3 = lesson_metadata(LessonFacts{plain, bare, "b", 1, 1, folder, empty_report, 0, 0}, 0, "");
    EXPECT_EQ(text(m3.find("tags")) + text(m3.find("language")) + text(m3.find("course")), R"([]"en""")");
}

TEST(LessonMetadata, ChapterBlockOnlyWhenTheChaptersPass) {
    const Value lesson = json(R"({"id":"a","description":"D"})");
    const Value course = json(R"({"footer":"Made with care"})");
    const Value good = json(R"({"chapters":{"youtube_ok":true}})");
    // A string is not the boolean true, so "yes" must leave the chapters out while the footer
    // stays.
    const Value notbool = json(R"({"chapters":{"youtube_ok":"yes"}})");
    const auto folder = qorvel_test::make_scratch_folder("lesson-meta2");
    EXPECT_EQ(lesson_metadata(LessonFacts{lesson, course, "a", 1, 1, folder, good, 0, 0}, 0, "0:00 A\n")
                  .find("description")->as_string(),
              "D\n\nChapters\n0:00 A\n\nMade with care");
    EXPECT_EQ(lesson_metadata(LessonFacts{lesson, course, "a", 1, 1, folder, notbool, 0, 0}, 0, "0:00 A\n")
                  .find("description")->as_string(),
              "D\n\nMade with care");
}

}  // namespace
