// The input form of one capability of a given Pack, with the worked example
// of a given manifest record. `load_capability` applies it to the carried
// model; it is separate so that other packs (formulas among them) can be
// turned into forms the same way.
#pragma once

#include <optional>
#include <string_view>

#include "model/capability_form.h"
#include "model/manifest.h"
#include "qo/pack/pack.h"

namespace qorvel {

// Formulas are searched before procedures; the first exact key match wins.
// `cap` may be null (no manifest record): the fields then start empty, with
// the units of their kinds. None when the pack has no such key.
std::optional<CapabilityForm> build_capability_form(const qo::Pack& pack, const CapData* cap, std::string_view key,
                                                    std::string_view model);

}  // namespace qorvel
