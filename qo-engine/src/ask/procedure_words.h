// A procedure's word sets, as a reading compares the question with them:
// the index's copy, built once, or one built here for a procedure the index
// does not hold.
//
//   build_procedure_words   every set of one procedure
//   weigh_keywords          the keywords a rare word may come from, by an
//                           index's rarity
//   procedure_words         the index's sets of a procedure, or new ones
//   add_content_words       a text's normalised content words into a set
//   last_head_word          the last word of the noun phrase a text opens
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qo/ask/ask_index.h"
#include "qo/pack/pack.h"

namespace qo {

ProcedureWords build_procedure_words(const Procedure& p);

void weigh_keywords(ProcedureWords& words, const Procedure& p, const AskIndex& index);

std::shared_ptr<const ProcedureWords> procedure_words(const AskIndex& index, const Procedure& p);

void add_content_words(TextSet& set, std::string_view text);

std::optional<std::string> last_head_word(std::string_view text);

}  // namespace qo
