// The planner's one help text: what a sentence can ask for.
#pragma once

#include <string_view>

namespace qorvel::intent {

// Holds one fixed sentence, written by hand and not built from the planner's word lists, so a new
// kind of request has to be added here too. As a view of a literal, it stays valid for the whole
// run.
inline constexpr std::string_view kHelpText =
    "It understands: open a capability or a model (\"open the BJT\"), set an input (\"set R1 to 120 ohm\"), change "
    "one from its value on screen (\"double RC\", \"make R1 smaller\", \"increase VCC by 10%\"), compute, reset to the "
    "worked example, search (\"search for Bode plots\"), choose a result, enlarge a figure (\"show me the circuit "
    "bigger\"), next or previous figure, close, go home, switch to light or dark mode, show or hide the navigation, "
    "scroll, take a screenshot (\"take a screenshot of the figures\"), copy the answer, say a value on screen (\"what "
    "is the collector current?\") and ask a science question in words.";

}  // namespace qorvel::intent
