// Tests of actions written as JSON strings and objects.
#include <gtest/gtest.h>

#include "automation/action_json.h"
#include "qo/json/json_reader.h"

namespace {

using namespace qorvel;

// The step a JSON text gives, shown as "<canonical text> wait=<0|1> hold=<s>",
// or the error.
std::string step_of(std::string_view json) {
    const auto value = qo::json::parse_json(json);
    // This text has no "error: " prefix, so a typing mistake in a row's JSON cannot pass for a
    // failure reported by the action reader.
    if (!value) return "bad test JSON";
    const auto step = parse_action_json(*value);
    if (!step) return "error: " + step.error();
    // Printing the action back as text lets one row check both how the object was read and how its
    // canonical form is written, including quoting and dropped blanks.
    std::string shown = action_text(step->action) + " wait=" + (step->wait ? "1" : "0");
    // std::to_string writes six decimals, so 2 becomes "2.000000" and the first three characters
    // give "2.0". This suits holds below ten seconds; 12.5 would show as "12.". The part is left
    // out when no hold was given, which keeps an absent hold distinct from a hold of 0.
    if (step->hold) shown += " hold=" + std::to_string(*step->hold).substr(0, 3);
    return shown;
}

// Optional fields of the wrong type are not all treated alike. A text in "wait" or "ms" is ignored
// and the default stands, so "ms": "1500" gives wait idle. Several keys can name the same thing,
// such as "input" and "symbol" or "size" and the width with height. For open, "path" wins over
// "capability": m/c with x stays m/c.
TEST(ActionJson, StepsFromStringsAndObjects) {
    // Steps wait by default, and wait idle and screenshot keep waiting even when "wait" is false.
    // A JSON number used as a value keeps its spelling, so 2.50 is not shortened to 2.5. Names and
    // files with a blank are printed in quotes. In the title row the blanks at the ends go first,
    // leaving "Q" and x"record; these are joined by a bar, each inner quote is doubled, and the
    // whole is quoted, so the text form can be split again without mistaking an inner quote for
    // the end.
    const std::pair<const char*, const char*> cases[] = {
        {R"("compute")", "compute wait=1"},
        {R"({"action": "Compute"})", "compute wait=1"},
        {R"({"action": "compute", "wait": false})", "compute wait=0"},
        {R"({"action": "compute", "wait": "no"})", "compute wait=1"},
        {R"({"action": "wait idle", "wait": false})", "wait idle wait=1"},
        {R"({"action": "screenshot", "file": "a.png", "wait": false})", "screenshot a.png wait=1"},
        {R"({"action": "screenshot", "file": "a.png", "region": "  answer  "})", "screenshot a.png answer wait=1"},
        {R"({"action": "screenshot", "file": "a b.png", "region": " "})", "screenshot \"a b.png\" wait=1"},
        {R"({"action": "wait", "ms": 1500})", "wait 1500 wait=1"},
        {R"({"action": "wait"})", "wait idle wait=1"},
        {R"({"action": "wait", "ms": "1500"})", "wait idle wait=1"},
        {R"({"action": "home", "hold": 2})", "home wait=1 hold=2.0"},
        {R"({"action": "zoom"})", "zoom out wait=1"},
        {R"({"action": "zoom", "region": "out"})", "zoom out wait=1"},
        // Regions drop their blanks and zoom out as in the text form.
        {R"({"action": "zoom", "region": " "})", "zoom out wait=1"},
        {R"({"action": "zoom", "region": "Reset"})", "zoom out wait=1"},
        {R"({"action": "zoom", "region": " figure 2 "})", "zoom figure2 wait=1"},
        {R"({"action": "highlight", "region": "input: S"})", "highlight input:S wait=1"},
        {R"({"action": "set", "input": "S", "value": 2.50})", "set S 2.50 wait=1"},
        {R"({"action": "set", "input": "R 1", "value": " 5 "})", "set \"R 1\" 5 wait=1"},
        {R"({"action": "title", "title": " \"Q\" ", "subtitle": "x\"record ", "seconds": 2})",
         "title \"\"\"Q\"\" | x\"\"record\" 2s wait=1"},
        {R"({"action": "set", "symbol": "S", "value": "3", "unit": "mM"})", "set S 3 mM wait=1"},
        // Texts keep no blanks at their ends ("chapter x " would read back as another text).
        {R"({"action": "chapter", "text": "sa\" "})", "chapter sa\" wait=1"},
        {R"({"action": "plan", "text": " open it ", "run": true})", "plan open it wait=1"},
        // A unit keeps no blanks at its ends ("set m 3 kg " would read back as another text).
        {R"({"action": "set", "input": "m", "value": "3", "unit": " kg answer "})", "set m 3 kg answer wait=1"},
        {R"({"action": "set", "input": "m", "value": "3", "unit": "  "})", "set m 3 wait=1"},
        {R"({"action": "figure", "title": "2"})", "figure 2 wait=1"},
        {R"({"action": "figure", "title": "Growth"})", "figure Growth wait=1"},
        {R"({"action": "record", "file": "talk.mp4", "fps": 30})", "record start talk.mp4 30 wait=1"},
        {R"({"action": "record", "text": "stop"})", "record stop wait=1"},
        {R"({"action": "resize", "width": 1600, "height": 1000})", "resize 1600x1000 wait=1"},
        {R"({"action": "resize", "size": "1600x1000"})", "resize 1600x1000 wait=1"},
        {R"({"action": "open", "path": "m/c", "capability": "x"})", "open m/c wait=1"},
        {R"({"action": "open", "model": "m", "capability": ""})", "open m wait=1"},
        {R"({"action": "open", "model": " m ", "capability": " c "})", "open m/c wait=1"},
        {R"({"action": "close", "text": "reading"})", "close reading wait=1"},
        {R"({"action": "next figure"})", "next figure wait=1"},
        {R"({"action": "nav", "show": false})", "nav hide wait=1"},
        {R"({"action": "toggle nav"})", "nav toggle wait=1"},
        {R"({"action": "scroll", "region": "answer", "by": 120})", "scroll answer 120 wait=1"},
        {R"({"action": "search"})", "search wait=1"},
        {R"({"action": "plan", "text": "open it", "run": true})", "plan open it wait=1"},
        {R"({"action": "do", "sentence": "open it", "run": false})", "plan open it wait=1"},
        {R"({"action": "choose", "index": 2})", "choose 2 wait=1"},
        {R"({"action": "tab", "name": "figures"})", "tab figures wait=1"},
        {R"({"action": "caption", "text": "Hi", "secs": 2})", "caption \"Hi\" 2s wait=1"},
    };
    // The JSON text is printed on a mismatch, which identifies the row because EXPECT_EQ lets the
    // remaining rows run.
    for (const auto& [json, expected] : cases) EXPECT_EQ(step_of(json), expected) << json;
}

