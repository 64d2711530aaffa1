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

// Only attributes named here have their values scanned for numbers; the match is exact and
// case-sensitive.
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
    // The words are searched for up front because the scan below starts a number only at a digit,
    // a sign or a point and would step over the letters of "nan" or "inf".
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) return false;
    const char* p = lower.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double x = std::strtod(p, &end);
            // A lone sign or point reads as no number; without this step the scan would stay on it
            // forever.
            if (end == p) {
                ++p;
                continue;
            }
            // This catches overflow: in "M1e999,2" the M is skipped, strtod turns 1e999 into
            // infinity and the value is refused.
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

// Siblings are walked by the loop and children by recursion, and the faults of the whole subtree
// are added up.
int check_attributes(xmlNode* node, const std::string& slug, std::ostream& out) {
    int faults = 0;
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string_view element = reinterpret_cast<const char*>(node->name);
        // A presentation attribute loses to any style rule for the same property, so a font-size
        // beside a class may have no effect on the drawn text.
        if ((element == "text" || element == "tspan") && has_attribute(node, "class") &&
            has_attribute(node, "font-size")) {
            out << slug << ": " << element << " has a font-size attribute that its class outranks\n";
            ++faults;
        }
        for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
            const std::string name = reinterpret_cast<const char*>(attr->name);
            if (!is_coordinate(name)) continue;
            // The string is a copy that must be released with xmlFree. An empty attribute can give
            // null, which is read as empty text and passes.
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
    // A new ARGB32 surface is fully transparent, so any pixel with alpha above zero was put there
    // by the document.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 520, 400);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, 520, 400};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Cairo requires a flush before the pixels are read directly, since drawing may still be
    // pending.
    cairo_surface_flush(surface);
    bool visible = false;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are stride bytes apart, which may be more than 4 * 520. Each pixel takes four bytes,
    // with alpha in the last one on a little-endian machine. The scan stops at the first pixel
    // with ink.
    for (int y = 0; y < 400 && !visible; ++y)
        for (int x = 0; x < 520 && !visible; ++x)
            if (data[y * stride + 4 * x + 3] != 0) visible = true;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    // The result is looked at only now, so the surface and the handle are released on the failing
    // path too.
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
        // The next character must end the element name, so that longer names such as textPath are
        // not marked.
        if (after >= svg.size() || (svg[after] != ' ' && svg[after] != '>')) continue;
        out.append(svg, copied, after - copied);
        copied = after;
        // The number is the index the box gets in texts below, and ink_boxes relies on that match.
        // The first <text x="5"> becomes <text id="qo-check-text-0" x="5">.
        out += " id=\"qo-check-text-" + std::to_string(texts.size()) + "\"";
        TextBox box;
        const std::size_t end = std::min(svg.find("</text>", after), svg.size());
        // Every search below starts at this tag but may run on into later elements; a hit counts
        // only when it lies before tag_end. A search without a hit gives npos, which fails the
        // same test.
        const std::size_t tag_end = std::min(svg.find('>', after), end);
        const std::size_t cls = svg.find("class=\"", after);
        if (cls < tag_end) box.cls = svg.substr(cls + 7, svg.find('"', cls + 7) - (cls + 7));
        box.turned = svg.find("rotate(", after) < tag_end;
        const std::size_t turn = svg.find("transform=\"translate(", after);
        // SVG angles grow clockwise because y points down, while the box keeps them
        // counterclockwise: "translate(30,200) rotate(-90)" gives ax 30, ay 200 and angle 90. The
        // sign is turned only when all three numbers were read.
        if (box.turned && turn < tag_end &&
            std::sscanf(svg.c_str() + turn, "transform=\"translate(%lf,%lf) rotate(%lf)", &box.ax, &box.ay,
                        &box.angle) == 3)
            box.angle = -box.angle;
        // The size may stand as an attribute or inside a style. strtod stops at the unit, so
        // "font-size:11px" gives 11; when both forms are present the style, tried last, wins.
        for (const char* key : {"font-size=\"", "font-size:"}) {
            const std::size_t size = svg.find(key, after);
            if (size < tag_end) box.size = std::strtod(svg.c_str() + size + std::strlen(key), nullptr);
        }
        // The loop starts inside the opening tag, hence true. For <text>H<tspan>2</tspan>O</text>
        // the text becomes "H2O"; entities stay as they are written.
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

// A straight stroke of the drawing, from (x1, y1) to (x2, y2).
struct Stroke {
    double x1, y1, x2, y2;
};

// A missing attribute and an empty one both give "", which strtod in the callers reads as 0.
std::string attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The strokes of path data made only of absolute M and L commands; nothing
// for curves, arcs, closed or relative paths, whose ink the check cannot tell.
void polyline_strokes(const std::string& d, std::vector<Stroke>& out) {
    // Strokes are gathered here and handed over only once the whole path has been read, so a path
    // given up halfway adds nothing.
    std::vector<Stroke> found;
    const char* p = d.c_str();
    char command = 0;
    bool started = false;
    double x = 0, y = 0;
    while (*p) {
        if (*p == ' ' || *p == ',') {
            ++p;
        } else if (*p == 'M' || *p == 'L') {
            command = *p++;
        } else {
            char* end = nullptr;
            const double nx = std::strtod(p, &end);
            // Any other letter, such as C or Z, makes strtod read nothing and ends the function,
            // as does a number before the first command.
            if (end == p || command == 0) return;
            p = end;
            while (*p == ' ' || *p == ',') ++p;
            const double ny = std::strtod(p, &end);
            if (end == p) return;
            p = end;
            if (command == 'L' && started) found.push_back({x, y, nx, ny});
            x = nx, y = ny, started = true;
            // In path data, further pairs after an M are lines. "M0 0 10 0 L10 5" therefore gives
            // two strokes, (0,0) to (10,0) and (10,0) to (10,5).
            if (command == 'M') command = 'L';
        }
    }
    out.insert(out.end(), found.begin(), found.end());
}

// The whole class attribute is compared, so an element with two classes in it does not match.
bool stroke_class(std::string_view cls) {
    for (std::string_view c : {"qop-k", "qop-c", "qop-c2", "qop-c3", "qop-c4", "qop-f"})
        if (cls == c) return true;
    return false;
}

// The straight strokes of lines and paths outside any clipped group.
void collect_strokes(xmlNode* node, bool clipped, std::vector<Stroke>& out) {
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string_view element = reinterpret_cast<const char*>(node->name);
        // Shapes in clipPath and defs are not drawn where they stand, so they are no strokes of
        // the picture.
        if (element == "clipPath" || element == "defs" || element == "text") continue;
        // Clipping passes down to all descendants. A clipped stroke may be cut off before it
        // reaches a label, so its coordinates do not tell where its ink is.
        const bool inside = clipped || has_attribute(node, "clip-path");
        if (!inside && stroke_class(attribute(node, "class"))) {
            if (element == "line") {
                const auto at = [&](const char* name) { return std::strtod(attribute(node, name).c_str(), nullptr); };
                out.push_back({at("x1"), at("y1"), at("x2"), at("y2")});
            } else if (element == "path") {
                polyline_strokes(attribute(node, "d"), out);
            }
        }
        collect_strokes(node->children, inside, out);
    }
}

