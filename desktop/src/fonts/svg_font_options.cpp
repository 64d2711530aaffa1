// The font databases the SVG renderer uses for figures and for cards.
#include "fonts/svg_font_options.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/embedded_fonts.h"

namespace qorvel {

namespace {

// One in-memory file per embedded face, shared by both databases and kept
// open for the life of the process.
std::string face_file(std::string_view font_name) {
    // Held through the creation of the file, so two threads asking for one face at once cannot
    // make two files for it.
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> files;
    std::lock_guard lock(mutex);
    if (auto found = files.find(font_name); found != files.end()) return found->second;
    const std::span<const unsigned char> bytes = embedded_font(font_name);
    const int fd = ::memfd_create(("qorvel-font-" + std::string(font_name)).c_str(), MFD_CLOEXEC);
    std::string path;
    if (fd >= 0) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            // A write may take fewer bytes than asked, so the loop goes on from `written`. An
            // interrupted call is retried; another error or a zero ends the loop short and the
            // path stays empty.
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        // The path names the open descriptor itself, so closing fd would make it useless to
        // fontconfig.
        if (written == bytes.size()) path = "/proc/self/fd/" + std::to_string(fd);
    }
    // An empty path is stored too: a face whose file could not be made is not tried again, and
    // build_options() leaves it out.
    files.emplace(std::string(font_name), path);
    return path;
}

struct Alias {
    std::string_view generic;
    std::string_view family;
};

// Names go into the XML unescaped, so they must hold no markup characters such as & or <.
std::string config_xml(const std::vector<Alias>& aliases) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const Alias& alias : aliases) {
        xml += "  <alias binding=\"same\"><family>";
        xml += alias.generic;
        xml += "</family><prefer><family>";
        xml += alias.family;
        xml += "</family></prefer></alias>\n";
    }
    xml += "</fontconfig>\n";
    return xml;
}

SvgFontOptions build_options(std::string default_family, const std::vector<std::string_view>& faces,
                             std::vector<Alias> aliases) {
    SvgFontOptions options;
    // Set before the alias below, which only views this string; config_xml() has to read it while
    // `options` is in place.
    options.default_family = std::move(default_family);
    // The SVG reader's initial family names no loaded face: it means the default.
    aliases.push_back({"Times New Roman", options.default_family});
    FcConfig* config = FcConfigCreate();
    const std::string xml = config_xml(aliases);
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse);
    for (std::string_view face : faces) {
        const std::string file = face_file(face);
        if (!file.empty()) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    }
    options.config = config;
    // The FreeType kind is the one backed by fontconfig, which the cast to PangoFcFontMap needs. A
    // null map is kept as null.
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    options.font_map = map;
    return options;
}

}  // namespace

const SvgFontOptions& figure_font_options() {
    static const SvgFontOptions options = build_options(
        "DejaVu Sans", {"sans", "bold", "mono"},
        {{"sans-serif", "DejaVu Sans"}, {"serif", "DejaVu Sans"}, {"monospace", "DejaVu Sans Mono"}});
    return options;
}

const SvgFontOptions& card_font_options() {
    static const SvgFontOptions options =
        build_options("Liberation Sans", {"ui", "ui-bold", "sans", "bold"}, {{"sans-serif", "Liberation Sans"}});
    return options;
}

std::mutex& svg_text_lock() {
    static std::mutex lock;
    return lock;
}

void use_svg_font_options(const SvgFontOptions& options) {
    // Without a font map the thread keeps the default it had.
    if (options.font_map) pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(options.font_map));
}

// The lock is taken in the initialiser, before the body touches the shared font map.
SvgTextScope::SvgTextScope(const SvgFontOptions& options) : lock_(svg_text_lock()) { use_svg_font_options(options); }

}  // namespace qorvel
