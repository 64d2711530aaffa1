// Next and previous figure, showing or enlarging a figure named by position,
// number or title, and the figures tab for clauses about figures at large.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "intent/screen.h"
#include "intent/words.h"

namespace qorvel::intent {

struct NothingNamed {};
struct FigureMessage {
    std::string text;
};
using FigureLookup = std::variant<std::uint64_t, NothingNamed, FigureMessage>;

// May bring the screen's figure titles up to date and marks an enlargement.
Recognition plan_figure(const Words& words, Screen& screen);
FigureLookup find_figure(const Words& words, Screen& screen);
bool has_pronoun(const std::vector<std::string>& texts);
bool has_plural_figure_word(const Words& words);

}  // namespace qorvel::intent
