// The figure document frame, its stylesheet and make_figure.
#include "qo/figures/svg_document.h"

#include <cmath>
#include <cstdio>

#include "qo/core/number_format.h"
#include "qo/figures/svg_number.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Wraps drawn SVG markup into a finished figure and supplies the text helpers the figures share.
// make_figure derives the slug and element id from the request key, extends the caption with an SI
// sentence and the inputs, and hands all of it to svg_document, which adds the frame, this
// stylesheet and the accessible title and description. The drawing code must have run on the same
// thread beforehand, since make_figure collects the per-thread non-finite mark that the number
// writers raise. The class names here are the ones the plotters write into their markup, so both
// must change together.
constexpr std::string_view stylesheet_text =
    ".qop-g{stroke:#8a879455;stroke-width:1}"
    ".qop-f{fill:none;stroke:#8a8794}"
    ".qop-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".qop-l{fill:#7f7c8a;font-size:15px;font-weight:600}"
    ".qop-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".qop-c2,.qop-c3,.qop-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".qop-c2{stroke:#18a874}"
    ".qop-c3{stroke:#7a5cf0}"
    ".qop-c4{stroke:#8a8794;stroke-width:1.8}"
    ".qop-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".qop-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600}"
    ".qop-d{fill:#e0306f}"
    ".qop-d2{fill:#18a874}"
    ".qop-d3{fill:#7a5cf0}"
    ".qop-d4{fill:#8a8794}"
    ".qop-b{fill:#e0306f99}"
    ".qop-b2{fill:#18a87499}"
    ".qop-b3{fill:#7a5cf099}"
    ".qop-b4{fill:#8a879473}"
    ".qop-s{fill:#e0306f40}"
    ".qop-s2{fill:#18a87440}"
    ".qop-s3{fill:#7a5cf040}"
    ".qop-s4{fill:#8a879440}"
    ".qop-bt{fill:#7f7c8a;font-size:13px;font-weight:600}"
    ".qop-lt{fill:#7f7c8a;font-size:13px}"
    ".qop-k{fill:none;stroke:#8a8794;stroke-width:2;stroke-linejoin:round;stroke-linecap:round}"
    ".qop-kd{fill:#8a8794}"
    ".qop-ka{fill:#8a879424}"
    ".qop-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".qop-hp{fill:#e0306f}"
    ".qop-hn{fill:#7a5cf0}"
    ".qop-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}";

// Builds the result in a second string, so replaced text is not scanned again. The pattern must
// not be empty: find would then match at pos each time and the loop would not advance.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

// The SI sentence of make_figure, or empty.
std::string si_sentence(const SolveResult& solved, std::string_view caption) {
    if (!solved.value || !std::isfinite(*solved.value)) return {};
    // The requested target takes precedence over the variable the solver reports having solved
    // for.
    const std::optional<std::string>& name = solved.target ? solved.target : solved.solved_for;
    if (!name) return {};
    const std::string value = format_sig(*solved.value, 4);
    // A caption that already shows the answer, as a marked sweep does with the same four-digit
    // format, does not get it twice.
    if (caption.find(value) != std::string_view::npos) return {};
    std::string sentence = " In SI units: " + *name + " = " + value;
    // A unit of "1" stands for a dimensionless value and is not printed.
    if (solved.unit && !solved.unit->empty() && *solved.unit != "1") sentence += " " + *solved.unit;
    return sentence + ".";
}

}  // namespace

std::string_view figure_stylesheet() { return stylesheet_text; }

// Working byte by byte leaves UTF-8 intact, since the bytes of multi-byte characters never equal
// these ASCII ones. Each input byte is looked at once, so the ampersands written here are not
// escaped again.
std::string svg_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The limit counts characters and includes the three dots: a 12-character text with limit 10 keeps
// 7 and gains "...". Limits below 3 still give the dots when the text is too long.
std::string shorten_text(std::string_view text, std::size_t limit) {
    if (utf8::length(text) <= limit) return std::string(text);
    const std::size_t keep = limit < 3 ? 0 : limit - 3;
    std::string head(text.substr(0, utf8::byte_offset(text, keep)));
    // Drop trailing White_Space characters.
    while (!head.empty()) {
        // Steps back over continuation bytes (10xxxxxx) to the start of the last character, so a
        // multi-byte space is decoded and dropped whole instead of being split.
        std::size_t start = head.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(head[start]) & 0xC0) == 0x80) --start;
        std::size_t i = start;
        const char32_t c = utf8::decode(head, i);
        if (!unicode::is_white_space(c)) break;
        head.resize(start);
    }
    return head + "...";
}

