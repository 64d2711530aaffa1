// Wrapping text runs: words break at spaces, a word wider than the line
// breaks between characters, and runs of different sizes share lines.
#include <imgui.h>

#include "app/panes/text_runs.h"
#include "window/panes_fixture.h"

namespace qorvel {
namespace {

class PanesTextRuns : public testing::PanesFixture {
protected:
    void SetUp() override {
        PanesFixture::SetUp();
        ImGui::NewFrame();  // the current font is the atlas's default
    }
    void TearDown() override {
        ImGui::EndFrame();
        PanesFixture::TearDown();
    }
    TextRun run(std::string text, float size = 13, RunAlign align = RunAlign::baseline) {
        return {nullptr, size, 0, std::move(text), align};
    }
    // Concatenated text of every piece on each line, in order.
    static std::vector<std::string> lines(const RunsLayout& layout, const std::vector<TextRun>& runs) {
        std::vector<std::string> out;
        float y = -1;
        for (const PlacedPiece& piece : layout.pieces) {
            if (out.empty() || piece.offset.y > y + 0.5f) {
                out.emplace_back();
                y = piece.offset.y;
            }
            out.back() += runs[piece.run].text.substr(piece.begin, piece.end - piece.begin);
        }
        return out;
    }
};

TEST_F(PanesTextRuns, WordsWrapAtSpaces) {
    const float advance = ImGui::GetFont()->GetCharAdvance('a') * 13 / ImGui::GetFont()->FontSize;
    const std::vector<TextRun> runs{run("aaaa bbbb cccc")};
    const RunsLayout layout = layout_runs(runs, advance * 10);
    EXPECT_EQ(lines(layout, runs), (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
    EXPECT_EQ(layout.lines, 2u);
    EXPECT_LE(layout.size.x, advance * 10);
    EXPECT_FLOAT_EQ(layout.size.y, 26);
}

TEST_F(PanesTextRuns, LongWordBreaksBetweenCharacters) {
    const float advance = ImGui::GetFont()->GetCharAdvance('A') * 13 / ImGui::GetFont()->FontSize;
    const std::vector<TextRun> runs{run(std::string(25, 'A'))};
    const RunsLayout layout = layout_runs(runs, advance * 10 + 0.5f);
    EXPECT_EQ(lines(layout, runs), (std::vector<std::string>{std::string(10, 'A'), std::string(10, 'A'),
                                                             std::string(5, 'A')}));
    EXPECT_LE(layout.size.x, advance * 10 + 0.5f);
}

TEST_F(PanesTextRuns, RunsShareALineAndAlign) {
    // A 26-pixel value and a 13-pixel unit on one line: the line is as tall as
    // the larger run, scripts sit against its top and bottom.
    const std::vector<TextRun> runs{run("24", 26), run("  J", 13), run("2", 8, RunAlign::top),
                                    run("i", 8, RunAlign::bottom)};
    const RunsLayout layout = layout_runs(runs, 1000);
    ASSERT_EQ(layout.lines, 1u);
    ASSERT_EQ(layout.pieces.size(), 4u);
    EXPECT_FLOAT_EQ(layout.pieces[0].offset.y, 0);
    EXPECT_GT(layout.pieces[1].offset.y, 0);  // the unit sits on the value's baseline
    EXPECT_FLOAT_EQ(layout.pieces[2].offset.y, 0);
    EXPECT_FLOAT_EQ(layout.pieces[3].offset.y, layout.size.y - 8);
    EXPECT_GT(layout.pieces[1].offset.x, layout.pieces[0].offset.x);
}

TEST_F(PanesTextRuns, NewlinesBreakAndEmptyTextKeepsOneLine) {
    const std::vector<TextRun> runs{run("one\ntwo")};
    EXPECT_EQ(lines(layout_runs(runs, 1000), runs), (std::vector<std::string>{"one", "two"}));
    const RunsLayout empty = layout_runs({run("")}, 1000);
    EXPECT_EQ(empty.lines, 1u);
    EXPECT_TRUE(empty.pieces.empty());
    EXPECT_FLOAT_EQ(empty.size.x, 0);
}

TEST_F(PanesTextRuns, CharacterCounting) {
    EXPECT_EQ(first_characters("a\xC3\xA9\xE2\x80\xA6z", 3), "a\xC3\xA9\xE2\x80\xA6");
    EXPECT_EQ(first_characters("ab", 5), "ab");
}

}  // namespace
}  // namespace qorvel
