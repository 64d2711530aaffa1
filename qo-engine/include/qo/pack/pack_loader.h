// load_pack: a model's pack document (JSON text) read into a Pack. The first
// fault ends the load and is returned as a short lower-case text; nothing of
// a failed load is kept. Values of the wrong type in optional places are not
// faults: they take their defaults. The Pack comes back with its procedure
// runner and figure provider empty.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "qo/pack/pack.h"

namespace qo {

std::expected<Pack, std::string> load_pack(std::string_view text);

}  // namespace qo
