// The module and offset of a crash address, read from /proc/self/maps.
#include "platform/module_lookup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qorvel {

namespace {

// Module paths are cut at this many bytes, as reports always did.
constexpr std::size_t kMaxPath = 520;

struct MapsLine {
    std::uint64_t start = 0, end = 0, offset = 0;
    std::string_view path;  // empty for anonymous mappings
};

bool read_hex(std::string_view& text, std::uint64_t& value) {
    value = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    text.remove_prefix(i);
    return i > 0;
}

void skip_field(std::string_view& text) {
    while (!text.empty() && text.front() != ' ') text.remove_prefix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// "start-end perms offset dev inode   path"
bool parse_line(std::string_view text, MapsLine& line) {
    if (!read_hex(text, line.start) || text.empty() || text.front() != '-') return false;
    text.remove_prefix(1);
    if (!read_hex(text, line.end)) return false;
    skip_field(text);  // rest of the range field
    skip_field(text);  // perms
    if (!read_hex(text, line.offset)) return false;
    skip_field(text);
    skip_field(text);  // dev
    skip_field(text);  // inode
    line.path = text.starts_with("/") ? text : std::string_view{};
    return true;
}

// Calls `visit` for every line of the maps, from a text or from the file.
template <typename Visit>
void for_each_maps_line(std::string_view maps, Visit&& visit) {
    while (!maps.empty()) {
        const std::size_t end = maps.find('\n');
        MapsLine line;
        if (parse_line(maps.substr(0, end), line)) visit(line);
        if (end == std::string_view::npos) break;
        maps.remove_prefix(end + 1);
    }
}

template <typename Visit>
void for_each_proc_maps_line(Visit&& visit) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char buffer[8192];
    std::size_t held = 0;
    while (true) {
        const ssize_t n = ::read(fd, buffer + held, sizeof buffer - held);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        held += static_cast<std::size_t>(n);
        const std::string_view text(buffer, held);
        const std::size_t last = text.rfind('\n');
        if (last == std::string_view::npos) {
            held = 0;  // a line longer than the buffer: skip it
            continue;
        }
        for_each_maps_line(text.substr(0, last + 1), visit);
        const std::size_t rest = held - (last + 1);
        for (std::size_t i = 0; i < rest; ++i) buffer[i] = buffer[last + 1 + i];
        held = rest;
    }
    if (held > 0) for_each_maps_line(std::string_view(buffer, held), visit);
    ::close(fd);
}

template <typename ForEach>
void put_module(ModuleText& out, std::uint64_t address, ForEach&& for_each) {
    // First pass: the file mapped at the address; second: its load address,
    // the lowest start of a mapping of that file at file offset 0.
    char path[kMaxPath];
    std::size_t path_length = 0;
    for_each([&](const MapsLine& line) {
        if (path_length == 0 && !line.path.empty() && address >= line.start && address < line.end) {
            path_length = line.path.size() < kMaxPath ? line.path.size() : kMaxPath;
            for (std::size_t i = 0; i < path_length; ++i) path[i] = line.path[i];
        }
    });
    if (path_length == 0) {
        out << "unknown module";
        return;
    }
    const std::string_view module(path, path_length);
    std::uint64_t base = ~std::uint64_t{0};
    for_each([&](const MapsLine& line) {
        if (line.offset == 0 && line.path.substr(0, kMaxPath) == module && line.start < base && line.start <= address) {
            base = line.start;
        }
    });
    if (base == ~std::uint64_t{0}) base = address;
    out << module << " (offset 0x";
    out.hex(address - base, false);
    out << ')';
}

}  // namespace

void put_module_text(ModuleText& out, std::uint64_t address) {
    put_module(out, address, [](auto&& visit) { for_each_proc_maps_line(visit); });
}

void put_module_text_from_maps(ModuleText& out, std::uint64_t address, std::string_view maps) {
    put_module(out, address, [maps](auto&& visit) { for_each_maps_line(maps, visit); });
}

}  // namespace qorvel
