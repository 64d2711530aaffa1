// The figure check: reads `qo figures` reply lines and checks every figure's
// SVG with the shared checks of svg_check.h. Prints one line per fault and a
// count; exit status 1 on any fault.
#include <fstream>
#include <iostream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: figure_check REPLIES.jsonl\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string line;
    int figures = 0;
    int faults = 0;
    int lines = 0;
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
    }
    std::cout << lines << " replies, " << figures << " figures, " << faults << " faults\n";
    if (lines == 0 || figures == 0) return 1;
    return faults == 0 ? 0 : 1;
}