// Lists, JSON numbers and JSON null yield no text, which inputs_summary prints as "(list)".
std::optional<std::string> input_value_text(const InputValue& value) {
    if (const auto* t = value.get_if<InputValue::Text>()) return t->value;
    if (const auto* i = value.get_if<InputValue::Integer>()) return std::to_string(i->value);
    if (const auto* f = value.get_if<InputValue::Float>()) return float_repr(f->value);
    if (const auto* j = value.get_if<InputValue::Json>()) {
        if (j->value.is_bool()) return std::string(j->value.as_bool() ? "true" : "false");
        if (j->value.is_string()) return j->value.as_string();
    }
    return std::nullopt;
}

std::string inputs_summary(std::span<const NamedInput> inputs) {
    if (inputs.empty()) return {};
    std::string joined;
    // The summary stops after eight inputs, and each value is cut to 28 characters, so the caption
    // stays bounded for large requests.
    const std::size_t n = inputs.size() < 8 ? inputs.size() : 8;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) joined += ", ";
        const std::string value = input_value_text(inputs[i].value).value_or("(list)");
        joined += inputs[i].name + " = " + shorten_text(value, 28);
    }
    return " Your inputs: " + joined + ".";
}

std::string key_slug(std::string_view key) {
    std::string slug(key);
    for (char& c : slug)
        if (c == '_') c = '-';
    return slug;
}

std::string svg_document(std::string_view id, std::string_view title, std::string_view desc, std::string_view body,
                         double height) {
    // The height is rounded to a whole number once and used for both the viewBox and the height
    // attribute, which keeps the scale at 1 to 1.
    const std::string h = svg_shortest(static_cast<double>(rounded_int64(height)));
    std::string frame(body);
    // Clip path ids must differ between figures placed in one page, so the placeholder in the body
    // becomes the figure id plus "-k".
    replace_all(frame, "CLIPID", std::string(id) + "-k");
    const std::string ident(id);
    std::string doc;
    doc.reserve(frame.size() + stylesheet_text.size() + 512);
    doc += "<svg class=\"qop\" viewBox=\"0 0 520 " + h + "\" role=\"img\" aria-labelledby=\"" + ident +
           "-t\" aria-describedby=\"" + ident +
           "-d\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" font-size=\"12\" "
           "width=\"520\" height=\"" + h + "\"><style>";
    doc += stylesheet_text;
    // Title and description are plain text and get escaped; the body is already markup and goes in
    // as it is.
    doc += "</style><title id=\"" + ident + "-t\">" + svg_escape(title) + "</title><desc id=\"" + ident + "-d\">" +
           svg_escape(desc) + "</desc>";
    doc += frame;
    doc += "</svg>";
    return doc;
}

Figure make_figure(const FigureRequest& request, std::string_view kind, std::string_view title,
                   std::string_view caption, std::string_view body, double height) {
    const std::string slug_key = key_slug(request.key);
    std::string full_caption(caption);
    // The SI check looks at the caller's caption before the inputs are added; otherwise an input
    // that happened to show the same digits would suppress the sentence.
    full_caption += si_sentence(request.solved, caption);
    full_caption += inputs_summary(request.inputs);
    // For key "beam_load" and kind "sweep" the id is "qom-beam-load-sweep" and the slug
    // "beam-load-sweep".
    const std::string id = "qom-" + slug_key + "-" + std::string(kind);
    Figure figure;
    figure.slug = slug_key + "-" + std::string(kind);
    figure.kind = std::string(kind);
    figure.title = std::string(title);
    // The document copies the full caption as its description, so this must come before the
    // caption is moved out.
    figure.svg = svg_document(id, title, full_caption, body, height);
    figure.caption = std::move(full_caption);
    // Reading the mark also clears it, so a non-finite number in this figure is not charged to the
    // next one drawn on the thread.
    figure.nonfinite = take_svg_nonfinite_mark();
    return figure;
}

}  // namespace qo
