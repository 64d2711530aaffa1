// The planner's read-outs, view commands, readings and search, figures and
// arithmetic changes, each a table of sentences against window snapshots.
#include <gtest/gtest.h>

#include <limits>

#include "intent/change_input.h"
#include "intent/choose_and_search.h"
#include "intent/screen_changes.h"
#include "intent/sentence.h"
#include "intent_snapshots.h"

namespace qorvel {
namespace {

using namespace intent;
using intent_test::golden;
using intent_test::SentenceCase;
using qo::json::Value;

// Wraps members of a snapshot in the common head of an open capability page. The head ends in a
// comma, so the extra text must hold at least one member, without outer braces or a leading comma.
// The parse result is dereferenced directly, so the text has to be valid JSON.
Value page(std::string_view extra) {
    return *qo::json::parse_json(std::string(R"j({"view":"capability","window":{"theme":"light"},
      "model":{"id":"orvane"},"capability":{"open":"orvane/bio_kmer_counts","name":"k-mer counts"},)j") +
                                 std::string(extra) + "}");
}

// A kinetics page: two rates to tell apart, an input with a unit, the find box.
Value kinetics() {
    // The find box is an empty object: its presence is what lets "solve for km" plan a find here,
    // while the same words on the amplifier page are not understood. Both answer values have
    // "rate" in their meaning, so "the rate" alone must lead to a question.
    return page(R"j("inputs":{"find":{},"fields":[
        {"symbol":"S","meaning":"substrate concentration","value":"5","unit":"mM","type":"number"},
        {"symbol":"Km","meaning":"Michaelis constant","value":"2","unit":"mM","type":"number"}]},
      "answer":{"state":"answer","values":[
        {"symbol":"r1","meaning":"initial rate","value":"0.4","unit":"mM/s"},
        {"symbol":"r2","meaning":"peak rate","value":"0.9","unit":"mM/s"}]})j");
}

// An amplifier page for arithmetic: units that scale, an integer, huge values.
Value amplifier() {
    // The values are picked for their edges. The odd integers 5 and -5 give a half when halved,
    // which shows the rounding. 9000000000000000000 lies just under the largest 64-bit integer,
    // 9223372036854775807, so doubling it overflows. 1e10 times 1e300 passes the largest double,
    // about 1.8e308.
    return page(R"j("inputs":{"fields":[
        {"symbol":"RC","meaning":"collector resistance","value":"2.2","unit":"kohm","type":"number"},
        {"symbol":"R1","meaning":"base resistance","value":"100","unit":"ohm","type":"number"},
        {"symbol":"VCC","meaning":"supply voltage","value":"12","unit":"V","type":"number"},
        {"symbol":"gain","meaning":"voltage gain","value":"20","type":"number"},
        {"symbol":"n","meaning":"stage count","value":"5","type":"integer"},
        {"symbol":"m","meaning":"offset steps","value":"-5","type":"integer"},
        {"symbol":"big","meaning":"sample count","value":"9000000000000000000","type":"integer"},
        {"symbol":"S0","meaning":"initial size","value":"1e10","type":"number"},
        {"symbol":"mode","meaning":"operating mode","value":"common","type":"choice","choices":["common","split"]}]})j");
}

// Genotype counts, fitnesses and expected counts whose symbols differ only
// in case, and a selfing rate named x.
Value genotypes() {
    // Inputs and answer values both have look-alike symbols, because setting an input and reading
    // out a value must each keep the case apart. The meanings also differ only by "AA", "Aa" and
    // "aa" within each group.
    return page(R"j("inputs":{"fields":[
        {"symbol":"n_AA","meaning":"number of AA (dominant) homozygotes","value":"298","type":"integer"},
        {"symbol":"n_Aa","meaning":"number of Aa heterozygotes","value":"489","type":"integer"},
        {"symbol":"n_aa","meaning":"number of aa (recessive) homozygotes","value":"213","type":"integer"},
        {"symbol":"w_AA","meaning":"relative fitness of AA","value":"0.8","type":"number"},
        {"symbol":"w_Aa","meaning":"relative fitness of Aa","value":"1","type":"number"},
        {"symbol":"w_aa","meaning":"relative fitness of aa","value":"0.6","type":"number"},
        {"symbol":"x","meaning":"selfing rate","value":"0.5","type":"number"}]},
      "answer":{"state":"answer","values":[
        {"symbol":"exp_AA","meaning":"expected AA count","value":"294.3"},
        {"symbol":"exp_Aa","meaning":"expected Aa count","value":"496.4"},
        {"symbol":"exp_aa","meaning":"expected aa count","value":"209.3"}]})j");
}

// All four case patterns of two letters occur, so a symbol typed with a wrong capital elsewhere,
// such as "N_ab", fits four inputs at once.
Value haplotypes() {
    return page(R"j("inputs":{"fields":[
        {"symbol":"n_AB","meaning":"number of AB haplotypes","value":"40","type":"integer"},
        {"symbol":"n_Ab","meaning":"number of Ab haplotypes","value":"10","type":"integer"},
        {"symbol":"n_aB","meaning":"number of aB haplotypes","value":"12","type":"integer"},
        {"symbol":"n_ab","meaning":"number of ab haplotypes","value":"38","type":"integer"}]})j");
}

// A chemostat whose dilution rate's meaning mentions mu_max.
Value chemostat() {
    // The raw strings need their own delimiter: a meaning ending in "(1/time)" puts a bracket
    // right before a quote, which would end a plain raw string too early.
    return page(R"j("inputs":{"fields":[
        {"symbol":"mu_max","meaning":"maximum specific growth rate (1/time)","value":"1","type":"number"},
        {"symbol":"Ks","meaning":"half-saturation constant (concentration)","value":"0.2","type":"number"},
        {"symbol":"D","meaning":"dilution rate of the chemostat (1/time, same unit as mu_max)","value":"0.5","type":"number"}]})j");
}

