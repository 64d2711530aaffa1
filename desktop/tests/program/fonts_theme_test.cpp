// Tests of the embedded fonts, their fallback order and the theme palette.
#include <gtest/gtest.h>

#include <cstring>

#include "app/create_app.h"
#include "fonts/embedded_fonts.h"
#include "fonts/font_book.h"
#include "theme/palette.h"
#include "theme/theme_style.h"

namespace {

using namespace qorvel;

// The embedded font files, the fallback order of the families, the glyphs built from them and the
// look set by a theme are checked here. Tests that touch ImGui use a fixture with a fresh context
// each, so fonts and style do not carry over. Sizes have to be requested from a FontBook before a
// build can include them. Theme and zoom live in a UiContext, which create_app also changes from
// the launch options.
TEST(ProgramFonts, NineEmbeddedTrueTypeFiles) {
    ASSERT_EQ(embedded_fonts().size(), 9u);
    for (const EmbeddedFont& font : embedded_fonts()) {
        // ASSERT, because the comparison below reads four bytes and must not run on a shorter
        // file.
        ASSERT_GT(font.bytes.size(), 300'000u) << font.name;
        const unsigned char truetype[] = {0x00, 0x01, 0x00, 0x00};
        EXPECT_EQ(std::memcmp(font.bytes.data(), truetype, 4), 0) << font.name;
    }
    // Noto Sans Mono 2.006 and DejaVu Sans 2.37 are the published files byte for byte.
    EXPECT_EQ(embedded_font("ui-mono").size(), 510'612u);
    EXPECT_EQ(embedded_font("sans").size(), 759'720u);
    EXPECT_EQ(embedded_font("mono").size(), 343'140u);
    // An unknown name gives an empty result, not an error.
    EXPECT_TRUE(embedded_font("nope").empty());
}

TEST(ProgramFonts, FamiliesInFallbackOrder) {
    using L = std::vector<std::string_view>;
    const std::string_view d = kToolkitDefaultFont;
    EXPECT_EQ(font_family_list(FontFamily::proportional), (L{"ui", "sans", d}));
    // Unlike the other lists, this one has the toolkit's default font before "sans".
    EXPECT_EQ(font_family_list(FontFamily::monospace), (L{"ui-mono", "mono", d, "sans"}));
    // The list ends with the complete proportional list, so "sans" appears twice. Duplicates are
    // kept.
    EXPECT_EQ(font_family_list(FontFamily::bold), (L{"ui-bold", "bold", "sans", "ui", "sans", d}));
    EXPECT_EQ(font_family_list(FontFamily::math), (L{"serif", "ui", "sans", d}));
    EXPECT_EQ(font_family_list(FontFamily::math_it), (L{"serif-it", "serif", "ui", "sans", d}));
    EXPECT_EQ(font_family_list(FontFamily::math_bf), (L{"serif-bf", "serif", "ui", "sans", d}));
}

class ProgramImGui : public ::testing::Test {
protected:
    // CreateContext makes the new context current only if there is none, so it is set explicitly.
    void SetUp() override { ImGui::SetCurrentContext(context_ = ImGui::CreateContext()); }
    void TearDown() override { ImGui::DestroyContext(context_); }
    ImGuiContext* context_ = nullptr;
};

TEST_F(ProgramImGui, MergedFamiliesServeFallbackGlyphs) {
    FontBook book;
    book.want(FontFamily::proportional, 14.5f);
    book.want(FontFamily::math, 21.0f);
    // The two requests above have not been built yet. The argument is the pixel scale.
    ASSERT_TRUE(book.needs_rebuild(1.0f));
    book.rebuild(*ImGui::GetIO().Fonts, 1.0f);
    EXPECT_FALSE(book.needs_rebuild(1.0f));
    // Glyphs are stored at pixel size, so another scale calls for a new build.
    EXPECT_TRUE(book.needs_rebuild(2.0f));
    ImFont* body = book.font(FontFamily::proportional, 14.5f);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->FontSize, 14.5f);
    // Liberation Sans has no U+2630 (the navigation toggle); DejaVu Sans,
    // next in the family, has.
    EXPECT_NE(body->FindGlyphNoFallback(0x2630), nullptr);
    EXPECT_NE(body->FindGlyphNoFallback(0x263E), nullptr);
    EXPECT_NE(book.font(FontFamily::math, 21.0f)->FindGlyphNoFallback(0x2211), nullptr);
    // A size not baked yet: the nearest one serves, and the next build adds it.
    EXPECT_EQ(book.font(FontFamily::proportional, 13.0f), body);
    // The scale is the same as before. It is the request for 13.0 just above that was noted as
    // missing and makes a rebuild necessary.
    EXPECT_TRUE(book.needs_rebuild(1.0f));
    book.rebuild(*ImGui::GetIO().Fonts, 2.0f);
    // The font now has its own size, 13 * 2 = 26 pixels at scale 2.
    EXPECT_FLOAT_EQ(book.font(FontFamily::proportional, 13.0f)->FontSize, 26.0f);
}

TEST(ProgramTheme, PaletteAndColourArithmetic) {
    const Palette light = palette_for(false);
    const Palette dark = palette_for(true);
    EXPECT_EQ(light.accent, rgb(0xc8155a));
    EXPECT_EQ(dark.accent, rgb(0xf0347a));
    EXPECT_EQ(light.bad_soft, rgb(0xfcece9));
    EXPECT_EQ(dark.panel, rgb(0x0b0b10));
    // Colour channels are multiplied by the percentage along with the alpha. The accent c8155a is
    // 200, 21, 90, so 60 percent gives 120, 12.6 rounded to 13, and 54, with alpha 255 * 0.6 =
    // 153.
    EXPECT_EQ(at_percent(light.accent, 60), (Rgba{120, 13, 54, 153}));
    EXPECT_EQ(at_percent(dark.accent, 60), (Rgba{144, 31, 73, 153}));
    EXPECT_EQ(at_percent(light.accent, 22), (Rgba{44, 5, 20, 56}));
    EXPECT_EQ(at_percent(dark.accent, 40), (Rgba{96, 21, 49, 102}));
    // Halves round up: 10.5 becomes 11 and 127.5 becomes 128.
    EXPECT_EQ(at_percent(light.accent, 50), (Rgba{100, 11, 45, 128}));
}

// Compares the whole colour table byte by byte but only three of the measures, so it says nothing
// about the other style fields.
bool same_colours(const ImGuiStyle& a, const ImGuiStyle& b) {
    return std::memcmp(a.Colors, b.Colors, sizeof a.Colors) == 0 && a.FrameRounding == b.FrameRounding &&
           a.ItemSpacing.x == b.ItemSpacing.x && a.FramePadding.y == b.FramePadding.y;
}

TEST_F(ProgramImGui, SwitchingTheThemeTwiceReturnsToTheFirstLook) {
    UiContext context;
    apply_theme(context, false);
    // A copy, not a reference, because the active style changes with the next apply_theme.
    const ImGuiStyle first = context.active_style();
    EXPECT_FALSE(context.dark_preference());
    apply_theme(context, true);
    EXPECT_TRUE(context.dark_preference());
    EXPECT_FALSE(same_colours(first, context.active_style()));
    apply_theme(context, false);
    EXPECT_TRUE(same_colours(first, context.active_style()));
    EXPECT_EQ(context.active_style().ItemSpacing.x, 8.0f);
    // The dark style can be read while the light one is active.
    EXPECT_EQ(context.style(true).FramePadding.x, 12.0f);
    // Scaled to pixels for the frame.
    context.set_zoom(2.0f);
    // The stored style keeps its 8, and the scaled copy has 8 * 2 = 16.
    EXPECT_EQ(scaled_style(context).ItemSpacing.x, 16.0f);
    // Animations off: the cursor stops blinking, and stays steady after a theme change in automation.
    disable_animations(context);
    EXPECT_FALSE(ImGui::GetIO().ConfigInputTextCursorBlink);
}

// Only the exact texts "dark" and "light" decide. Anything else, including "Dark" or no text,
// gives the second argument, which is why "Dark" is tried with both values.
TEST(ProgramTheme, ThemeTextsAreExact) {
    EXPECT_TRUE(choose_dark(std::string("dark"), false));
    EXPECT_FALSE(choose_dark(std::string("light"), true));
    EXPECT_TRUE(choose_dark(std::string("Dark"), true));
    EXPECT_FALSE(choose_dark(std::string("Dark"), false));
    EXPECT_TRUE(choose_dark(std::nullopt, true));
}

TEST_F(ProgramImGui, CreateAppWithoutOptions) {
    UiContext context;
    const auto app = create_app(LaunchOptions{}, kRendererGles, context);
    EXPECT_FALSE(app->automation_mode);
    EXPECT_TRUE(app->focus_ask);
    EXPECT_TRUE(std::holds_alternative<HomeView>(app->view));
    EXPECT_EQ(app->renderer, kRendererGles);
    // With no theme option the app takes the preference held by the context.
    EXPECT_EQ(app->dark, context.dark_preference());

    LaunchOptions options;
    options.theme = "light";
    // The part after the slash is empty, and the model's view opens all the same.
    options.open = "orvane/";
    options.scale = 1.5f;
    options.enlarge = 2;
    const auto opened = create_app(options, kRendererOpenGl, context);
    EXPECT_FALSE(opened->dark);
    EXPECT_TRUE(std::holds_alternative<ModelView>(opened->view));
    EXPECT_EQ(opened->pending_enlarge, 2u);
    // The scale option ends up as the zoom of the context passed in, so it outlasts this app and
    // applies to the next one made with it.
    EXPECT_EQ(context.zoom(), 1.5f);
    options.open = "other";
    // A name that matches no model leads to the home view, and the app is still created.
    EXPECT_TRUE(std::holds_alternative<HomeView>(create_app(options, kRendererOpenGl, context)->view));
}

}  // namespace
