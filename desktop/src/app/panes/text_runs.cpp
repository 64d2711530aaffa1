// Text made of runs of several fonts, sizes and colours: laid out, wrapped at a
// width and painted as one item.
#include "app/panes/text_runs.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

namespace qorvel {

namespace {

// A run without a font uses the current ImGui font, so laying out and painting must happen under
// the same one.
ImFont* run_font(const TextRun& run) { return run.font ? run.font : ImGui::GetFont(); }

// Character widths come at the font's own size and are scaled to the run's: a 20 pixel font used
// at 15 has a scale of 0.75, so an advance of 10 counts as 7.5.
struct Measure {
    ImFont* font;
    float scale;
    float advance(unsigned int c) const { return font->GetCharAdvance(static_cast<ImWchar>(c)) * scale; }
};

// Places pieces on lines; vertical positions are set when a line closes.
class LineBuilder {
public:
    // Keeps a reference to the runs, which must outlive the builder. The wrap width is at least 1
    // pixel.
    LineBuilder(const std::vector<TextRun>& runs, float wrap) : runs_(runs), wrap_(std::max(wrap, 1.0f)) {}

    float x() const { return x_; }
    float wrap() const { return wrap_; }
    bool soft_start() const { return soft_start_; }

    void place(std::size_t run, std::size_t begin, std::size_t end, float width, bool ink) {
        // Text that continues the last piece of the same run extends it. "ab cd" on one line
        // arrives as bytes 0-2, 2-3 and 3-5 and ends up as one piece 0-5, painted in one call.
        if (!line_.empty() && line_.back().run == run && line_.back().end == begin) {
            line_.back().end = end;
        } else {
            line_.push_back({run, begin, end, {x_, 0}});
        }
        x_ += width;
        // Spaces move x but not the ink width, so trailing spaces do not widen the layout.
        if (ink) ink_width_ = x_;
    }

    // Closes the line; `run` gives the height of a line with no pieces.
    void close_line(std::size_t run, bool soft) {
        // Two passes are needed: the line's height and baseline are known only after every piece
        // has been seen, and only then can the pieces get their vertical offsets.
        float ascent = 0, descent = 0, other = 0;
        for (const PlacedPiece& piece : line_) {
            const TextRun& r = runs_[piece.run];
            const float a = run_font(r)->Ascent * (r.size / run_font(r)->FontSize);
            // Baseline runs share one baseline: sizes 20 and 10 with ascents 16 and 8 give ascent
            // 16, descent 4 and height 20, and the smaller run is moved down by 16 - 8 = 8. Other
            // runs only ask for their full size.
            if (r.align == RunAlign::baseline) {
                ascent = std::max(ascent, a);
                descent = std::max(descent, r.size - a);
            } else {
                other = std::max(other, r.size);
            }
        }
        float height = std::max(ascent + descent, other);
        // A blank line has no pieces to measure, so it takes the size of the run that closed it.
        if (line_.empty() && run < runs_.size()) height = runs_[run].size;
        for (PlacedPiece& piece : line_) {
            const TextRun& r = runs_[piece.run];
            const float a = run_font(r)->Ascent * (r.size / run_font(r)->FontSize);
            float y = 0;
            switch (r.align) {
                case RunAlign::baseline: y = ascent - a; break;
                case RunAlign::top: y = 0; break;
                case RunAlign::bottom: y = height - r.size; break;
                case RunAlign::centre: y = (height - r.size) * 0.5f; break;
            }
            piece.offset.y = top_ + y;
            result_.pieces.push_back(piece);
        }
        result_.size.x = std::max(result_.size.x, ink_width_);
        top_ += height;
        ++result_.lines;
        line_.clear();
        x_ = 0;
        ink_width_ = 0;
        // Remembers whether a wrap or a newline started the next line; layout_runs drops leading
        // spaces only after a wrap.
        soft_start_ = soft;
    }

    bool line_empty() const { return line_.empty(); }

    RunsLayout finish(std::size_t last_run) {
        // Closes a line still holding pieces, gives empty input its one line, and adds the blank
        // line after a final newline: "a\n" has two lines.
        if (!line_.empty() || result_.lines == 0 || last_line_open_) close_line(last_run, false);
        result_.size.y = top_;
        // The result is moved out, so a builder serves one layout only.
        return std::move(result_);
    }

