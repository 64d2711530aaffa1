// Finding the application-data folder once per process.
#include "platform/app_data_dir.h"

#include <cstdlib>
#include <system_error>

namespace qorvel {

// Turns environment variables into one folder path, creates that folder and keeps the path for the
// life of the process. The choice depends on nothing but the lookup and the current folder passed
// in; a wrapper supplies getenv and the real current folder. A function-local static runs the
// wrapper, so later changes to the environment have no effect.
std::filesystem::path choose_app_data_dir(const EnvironmentLookup& environment,
                                          const std::filesystem::path& current_dir) {
    for (const char* name : {"LOCALAPPDATA", "APPDATA"}) {
        if (auto value = environment(name)) return std::filesystem::path(*value) / "QORVEL";
    }
    // A relative value such as "state" is passed over, and HOME decides instead.
    if (auto state = environment("XDG_STATE_HOME"); state && !state->empty() && state->front() == '/') {
        return std::filesystem::path(*state) / "qorvel";
    }
    if (auto home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "state" / "qorvel";
    }
    return current_dir / "qorvel";
}

namespace {

std::filesystem::path compute_app_data_dir() {
    const EnvironmentLookup environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    };
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // No current folder: a relative "qorvel" is the best that is left.
    if (error) current.clear();
    std::filesystem::path folder = choose_app_data_dir(environment, current);
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

const std::filesystem::path& app_data_dir() {
    // The language runs this initialiser once, even when several threads make the first call
    // together.
    static const std::filesystem::path folder = compute_app_data_dir();
    return folder;
}

}  // namespace qorvel
