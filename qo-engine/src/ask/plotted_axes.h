// The axes of a linearised plot written in a question: a ratio written
// tight, "1/v" or "[S]/v", matched against the ratio keywords of a
// capability (the Lineweaver-Burk fit plots "1/v" against "1/[S]").
//
//   ratio_text          the ratio written at the "/" at i, lower case,
//                       brackets dropped; none when it is not written so
//   has_ratio_keyword   whether the ratio is one of the capability's keywords
//   plots_its_axes      whether the question writes one of its ratio keywords
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

std::optional<std::string> ratio_text(std::span<const Token> t, std::size_t i);

bool has_ratio_keyword(const Procedure& p, std::string_view ratio);

bool plots_its_axes(const Procedure& p, std::span<const Token> tokens);

}  // namespace qo