    void mark_hard_break() { last_line_open_ = true; }
    void clear_hard_break() { last_line_open_ = false; }

private:
    const std::vector<TextRun>& runs_;
    float wrap_;
    float x_ = 0;
    float ink_width_ = 0;
    float top_ = 0;
    bool soft_start_ = false;
    bool last_line_open_ = false;
    std::vector<PlacedPiece> line_;
    RunsLayout result_;
};

// The byte length of the character at `at` and its code point.
std::size_t next_char(std::string_view text, std::size_t at, unsigned int& c) {
    const int n = ImTextCharFromUtf8(&c, text.data() + at, text.data() + text.size());
    // Advances by at least one byte, so the loops over the text always come to an end.
    return n > 0 ? static_cast<std::size_t>(n) : 1;
}

void lay_word(LineBuilder& lines, std::size_t run, std::string_view text, std::size_t begin, std::size_t end,
              const Measure& m) {
    // The word is measured in full before any of it is placed, as its width decides whether it
    // moves to the next line.
    float width = 0;
    for (std::size_t i = begin; i < end;) {
        unsigned int c = 0;
        const std::size_t n = next_char(text, i, c);
        width += m.advance(c);
        i += n;
    }
    // The test on x keeps a word at the start of a line from leaving an empty line behind. With a
    // wrap of 100, a word of 40 at x = 70 would reach 110, so it starts the next line.
    if (lines.x() > 0 && lines.x() + width > lines.wrap()) lines.close_line(run, true);
    if (width <= lines.wrap()) {
        lines.place(run, begin, end, width, true);
        return;
    }
    // Wider than a whole line: break between characters.
    for (std::size_t i = begin; i < end;) {
        unsigned int c = 0;
        const std::size_t n = next_char(text, i, c);
        const float advance = m.advance(c);
        // At a wrap of 100, five characters of 30 each split into three and two. A single
        // character wider than the line is still placed, because x is 0 there.
        if (lines.x() > 0 && lines.x() + advance > lines.wrap()) lines.close_line(run, true);
        lines.place(run, i, i + n, advance, true);
        i += n;
    }
}

}  // namespace

// The builder keeps its x position from run to run, so runs follow each other on a line. Words end
// with their run, so a line may also break between two runs that have no space between them.
RunsLayout layout_runs(const std::vector<TextRun>& runs, float wrap_width) {
    LineBuilder lines(runs, wrap_width);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const std::string_view text = run.text;
        ImFont* font = run_font(run);
        const Measure m{font, run.size / font->FontSize};
        std::size_t i = 0;
        while (i < text.size()) {
            // Something follows the last newline, so finish need not add a blank line for it.
            lines.clear_hard_break();
            if (text[i] == '\n') {
                // A newline is no soft break, so spaces after it are kept as indentation.
                lines.close_line(r, false);
                lines.mark_hard_break();
                ++i;
            } else if (text[i] == ' ') {
                std::size_t end = i;
                while (end < text.size() && text[end] == ' ') ++end;
                // Spaces that a wrap left at the start of a line are dropped.
                if (!(lines.line_empty() && lines.soft_start())) {
                    // Spaces never wrap by themselves; they may run past the edge, and the next
                    // word then starts a new line.
                    lines.place(r, i, end, m.advance(' ') * static_cast<float>(end - i), false);
                }
                i = end;
            } else {
                std::size_t end = i;
                while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
                lay_word(lines, r, text, i, end, m);
                i = end;
            }
        }
    }
    // The last run's index gives the height of a closing blank line. With no runs at all, that
    // line has height 0.
    return lines.finish(runs.empty() ? 0 : runs.size() - 1);
}

// Pieces hold run positions and byte ranges, so `runs` must be the same, unchanged list the layout
// was made from.
void paint_layout(const RunsLayout& layout, const std::vector<TextRun>& runs, ImVec2 at) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (const PlacedPiece& piece : layout.pieces) {
        const TextRun& run = runs[piece.run];
        const char* text = run.text.data();
        draw->AddText(run_font(run), run.size, {at.x + piece.offset.x, at.y + piece.offset.y}, run.colour,
                      text + piece.begin, text + piece.end);
    }
}

std::pair<ImVec2, ImVec2> draw_runs(const std::vector<TextRun>& runs, float wrap_width) {
    const RunsLayout layout = layout_runs(runs, wrap_width);
    paint_layout(layout, runs, ImGui::GetCursorScreenPos());
    // Painting into the draw list does not move the cursor; the Dummy reserves the space and
    // becomes the item whose rectangle is returned.
    ImGui::Dummy(layout.size);
    return {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}

TextRun make_run(UiContext& context, FontFamily family, float size_points, Rgba colour, std::string_view text,
                 RunAlign align) {
    // The run owns a copy of the text, so the view passed in need not outlive the call.
    return {context.fonts().font(family, size_points), size_points * context.pixels_per_point(), to_imgui(colour),
            std::string(text), align};
}

void wrapped_text(UiContext& context, FontFamily family, float size_points, Rgba colour, std::string_view text) {
    draw_runs({make_run(context, family, size_points, colour, text)}, ImGui::GetContentRegionAvail().x);
}

std::string_view first_characters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts just before the first byte of the character after the last wanted one, so no
            // sequence is split: "aéb" with a count of 2 gives the first 3 bytes. The result still
            // points into `text`.
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

}  // namespace qorvel