// Whether the stroke passes through the box (Liang-Barsky clipping).
bool crosses(const Stroke& s, double left, double top, double right, double bottom) {
    // t0 to t1 is the part of the stroke still inside the edges handled so far. The entries of p
    // and q stand for the left, right, top and bottom edge. For a stroke (0,5) to (10,5) and a box
    // from 4 to 6 both ways, the left edge raises t0 to 0.4, the right lowers t1 to 0.6, and the
    // stroke crosses.
    double t0 = 0, t1 = 1;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1 - left, right - s.x1, s.y1 - top, bottom - s.y1};
    for (int i = 0; i < 4; ++i) {
        // A stroke parallel to this edge has no crossing point: it is either wholly outside, with
        // q below zero, or not limited by the edge. This also avoids dividing by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

struct InkSpan {
    double left, top, right, bottom;
};

// Where a text's ink reaches on the canvas: its box, or for a text turned
// about a point the corners of its unturned ink turned with it (librsvg's
// box of a turned text is wider than its ink).
InkSpan drawn_span(const TextBox& t) {
    // A turned text without a measured length falls back to the box librsvg gave for it.
    if (!t.turned || t.length == 0) return {t.x, t.y, t.x + t.width, t.y + t.height};
    const double turn = t.angle * std::numbers::pi / 180;
    InkSpan span{t.ax, t.ay, t.ax, t.ay};
    bool first = true;
    for (const double u : {t.along, t.along + t.length})
        for (const double v : {t.across, t.across + t.thickness}) {
            // u runs along the baseline and v down across it. At an angle of 90 this gives x = ax
            // + v and y = ay - u, a text running upwards.
            const double x = t.ax + u * std::cos(turn) + v * std::sin(turn);
            const double y = t.ay - u * std::sin(turn) + v * std::cos(turn);
            // The first corner replaces the turning point, which need not lie within the ink and
            // would otherwise widen the span.
            if (first) span = {x, y, x, y};
            first = false;
            span = {std::min(span.left, x), std::min(span.top, y), std::max(span.right, x), std::max(span.bottom, y)};
        }
    return span;
}

}  // namespace

