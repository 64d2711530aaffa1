// The pack a qo command answers from: the built-in model's, or one read from
// the file given with --pack.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "qo/pack/pack.h"

namespace qo::tools {

// The pack in a --pack file; none, with a "qo: ..." line on err, when the
// file cannot be read or loaded.
std::optional<Pack> load_pack_file(const std::string& pack_path, std::ostream& err);

// Runs `use` on the pack and gives 0; gives 1, with a "qo: ..." line on err,
// when the file cannot be read or loaded or the built-in pack cannot be built.
int with_pack(const std::optional<std::string>& pack_path, std::ostream& err,
              const std::function<void(const Pack&)>& use);

}  // namespace qo::tools
