// The figure check: reads `qo figures` reply lines and checks every figure's
// SVG with the shared checks of svg_check.h. Given the request lines and a
// file of required figures ("key slug kind:word ..." a line: a slug, or any
// figure of that kind word), it also checks that the reply to each request
// of a listed key holds those figures. Prints one
// line per fault and a count; exit status 1 on any fault.
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qo/json/json_reader.h"
#include "svg_check.h"

namespace {

int check_figure(const qo::json::Value& figure) {
    const qo::json::Value* slug_value = figure.find("slug");
    const qo::json::Value* svg_value = figure.find("svg");
    const std::string slug = slug_value && slug_value->is_string() ? slug_value->as_string() : "?";
    if (!svg_value || !svg_value->is_string()) {
        std::cout << slug << ": no svg\n";
        return 1;
    }
    return qo::check::check_figure_svg(slug, svg_value->as_string(), std::cout);
}

// Key -> the slugs (or "kind:" words) its reply must hold; "#" starts a
// comment line.
std::map<std::string, std::vector<std::string>> read_required(const char* path) {
    std::map<std::string, std::vector<std::string>> required;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, slug;
        if (!(words >> key) || key.starts_with("#")) continue;
        while (words >> slug) required[key].push_back(slug);
    }
    return required;
}

std::vector<std::string> request_keys(const char* path) {
    std::vector<std::string> keys;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto request = qo::json::parse_json(line);
        const qo::json::Value* key = request ? request->find("key") : nullptr;
        keys.push_back(key && key->is_string() ? key->as_string() : "");
    }
    return keys;
}

int check_required(const std::string& key, const qo::json::Value& reply, const std::vector<std::string>& slugs) {
    int faults = 0;
    for (const std::string& slug : slugs) {
        const bool by_kind = slug.starts_with("kind:");
        const std::string wanted = by_kind ? slug.substr(5) : slug;
        bool found = false;
        for (const qo::json::Value& figure : reply.as_array()) {
            const qo::json::Value* value = figure.find(by_kind ? "kind" : "slug");
            found = found || (value && value->is_string() && value->as_string() == wanted);
        }
        if (!found) {
            std::cout << key << ": no figure " << slug << "\n";
            ++faults;
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: figure_check REPLIES.jsonl [REQUESTS.jsonl REQUIRED.txt]\n";
        return 2;
    }
    const std::vector<std::string> keys = argc == 4 ? request_keys(argv[2]) : std::vector<std::string>{};
    const auto required = argc == 4 ? read_required(argv[3]) : std::map<std::string, std::vector<std::string>>{};
    std::ifstream in(argv[1]);
    std::string line;
    int figures = 0;
    int faults = 0;
    int lines = 0;
    std::set<std::string> checked;
    while (std::getline(in, line)) {
        ++lines;
        auto reply = qo::json::parse_json(line);
        if (!reply || !reply->is_array()) {
            std::cout << "line " << lines << ": not a JSON array\n";
            ++faults;
            continue;
        }
        for (const qo::json::Value& figure : reply->as_array()) {
            ++figures;
            faults += check_figure(figure);
        }
        const std::size_t at = static_cast<std::size_t>(lines - 1);
        if (at < keys.size())
            if (auto it = required.find(keys[at]); it != required.end()) {
                faults += check_required(keys[at], *reply, it->second);
                checked.insert(keys[at]);
            }
    }
    if (argc == 4 && checked.size() != required.size()) {
        std::cout << required.size() - checked.size() << " keys with required figures have no worked example\n";
        ++faults;
    }
    std::cout << lines << " replies, " << figures << " figures, " << faults << " faults\n";
    if (lines == 0 || figures == 0) return 1;
    return faults == 0 ? 0 : 1;
}
