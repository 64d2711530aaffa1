// The carried model's catalogue row as the window shows it (its display
// name, field and summary); none when the catalogue has no row for it.
#pragma once

#include <string>

#include "model/catalogue.h"

namespace qorvel {

const IndexModel* model_row();
const std::string* model_display_name();

}  // namespace qorvel