// Most rows are objects that must be refused with an exact message. The row with a bar in the
// subtitle is the exception: it succeeds, because the first bar in "T | a | b" still divides title
// from subtitle. A bar in the title itself would move that division, so it is refused.
TEST(ActionJson, Failures) {
    // Limits are tested just past their ends: 600001 ms, and holds of 601 and -1. An action's own
    // fields are checked before "hold", so set without a value reports the value although its hold
    // of 900 is also out of range. Required texts made only of blanks count as missing. Here a
    // text in "fps" is an error, and the message shows doubled quotes because the JSON text, with
    // its own quotes, is quoted again. Double quotes are refused in files and input names but kept
    // in titles, where they can be doubled.
    const std::pair<const char*, const char*> cases[] = {
        {"3", "error: an action is a string or an object {\"action\": ...}"},
        {"null", "error: an action is a string or an object {\"action\": ...}"},
        {"[\"home\"]", "error: an action is a string or an object {\"action\": ...}"},
        {"{}", "error: the object has no \"action\""},
        {R"({"action": "wait", "ms": 600001})", "error: wait at most 600000 ms"},
        {R"({"action": "home", "hold": 601})", "error: \"hold\" is seconds of video, 0 to 600"},
        {R"({"action": "home", "hold": -1})", "error: \"hold\" is seconds of video, 0 to 600"},
        {R"({"action": "home", "hold": "2"})", "error: \"hold\" is seconds of video, 0 to 600"},
        {R"({"action": "set", "input": "S", "hold": 900})", "error: set needs \"value\""},
        {R"({"action": "zoom", "region": "answer", "seconds": 700})", "error: \"seconds\" is 0 to 600"},
        {R"({"action": "highlight", "region": " "})", "error: highlight needs \"region\""},
        {R"({"action": "title", "title": "T", "chapter": 3})", "error: \"chapter\" is a title, or false"},
        {R"({"action": "title", "title": "\"Q\"|", "subtitle": "x\"", "seconds": 2})",
         "error: a title cannot hold \"|\": give the line under it as \"subtitle\""},
        {R"({"action": "title", "title": "T", "subtitle": "a | b"})", "title \"T | a | b\" wait=1"},
        {R"({"action": "narrate", "text": "Hello", "caption": 1})", "error: \"caption\" is true, false or a text"},
        {R"({"action": "figure", "index": 0})", "error: \"index\" is a whole number from 1"},
        {R"({"action": "figure", "index": "2"})", "error: \"index\" is a whole number from 1"},
        {R"({"action": "figure"})", "error: give \"index\" (from 1) or \"title\""},
        {R"({"action": "record", "file": "t.mp4", "fps": "30"})", "error: \"\"30\"\": frames a second, 1 to 120"},
        {R"({"action": "resize", "width": 1600})", "error: resize needs \"width\" and \"height\" or \"size\""},
        {R"({"action": "open"})", "error: open needs \"model\" (and \"capability\") or \"path\""},
        {R"({"action": "open", "model": " ", "capability": ""})", "error: open needs \"model\" (and \"capability\") or \"path\""},
        {R"({"action": "open", "model": "orvane/bio_gc_content"})", "error: a model's name cannot hold \"/\""},
        {R"({"action": "ask", "question": "  "})", "error: ask needs \"question\""},
        {R"({"action": "scroll", "region": "answer"})", "error: scroll needs \"amount\""},
        {R"({"action": "screenshot"})", "error: screenshot needs \"file\""},
        {R"({"action": "screenshot", "file": "a\" b.png"})", "error: a screenshot's \"file\" cannot hold a double quote"},
        {R"({"action": "record", "file": "\"x\".mp4"})", "error: a recording's \"file\" cannot hold a double quote"},
        {R"({"action": "record", "file": ""})", "error: record start needs a \"file\""},
        {R"({"action": "set", "input": "S", "value": "  "})", "error: set needs \"value\""},
        {R"({"action": "set", "input": "a\" b", "value": "1"})", "error: a set's \"input\" cannot hold a double quote"},
        // A blank input has no text form; the last "input" written counts.
        {R"({"action": "set", "input": "m", "value": "3", "unit": "kg", "input": ""})", "error: set needs \"input\""},
        {R"({"action": "set", "input": "  ", "value": "3"})", "error: set needs \"input\""},
        {R"({"action": "fly"})", "error: unknown action \"fly\" (docs/DESKTOP_AUTOMATION.md lists them)"},
    };
    // A row that is wrongly accepted shows up as its canonical text in place of the error, which
    // tells how the object was understood.
    for (const auto& [json, expected] : cases) EXPECT_EQ(step_of(json), expected) << json;
}