// Line breaks and unreadable XML end the check at once with one fault; after that, faults are
// counted and the check goes on.
int check_figure_markup(const std::string& slug, const std::string& svg, std::ostream& faults_out) {
    if (svg.find('\n') != std::string::npos) {
        faults_out << slug << ": svg spans lines\n";
        return 1;
    }
    // The parser may not reach the network, and its own messages are kept quiet because the faults
    // are reported here.
    xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "figure.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        faults_out << slug << ": not well-formed XML\n";
        return 1;
    }
    int faults = 0;
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlChar* width = xmlGetProp(root, reinterpret_cast<const xmlChar*>("width"));
    // The comparison is on the text, so "520px" is a fault as well. The view points into width,
    // which may be freed only afterwards.
    if (width == nullptr || std::string_view(reinterpret_cast<const char*>(width)) != "520") {
        faults_out << slug << ": root is not 520 wide\n";
        ++faults;
    }
    xmlFree(width);
    faults += check_attributes(root, slug, faults_out);
    xmlFreeDoc(doc);
    return faults;
}

// Each stage runs only when the one before found nothing, so the later stages work on well-formed
// markup that also draws something.
int check_figure_svg(const std::string& slug, const std::string& svg, std::ostream& faults_out) {
    const int faults = check_figure_markup(slug, svg, faults_out);
    if (faults > 0) return faults;
    if (!renders_visibly(svg, slug, faults_out)) return 1;
    return check_text_placement(slug, svg, faults_out);
}

namespace {

// The ink box of each marked text as librsvg lays out the document; false
// when librsvg cannot read it.
bool ink_boxes(const std::string& marked, std::vector<RsvgRectangle>& inks) {
    // The caller sizes inks to the number of marked texts; entry i belongs to the element with id
    // number i.
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(marked.data()), marked.size(), &error);
    if (handle == nullptr) {
        if (error) g_error_free(error);
        return false;
    }
    gdouble width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) width = 520, height = 340;
    // The viewport has the document's own size, so the boxes come back at its scale and can be
    // compared with its coordinates.
    const RsvgRectangle viewport{0, 0, width, height};
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const std::string id = "#qo-check-text-" + std::to_string(i);
        RsvgRectangle logical{};
        // Cleared first because text_boxes passes the same vector twice, and a box of the first
        // pass must not stay behind in the second.
        inks[i] = {};
        if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &inks[i], &logical, &error) &&
            error) {
            // GLib expects the error pointer to be null on the next call, so it is reset and the
            // loop goes on with the next text.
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
    // Every angle in the marked copy is replaced by 0, so " rotate(-90)" becomes " rotate(0)"; the
    // 8 is the length of " rotate(". The translation stays, which leaves each text at its own
    // turning point.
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
            // Taking off the turning point makes these offsets from it, the form drawn_span and
            // turned_overlap turn again. x, y, width and height keep the values of the first pass.
            box.along = inks[i].x - box.ax, box.across = inks[i].y - box.ay;
            box.length = inks[i].width, box.thickness = inks[i].height;
        }
    }
    return boxes;
}

