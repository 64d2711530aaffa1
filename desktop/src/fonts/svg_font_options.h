// The two font databases of the SVG side. Text in the program's SVG (answer
// figures; title cards, caption cards and lesson thumbnails of recordings)
// is laid out only with fonts built into the program, so a figure looks the
// same on every machine:
//
//   figure_font_options  DejaVu Sans Book and Bold, DejaVu Sans Mono;
//                        sans-serif and serif -> DejaVu Sans, monospace ->
//                        DejaVu Sans Mono; default family DejaVu Sans
//   card_font_options    Liberation Sans Regular and Bold, DejaVu Sans Book
//                        and Bold; sans-serif -> Liberation Sans; default
//                        family Liberation Sans
//
// librsvg lays text out through Pango and fontconfig: each database is a
// private fontconfig configuration holding only those faces (no system
// fonts, no configuration files), with the generic families as aliases and
// the SVG reader's initial family ("Times New Roman") resolving to the
// default family. The face files are handed to fontconfig as in-memory
// files (memfd), so nothing is written to disk. Built once per process on
// first use and read-only afterwards.
#pragma once

#include <mutex>
#include <string>

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;

namespace qorvel {

struct SvgFontOptions {
    std::string default_family;
    FcConfig* config = nullptr;
    PangoFontMap* font_map = nullptr;  // a Pango font map over `config`
};

const SvgFontOptions& figure_font_options();
const SvgFontOptions& card_font_options();

// librsvg takes the calling thread's default Pango font map: this makes it
// the options' one before a document is read and drawn on this thread.
void use_svg_font_options(const SvgFontOptions& options);

// The options' font maps are shared by every thread, and a Pango font map is
// not safe to use from two threads at once (heap corruption, or a wait of
// minutes): whoever lays out SVG text holds this lock meanwhile.
std::mutex& svg_text_lock();

// For as long as it lives: holds the SVG text lock and has made `options`
// this thread's fonts. Reading a document lays out no text; drawing it or
// measuring its ink does, inside such a scope.
class SvgTextScope {
public:
    explicit SvgTextScope(const SvgFontOptions& options);

private:
    std::lock_guard<std::mutex> lock_;
};

}  // namespace qorvel