// These extras are read from the action structs directly, because the tables above compare only
// the text form, the wait flag and the hold.
TEST(ActionJson, TitlesAndNarrationKeepTheirExtras) {
    // Both results are dereferenced without a check, so this helper is only for JSON that parses
    // and gives a valid action. Rows expected to fail belong in the table that goes through
    // step_of.
    const auto read = [](std::string_view json) { return *parse_action_json(*qo::json::parse_json(json)); };
    // The step is a temporary that ends with this statement; auto without a reference makes title
    // an object of its own, so the checks below can still use it. std::get throws if the action is
    // of another type, which fails the test.
    const auto title = std::get<TitleAction>(read(R"({"action": "title", "title": "Leslie models", "say": "Hi"})").action);
    // With no "chapter" given, the title doubles as the chapter name.
    EXPECT_EQ(title.chapter, "Leslie models");
    EXPECT_EQ(title.narrate, "Hi");
    // False leaves the optional empty, which differs from leaving the key out, where the title
    // would be used.
    EXPECT_FALSE(std::get<TitleAction>(read(R"({"action": "title", "text": "T", "chapter": false})").action).chapter);
    // A caption of true stands for the narrated text, so "Hello" is expected there and not the
    // word true. A text would be a caption of its own, and a number is refused, as the failure
    // table shows.
    const auto narrate = std::get<NarrateAction>(read(R"({"action": "narrate", "text": "Hello", "caption": true, "block": true})").action);
    EXPECT_EQ(narrate.caption, "Hello");
    EXPECT_TRUE(narrate.block);
    // A string step and its object give the same action.
    EXPECT_EQ(read(R"("set S 2")").action, read(R"({"action": "set", "input": "S", "value": "2"})").action);
}

}  // namespace
