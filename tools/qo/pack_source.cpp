// Reading the pack of a qo command: the built-in model's, or a --pack file.
#include "pack_source.h"

#include <fstream>
#include <sstream>

#include "orvane/lib/pack_registration.h"
#include "qo/pack/pack_loader.h"

namespace qo::tools {

namespace {

// Reads a pack file whole and parses it, or borrows the built-in pack. Both ways end in
// `with_pack`, which lends the pack to a callback; a pack from a file is gone once that call
// returns.
std::optional<std::string> read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // Only `file` is tested: an empty file sets the fail flag on `text`, yet it passes as an empty
    // document and is left to the loader to judge.
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace

std::optional<Pack> load_pack_file(const std::string& pack_path, std::ostream& err) {
    const std::optional<std::string> text = read_file(pack_path);
    if (!text) {
        err << "qo: cannot read " << pack_path << "\n";
        return std::nullopt;
    }
    auto pack = load_pack(*text);
    if (!pack) {
        err << "qo: " << pack_path << ": " << pack.error() << "\n";
        return std::nullopt;
    }
    return std::move(*pack);
}

int with_pack(const std::optional<std::string>& pack_path, std::ostream& err,
              const std::function<void(const Pack&)>& use) {
    if (!pack_path) {
        try {
            // The callback runs inside the try block, so a BundledDataError it throws also gives
            // 1.
            use(orvane::pack());
        } catch (const orvane::BundledDataError& e) {
            err << "qo: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    const std::optional<Pack> pack = load_pack_file(*pack_path, err);
    if (!pack) return 1;
    use(*pack);
    return 0;
}

}  // namespace qo::tools
