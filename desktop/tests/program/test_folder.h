// A private application-data folder for the whole test program (set before
// any test runs, so the program's log and crash files never reach the
// user's folders), and fresh scratch folders for single tests.
#pragma once

#include <filesystem>
#include <string>

namespace qorvel_test {

// The folder LOCALAPPDATA names for this test program.
const std::filesystem::path& test_app_data_root();

// A new empty folder under the system's temporary folder.
std::filesystem::path make_scratch_folder(const std::string& tag);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& text);

}  // namespace qorvel_test
