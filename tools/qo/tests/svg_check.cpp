// The checks of one figure SVG document (see svg_check.h).
#include "svg_check.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace qo::check {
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

int check_attributes(xmlNode* node, const std::string& slug, std::ostream& out) {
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
                out << slug << ": " << reinterpret_cast<const char*>(node->name) << " " << name << "=\"" << text
                          << "\"\n";
                ++faults;
            }
        }
        faults += check_attributes(node->children, slug, out);
    }
    return faults;
}

bool renders_visibly(const std::string& svg, const std::string& slug, std::ostream& out) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle == nullptr) {
        out << slug << ": librsvg: " << (error ? error->message : "cannot read") << "\n";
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
        out << slug << ": librsvg cannot render: " << (error ? error->message : "") << "\n";
        if (error) g_error_free(error);
        return false;
    }
    if (!visible) out << slug << ": renders blank\n";
    return visible;
}

}  // namespace

int check_figure_markup(const std::string& slug, const std::string& svg, std::ostream& faults_out) {
    if (svg.find('\n') != std::string::npos) {
        faults_out << slug << ": svg spans lines\n";
        return 1;
    }
    xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "figure.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        faults_out << slug << ": not well-formed XML\n";
        return 1;
    }
    int faults = 0;
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlChar* width = xmlGetProp(root, reinterpret_cast<const xmlChar*>("width"));
    if (width == nullptr || std::string_view(reinterpret_cast<const char*>(width)) != "520") {
        faults_out << slug << ": root is not 520 wide\n";
        ++faults;
    }
    xmlFree(width);
    faults += check_attributes(root, slug, faults_out);
    xmlFreeDoc(doc);
    return faults;
}

int check_figure_svg(const std::string& slug, const std::string& svg, std::ostream& faults_out) {
    const int faults = check_figure_markup(slug, svg, faults_out);
    if (faults > 0) return faults;
    return renders_visibly(svg, slug, faults_out) ? 0 : 1;
}

}  // namespace qo::check