int check_text_placement(const std::string& slug, const std::string& svg, std::ostream& faults_out) {
    xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "figure.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) return 0;  // the markup check reports it
    xmlNode* root = xmlDocGetRootElement(doc);
    const double width = std::strtod(attribute(root, "width").c_str(), nullptr);
    const double height = std::strtod(attribute(root, "height").c_str(), nullptr);
    std::vector<Stroke> strokes;
    // The strokes hold plain numbers, so the document can be freed before they are used.
    collect_strokes(root, false, strokes);
    xmlFreeDoc(doc);
    // Ink keeps a unit off every edge, where it still reads whole; a stroke
    // stays half a unit clear of a value label.
    constexpr double margin = 1;
    constexpr double clearance = 0.5;
    int faults = 0;
    for (const TextBox& t : text_boxes(svg)) {
        // A box without any extent has no ink to place, as with an empty text.
        if (t.width == 0 && t.height == 0) continue;
        const InkSpan ink = drawn_span(t);
        // On a canvas 520 wide the ink may reach from 1 to 519.
        if (ink.left < margin || ink.top < margin || ink.right > width - margin || ink.bottom > height - margin) {
            faults_out << slug << ": \"" << t.text << "\" leaves the canvas (ink x " << ink.left << " to "
                       << ink.right << ", y " << ink.top << " to " << ink.bottom << " on " << width << " x " << height
                       << ")\n";
            ++faults;
        }
        // Strokes are tested only against upright texts of this one class; other texts may be
        // crossed.
        if (t.turned || t.cls != "qop-vt") continue;
        for (const Stroke& s : strokes)
            if (crosses(s, t.x - clearance, t.y - clearance, t.x + t.width + clearance, t.y + t.height + clearance)) {
                faults_out << slug << ": value label \"" << t.text << "\" is crossed by the stroke " << s.x1 << ","
                           << s.y1 << " to " << s.x2 << "," << s.y2 << "\n";
                ++faults;
                // One crossing stroke is enough, so a label adds at most one crossing fault.
                break;
            }
    }
    return faults;
}

bool boxes_overlap(const TextBox& a, const TextBox& b) {
    constexpr double hairline = 0.25;
    // The shared width is negative when the boxes lie side by side. Both directions must pass the
    // hairline: boxes from 0 to 10 and from 9.9 to 20 share only 0.1 and do not overlap.
    const double across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > hairline && down > hairline;
}

bool turned_overlap(const TextBox& a, const TextBox& b) {
    // Only texts turned by exactly the same angle share a frame in which both are upright boxes;
    // all other pairs report no overlap.
    if (!a.turned || !b.turned || a.angle != b.angle || a.length == 0 || b.length == 0) return false;
    // b's turning point in a's turned frame: x along a's baseline, y down across it.
    const double turn = a.angle * std::numbers::pi / 180;
    const double dx = b.ax - a.ax, dy = b.ay - a.ay;
    // This undoes the turn made in drawn_span. At an angle of 90, with b's point 12 to the right
    // of a's, along is 0 and across is 12: b lies 12 below a's baseline.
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
        // The ink height shows whether the stated size took effect: a text given size 10 must be
        // between 6 and 8 high.
        if (t.height < 0.6 * size || t.height > 0.8 * size) {
            faults << cls << " \"" << t.text << "\" is " << t.height << " high, not drawn at " << size << "\n";
            ++count;
        }
    }
    // Without this, a misspelt class or a size that no text has would pass with nothing checked.
    if (sized == 0) {
        faults << "no upright text of class " << cls << " given size " << size << "\n";
        ++count;
    }
    // Each pair is compared once, upright with upright by their boxes and turned with turned in
    // their common frame. An upright text and a turned one are never reported, as turned_overlap
    // needs both turned.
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
