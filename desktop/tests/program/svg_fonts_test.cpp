// Tests of the font databases figures and cards are rasterised with.
#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <set>
#include <string>
#include <vector>

#include "fonts/svg_font_options.h"

namespace {

using namespace qorvel;

// The pixels of one line of text drawn by librsvg with the given family
// attribute (none when empty).
std::vector<unsigned char> draw_text(const SvgFontOptions& options, const std::string& family,
                                     const std::string& weight = "normal") {
    // The options are not handed to librsvg below, so this call is the one link between them and
    // the pixels. It has to come before the handle is made and drawn.
    use_svg_font_options(options);
    // With no family the whole attribute is left out, which tests the default family and not an
    // empty name. The name goes into the markup unescaped, so callers must pass none with quotes
    // or angle brackets.
    const std::string attribute = family.empty() ? "" : " font-family=\"" + family + "\"";
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"40\">"
                            "<text x=\"4\" y=\"28\" font-size=\"20\" font-weight=\"" + weight + "\"" + attribute +
                            ">Qorvel 0.125 Wgiy</text></svg>";
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    EXPECT_NE(handle, nullptr);
    // A function that returns a value cannot use ASSERT, so a failed load is recorded above and
    // ends here with no pixels, which has_ink reports as blank.
    if (!handle) return {};
    // A new ARGB32 surface is fully transparent with zero in its bytes; has_ink relies on that.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 40);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, 320, 40};
    EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error));
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it must be flushed before the bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The bytes belong to the surface and must be copied before it is destroyed. Whole rows are
    // taken by stride, so two results can be compared byte by byte.
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * 40);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return pixels;
}

bool has_ink(const std::vector<unsigned char>& pixels) {
    for (unsigned char byte : pixels) {
        if (byte != 0) return true;
    }
    return false;
}

std::set<std::string> families(const SvgFontOptions& options) {
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(options.font_map, &list, &count);
    std::set<std::string> names;
    // Pango lists its generic names beside the database's own families.
    const std::set<std::string> generic{"Sans", "Serif", "Monospace", "System-ui"};
    for (int i = 0; i < count; ++i) {
        const std::string name = pango_font_family_get_name(list[i]);
        if (!generic.count(name)) names.insert(name);
    }
    // The array is the caller's to free, but the families in it belong to the font map and must
    // not be released.
    g_free(list);
    return names;
}

TEST(ProgramSvgFonts, DatabasesHoldOnlyTheEmbeddedFaces) {
    // Comparing whole sets catches a missing face as well as a system font that slipped in.
    EXPECT_EQ(families(figure_font_options()), (std::set<std::string>{"DejaVu Sans", "DejaVu Sans Mono"}));
    EXPECT_EQ(families(card_font_options()), (std::set<std::string>{"DejaVu Sans", "Liberation Sans"}));
    EXPECT_EQ(figure_font_options().default_family, "DejaVu Sans");
    EXPECT_EQ(card_font_options().default_family, "Liberation Sans");
}

TEST(ProgramSvgFonts, FigureFamiliesResolve) {
    const SvgFontOptions& figure = figure_font_options();
    const auto sans = draw_text(figure, "DejaVu Sans");
    const auto mono = draw_text(figure, "DejaVu Sans Mono");
    // These two checks give the later ones their meaning: blank pictures would be equal to each
    // other, and if both faces drew alike, no comparison could tell which one was chosen.
    ASSERT_TRUE(has_ink(sans));
    ASSERT_NE(sans, mono);
    EXPECT_EQ(draw_text(figure, ""), sans);
    // The database has no serif face, so the generic name falls to the sans one.
    EXPECT_EQ(draw_text(figure, "serif"), sans);
    EXPECT_EQ(draw_text(figure, "sans-serif"), sans);
    EXPECT_EQ(draw_text(figure, "system-ui, sans-serif"), sans);
    EXPECT_EQ(draw_text(figure, "monospace"), mono);
    // The first three names are not in the database. The search must go on to the last one, and
    // not stop at the default family, which would draw the sans face.
    EXPECT_EQ(draw_text(figure, "ui-monospace,Menlo,Consolas,monospace"), mono);
}

TEST(ProgramSvgFonts, CardFamiliesResolve) {
    const SvgFontOptions& card = card_font_options();
    const auto liberation = draw_text(card, "Liberation Sans");
    ASSERT_TRUE(has_ink(liberation));
    EXPECT_NE(liberation, draw_text(card, "DejaVu Sans"));
    EXPECT_EQ(draw_text(card, ""), liberation);
    // Both sans faces are in this database, so this pins which of them the generic name means.
    EXPECT_EQ(draw_text(card, "sans-serif"), liberation);
    const auto bold = draw_text(card, "sans-serif", "bold");
    EXPECT_NE(bold, liberation);
    // Together with the line above, this shows that the weight survives the generic name: the text
    // is bold, and in the same face.
    EXPECT_EQ(bold, draw_text(card, "Liberation Sans", "bold"));
}

}  // namespace
