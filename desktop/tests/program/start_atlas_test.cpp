// The window's start: the small first font atlas, the full one that takes
// its place, the rule for changing atlases between frames, and the log line
// of the start's times.
#include <gtest/gtest.h>

#include <imgui.h>

#include <atomic>

#include "fonts/atlas_swap.h"
#include "fonts/font_book.h"
#include "platform/startup_times.h"
#include "theme/theme_style.h"
#include "window/ui_context.h"

namespace {

using namespace qorvel;

TEST(StartAtlas, StepBeforeEachFrame) {
    struct Case {
        AtlasState state;
        AtlasStep step;
    };
    const Case cases[] = {
        {{false, false, true, false}, AtlasStep::keep},
        {{false, false, true, true}, AtlasStep::rebuild},            // a new size was asked for
        {{false, false, false, false}, AtlasStep::rebuild},          // the scale changed
        {{true, false, true, false}, AtlasStep::keep},               // the full atlas still bakes
        {{true, false, true, true}, AtlasStep::keep},                // ... and will hold the size
        {{true, true, true, false}, AtlasStep::swap_in_full},        // it is baked
        {{true, true, true, true}, AtlasStep::swap_in_full},
        {{true, false, false, false}, AtlasStep::rebuild},           // baking at a scale no longer shown
        {{true, true, false, false}, AtlasStep::rebuild},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(atlas_step_before_frame(c.state), c.step)
            << c.state.full_pending << c.state.full_ready << c.state.scale_matches << c.state.missing;
    }
    EXPECT_TRUE(frame_waits_for_full_atlas(true, true));
    EXPECT_FALSE(frame_waits_for_full_atlas(true, false));  // no atlas to wait for: the stand-in shows
    EXPECT_FALSE(frame_waits_for_full_atlas(false, true));
}

// The characters a font holds, with their advances.
std::vector<std::pair<ImWchar, float>> glyphs_of(const ImFont& font) {
    std::vector<std::pair<ImWchar, float>> glyphs;
    for (const ImFontGlyph& glyph : font.Glyphs) glyphs.emplace_back(static_cast<ImWchar>(glyph.Codepoint), glyph.AdvanceX);
    return glyphs;
}

TEST(StartAtlas, FirstAtlasHoldsTheFirstSizesWithEveryGlyphUntilTheFullOneComes) {
    FontBook book;
    book.want(FontFamily::bold, 22.0f);  // the atlas's first font is the toolkit's default font
    book.want_first(FontFamily::proportional, 14.5f);
    book.want(FontFamily::math, 21.0f);
    std::atomic<int> full_baked{0};
    book.start_bakes(1.0f, [&] { ++full_baked; });

    ImFont* body = book.font(FontFamily::proportional, 14.5f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->ContainerAtlas, &book.own_atlas());
    EXPECT_FALSE(book.take_stand_in_used());
    ASSERT_EQ(book.own_atlas().Fonts.Size, 2);
    EXPECT_FLOAT_EQ(book.own_atlas().Fonts[0]->FontSize, 22.0f);
    const auto first_glyphs = glyphs_of(*body);
    EXPECT_NE(body->FindGlyphNoFallback(0x2630), nullptr);  // from the family's second font

    // A size only the full atlas holds: a stand-in serves, and the frame must wait.
    EXPECT_NE(book.font(FontFamily::math, 21.0f), nullptr);
    EXPECT_TRUE(book.take_stand_in_used());
    EXPECT_TRUE(book.full_pending());
    EXPECT_FALSE(book.needs_rebuild(1.0f));  // the full atlas brings it
    EXPECT_TRUE(book.needs_rebuild(2.0f));

    ASSERT_TRUE(book.swap_in_full());
    EXPECT_EQ(full_baked.load(), 1);
    EXPECT_FALSE(book.full_pending());
    EXPECT_FALSE(book.swap_in_full());
    EXPECT_FALSE(book.needs_rebuild(1.0f));
    ImFont* math = book.font(FontFamily::math, 21.0f);
    ASSERT_NE(math, nullptr);
    EXPECT_FLOAT_EQ(math->FontSize, 21.0f);
    EXPECT_FALSE(book.take_stand_in_used());
    ImFont* full_body = book.font(FontFamily::proportional, 14.5f);
    EXPECT_EQ(full_body->ContainerAtlas, &book.own_atlas());
    EXPECT_EQ(book.own_atlas().Fonts.Size, 3);
    EXPECT_FLOAT_EQ(book.own_atlas().Fonts[0]->FontSize, 22.0f);
    // The first atlas's font drew the same characters with the same advances.
    EXPECT_EQ(glyphs_of(*full_body), first_glyphs);
}

TEST(StartAtlas, ProgramFontsMarkTheStartPageSizesFirst) {
    UiContext context;
    install_fonts(context);
    FontBook& book = context.fonts();
    book.start_bakes(1.0f);
    book.finish_first();
    const int first = book.own_atlas().Fonts.Size;
    ASSERT_TRUE(book.swap_in_full());
    // The first atlas is a small part of the whole; the formula sizes are not in it.
    EXPECT_GT(first, 0);
    EXPECT_LT(first * 2, book.own_atlas().Fonts.Size);
    EXPECT_FALSE(book.needs_rebuild(1.0f));
}

TEST(StartTimes, SummaryGivesEachStepInTimeAndProcessorTime) {
    StartupTimes times;
    EXPECT_EQ(times.summary(), "");
    times.mark_at("start", 35.4, 30.2);
    times.mark_at("window", 155.0, 131.0);
    times.mark_at("shown", 812.0, 604.0);
    EXPECT_EQ(times.summary(),
              "first frame 812 ms after start: start 35, window 120, shown 657; "
              "processor time of this thread 604 ms: start 30, window 101, shown 473");
}

}  // namespace
