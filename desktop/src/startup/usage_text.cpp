// The texts printed by "--version" and "--help".
#include "startup/usage_text.h"

#include "identity/program_identity.h"
#include "orvane/lib/domain_entry.h"
#include "renderer/renderer_code.h"

namespace qorvel {

// With no domain entries the id is left out and the line ends in "(model )".
std::string version_line() {
    const auto domains = orvane::domain_entries();
    std::string line = app_title();
    line += ' ';
    line += kProgramVersion;
    line += " (model ";
    if (!domains.empty()) line += domains.front().id;
    line += ")\n";
    return line;
}

std::string usage_text() {
    const std::string slug(app_slug());
    const std::string opengl(renderer_short_name(kRendererOpenGl));
    // Seven spaces match the width of "usage: ", so the program's name lines up on all six lines.
    const std::string indent = "       " + slug;
    // Neighbouring literals join before any "+" applies, so each "+" needs a std::string on one
    // side; slug and indent provide it. A new line of usage ends the previous one with "\n" and
    // starts with indent.
    return "usage: " + slug +
           " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] [--size WxH] [--renderer "
           "dx12|vulkan|gl|" +
           opengl + "] [--screenshot file.png [--enlarge N]]\n" + indent +
           " --script tour.json [--out <folder>] [--headless] [--record video.mp4 [--fps N] [--frames]]\n" + indent +
           " --do \"open the BJT and set R1 to 120 ohm\" [--plan] [--open <model>/<capability>] [--headless]\n" +
           indent + " --control [--out <folder>] [--headless]\n" + indent +
           " --course course.json --out <folder> [--headless] [--only <lesson id>]\n" + indent +
           " --selftest | --version\n";
}

}  // namespace qorvel
