// A file of awkward bytes built into the test program the way the model's
// documents are built into the library.
#pragma once

#include <string_view>

namespace orvane_test {

std::string_view embed_fixture();

}  // namespace orvane_test
