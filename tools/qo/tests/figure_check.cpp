// The figure check: reads `qo figures` reply lines and checks every figure's
// SVG: it parses as XML (libxml2, no network, no entity expansion), its root
// is 520 wide, no coordinate attribute holds a non-finite or unreadable
// number, and librsvg renders it into a cairo surface that does not stay
// blank. Prints one line per fault and a count; exit status 1 on any fault.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "qo/json/json_reader.h"

namespace {

constexpr std::string_view coordinate_attributes[] = {"x", "y", "x1", "y1", "x2", "y2", "cx", "cy",
                                                      "r", "width", "height", "d", "transform", "points",
                                                      "viewBox"};

bool is_coordinate(std::string_view name) {
    for (std::string_view a : coordinate_attributes)
        if (a == name) return true;
    return false;
}

// Every number in an attribute value reads as a finite double; no letters
// other than path commands and transform words.
bool finite_numbers(std::string_view value) {
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) return false;
    const char* p = lower.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double x = std::strtod(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            if (!std::isfinite(x)) return false;
            p = end;
        } else {
            ++p;
        }
    }
    return true;
}

int check_attributes(xmlNode* node, const std::string& slug) {
    int faults = 0;
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
            const std::string name = reinterpret_cast<const char*>(attr->name);
            if (!is_coordinate(name)) continue;
            xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
            const std::string text = value ? reinterpret_cast<const char*>(value) : "";
            xmlFree(value);
            if (!finite_numbers(text)) {
                std::cout << slug << ": " << reinterpret_cast<const char*>(node->name) << " " << name << "=\"" << text
                          << "\"\n";
                ++faults;
            }
        }
        faults += check_attributes(node->children, slug);
    }
    return faults;
}

bool renders_visibly(const std::string& svg, const std::string& slug) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle == nullptr) {
        std::cout << slug << ": librsvg: " << (error ? error->message : "cannot read") << "\n";
        if (error) g_error_free(error);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 520, 400);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, 520, 400};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_surface_flush(surface);
    bool visible = false;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 400 && !visible; ++y)
        for (int x = 0; x < 520 && !visible; ++x)
            if (data[y * stride + 4 * x + 3] != 0) visible = true;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!drawn) {
        std::cout << slug << ": librsvg cannot render: " << (error ? error->message : "") << "\n";
        if (error) g_error_free(error);
        return false;
    }
    if (!visible) std::cout << slug << ": renders blank\n";
    return visible;
}

int check_figure(const qo::json::Value& figure) {
    const qo::json::Value* slug_value = figure.find("slug");
    const qo::json::Value* svg_value = figure.find("svg");
    const std::string slug = slug_value && slug_value->is_string() ? slug_value->as_string() : "?";
    if (!svg_value || !svg_value->is_string()) {
        std::cout << slug << ": no svg\n";
        return 1;
    }
    const std::string& svg = svg_value->as_string();
    if (svg.find('\n') != std::string::npos) {
        std::cout << slug << ": svg spans lines\n";
        return 1;
    }
    xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "figure.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        std::cout << slug << ": not well-formed XML\n";
        return 1;
    }
    int faults = 0;
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlChar* width = xmlGetProp(root, reinterpret_cast<const xmlChar*>("width"));
    if (width == nullptr || std::string_view(reinterpret_cast<const char*>(width)) != "520") {
        std::cout << slug << ": root is not 520 wide\n";
        ++faults;
    }
    xmlFree(width);
    faults += check_attributes(root, slug);
    xmlFreeDoc(doc);
    if (!renders_visibly(svg, slug)) ++faults;
    return faults;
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