// The argument goes into the page's "shown" setting, which decides the command for "show figure
// 3": "figure 3" when one is shown at a time, "enlarge 3" when all are.
Value figures(std::string_view shown) {
    // Two titles share "GC" and two share "Base". The GC pair differs in length, so the shorter
    // "GC strip" can win, while the Base pair is equally long and stays a tie.
    return page(std::string(R"j("figures":{"shown":")j") + std::string(shown) + R"j(","current":1,"items":[
        {"title":"Window GC profile"},{"title":"GC strip"},{"title":"Base counts"},{"title":"Base ratios"}]},
      "inputs":{"fields":[{"symbol":"seq","meaning":"sequence","value":"ATGC","type":"text"}]})j");
}

// Builds five hits named Hit 1 to Hit 5, which makes "the last result" number 5 and result 7 out
// of range.
Value search_results() {
    std::string results;
    for (int i = 1; i <= 5; ++i) {
        // The comma goes before each hit but the first, which keeps the list valid JSON without a
        // trailing comma.
        results += (i > 1 ? "," : "") + std::string(R"({"name":"Hit )") + std::to_string(i) + R"(","open":"orvane/bio_gc_content"})";
    }
    return *qo::json::parse_json(R"({"view":"model","search":{"text":"gc","results":[)" + results + "]}}");
}

// Names starting "gc_" are the window's own state outputs on the GC content
// page with its four figures, all shown or one at a time.
Value snapshot(const std::string& name) {
    // With no theme in the snapshot, "what mode" is answered with the dark theme, so this row also
    // pins the default.
    if (name == "blank") return Value::object();
    // This names the view and nothing else. Scrolling then targets the home pane, whereas the
    // "home" snapshot scrolls the model pane.
    if (name == "home view") return *qo::json::parse_json(R"({"view":"home"})");
    if (name == "kinetics") return kinetics();
    if (name == "amplifier") return amplifier();
    if (name == "genotypes") return genotypes();
    if (name == "haplotypes") return haplotypes();
    if (name == "chemostat") return chemostat();
    if (name == "one at a time") return figures("one at a time");
    if (name == "all figures") return figures("all");
    if (name == "results") return search_results();
    // With two other readings, "use the reading" has to ask which one. The "reading" snapshot has
    // a single one, which needs no number.
    if (name == "two readings") {
        return page(R"j("reading":{"other_readings":[{"name":"GC content"},{"name":"k-mer counts"}]})j");
    }
    // Exact names are tested before this prefix, so a hand-written page whose name starts with
    // "gc_" would need its line above here.
    if (name.starts_with("gc_")) {
        // The path starts from the source root fixed at build time, so the test does not depend on
        // the directory it runs in. The name must match an existing file, because the parsed text
        // is dereferenced without a test.
        std::ifstream in(std::filesystem::path(QO_SOURCE_ROOT) / "desktop/tests/program/snapshots" / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return *qo::json::parse_json(text.str());
    }
    // Names not handled above fall through to the shared golden snapshots, "home" and
    // "capability_solved" among them.
    return golden(name);
}

// Questions about what is on screen are answered with text and plan no command, apart from those a
// preceding clause adds.
TEST(IntentReadOuts, Sentences) {
    // A value of the answer is said to be something, an input is "set to" it. If the solve was
    // refused, the reason is given in place of the number. The state after earlier clauses counts:
    // after "dark mode" the theme reads dark although the snapshot may say otherwise. Several
    // fitting values produce a question as the answer text, not a refusal. Repeated filler as in
    // "the a the answer" is skipped.
    intent_test::expect_plans(
        {
            {"where am i", "blank", {}, "On screen: the home page.", ""},
            {"where am i", "capability_solved", {}, "On screen: Orvane / k-mer counts of a sequence.", ""},
            {"what is open now?", "capability_solved", {}, "On screen: Orvane / k-mer counts of a sequence.", ""},
            {"what is the theme", "home", {}, "The light theme.", ""},
            {"where am i", "gc_figures_all", {}, "On screen: Orvane / GC content of a nucleic acid.", ""},
            {"what is the fraction of G + C", "gc_figures_all", {}, "Fraction of G + C gc_fraction is 0.625.", ""},
            {"what mode", "blank", {}, "The dark theme.", ""},
            {"dark mode, then what is the theme?", "home", {"theme dark"}, "The dark theme.", ""},
            {"what is the answer", "capability_solved", {}, "Number of overlapping k-mers (n - k + 1) total is 5.", ""},
            {"what is the a the answer", "capability_solved", {}, "Number of overlapping", ""},
            {"what is max_count", "capability_solved", {}, "Count of the most frequent k-mer max_count is 3.", ""},
            {"what is the result", "capability_refused", {}, "There is no number: k: must be at least 1, got 0.", ""},
            {"what is the number of distinct k-mers", "capability_refused", {},
             "There is no number of distinct k-mers now: k: must be at least 1, got 0.", ""},
            {"what is the rate", "kinetics", {}, "Which one: initial rate (r1), peak rate (r2)?", ""},
            {"what is the peak rate", "kinetics", {}, "Peak rate r2 is 0.9 mM/s.", ""},
            {"what is the substrate concentration", "kinetics", {}, "S (substrate concentration) is set to 5 mM.", ""},
            {"tell me the k-mer length", "capability_solved", {}, "k (k-mer length) is set to 2.", ""},
            // Not read-outs: the cascade goes on and nothing here answers.
            {"what is 2 + 3", "capability_solved", {}, "", "Not understood"},
            {"what is x = 4", "capability_solved", {"ask what is x = 4"}, "", ""},
            {"what is the answer", "home", {"ask what is the answer"}, "", ""},
            {"what is the red shiny fast loud heavy old round thing", "capability_solved",
             {"ask what is the red shiny fast loud heavy old round thing"}, "", ""},
        },
        snapshot);
}

TEST(IntentViewCommands, ScrollAndResize) {
    // A scroll without a distance is 300, negative for up, and goes to the pane of the current
    // view unless one is named. A size needs "x" or "by" between its numbers, so "800 600" is not
    // understood, and neither is a sentence with a third number. A readable size outside 640x480
    // to 7680x4320 gets a refusal naming both limits.
    intent_test::expect_plans(
        {
            {"scroll up", "capability_solved", {"scroll inputs -300"}, "", ""},
            {"page down", "capability_solved", {"scroll inputs 300"}, "", ""},
            {"scroll the sidebar to the top", "capability_solved", {"scroll navigation top"}, "", ""},
            {"scroll to the end of the answer", "capability_solved", {"scroll answer bottom"}, "", ""},
            {"scroll", "home view", {"scroll home 300"}, "", ""},
            {"scroll down", "home", {"scroll model 300"}, "", ""},
            {"resize the window to 1280x720", "home", {"resize 1280x720"}, "", ""},
            {"make the window 1024 by 768", "home", {"resize 1024x768"}, "", ""},
            {"resize to 800 600", "home", {}, "", "Not understood"},
            {"resize to 100x100", "home", {}, "", "100x100: the window is between 640x480 and 7680x4320"},
            {"resize window 2 to 800 by 600", "home", {}, "", "Not understood"},
        },
        snapshot);
}

TEST(IntentReadingsAndSearch, Sentences) {
    // A bare "pick 2" is too vague, while "#2", "number 2" and "the second" are accepted. Counting
    // starts at 1, so 0 is refused with the same message as 7. What is on screen decides what "the
    // first one" means: a reading on one page, a search result on another. After "search for gc"
    // the results are not known yet, so "the first result" is planned without a count to check
    // against.
    intent_test::expect_plans(
        {
            {"pick 2", "results", {}, "", "Not understood"},
            {"pick #2", "results", {"choose 2"}, "", ""},
            {"pick number 2", "results", {"choose 2"}, "", ""},
            {"pick the second", "results", {"choose 2"}, "", ""},
            {"choose the last result", "results", {"choose 5"}, "", ""},
            {"choose result 7", "results", {}, "", "there are 5 search results, not 7"},
            {"choose result 0", "results", {}, "", "there are 5 search results, not 0"},
            {"choose the last result", "capability_solved", {}, "", "there are no search results (search first)"},
            {"show the other reading", "reading", {"reading 1"}, "", ""},
            {"the third reading", "reading", {}, "", "there are 1 other readings, not 3"},
            {"use the reading", "two readings", {}, "", "which reading: GC content; k-mer counts"},
            {"use the second reading", "two readings", {"reading 2"}, "", ""},
            {"pick the first one", "not_read_enlarged", {"reading 1"}, "", ""},
            {"use the reading", "capability_solved", {}, "", "no other reading is on screen (ask a question first)"},
            {"solve for km", "kinetics", {"find Km"}, "", ""},
            {"solve for km", "amplifier", {}, "", "Not understood"},
            {"solve for km = 3", "kinetics", {"ask solve for km = 3"}, "", ""},
            {"find me enzymes", "home", {"search enzymes"}, "", ""},
            {"find enzymes", "home", {}, "", "Not understood"},
            {"search for the capabilities about growth", "home", {"search growth"}, "", ""},
            {"search for gc and pick the first result", "home", {"search gc", "choose 1"}, "", ""},
        },
        snapshot);
    // The count is what "last" resolves to. It does not limit a written number: callers compare
    // that with the count themselves and word the refusal.
    const auto ordinal = [](std::string_view sentence, std::uint64_t count) { return read_ordinal(sentence_words(sentence), count); };
    EXPECT_EQ(ordinal("#3", 5), 3u);
    // Repeated number signs are skipped like a single one.
    EXPECT_EQ(ordinal("result ##4", 5), 4u);
    // With a count of zero there is no last item, so nothing is returned, not 0.
    EXPECT_EQ(ordinal("the last", 0), std::nullopt);
    // A lone "+" reads nothing and the walk goes on.
    EXPECT_EQ(ordinal("result + 3rd", 5), 3u);
    EXPECT_EQ(ordinal("pick the 3rd", 5), 3u);
    // The number is above 18446744073709551615, the largest unsigned 64-bit value. It must read as
    // nothing, since a wrapped value could pass as a valid position.
    EXPECT_EQ(ordinal("result 99999999999999999999", 5), std::nullopt);
}

// Ordinals written with digits reach the ordinal table whole, in any case.
TEST(IntentReadingsAndSearch, WrittenOrdinalsInSentences) {
    // These rows depend on the sentence splitter leaving "2nd" in one piece. Split into "2" and
    // "nd", the phrase would hold a bare number, which "pick 2" shows is not enough. An ordinal
    // past the end still reads properly and is refused by count, as the 10th of 4 figures is.
    intent_test::expect_plans(
        {
            {"choose the 2nd reading", "two readings", {"reading 2"}, "", ""},
            {"use the 1st reading", "two readings", {"reading 1"}, "", ""},
            {"the 3rd reading", "reading", {}, "", "there are 1 other readings, not 3"},
            {"pick the 3rd result", "results", {"choose 3"}, "", ""},
            {"choose the 5TH", "results", {"choose 5"}, "", ""},
            {"search for gc and pick the 2nd result", "home", {"search gc", "choose 2"}, "", ""},
            {"show the 3rd figure", "gc_figures_one_at_a_time", {"figure 3"}, "", ""},
            {"enlarge the 2nd figure and close it", "all figures", {"enlarge 2", "close"}, "", ""},
            {"the 4th figure", "one at a time", {"figure 4"}, "", ""},
            {"show the 10th figure", "all figures", {}, "", "there are 4 figures, not 10"},
            {"open gc content and show the 2nd figure", "home", {"open orvane/bio_gc_content", "enlarge 2"}, "", ""},
        },
        snapshot);
}

// The same words can plan different commands depending on how the page shows its figures, so many
// sentences appear twice with different snapshots.
TEST(IntentFigures, Sentences) {
    // "enlarge it" takes the current figure, which is 2 in the saved page. "zoom into" enlarges in
    // either display mode, while "show" switches to the figure when one is shown at a time. "show
    // the strip" lacks a figure word and is taken as opening a capability, whereas "zoom into the
    // strip" needs none. Of the two titles with "gc", the one with fewer words wins; equal lengths
    // are refused as ambiguous. The plural "plots" means the tab, not one figure.
    intent_test::expect_plans(
        {
            {"next figure", "gc_figures_one_at_a_time", {"next figure"}, "", ""},
            {"show the third figure", "gc_figures_one_at_a_time", {"figure 3"}, "", ""},
            {"enlarge it", "gc_figures_one_at_a_time", {"enlarge 2"}, "", ""},
            {"show the base by base figure", "gc_figures_all", {"enlarge 2"}, "", ""},
            {"enlarge the gc fraction plot", "gc_figures_all", {"enlarge 1"}, "", ""},
            {"show figure 5", "gc_figures_all", {}, "", "there are 4 figures, not 5"},
            {"next figure", "all figures", {"next figure"}, "", ""},
            {"previous", "all figures", {"previous figure"}, "", ""},
            {"next", "capability_solved", {}, "", "there is no figure on screen"},
            {"previous page", "all figures", {}, "", "Not understood"},
            {"enlarge it", "not_read_enlarged", {"enlarge 2"}, "", ""},
            {"enlarge the second figure", "all figures", {"enlarge 2"}, "", ""},
            {"make the font bigger", "all figures", {}, "", "Not understood"},
            {"show figure 3", "one at a time", {"figure 3"}, "", ""},
            {"show figure 3", "all figures", {"enlarge 3"}, "", ""},
            {"zoom into figure 3", "one at a time", {"enlarge 3"}, "", ""},
            {"show figure 5", "all figures", {}, "", "there are 4 figures, not 5"},
            {"show graph 2", "all figures", {"enlarge 2"}, "", ""},
            {"graph 2", "all figures", {}, "", "Not understood"},
            {"show the strip", "all figures", {}, "", "no capability matches \"strip\""},  // no figure word
            {"show the strip figure", "all figures", {"enlarge 2"}, "", ""},
            {"zoom into the strip", "one at a time", {"enlarge 2"}, "", ""},
            {"show the gc plot", "one at a time", {"figure 2"}, "", ""},
            {"show the base chart", "all figures", {},  "",
             "more than one figure fits: Window GC profile; GC strip; Base counts; Base ratios"},
            {"show the figure", "home", {}, "", "there is no figure on screen (open a capability first)"},
            {"enlarge the figure", "capability_solved", {}, "", "there is no figure on screen now (the answer has none)"},
            {"display the plots", "all figures", {"tab figures"}, "", ""},
            {"enlarge the second figure and close it", "all figures", {"enlarge 2", "close"}, "", ""},
        },
        snapshot);
}

// A screenshot names its figure the way the figure phrases do: by position,
// by number, by title words; a name past the count or fitting two titles is
// refused. On the grid page the tiles are scrolled out of the pane.
TEST(IntentFigures, ScreenshotOfANamedFigure) {
    // The file name used when the sentence gives none. It carries the figure's number, so shots of
    // different figures do not share a name; the part after it is the target.
    const std::string second = "screenshot screenshot-figure-2.png figure:2";
    // The number is checked against the count first and visibility second. On the one-at-a-time
    // page figure 2 is in view, so "the last figure" resolves to 4 and is refused as off screen,
    // while figure 5 is refused as not existing. A given file name replaces the default but not
    // the target. The plural "figures" captures the whole group and needs no single tile in view.
    intent_test::expect_plans(
        {
            {"take a screenshot of the second figure", "gc_figures_one_at_a_time", {second}, "", ""},
            {"take a screenshot of figure 2", "gc_figures_one_at_a_time", {second}, "", ""},
            {"screenshot of the base by base figure", "gc_figures_one_at_a_time", {second}, "", ""},
            {"take a screenshot of the 2nd plot called gc.png", "gc_figures_one_at_a_time",
             {"screenshot gc.png figure:2"}, "", ""},
            {"take a screenshot of the last figure", "gc_figures_one_at_a_time", {}, "", "the figure 4 is not on screen now"},
            {"take a screenshot of figure 5", "gc_figures_one_at_a_time", {}, "", "there are 4 figures, not 5"},
            {"take a screenshot of figure 0", "gc_figures_one_at_a_time", {}, "", "there are 4 figures, not 0"},
            {"screenshot of the tenth figure", "gc_figures_all", {}, "", "there are 4 figures, not 10"},
            {"screenshot of the base chart", "all figures", {}, "",
             "more than one figure fits: Window GC profile; GC strip; Base counts; Base ratios"},
            {"take a screenshot of the second figure", "gc_figures_all", {}, "", "the figure 2 is not on screen now"},
            {"take a screenshot of figure 2", "gc_figures_all", {}, "", "the figure 2 is not on screen now"},
            {"take a screenshot of the figures", "gc_figures_all", {"screenshot screenshot-figures.png figures"}, "", ""},
            {"take a screenshot of the gc strip figure", "all figures", {second}, "", ""},
            {"screenshot of the growing prefixes figure", "gc_figures_one_at_a_time", {}, "", "the figure 3 is not on screen now"},
            // "window" names the whole window before any figure title is read.
            {"screenshot of the sliding window figure", "gc_figures_one_at_a_time", {"screenshot screenshot.png"}, "", ""},
            {"take a screenshot of the enlarged figure", "not_read_enlarged", {}, "", "the enlarged is not on screen now"},
            {"take a screenshot of the whole window", "gc_figures_all", {"screenshot screenshot.png"}, "", ""},
        },
        snapshot);
}

// Figure titles come from solving the capability that an earlier clause opened.
TEST(IntentFigures, TitlesOfAnOpenedCapability) {
    // The home snapshot has no figures, so each title or count used here must come from the
    // planned page. With seq set to XYZ the solve yields nothing, which leaves 0 figures and
    // refuses figure 1. Setting a valid sequence first keeps the titles available, and "prefixes"
    // then finds the third.
    intent_test::expect_plans(
        {
            {"open gc content and show the second figure", "home", {"open orvane/bio_gc_content", "enlarge 2"}, "", ""},
            {"open gc content and show figure 5", "home", {}, "", "there are 4 figures, not 5"},
            // Both "gc" and "fraction" are in two titles: the one with fewer words wins.
            {"open gc content and enlarge the gc fraction plot", "home", {"open orvane/bio_gc_content", "enlarge 1"}, "", ""},
            {"open gc content and zoom into the sliding window", "home", {}, "", "Not understood"},  // "window"
            {"open gc content, set seq to ATGCGC and show the prefixes plot", "home",
             {"open orvane/bio_gc_content", "set seq ATGCGC", "enlarge 3"}, "", ""},
            {"open gc content and show the side by side figure", "home", {"open orvane/bio_gc_content", "enlarge 4"}, "", ""},
            {"open gc content, set seq to XYZ and show figure 1", "home", {}, "", "there are 0 figures, not 1"},
        },
        snapshot);
}

// Titles are looked up only after a change, once, and only for a path that
// names a model and a capability.
TEST(IntentFigures, TitleLookupOncePerChange) {
    // The screen is filled by hand so that the flag, the path and the list can be set to
    // combinations a plan would hardly reach.
    Screen screen;
    // A model without a capability after it: there is nothing to solve, so the lookup has to give
    // up on this path.
    screen.capability_path = "orvane";
    screen.inputs_changed = true;
    // A marker that no lookup would produce. If it is still there afterwards, the list was not
    // written.
    screen.figure_list = {"kept"};
    figure_titles(screen);
    // The flag is cleared even though nothing was looked up, so later calls do not try the same
    // path again.
    EXPECT_FALSE(screen.inputs_changed);
    EXPECT_EQ(screen.figure_list, std::vector<std::string>{"kept"});
    // Opening a capability marks the inputs as changed, which is what makes the next call do a
    // real lookup and replace the marker with four titles.
    plan_state_open_capability(screen, "orvane", "bio_gc_content");
    figure_titles(screen);
    ASSERT_EQ(screen.figure_list.size(), 4u);
    // Overwriting the list without touching the flag shows whether the second call looks anything
    // up: with no change since, it must leave "stale" alone.
    screen.figure_list = {"stale"};
    figure_titles(screen);
    EXPECT_EQ(screen.figure_list, std::vector<std::string>{"stale"});
}

// One plan looks the titles of one set of inputs up once: going back to
// inputs already seen reads the titles kept, a failed solve keeps leaving
// the list as it was, and going home keeps what was looked up.
TEST(IntentFigures, TitlesLookedUpOncePerInputsInAPlan) {
    // The steps below build on one another through this one screen: its list holds the titles in
    // force, and its record of lookups grows by one for each new set of inputs.
    Screen screen;
    plan_state_open_capability(screen, "orvane", "bio_gc_content");
    // The first field is read next and changed throughout, so an empty list must stop the test
    // here.
    ASSERT_FALSE(screen.fields.empty());
    // Copied before the first change, because setting the field overwrites the value and the test
    // later needs exactly this one to return to known inputs.
    const std::string first_value = screen.fields[0].value;
    figure_titles(screen);
    const std::vector<std::string> titles = screen.figure_list;
    ASSERT_EQ(titles.size(), 4u);
    // One entry for the inputs the capability opens with. The later size checks count from here.
    EXPECT_EQ(screen.looked_up_titles.size(), 1u);

    // XYZ is not a sequence the capability can solve, which provides the failing case.
    apply_action(screen, SetAction{screen.fields[0].symbol, "XYZ", std::nullopt});
    figure_titles(screen);
    EXPECT_EQ(screen.figure_list, titles);  // the solve failed: left as it was
    // The failed solve is recorded as well, otherwise each later clause with the same bad input
    // would solve again. The assertion stops the test because the remaining checks assume two
    // entries.
    ASSERT_EQ(screen.looked_up_titles.size(), 2u);

    // Without this marker, a remembered failure that wrongly restored the earlier titles could not
    // be told from one that left the list alone.
    screen.figure_list = {"stale"};
    // Setting the same value again still counts as a change, so the lookup runs and finds the
    // recorded failure.
    apply_action(screen, SetAction{screen.fields[0].symbol, "XYZ", std::nullopt});
    figure_titles(screen);
    EXPECT_EQ(screen.figure_list, std::vector<std::string>{"stale"});
    // Back to the opening value: the kept titles must replace "stale", which proves that the list
    // is written from the record when a success is found.
    apply_action(screen, SetAction{screen.fields[0].symbol, first_value, std::nullopt});
    figure_titles(screen);
    EXPECT_EQ(screen.figure_list, titles);
    // Still two entries, so returning to known inputs added nothing.
    EXPECT_EQ(screen.looked_up_titles.size(), 2u);

    // Going home leaves the capability but must not empty the record, since a later clause may
    // open the same one again.
    apply_action(screen, HomeAction{});
    EXPECT_EQ(screen.looked_up_titles.size(), 2u);
    // Reopening brings back the starting inputs, which equal those of the first lookup, so the
    // titles come from the record and the size stays at two.
    apply_action(screen, OpenAction{"orvane", std::string("bio_gc_content")});
    figure_titles(screen);
    EXPECT_EQ(screen.figure_list, titles);
    EXPECT_EQ(screen.looked_up_titles.size(), 2u);
}

// Sentences that go back and forth between inputs plan as they did when each
// change looked the titles up anew.
TEST(IntentFigures, TitlesFollowTheInputsAcrossClauses) {
    // In the first sentence the titles found for ATGC survive the failing XYZ, so "show figure 4"
    // still plans there. In the second, XYZ comes before any successful lookup, the list is empty,
    // and figure 1 is refused. That refusal drops the whole plan, although the later ATGC clause
    // would have been fine alone.
    intent_test::expect_plans(
        {
            {"open gc content, set seq to ATGC, show figure 4, set seq to XYZ, show figure 4, set seq to ATGC and "
             "show figure 4",
             "home",
             {"open orvane/bio_gc_content", "set seq ATGC", "enlarge 4", "set seq XYZ", "enlarge 4", "set seq ATGC",
              "enlarge 4"},
             "",
             ""},
            {"open gc content, set seq to XYZ, show figure 1, set seq to ATGC and show figure 1", "home", {}, "",
             "there are 0 figures, not 1"},
        },
        snapshot);
}

// Each change is worked out from the value in the snapshot, or from the one an earlier clause set,
// and is planned as a plain set with the final number. The input keeps its own unit.
TEST(IntentChangeInput, Sentences) {
    // Vague words have fixed sizes: "smaller" halves 100 to 50, "a bit" takes 10% to 90, "much"
    // divides by ten to 10, and with two of them the first counts. Amounts are converted first:
    // 500 mV is 0.5 V, so 12 becomes 11.5, and 100 ohm takes 0.1 from 2.2 kohm. Integers round
    // halves away from zero, 2.5 to 3 and -2.5 to -3. "to 10%" is treated as a change by 10%,
    // since an input takes no percentage.
    intent_test::expect_plans(
        {
            {"double RC", "amplifier", {"set RC 4.4 kohm"}, "", ""},
            {"halve RC", "amplifier", {"set RC 1.1 kohm"}, "", ""},
            {"cut RC in half", "amplifier", {"set RC 1.1 kohm"}, "", ""},
            {"make R1 smaller", "amplifier", {"set R1 50 ohm"}, "", ""},
            {"make R1 a bit smaller", "amplifier", {"set R1 90 ohm"}, "", ""},
            {"make R1 much smaller", "amplifier", {"set R1 10 ohm"}, "", ""},
            {"make R1 a bit much smaller", "amplifier", {"set R1 90 ohm"}, "", ""},
            {"make R1 a lot bigger", "amplifier", {"set R1 1000 ohm"}, "", ""},
            {"increase VCC by 10", "amplifier", {"set VCC 22 V"}, "", ""},
            {"decrease VCC by 2", "amplifier", {"set VCC 10 V"}, "", ""},
            {"decrease VCC by 2 V", "amplifier", {"set VCC 10 V"}, "", ""},
            {"subtract 500 mV from VCC", "amplifier", {"set VCC 11.5 V"}, "", ""},
            {"multiply R1 by 3", "amplifier", {"set R1 300 ohm"}, "", ""},
            {"increase the gain by 10%", "amplifier", {"set gain 22"}, "", ""},
            {"set the gain to 20 and decrease it by 10 percent", "amplifier", {"set gain 20", "set gain 18"}, "", ""},
            {"reduce RC by 100 ohm", "amplifier", {"set RC 2.1 kohm"}, "", ""},
            {"subtract 2 from n", "amplifier", {"set n 3"}, "", ""},
            {"halve n", "amplifier", {"set n 3"}, "", ""},
            {"halve m", "amplifier", {"set m -3"}, "", ""},
            {"divide R1 by 0", "amplifier", {}, "", "dividing by zero is not a value"},
            {"increase R1 to 200", "amplifier", {"set R1 200 ohm"}, "", ""},
            {"increase R1 to 10%", "amplifier", {"set R1 110 ohm"}, "", ""},
            {"make R1 bigger or smaller", "amplifier", {}, "", "there is no figure on screen now"},  // the zoom word
            {"make R1 8", "amplifier", {"set R1 8 ohm"}, "", ""},
            {"double mode", "amplifier", {}, "",
             "mode is \"common\" now: only a number can be made larger or smaller"},
            {"make it smaller", "not_read_enlarged", {"close"}, "", ""},
            {"make it smaller", "amplifier", {}, "", "which input? The inputs are RC, R1, VCC, gain, n, m, big, S0, mode"},
            {"double RX", "amplifier", {}, "", "the open capability has no input \"RX\": its inputs are RC, R1"},
            {"double the thing", "amplifier", {}, "", "Not understood"},
            {"increase VCC by 3 mA", "amplifier", {}, "", "VCC is in V; mA is another quantity"},
            {"increase VCC by 3 furlongs", "amplifier", {}, "", "Not understood"},
            {"increase gain by 3 V", "amplifier", {}, "", "gain has no unit to compare V with"},
            {"increase VCC by 3 kg", "amplifier", {}, "", "\"kg\" is not a unit for VCC"},
            // Results that are no finite number are refused; integers saturate.
            {"multiply S0 by 1e300", "amplifier", {}, "", "S0 would not be a finite number"},
            {"multiply big by 1e300", "amplifier", {}, "", "big would not be a finite number"},
            {"double big", "amplifier", {"set big 9223372036854775807"}, "", ""},
            {"multiply big by -3", "amplifier", {"set big -9223372036854775808"}, "", ""},
        },
        snapshot);
}

// "N times smaller", "by a factor of N" and "N-fold" with a down word
// divide; an operator between an input and a number computes; a count
// after a step repeats the step, and a count that cannot is refused.
TEST(IntentChangeInput, RatiosSignsAndRepeats) {
    // "3 times smaller" is 100 / 3, written 33.3333. "by half" scales to 150, but "add a half"
    // adds 0.5. Repeats compound: 10% three times is 100 x 1.1 x 1.1 x 1.1 = 133.1. An integer is
    // rounded once at the end: 5 x 1.21 = 6.05 gives 6, where rounding after each step would give
    // 7. "twice" without a step is the factor itself. "R1 -0.5" could be a value or a subtraction,
    // so it is refused with both wordings offered.
    intent_test::expect_plans(
        {
            {"make R1 3 times smaller", "amplifier", {"set R1 33.3333 ohm"}, "", ""},
            {"make R1 four times lower", "amplifier", {"set R1 25 ohm"}, "", ""},
            {"make R1 10 times less", "amplifier", {"set R1 10 ohm"}, "", ""},
            {"make R1 5x smaller", "amplifier", {"set R1 20 ohm"}, "", ""},
            {"make R1 twice smaller", "amplifier", {"set R1 50 ohm"}, "", ""},
            {"make R1 2 times bigger", "amplifier", {"set R1 200 ohm"}, "", ""},
            {"make R1 3 times as large", "amplifier", {"set R1 300 ohm"}, "", ""},
            {"decrease R1 by a factor of 4", "amplifier", {"set R1 25 ohm"}, "", ""},
            {"increase R1 by a factor of 3", "amplifier", {"set R1 300 ohm"}, "", ""},
            {"divide R1 by a factor of 4", "amplifier", {"set R1 25 ohm"}, "", ""},
            {"reduce R1 10 fold", "amplifier", {"set R1 10 ohm"}, "", ""},
            {"increase R1 tenfold", "amplifier", {"set R1 1000 ohm"}, "", ""},
            {"a 4-fold decrease in R1", "amplifier", {"set R1 25 ohm"}, "", ""},
            {"increase R1 by half", "amplifier", {"set R1 150 ohm"}, "", ""},
            {"reduce R1 by a half", "amplifier", {"set R1 50 ohm"}, "", ""},
            {"increase R1 by one half", "amplifier", {"set R1 150 ohm"}, "", ""},
            {"add a half to R1", "amplifier", {"set R1 100.5 ohm"}, "", ""},
            {"increase VCC by half a volt", "amplifier", {"set VCC 12.5 V"}, "", ""},
            {"make R1 0 times smaller", "amplifier", {}, "", "dividing by zero is not a value"},
            {"increase the gain factor by 2", "amplifier", {"set gain 22"}, "", ""},  // no ratio: "factor" names
            {"R1 + 1", "amplifier", {"set R1 101 ohm"}, "", ""},
            {"R1 - 0.5", "amplifier", {"set R1 99.5 ohm"}, "", ""},
            {"R1 +1", "amplifier", {"set R1 101 ohm"}, "", ""},
            {"R1 * 3", "amplifier", {"set R1 300 ohm"}, "", ""},
            {"R1 x 3", "amplifier", {"set R1 300 ohm"}, "", ""},
            {"R1 / 4", "amplifier", {"set R1 25 ohm"}, "", ""},
            {"R1 / 0", "amplifier", {}, "", "dividing by zero is not a value"},
            // "x" is a word of arithmetic too, so an input named x is left alone rather than set to 2.
            {"x * 2", "genotypes", {}, "", "Not understood"},
            {"x = 0.2", "genotypes", {"set x 0.2"}, "", ""},
            {"VCC plus 2", "amplifier", {"set VCC 14 V"}, "", ""},
            {"VCC minus 500 mV", "amplifier", {"set VCC 11.5 V"}, "", ""},
            {"RC + 100 ohm", "amplifier", {"set RC 2.3 kohm"}, "", ""},
            {"gain - 10%", "amplifier", {"set gain 18"}, "", ""},
            {"R1 -0.5", "amplifier", {}, "",
             "\"R1 -0.5\" could set R1 to -0.5 or take 0.5 from it: say \"set R1 to -0.5\" or \"R1 minus 0.5\""},
            {"set R1 -0.5", "amplifier", {"set R1 -0.5 ohm"}, "", ""},
            {"R1 = -0.5", "amplifier", {"set R1 -0.5 ohm"}, "", ""},
            {"increase R1 by 10% twice", "amplifier", {"set R1 121 ohm"}, "", ""},
            {"increase R1 by 10% three times", "amplifier", {"set R1 133.1 ohm"}, "", ""},
            {"increase R1 3 times by 10%", "amplifier", {"set R1 133.1 ohm"}, "", ""},
            {"increase R1 by 10% 3x", "amplifier", {"set R1 133.1 ohm"}, "", ""},
            {"R1 +10%", "amplifier", {"set R1 110 ohm"}, "", ""},
            {"decrease R1 by 10 twice", "amplifier", {"set R1 80 ohm"}, "", ""},
            {"double R1 twice", "amplifier", {"set R1 400 ohm"}, "", ""},
            {"halve R1 three times", "amplifier", {"set R1 12.5 ohm"}, "", ""},
            {"make R1 a bit bigger twice", "amplifier", {"set R1 121 ohm"}, "", ""},
            {"make R1 3 times smaller twice", "amplifier", {"set R1 11.1111 ohm"}, "", ""},
            {"increase n by 10% twice", "amplifier", {"set n 6"}, "", ""},
            {"increase R1 twice", "amplifier", {"set R1 200 ohm"}, "", ""},  // no step: "twice" is the factor
            {"decrease R1 twice", "amplifier", {"set R1 50 ohm"}, "", ""},
            {"increase R1 by 10% 2.5 times", "amplifier", {}, "", "\"2.5 times\": a change repeats a whole number of times"},
            {"increase R1 by 10% 0 times", "amplifier", {}, "", "\"0 times\": a change repeats a whole number of times, once or"},
            {"increase R1 to 200 twice", "amplifier", {}, "",
             "setting R1 to 200 is done once: \"twice\" repeats a change such as \"by 10%\""},
        },
        snapshot);
}

// An input whose symbol is typed exactly wins; a symbol typed in another
// case decides only when it fits one input.
TEST(IntentNamedInput, SymbolsThatDifferOnlyInCase) {
    // The full candidate list is checked once, in input order and with the brackets inside the
    // meanings kept. Other ambiguous rows check just the start of the message.
    const std::string counts = "n_AA (number of AA (dominant) homozygotes), n_Aa (number of Aa heterozygotes), "
                               "n_aa (number of aa (recessive) homozygotes); name it by its symbol";
    // Arithmetic and read-outs use the same case rules as setting: "n_aa + 10" is 213 + 10 = 223,
    // not a change to n_AA at 298. An ambiguous symbol refuses a change but turns a read-out into
    // a question. "n_AA to 20" has no verb of its own and continues the "set" before it. Meanings
    // help as well: "fitness of aa" picks w_aa, while "homozygotes" alone fits two inputs.
    intent_test::expect_plans(
        {
            {"set n_aa to 150", "genotypes", {"set n_aa 150"}, "", ""},
            {"set n_Aa to 150", "genotypes", {"set n_Aa 150"}, "", ""},
            {"set n_AA to 150", "genotypes", {"set n_AA 150"}, "", ""},
            {"set n_aa to 150 and n_AA to 20", "genotypes", {"set n_aa 150", "set n_AA 20"}, "", ""},
            {"double w_Aa", "genotypes", {"set w_Aa 2"}, "", ""},
            {"halve w_aa", "genotypes", {"set w_aa 0.3"}, "", ""},
            {"n_aa + 10", "genotypes", {"set n_aa 223"}, "", ""},
            {"what is n_aa", "genotypes", {}, "n_aa (number of aa (recessive) homozygotes) is set to 213.", ""},
            {"what is exp_aa", "genotypes", {}, "Expected aa count exp_aa is 209.3.", ""},
            {"what is exp_Aa", "genotypes", {}, "Expected Aa count exp_Aa is 496.4.", ""},
            {"what is EXP_AA", "genotypes", {},
             "Which one: expected AA count (exp_AA), expected Aa count (exp_Aa), expected aa count (exp_aa)?", ""},
            {"set N_AA to 150", "genotypes", {}, "", "\"N_AA\" fits more than one input: " + counts},
            {"double W_AA", "genotypes", {}, "", "\"W_AA\" fits more than one input: w_AA"},
            // Words of a meaning typed in its case tell the genotypes apart.
            {"set the fitness of aa to 0.5", "genotypes", {"set w_aa 0.5"}, "", ""},
            {"set the fitness of Aa to 0.5", "genotypes", {"set w_Aa 0.5"}, "", ""},
            {"set the number of AA homozygotes to 5", "genotypes", {"set n_AA 5"}, "", ""},
            {"set the homozygotes to 5", "genotypes", {}, "", "\"homozygotes\" fits more than one input: n_AA"},
            {"set n_ab to 30", "haplotypes", {"set n_ab 30"}, "", ""},
            {"set n_aB to 30", "haplotypes", {"set n_aB 30"}, "", ""},
            {"set n_Ab to 30", "haplotypes", {"set n_Ab 30"}, "", ""},
            {"double n_ab", "haplotypes", {"set n_ab 76"}, "", ""},
            {"set N_ab to 3", "haplotypes", {}, "", "\"N_ab\" fits more than one input: n_AB"},
            {"set vcc to 9", "amplifier", {"set VCC 9 V"}, "", ""},  // one input in any case
        },
        snapshot);
}

// A symbol written with spaces, a hyphen, a Greek mu or without its
// underscore is that symbol, never another input whose meaning mentions it.
TEST(IntentNamedInput, SymbolsWrittenWithSpaces) {
    // On the chemostat page the trap is D, whose meaning contains "mu_max": matching by meaning
    // alone could set the dilution rate. The two Greek rows use different characters, the letter
    // mu and the micro sign, and both must work. "the maximum growth rate mu max" mixes meaning
    // and symbol and still gives one input. Case keeps its weight without the underscore, so "naa"
    // is n_aa and not an ambiguous match with n_AA.
    intent_test::expect_plans(
        {
            {"set mu max to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"set mumax to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"set mu-max to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"set μ max to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"set µmax to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"set Mu Max to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"set the maximum growth rate mu max to 2", "chemostat", {"set mu_max 2"}, "", ""},
            {"increase mu max by 10%", "chemostat", {"set mu_max 1.1"}, "", ""},
            {"what is mu max", "chemostat", {}, "mu_max (maximum specific growth rate (1/time)) is set to 1.", ""},
            {"set k s to 0.3", "chemostat", {"set Ks 0.3"}, "", ""},
            {"set the dilution rate to 0.2", "chemostat", {"set D 0.2"}, "", ""},
            {"set n aa to 7", "genotypes", {"set n_aa 7"}, "", ""},
            {"set n AA to 7", "genotypes", {"set n_AA 7"}, "", ""},
            {"set naa to 7", "genotypes", {"set n_aa 7"}, "", ""},
        },
        snapshot);
}

// By the cascade's order the theme phrases see "mode" with a verb first, so
// an input named "mode" is not reached by "set mode to ...".
TEST(IntentCascade, ThemePhrasesComeBeforeSettingAnInput) {
    // Both "mode" rows end as a theme toggle, even with "operating" in front, so the order of the
    // cascade outweighs a better match further down. "use split" avoids the word "mode" and finds
    // the input through its choice value, which leaves a way to set it.
    intent_test::expect_plans({{"set mode to split", "amplifier", {"theme toggle"}, "", ""},
                               {"set the operating mode to split", "amplifier", {"theme toggle"}, "", ""},
                               {"use split", "amplifier", {"set mode split"}, "", ""}},
                              snapshot);
}

}  // namespace
}  // namespace qorvel
