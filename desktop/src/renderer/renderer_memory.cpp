// Reading and writing the renderer memory of renderers that crashed earlier runs.
#include "renderer/renderer_memory.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/app_data_dir.h"

namespace qorvel {

// Turns a list of renderer codes into the memory file's text and back, and loads or replaces that
// file. Reading takes in the whole file and hands it to the line walker in the header, while
// writing formats the full line before any of it reaches the stream. The overloads without a path
// share renderer_memory_path, so both directions meet at the same file.
std::vector<RendererCode> parse_avoided_renderers(std::string_view text) {
    std::vector<RendererCode> codes;
    for_each_avoided_renderer(text, [&](RendererCode code) { codes.push_back(code); });
    return codes;
}

std::size_t format_avoided_renderers(std::span<const RendererCode> codes, char* out, std::size_t capacity) {
    std::size_t length = 0;
    auto put = [&](std::string_view piece) {
        // A piece is copied whole or not at all; when one fails, the pieces before it stay in the
        // buffer although the result is 0.
        if (length + piece.size() > capacity) return false;
        std::memcpy(out + length, piece.data(), piece.size());
        length += piece.size();
        return true;
    };
    if (!put("avoid=")) return 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if ((i > 0 && !put(",")) || !put(renderer_short_name(codes[i]))) return 0;
    }
    return put("\n") ? length : 0;
}

std::string avoided_renderers_text(std::span<const RendererCode> codes) {
    // Room for "avoid=" and the line feed, then 8 bytes per code: {vulkan, glow} needs 18 of 24
    // bytes, and the resize cuts off the rest.
    std::string text(8 + codes.size() * 8, '\0');
    text.resize(format_avoided_renderers(codes, text.data(), text.size()));
    return text;
}

std::filesystem::path renderer_memory_path() { return app_data_dir() / "renderer.txt"; }

std::vector<RendererCode> read_avoided_renderers(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {};
    return parse_avoided_renderers(text);
}

std::vector<RendererCode> read_avoided_renderers() { return read_avoided_renderers(renderer_memory_path()); }

void write_avoided_renderers(const std::filesystem::path& file, std::span<const RendererCode> codes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // An empty list still writes "avoid=" and a line feed, which reads back as an empty list.
    if (out) out << avoided_renderers_text(codes);
}

void write_avoided_renderers(std::span<const RendererCode> codes) {
    write_avoided_renderers(renderer_memory_path(), codes);
}

}  // namespace qorvel
