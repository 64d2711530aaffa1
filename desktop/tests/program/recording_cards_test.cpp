// Tests of title and caption cards: layouts at two video sizes, markup,
// wrapping, the title card's frames and fades, captions over later frames
// and the caption stepping out of the pointer's way.
#include <gtest/gtest.h>

#include <cmath>

#include "record/card_layout.h"
#include "record/card_overlays.h"
#include "record/card_text.h"
#include "record/video_recording.h"

namespace {

using namespace qorvel;

// Checks the title and caption cards of a recorded video, from text measuring and SVG layout up to
// the frames they add. Layout tests compare positions and SVG text; recording tests start from a
// plain grey picture at 30 fps and count frames. Written frames and distinct frames are counted
// apart: a fade makes each of its frames distinct, while a held picture adds to the written count
// alone. A title card writes its own frames, whereas a caption waits for later frames to carry it.
RgbaPicture grey(std::uint32_t w, std::uint32_t h, std::uint8_t v = 128) {
    // Widened before multiplying so that the product isn't computed in 32 bits. The value fills
    // all four channels, alpha included.
    return RgbaPicture{std::vector<std::uint8_t>(std::size_t{w} * h * 4, v), w, h};
}

std::unique_ptr<VideoRecording> recording_of(std::uint32_t w, std::uint32_t h) {
    RecordingRequest request;
    // The frame counts in the tests rest on this rate: 0.5 s is 15 frames, 0.25 s rounds to 8 and
    // 0.35 s to 11.
    request.fps = 30;
    auto started = VideoRecording::start(request, grey(w, h), std::nullopt);
    EXPECT_TRUE(started);
    return std::move(*started);
}

TEST(CardText, EscapeMeasureWrap) {
    // The apostrophe stays as it is, which is fine in element text and in attributes with double
    // quotes.
    EXPECT_EQ(escape_markup("a<b & \"c\" 'd' >"), "a&lt;b &amp; &quot;c&quot; 'd' &gt;");
    // Blanks leave no ink, so their width is 0.
    EXPECT_EQ(measure_text_width("   ", 34, false), 0);
    const float narrow = measure_text_width("ii", 34, false), wide = measure_text_width("WW", 34, false);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_GT(measure_text_width("WW", 34, true), wide * 0.99f);
    EXPECT_NEAR(measure_text_width("WW", 68, false), 2 * wide, 2);
    EXPECT_GT(measure_text_width("<&>", 34, false), 0) << "markup is measured as text";

    // One unit of slack lets "one two" fit without depending on rounding. Runs of blanks and tabs
    // count as one break.
    const float limit = measure_text_width("one two", 30, false) + 1;
    EXPECT_EQ(wrap_text(" one  two three\tfour ", 30, false, limit),
              (std::vector<std::string>{"one two", "three", "four"}));
    // A word wider than the limit gets its own line and is not split.
    EXPECT_EQ(wrap_text("unbreakableword x", 30, false, 5), (std::vector<std::string>{"unbreakableword", "x"}));
    EXPECT_TRUE(wrap_text("  ", 30, false, 100).empty());
}

TEST(CaptionLayout, SizesScaleWithTheVideo) {
    const CaptionLayout full = caption_layout(1920, 1080, "Press compute");
    EXPECT_EQ(full.font, 34);
    EXPECT_EQ(full.lines, std::vector<std::string>{"Press compute"});
    // Padding of 18 above and below one line of 44 gives 80. The box then stands 54 above the
    // bottom edge, at y = 946, or moves up to round(64.8) = 65.
    EXPECT_EQ(full.box_height, 2 * 18 + 44u);
    EXPECT_EQ(full.normal_y, std::round(1080 - 80 - 54.0));
    EXPECT_EQ(full.moved_y, std::round(0.06 * 1080));
    EXPECT_NE(full.svg.find("font-size=\"34\""), std::string::npos);
    EXPECT_NE(full.svg.find("rx=\"14\""), std::string::npos);
    EXPECT_EQ(full.x, static_cast<std::int32_t>(std::round((1920 - full.box_width) / 2.0)));

    // 34 x 360 / 1080 is about 11.3, so the minimum of 12 takes over.
    EXPECT_EQ(caption_layout(640, 360, "Small video").font, 12) << "11 would be below the minimum";

    // One word wider than the video: the box is cut to the width less 8.
    const CaptionLayout cut = caption_layout(640, 360, std::string(200, 'W'));
    EXPECT_EQ(cut.box_width, 632u);
    EXPECT_EQ(cut.lines.size(), 1u);
    const CaptionLayout escaped = caption_layout(1920, 1080, "p < 0.05 & \"x\"");
    EXPECT_NE(escaped.svg.find(">p &lt; 0.05 &amp; &quot;x&quot;</text>"), std::string::npos) << escaped.svg;
}

TEST(TitleCard, LayoutAndPalettes) {
    const std::string light = title_card_svg(1920, 1080, false, "GC content", "A subtitle");
    EXPECT_NE(light.find("fill=\"#f6f4ef\""), std::string::npos);
    EXPECT_NE(light.find("font-size=\"70\" font-weight=\"700\" fill=\"#19171f\">GC content</text>"), std::string::npos);
    EXPECT_NE(light.find("font-size=\"36\" fill=\"#57545f\">A subtitle</text>"), std::string::npos);
    EXPECT_NE(light.find("width=\"120.0\" height=\"6.0\" rx=\"3.0\" fill=\"#c8155a\""), std::string::npos);
    const std::string dark = title_card_svg(1920, 1080, true, "T", "");
    EXPECT_NE(dark.find("fill=\"#0b0b10\""), std::string::npos);
    // Counts on the bar being the one rect whose first attribute is x; a background written in
    // that form would be found here too.
    EXPECT_EQ(dark.find("<rect x="), std::string::npos) << "no bar without a subtitle";
    // One title line centred vertically: y = (1080 - 70 x 1.18) / 2, baseline + 0.95 x 70.
    EXPECT_NE(dark.find(" y=\"565.2\" "), std::string::npos) << dark;
}

TEST(TitleCard, FadesInFromBlackAtTheStartThenFadesOut) {
    auto recording = recording_of(64, 36);
    ASSERT_TRUE(recording->title_card("Hello", "", 3, std::string("Intro")));
    // The 75 frames after the fade-in repeat its last picture and are not distinct.
    EXPECT_EQ(recording->frames_written, 90u);
    // 15 fade-in frames (frames(0.5) < 90 / 3), the last at full opacity, then the card holds.
    EXPECT_EQ(recording->distinct_frames(), 15u);
    ASSERT_EQ(recording->chapter_marks().size(), 1u);
    EXPECT_EQ(recording->chapter_marks()[0].frame, 0u);
    ASSERT_TRUE(recording->card_fade);
    // The fade-out runs over frames(0.5) frames, then the window shows alone.
    ASSERT_TRUE(recording->hold_frames(1));
    EXPECT_FALSE(recording->card_fade);
    // Holding for 1 s writes 30 frames: 15 different ones as the card fades out, then the
    // unchanged window, which counts once.
    EXPECT_EQ(recording->distinct_frames(), 15u + 15 + 1);

    auto later = recording_of(64, 36);
    ASSERT_TRUE(later->hold_frames(0.1f));
    // 0.1 s is 3 frames, for the window and again for the card. Passing no chapter name leaves the
    // marks empty.
    ASSERT_TRUE(later->title_card("Later", "sub", 0.1f, std::nullopt));
    EXPECT_EQ(later->frames_written, 3u + 3);
    EXPECT_TRUE(later->chapter_marks().empty());
}

TEST(CaptionCard, ShownOverLaterFramesThenRemoved) {
    auto recording = recording_of(640, 360);
    ASSERT_TRUE(recording->caption_card("  A caption  ", 1));
    EXPECT_EQ(recording->frames_written, 0u) << "no frame is written by the caption itself";
    ASSERT_EQ(recording->caption_cues.size(), 1u);
    EXPECT_EQ(recording->caption_cues[0].text, "A caption");
    // The cue's end is fixed when the caption is added, 1 s or 30 frames ahead, before a frame
    // exists. Its text is trimmed.
    EXPECT_EQ(recording->caption_cues[0].end, 30u);
    ASSERT_TRUE(recording->hold_frames(0.5f));
    // The eighth frame reaches full strength, so the other 7 of the 15 held frames repeat it.
    EXPECT_EQ(recording->distinct_frames(), 8u) << "fades in over frames(0.25), then holds";
    // A blank caption plays the running one out and adds nothing.
    ASSERT_TRUE(recording->caption_card("   ", 2));
    EXPECT_EQ(recording->frames_written, 30u);
    EXPECT_FALSE(recording->caption_overlay);
    EXPECT_EQ(recording->caption_cues.size(), 1u);
}

TEST(CaptionCard, StepsOutOfThePointersWay) {
    auto recording = recording_of(640, 360);
    // 10 s are 300 frames, so the caption stays up during the 22 frames written below and the
    // reference to its overlay stays valid.
    ASSERT_TRUE(recording->caption_card("Caption", 10));
    const auto& caption = *recording->caption_overlay;
    EXPECT_EQ(caption.move, 0);
    // The pointer's target over the caption's place: up within frames(0.35) = 11 frames.
    recording->last_target = FloatRect{0.4f, 0.85f, 0.2f, 0.1f};
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(recording->add_frame());
    EXPECT_GT(recording->caption_overlay->move, 0.8f);
    ASSERT_TRUE(recording->add_frame());
    // The move must end at exactly 1, and later at exactly 0, so that a settled caption stands
    // still.
    EXPECT_EQ(recording->caption_overlay->move, 1.0f);
    recording->last_target = FloatRect{0.0f, 0.0f, 0.1f, 0.1f};
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(recording->add_frame());
    EXPECT_EQ(recording->caption_overlay->move, 0.0f);
    // Half of the move is half of the way, whatever easing is used on either side of it.
    EXPECT_EQ(caption_top(caption.normal_y, caption.moved_y, 0.5f),
              static_cast<std::int64_t>(std::round((caption.normal_y + caption.moved_y) / 2)));
}

TEST(CardOverlays, StrengthsAndBlending) {
    // frames(0.5) = 15 at 30 fps: strengths 15/16 down to 1/16.
    EXPECT_FLOAT_EQ(card_fade_strength(10, 10, 30), 15.0f / 16);
    EXPECT_FLOAT_EQ(card_fade_strength(10, 24, 30), 1.0f / 16);
    EXPECT_FALSE(card_fade_over(10, 24, 30));
    EXPECT_TRUE(card_fade_over(10, 25, 30));
    // A caption's first frame already shows at 1/8; its last at 1/8.
    EXPECT_FLOAT_EQ(caption_strength(0, 30, 0, 30), 1.0f / 8);
    EXPECT_FLOAT_EQ(caption_strength(0, 30, 15, 30), 1.0f);
    EXPECT_FLOAT_EQ(caption_strength(0, 30, 29, 30), 1.0f / 8);

    std::vector<std::uint8_t> frame(4 * 4 * 4, 0);
    // The frame starts black but opaque, so that blending can be checked to leave alpha at 255.
    for (std::size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    const RgbaPicture white{std::vector<std::uint8_t>(2 * 2 * 4, 255), 2, 2};
    // The 2 by 2 picture would cover columns 3 and 4 and rows -1 and 0, of which column 3 in row 0
    // exists. White at half strength over black gives 127.5, rounded to 128.
    blend_picture(frame, 4, 4, white, 3, -1, 0.5f);  // only its lower left pixel lands
    EXPECT_EQ(frame[(0 * 4 + 3) * 4], 128);
    EXPECT_EQ(frame[(1 * 4 + 3) * 4], 0);
    EXPECT_EQ(frame[(0 * 4 + 2) * 4], 0);
    EXPECT_EQ(frame[(0 * 4 + 3) * 4 + 3], 255);
}

}  // namespace
