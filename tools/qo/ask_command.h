// `qo ask [--pack FILE]`: one question per line in, one line out per
// question: the compact JSON text of its AskResult. Blank lines are
// questions too (they get the empty-question answer); a carriage return
// before the line feed is not part of the question. Without --pack the
// built-in biology model answers, with its procedure runner.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace qo::tools {

// `args` are the words after "ask". Returns the exit status: 0 when the
// input is read to its end, 1 when the pack cannot be loaded, 2 for options
// it does not understand (with a message on `err`).
int ask_command(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qo::tools
