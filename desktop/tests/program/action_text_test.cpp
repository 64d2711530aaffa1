// Tests of action texts: reading, failures and printing back.
#include <gtest/gtest.h>

#include "automation/action_reader.h"

namespace {

using namespace qorvel;

// Short texts go through parse_action_text, and either the printed form of the action or the error
// message is compared with an exact string. Both helpers turn the outcome that was not wanted into
// a text in parentheses, so a wrong outcome shows up as a readable mismatch and a failed read is
// not dereferenced. Later tests start from actions built in code, print them, read the text again
// and compare the actions with ==. The last test pins the inputs for which that round trip gives a
// different action.
std::string read_error(std::string_view text) {
    const auto read = parse_action_text(text);
    return read ? "(read: " + action_text(*read) + ")" : read.error();
}

// Counterpart of read_error for texts that should read. An unexpected failure becomes "(error:
// ...)", which equals no expected text here, so the parser's message appears in the test output.
std::string canonical(std::string_view text) {
    const auto read = parse_action_text(text);
    return read ? action_text(*read) : "(error: " + read.error() + ")";
}

TEST(ActionText, TextFormsReadToTheirCanonicalTexts) {
    // Keywords match in either case and print in lower case, and an alias prints as the main word,
    // so "exit" gives "quit". A wait prints in milliseconds: "1.5s" is 1.5 * 1000 = 1500, and a
    // bare 500 is already milliseconds. Captions print seconds instead, so 1500ms becomes 1.5s. A
    // scroll "up" without a distance prints as -300.
    const std::pair<const char*, const char*> cases[] = {
        {"HOME", "home"},
        {"home now", "home"},
        {"Wait IDLE", "wait idle"},
        {"wait", "wait idle"},
        {"wait 500", "wait 500"},
        {"wait 2s", "wait 2000"},
        {"wait 1.5s", "wait 1500"},
        {"Close Reading", "close reading"},
        {"close banner", "close reading"},
        {"search  gc content  ", "search gc content"},
        {"search", "search"},
        {"choose +2", "choose 2"},
        {"open a/b", "open a/b"},
        {"open a/", "open a"},
        {"open /b", "open /b"},
        {"set S = 2.5 mM", "set S 2.5 mM"},
        {"\"set\" S 2", "set S 2"},
        {"tab What This Means", "tab explanation"},
        {"next", "next figure"},
        {"prev figure", "previous figure"},
        {"toggle navigation", "nav toggle"},
        {"toggle theme", "theme toggle"},
        {"theme", "theme toggle"},
        {"nav off", "nav hide"},
        {"scroll Answer up", "scroll answer -300"},
        {"scroll inputs 1e3", "scroll inputs 1000"},
        {"scroll home end", "scroll home bottom"},
        {"resize 1600 X 1000", "resize 1600x1000"},
        {"copy", "copy answer"},
        {"exit", "quit"},
        {"intent open it", "do open it"},
        {"plan open it", "plan open it"},
        {"screenshot shot.png answer area", "screenshot shot.png answer area"},
        {"record start \"my video.mp4\" 30", "record start \"my video.mp4\" 30"},
        {"record stop now", "record stop"},
        {"title \"Kinetics | Michaelis-Menten\" 3s", "title \"Kinetics | Michaelis-Menten\" 3s"},
        {"caption Hello world 1500ms", "caption \"Hello world\" 1.5s"},
        {"say Hello there", "narrate Hello there"},
        {"zoom out 2s", "zoom out 2s"},
        {"zoom 2s", "zoom 2s"},
        {"zoom figure 2", "zoom figure2"},
        {"zoom \"o ut\"", "zoom out"},
        {"highlight \"\"\"\" 2s", "highlight \"\"\"\" 2s"},
        {"zoom \"\"\"a\"", "zoom \"\"\"a\""},
        {"highlight Input: S 1s", "highlight Input:S 1s"},
        {"state out.json", "state out.json"},
        {"reading  Allele frequencies ", "reading Allele frequencies"},
    };
    // EXPECT lets the other rows run after a mismatch, and the streamed input tells which row it
    // was.
    for (const auto& [text, expected] : cases) EXPECT_EQ(canonical(text), expected) << text;
}

TEST(ActionText, FailuresNameWhatIsWrong) {
    // Whole messages are compared, so a changed wording fails here. A text of blanks alone counts
    // as empty, and U+3000, a space outside ASCII, is a blank too. Echoed input is trimmed first:
    // "  fly away " is reported as "fly away". Several rows sit just outside a limit, such as 0
    // where counting starts at 1, or a width of 639 where 640 is the least.
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty action"},
        {" \t\u3000", "empty action"},
        {"\"\" home", "empty action"},
        {"next page", "unknown action \"next page\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {"  fly away ", "unknown action \"fly away\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {"choose 0", "choose <n>: the number of a search result, from 1"},
        {"choose two", "choose <n>: the number of a search result, from 1"},
        {"open  ", "give a model, or model/capability"},
        {"ask", "give a question"},
        {"set S", "set <input> <value> [unit]"},
        {"set S =", "set <input> <value> [unit]"},
        {"find", "give the symbol to find"},
        {"close door", "close \"door\": use close, or close reading"},
        {"toggle Lights", "toggle \"lights\": use toggle nav or toggle theme"},
        {"wait 11m", "\"11m\": wait idle, or a time such as 500, 500ms or 2s (at most 10 minutes)"},
        {"screenshot", "screenshot <file.png> [region]"},
        {"record", "record start <file.mp4> [fps], or record stop"},
        {"record start", "record start <file.mp4> [fps]"},
        {"record start v.mp4 0", "\"0\": frames a second, 1 to 120"},
        {"title | sub", "title <text> [| <line under it>] [seconds, e.g. 3s]"},
        {"zoom", "zoom <region> [seconds], or zoom out [seconds]"},
        {"highlight", "highlight <region> [seconds]"},
        {"open /", "give a model, or model/capability"},
        {"open  /  ", "give a model, or model/capability"},
        {"zoom \" \"", "zoom <region> [seconds], or zoom out [seconds]"},
        {"highlight \" \" 2s", "highlight <region> [seconds]"},
        {"caption \"open", "the text has no closing quote"},
        {"plan  ", "give a sentence"},
        {"do", "give a sentence"},
        {"chapter", "give the chapter's title"},
        {"narrate", "give the text to narrate"},
        {"figure 0", "numbers count from 1"},
        {"scroll sideways 3", "\"sideways\" does not scroll: use one of navigation, home, model, answer, inputs, "
                              "explanation"},
        {"scroll answer", "\"\": give points (positive scrolls down), top or bottom"},
        {"resize 639x480", "639x480: the window is between 640x480 and 7680x4320"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(read_error(text), expected) << text;
}

TEST(ActionText, ArgumentsKeepTheirCaseAndTitlesMarkChapters) {
    // std::get also checks the kind of action: it throws std::bad_variant_access if the text was
    // read as another one, and the test then fails.
    const auto set = std::get<SetAction>(*parse_action_text("SET Km 2.5 mM"));
    // The unit is not split off when reading. "2.5 mM" stays one value and the third field is
    // empty, while the case of Km and mM is kept.
    EXPECT_EQ(set, (SetAction{"Km", "2.5 mM", std::nullopt}));
    // The bar inside the quotes divides title from subtitle, and the blanks around it are dropped.
    // The chapter takes the part before the bar, not the whole quoted text.
    const auto title = std::get<TitleAction>(*parse_action_text("title \"Kinetics | Michaelis-Menten\" 3s"));
    EXPECT_EQ(title.title, "Kinetics");
    EXPECT_EQ(title.subtitle, "Michaelis-Menten");
    EXPECT_EQ(title.chapter, "Kinetics");
    EXPECT_EQ(title.seconds, 3.0f);
    const auto record = std::get<RecordStartAction>(*parse_action_text("record start \"my video.mp4\" 30"));
    EXPECT_EQ(record, (RecordStartAction{"my video.mp4", 30u}));
    // "2nd" is not a plain number, so it is kept as a title. The text "2" would be read as an
    // index instead.
    EXPECT_EQ(std::get<FigureAction>(*parse_action_text("figure 2nd")).which, IndexOrTitle{std::string("2nd")});
    // A leading slash leaves the model empty and still gives a capability. This differs from "open
    // /", which has neither and is an error.
    EXPECT_EQ(std::get<OpenAction>(*parse_action_text("open /b")), (OpenAction{"", std::string("b")}));
}

// One action of each kind, in declaration order.
std::vector<Action> one_of_each() {
    // The order matters: the test below compares each position with the variant's index and picks
    // two texts by position. A new kind therefore goes in at the same place as in the variant. The
    // values have to survive printing and reading, so the set action has no unit and the enlarge
    // title is not a number.
    return {HomeAction{}, SearchAction{"gc"}, ChooseAction{3}, OpenAction{"orvane", std::string("bio_gc")},
            AskAction{"What is x?"}, SetAction{"S", "2.5", std::nullopt}, FindAction{"v"}, ComputeAction{},
            ResetAction{}, TabAction{TabKind::figures}, FigureAction{std::uint64_t{2}},
            EnlargeAction{std::string("Growth curve")}, NextFigureAction{}, PreviousFigureAction{},
            ReadingAction{std::uint64_t{1}}, CloseReadingAction{}, CloseAction{}, AboutAction{},
            ThemeAction{ThemeChoice::dark}, NavAction{NavChoice::show},
            ScrollAction{"answer", {ScrollKind::By, -12.5f}}, ResizeAction{1600.5f, 1000}, WaitAction{250},
            WaitIdleAction{}, ScreenshotAction{"a.png", std::string("answer")}, CopyAnswerAction{},
            StateAction{std::string("s.json")}, QuitAction{}, IntentAction{"open kinetics", false},
            RecordStartAction{"my talk.mp4", 24u}, RecordStopAction{}, CaptionAction{"", 2.5f},
            TitleAction{"Leslie", "models", std::nullopt, std::string("Leslie"), 4.0f},
            NarrateAction{"Hello", std::nullopt, false}, ChapterAction{"Two"}, ZoomAction{std::nullopt, 0.25f},
            HighlightAction{"compute_button", std::nullopt}};
}

TEST(ActionText, EveryKindPrintsAndReadsBackTheSame) {
    const std::vector<Action> actions = one_of_each();
    // A missing or extra entry would shift the positions after it, including 21 and 31 used at the
    // end, so the test stops here.
    ASSERT_EQ(actions.size(), kActionKinds);
    // index() is the position of the held alternative within the variant, which ties the list to
    // the declaration order.
    for (std::size_t kind = 0; kind < actions.size(); ++kind) EXPECT_EQ(actions[kind].index(), kind);
    // Expects one text for each action in the same order, since texts[i] is compared with
    // actions[i] below.
    const std::vector<std::string> texts = action_texts(actions);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto read = parse_action_text(texts[i]);
        // ASSERT is needed because the next line dereferences the result.
        ASSERT_TRUE(read) << texts[i] << ": " << read.error();
        EXPECT_EQ(*read, actions[i]) << texts[i];
    }
    // Position 21 is the resize action. The width keeps its half, while the whole height prints
    // without decimals.
    EXPECT_EQ(texts[21], "resize 1600.5x1000");
    // Position 31 is the caption with an empty text, which still prints as a pair of quotes so
    // that the time after it is not taken for the text.
    EXPECT_EQ(texts[31], "caption \"\" 2.5s");
}

// A quote inside a caption or title is printed doubled, and reads back.
TEST(ActionText, QuotesInCaptionsAndTitlesReadBack) {
    // Each quote in the text is written twice and then one pair encloses the whole. A text of a
    // single quote therefore prints as four: one to open, two for the character, one to close. A
    // title and its subtitle share one enclosing pair with the bar inside it.
    const std::vector<std::pair<Action, std::string>> cases = {
        {CaptionAction{"say \"hi\"", 2.0f}, "caption \"say \"\"hi\"\"\" 2s"},
        {CaptionAction{"\"", std::nullopt}, "caption \"\"\"\""},
        {CaptionAction{"a \"\" b", std::nullopt}, "caption \"a \"\"\"\" b\""},
        {TitleAction{"\"Q\"", "", std::nullopt, std::string("\"Q\""), std::nullopt}, "title \"\"\"Q\"\"\""},
        {TitleAction{"A\"", "B\"", std::nullopt, std::string("A\""), 1.5f}, "title \"A\"\" | B\"\"\" 1.5s"},
    };
    for (const auto& [action, text] : cases) {
        // Printing is checked on its own before reading back. Otherwise a printer and a reader
        // with the same wrong rule would still agree with each other.
        EXPECT_EQ(action_text(action), text);
        const auto read = parse_action_text(text);
        ASSERT_TRUE(read) << text << ": " << read.error();
        EXPECT_EQ(*read, action) << text;
    }
    // Unquoted, a quote is an ordinary character; a lone quote after a quoted
    // text still ends it.
    EXPECT_EQ(canonical("caption say \"hi\" 3s"), "caption \"say \"\"hi\"\"\" 3s");
    // Two quotes with nothing between them right after the command are an empty text, not one
    // doubled quote.
    EXPECT_EQ(canonical("caption \"\" 3s"), "caption \"\" 3s");
    // The single quote after a ends the text, so b" is left over and is tried as the time.
    EXPECT_EQ(read_error("caption \"a\"b\""), "\"b\"\": write the time as 3s or 1500ms");
    // Here the two quotes after a count as one quote inside the text, and none remains to close
    // it.
    EXPECT_EQ(read_error("caption \"a\"\""), "the text has no closing quote");
}

// A screenshot file with blanks is printed in double quotes, as a recording's is.
TEST(ActionText, ScreenshotFilesWithBlanksReadBack) {
    // The first file has a blank in the middle and is followed by a region that has one too. The
    // second begins with a blank and holds a backquote and dollar signs, which must come back
    // unchanged.
    for (const Action& shot : {Action{ScreenshotAction{"my shot.png", std::string("answer area")}},
                               Action{ScreenshotAction{" `ggch $$gg", std::nullopt}}}) {
        const auto read = parse_action_text(action_text(shot));
        ASSERT_TRUE(read) << action_text(shot);
        EXPECT_EQ(*read, shot) << action_text(shot);
    }
    // Without a region nothing follows the closing quote.
    EXPECT_EQ(action_text(ScreenshotAction{"my shot.png", std::nullopt}), "screenshot \"my shot.png\"");
}

// Reading drops one "=" before a value; a value that starts with one keeps it.
TEST(ActionText, AValueStartingWithEqualsReadsBack) {
    const Action set = SetAction{"R1", "= 4.7ohm", std::nullopt};
    // The printer puts an extra "=" in front, and reading removes just that one. Printed without
    // it, the text would be "set R1 = 4.7ohm" and come back as the value 4.7ohm, as the canonical
    // check below shows.
    EXPECT_EQ(action_text(set), "set R1 = = 4.7ohm");
    EXPECT_EQ(*parse_action_text(action_text(set)), set);
    EXPECT_EQ(canonical("set R1 = 4.7ohm"), "set R1 4.7ohm");
    // An input given in quotes with a blank in it keeps its quotes.
    EXPECT_EQ(canonical("set \"act x: \" tab"), "set \"act x: \" tab");
}

// Printing loses a distinction in each of these cases, so the expected action is the one that
// comes back, not the one that went in.
TEST(ActionText, TheListedExceptionsReadBackDifferently) {
    // A numeric title reads as an index; a unit becomes part of the value;
    // a region with white space loses it.
    EXPECT_EQ(*parse_action_text(action_text(FigureAction{std::string("2")})), Action{FigureAction{std::uint64_t{2}}});
    // Value and unit are printed side by side, and the reader takes the words after the input as
    // one value: "2" and "mM" return as "2 mM" with no unit.
    const Action unit_read = *parse_action_text(action_text(SetAction{"S", "2", std::string("mM")}));
    EXPECT_EQ(unit_read, (Action{SetAction{"S", "2 mM", std::nullopt}}));
    const Action region_read = *parse_action_text(action_text(HighlightAction{"answer area", std::nullopt}));
    EXPECT_EQ(region_read, (Action{HighlightAction{"answerarea", std::nullopt}}));
}

}  // namespace
