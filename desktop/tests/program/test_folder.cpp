// A private application-data folder for the whole test program.
#include "program/test_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qorvel_test {

// Gives tests their own folders and plain file access, and moves LOCALAPPDATA into such a folder
// while the program's static objects are set up. Nothing here deletes the folders.
std::filesystem::path make_scratch_folder(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("qorvel-" + tag + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in the string itself, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

const std::filesystem::path& test_app_data_root() {
    // Made on first use, so the initialiser below can call it before main, and later calls get the
    // same folder.
    static const std::filesystem::path root = make_scratch_folder("program-tests");
    return root;
}

namespace {

// Runs before main: LOCALAPPDATA points into the scratch folder.
const bool environment_ready = [] {
    ::setenv("LOCALAPPDATA", test_app_data_root().c_str(), 1);
    return true;
}();

}  // namespace

std::string read_file(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace qorvel_test
