// Sentences whose plans hang on negations, order words and counts, on a
// capability named with a figure word, and on what copy and zoom can do.
#include <gtest/gtest.h>

#include "intent_snapshots.h"

namespace qorvel {
namespace {

using intent_test::golden;
using qo::json::Value;

// A kinetics page with inputs and four figures shown one at a time; the
// enlarged variant has figure 2 enlarged.
Value kinetics_with_figures(bool enlarged, std::string_view capability = "bio_michaelis_menten_progress") {
    return *qo::json::parse_json(std::string(R"j({"view":"capability","window":{"theme":"light"},
      "model":{"id":"orvane"},"app":{"version":"1.5.0"},
      "capability":{"open":"orvane/)j") + std::string(capability) + R"j(","name":"Substrate remaining"},
      "inputs":{"fields":[
        {"symbol":"S0","meaning":"initial substrate concentration","value":"10","unit":"mM","type":"number"},
        {"symbol":"Vmax","meaning":"maximum rate","value":"1","unit":"mM/s","type":"number"},
        {"symbol":"Km","meaning":"Michaelis constant","value":"2","unit":"mM","type":"number"},
        {"symbol":"t","meaning":"time","value":"5","unit":"s","type":"number"}]},
      "answer":{"state":"answer","values":[{"symbol":"S","meaning":"substrate left","value":"6.1","unit":"mM"}]},
      "figures":{"shown":"one at a time","current":1,"items":[{"title":"Progress curve"},
        {"title":"Rate against substrate"},{"title":"Conversion over time"},{"title":"Time to half conversion"}]})j" +
                                 std::string(enlarged ? R"j(,"enlarged":{"index":2}})j" : "}"));
}

Value page_with_figures(const std::string& name) {
    if (name == "kinetics") return kinetics_with_figures(false);
    if (name == "kinetics enlarged") return kinetics_with_figures(true);
    if (name == "hill plot") return kinetics_with_figures(false, "bio_hill_plot");
    return golden(name);
}

TEST(IntentNegations, NegatedClausesAreNeverCarriedOut) {
    const std::string nothing = "nothing to do: \"";
    intent_test::expect_plans(
        {
            // Alone: refused, quoting the sentence.
            {"don't take a screenshot", "kinetics", {}, "",
             "nothing to do: \"don't take a screenshot\" only says what not to do"},
            {"never switch to light mode", "kinetics", {}, "", nothing + "never switch to light mode\""},
            {"no screenshot please", "kinetics", {}, "", nothing + "no screenshot please\""},
            {"Don\u2019t enlarge the first figure", "kinetics", {}, "", nothing},
            {"do not reset", "kinetics", {}, "", nothing},
            {"please dont compute", "kinetics", {}, "", nothing},
            {"I don't want a screenshot", "kinetics", {}, "", nothing},
            {"don't compute and never reset", "kinetics", {}, "", nothing},
            // With other clauses: dropped, whether first, last or after "but".
            {"set Km to 3 and don't take a screenshot", "kinetics", {"set Km 3 mM"}, "", ""},
            {"don't compute, but take a screenshot", "kinetics", {"screenshot screenshot.png"}, "", ""},
            {"switch to dark mode, not light mode", "kinetics", {"theme dark"}, "", ""},
            {"open UPGMA but not the figures", "kinetics", {"open orvane/bio_upgma"}, "", ""},
            {"set Km to 3, not 4", "kinetics", {"set Km 3 mM"}, "", ""},
            {"let's not reset, just compute", "kinetics", {"compute"}, "", ""},
            // "without", "instead of" and "rather than" leave out what follows.
            {"compute without taking a screenshot", "kinetics", {"compute"}, "", ""},
            {"without computing, take a screenshot", "kinetics", {"screenshot screenshot.png"}, "", ""},
            {"use dark mode instead of light mode", "kinetics", {"theme dark"}, "", ""},
            {"set Km to 3 rather than 4", "kinetics", {"set Km 3 mM"}, "", ""},
            {"don't take a screenshot, compute instead", "kinetics", {"compute"}, "", ""},
            // "don't forget to" asks for the step.
            {"set Km to 3 and don't forget to compute", "kinetics", {"set Km 3 mM", "compute"}, "", ""},
            // "never mind" still closes; "no" alone is no negation of anything.
            {"never mind", "kinetics enlarged", {"close"}, "", ""},
            {"no", "kinetics", {}, "", "Not understood: \"no\""},
            // A science question may open with "no" or "not": it goes to the ask box whole.
            {"No enzyme works above 60 C, what is Km then?", "kinetics",
             {"ask No enzyme works above 60 C, what is Km then?"}, "", ""},
        },
        page_with_figures);
}

TEST(IntentOpening, CapabilityNamedWithAFigureWord) {
    intent_test::expect_plans(
        {
            {"open the Hill plot", "kinetics", {"open orvane/bio_hill_plot"}, "", ""},
            {"open the Lineweaver-Burk plot", "kinetics", {"open orvane/bio_lineweaver_burk"}, "", ""},
            {"go to the Hill plot", "kinetics", {"open orvane/bio_hill_plot"}, "", ""},
            {"open the Hill plot", "home", {"open orvane/bio_hill_plot"}, "", ""},
            // Known by the words of its purpose rather than its name.
            {"open the double reciprocal plot", "kinetics", {"open orvane/bio_lineweaver_burk"}, "", ""},
            {"open double reciprocal", "home", {"open orvane/bio_lineweaver_burk"}, "", ""},
            // Words that name a figure on screen still name the figure.
            {"open figure 2", "kinetics", {"figure 2"}, "", ""},
            {"open the second plot", "kinetics", {"figure 2"}, "", ""},
            {"open the conversion plot", "kinetics", {"figure 3"}, "", ""},
            {"open the figures", "kinetics", {"tab figures"}, "", ""},
            {"show the Hill plot", "kinetics", {"figure 1"}, "", ""},
            {"open the teapot plot", "kinetics", {"figure 1"}, "", ""},
            // The capability named is the one on screen: its figure is meant.
            {"open the Hill plot", "hill plot", {"figure 1"}, "", ""},
            {"open the Lineweaver-Burk plot", "hill plot", {"open orvane/bio_lineweaver_burk"}, "", ""},
        },
        page_with_figures);
}

TEST(IntentOrder, OrderWordsAndCounts) {
    const std::string shot = "screenshot screenshot.png";
    intent_test::expect_plans(
        {
            // "first" moves its clause to the front; leading, trailing or alone.
            {"reset, but first take a screenshot", "kinetics", {shot, "reset"}, "", ""},
            {"reset and take a screenshot first", "kinetics", {shot, "reset"}, "", ""},
            {"compute, but first, set Km to 3", "kinetics", {"set Km 3 mM", "compute"}, "", ""},
            {"first take a screenshot, then reset", "kinetics", {shot, "reset"}, "", ""},
            {"show the first figure", "kinetics", {"figure 1"}, "", ""},
            // "finally", "last" and "at the end" send a clause to the end;
            // "afterwards" and "in that order" keep the order written.
            {"take a screenshot last, compute and set Km to 3", "kinetics", {"compute", "set Km 3 mM", shot}, "", ""},
            {"finally take a screenshot, then compute", "kinetics", {"compute", shot}, "", ""},
            {"compute, and take a screenshot afterwards", "kinetics", {"compute", shot}, "", ""},
            {"compute and take a screenshot, in that order", "kinetics", {"compute", shot}, "", ""},
            {"show the last figure", "kinetics", {"figure 4"}, "", ""},
            // "before" and "after" with a command, written as "-ing" or after "you".
            {"before computing, set Km to 3", "kinetics", {"set Km 3 mM", "compute"}, "", ""},
            {"compute after setting Vmax to 2", "kinetics", {"set Vmax 2 mM/s", "compute"}, "", ""},
            {"take a screenshot before resetting", "kinetics", {shot, "reset"}, "", ""},
            {"before taking a screenshot, compute", "kinetics", {"compute", shot}, "", ""},
            {"after you set Km to 3, compute", "kinetics", {"set Km 3 mM", "compute"}, "", ""},
            {"after setting Km to 3 compute", "kinetics", {"set Km 3 mM", "compute"}, "", ""},
            {"take a screenshot after you compute", "kinetics", {"compute", shot}, "", ""},
            {"set Km to 3, but before that take a screenshot", "kinetics", {shot, "set Km 3 mM"}, "", ""},
            // A leading "before" waits for every clause up to the next "then".
            {"before computing, set Km to 3 and Vmax to 2, then take a screenshot", "kinetics",
             {"set Km 3 mM", "set Vmax 2 mM/s", "compute", shot}, "", ""},
            // "before" naming no command is still the figure before; before a
            // command the planner does not know it says when, never which figure.
            {"show the figure before", "kinetics", {"previous figure"}, "", ""},
            {"the figure before this one", "kinetics", {"previous figure"}, "", ""},
            {"before mixing, set Km to 3", "kinetics", {}, "", "Not understood"},
            // Counts repeat a step, against the screen each repetition leaves.
            {"next figure twice", "kinetics", {"next figure", "next figure"}, "", ""},
            {"previous figure three times", "kinetics", {"previous figure", "previous figure", "previous figure"}, "", ""},
            {"scroll down 2 more times", "kinetics", {"scroll inputs 300", "scroll inputs 300"}, "", ""},
            {"take a screenshot once", "kinetics", {shot}, "", ""},
            {"next figure, twice", "kinetics", {"next figure", "next figure"}, "", ""},
            {"set Km to 3 twice", "kinetics", {"set Km 3 mM", "set Km 3 mM"}, "", ""},
            // An arithmetic change keeps its own count words.
            {"make Km 3 times", "kinetics", {"set Km 6 mM"}, "", ""},
            {"next figure 50 times", "kinetics", {}, "", "a step can be repeated 1 to 20 times"},
            {"next figure 1.5 times", "kinetics", {}, "", "a step can be repeated 1 to 20 times"},
            {"what is the substrate left twice", "kinetics", {}, "", "only an action can be repeated"},
        },
        page_with_figures);
}

TEST(IntentCopyAndZoom, OnlyWhatTheActionsCanDo) {
    intent_test::expect_plans(
        {
            {"copy Km", "kinetics", {}, "", "only the answer can be copied, not \"Km\""},
            {"copy the figure", "kinetics", {}, "", "only the answer can be copied, not \"the figure\""},
            {"copy the inputs", "kinetics", {}, "", "only the answer can be copied, not \"the inputs\""},
            {"copy the answer to the clipboard", "kinetics", {"copy answer"}, "", ""},
            {"copy it", "kinetics", {"copy answer"}, "", ""},
            // The answer's value named by its symbol or meaning is the answer.
            {"copy S", "kinetics", {"copy answer"}, "", ""},
            {"copy the substrate left", "kinetics", {"copy answer"}, "", ""},
            {"copy the result", "home", {}, "", "there is no answer to copy (open a capability first)"},
            {"reset the zoom", "kinetics", {}, "", "no figure is enlarged, so there is no zoom to undo"},
            {"zoom out", "kinetics", {}, "", "no figure is enlarged, so there is no zoom to undo"},
            {"reset the zoom", "kinetics enlarged", {"close"}, "", ""},
            {"enlarge figure 3 and undo the zoom", "kinetics", {"enlarge 3", "close"}, "", ""},
            {"zoom into figure 3", "kinetics", {"enlarge 3"}, "", ""},
        },
        page_with_figures);
}

}  // namespace
}  // namespace qorvel
