// The checks of one figure SVG document (see svg_check.h).
#include "svg_check.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <numbers>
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

bool has_attribute(xmlNode* node, const char* name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

int check_attributes(xmlNode* node, const std::string& slug, std::ostream& out) {
    int faults = 0;
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string_view element = reinterpret_cast<const char*>(node->name);
        if ((element == "text" || element == "tspan") && has_attribute(node, "class") &&
            has_attribute(node, "font-size")) {
            out << slug << ": " << element << " has a font-size attribute that its class outranks\n";
            ++faults;
        }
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

// The document with id="qo-check-text-{n}" on its n-th <text> element, and
// the class and character data of each text (markup inside it dropped).
std::string with_text_ids(const std::string& svg, std::vector<TextBox>& texts) {
    std::string out;
    out.reserve(svg.size() + svg.size() / 8);
    std::size_t copied = 0;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 5)) {
        const std::size_t after = at + 5;
        if (after >= svg.size() || (svg[after] != ' ' && svg[after] != '>')) continue;
        out.append(svg, copied, after - copied);
        copied = after;
        out += " id=\"qo-check-text-" + std::to_string(texts.size()) + "\"";
        TextBox box;
        const std::size_t end = std::min(svg.find("</text>", after), svg.size());
        const std::size_t tag_end = std::min(svg.find('>', after), end);
        const std::size_t cls = svg.find("class=\"", after);
        if (cls < tag_end) box.cls = svg.substr(cls + 7, svg.find('"', cls + 7) - (cls + 7));
        box.turned = svg.find("rotate(", after) < tag_end;
        const std::size_t turn = svg.find("transform=\"translate(", after);
        if (box.turned && turn < tag_end &&
            std::sscanf(svg.c_str() + turn, "transform=\"translate(%lf,%lf) rotate(%lf)", &box.ax, &box.ay,
                        &box.angle) == 3)
            box.angle = -box.angle;
        for (const char* key : {"font-size=\"", "font-size:"}) {
            const std::size_t size = svg.find(key, after);
            if (size < tag_end) box.size = std::strtod(svg.c_str() + size + std::strlen(key), nullptr);
        }
        bool in_tag = true;
        for (std::size_t i = after; i < end; ++i) {
            if (svg[i] == '<') in_tag = true;
            else if (svg[i] == '>') in_tag = false;
            else if (!in_tag) box.text += svg[i];
        }
        texts.push_back(std::move(box));
    }
    out.append(svg, copied);
    return out;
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

namespace {

// The ink box of each marked text as librsvg lays out the document; false
// when librsvg cannot read it.
bool ink_boxes(const std::string& marked, std::vector<RsvgRectangle>& inks) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(marked.data()), marked.size(), &error);
    if (handle == nullptr) {
        if (error) g_error_free(error);
        return false;
    }
    gdouble width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) width = 520, height = 340;
    const RsvgRectangle viewport{0, 0, width, height};
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const std::string id = "#qo-check-text-" + std::to_string(i);
        RsvgRectangle logical{};
        inks[i] = {};
        if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &inks[i], &logical, &error) &&
            error) {
            g_error_free(error);
            error = nullptr;
        }
    }
    g_object_unref(handle);
    return true;
}

}  // namespace

std::vector<TextBox> text_boxes(const std::string& svg) {
    std::vector<TextBox> boxes;
    std::string marked = with_text_ids(svg, boxes);
    std::vector<RsvgRectangle> inks(boxes.size());
    if (!ink_boxes(marked, inks)) return {};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i].x = inks[i].x, boxes[i].y = inks[i].y, boxes[i].width = inks[i].width, boxes[i].height = inks[i].height;
    // Turned texts once more unturned, for their ink along and across their baseline.
    bool any_turned = false;
    for (std::size_t at = marked.find(" rotate("); at != std::string::npos; at = marked.find(" rotate(", at + 1)) {
        const std::size_t close = marked.find(')', at);
        if (close == std::string::npos) break;
        marked.replace(at + 8, close - (at + 8), "0");
        any_turned = true;
    }
    if (any_turned && ink_boxes(marked, inks)) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            TextBox& box = boxes[i];
            if (!box.turned || inks[i].width == 0) continue;
            box.along = inks[i].x - box.ax, box.across = inks[i].y - box.ay;
            box.length = inks[i].width, box.thickness = inks[i].height;
        }
    }
    return boxes;
}

bool boxes_overlap(const TextBox& a, const TextBox& b) {
    constexpr double hairline = 0.25;
    const double across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > hairline && down > hairline;
}

bool turned_overlap(const TextBox& a, const TextBox& b) {
    if (!a.turned || !b.turned || a.angle != b.angle || a.length == 0 || b.length == 0) return false;
    // b's turning point in a's turned frame: x along a's baseline, y down across it.
    const double turn = a.angle * std::numbers::pi / 180;
    const double dx = b.ax - a.ax, dy = b.ay - a.ay;
    const double along = dx * std::cos(turn) - dy * std::sin(turn);
    const double across = dx * std::sin(turn) + dy * std::cos(turn);
    TextBox a_flat, b_flat;
    a_flat.x = a.along, a_flat.y = a.across, a_flat.width = a.length, a_flat.height = a.thickness;
    b_flat.x = along + b.along, b_flat.y = across + b.across, b_flat.width = b.length, b_flat.height = b.thickness;
    return boxes_overlap(a_flat, b_flat);
}

int check_drawn_texts(const std::vector<TextBox>& texts, const std::string& cls, double size, std::ostream& faults) {
    int count = 0;
    std::size_t sized = 0;
    for (const TextBox& t : texts) {
        if (t.turned || t.cls != cls || t.size != size) continue;
        ++sized;
        if (t.height < 0.6 * size || t.height > 0.8 * size) {
            faults << cls << " \"" << t.text << "\" is " << t.height << " high, not drawn at " << size << "\n";
            ++count;
        }
    }
    if (sized == 0) {
        faults << "no upright text of class " << cls << " given size " << size << "\n";
        ++count;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (!texts[i].turned && !texts[j].turned && boxes_overlap(texts[i], texts[j])) {
                faults << "\"" << texts[i].text << "\" overlaps \"" << texts[j].text << "\"\n";
                ++count;
            } else if (turned_overlap(texts[i], texts[j])) {
                faults << "turned \"" << texts[i].text << "\" overlaps \"" << texts[j].text << "\"\n";
                ++count;
            }
    return count;
}

}  // namespace qo::check
