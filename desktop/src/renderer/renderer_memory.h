// The renderer memory "renderer.txt": which renderers brought the whole
// process down at an earlier run, so that the launcher tries them last.
//
// Written form: one line "avoid=" + short names joined by "," + line feed.
// Read form: every line that starts with exactly "avoid=" (one carriage
// return before its line feed removed) adds its comma-separated names, each
// read with parse_renderer; names that are no renderer are dropped and
// duplicates stay.
//
// The text functions allocate nothing, so the native-crash handler can use
// them from a signal handler.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "renderer/renderer_code.h"

namespace qorvel {

// Calls `sink(code)` for each listed code in file order.
template <typename Sink>
void for_each_avoided_renderer(std::string_view text, Sink&& sink);

std::vector<RendererCode> parse_avoided_renderers(std::string_view text);

// Writes the written form into `out` (capacity `capacity`); returns its
// length, or 0 when it does not fit.
std::size_t format_avoided_renderers(std::span<const RendererCode> codes, char* out, std::size_t capacity);

std::string avoided_renderers_text(std::span<const RendererCode> codes);

// app_data_dir() / "renderer.txt".
std::filesystem::path renderer_memory_path();

// A missing or unreadable file reads as an empty list.
std::vector<RendererCode> read_avoided_renderers(const std::filesystem::path& file);
std::vector<RendererCode> read_avoided_renderers();

// Replaces the file whole; every failure is ignored.
void write_avoided_renderers(const std::filesystem::path& file, std::span<const RendererCode> codes);
void write_avoided_renderers(std::span<const RendererCode> codes);

// ---------------------------------------------------------------------------

template <typename Sink>
void for_each_avoided_renderer(std::string_view text, Sink&& sink) {
    constexpr std::string_view prefix = "avoid=";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.starts_with(prefix)) continue;
        line.remove_prefix(prefix.size());
        while (true) {
            const std::size_t comma = line.find(',');
            const RendererCode code = parse_renderer(line.substr(0, comma));
            if (code != kNoRenderer) sink(code);
            if (comma == std::string_view::npos) break;
            line.remove_prefix(comma + 1);
        }
    }
}

}  // namespace qorvel
