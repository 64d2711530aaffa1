// Chapter lines and the rules of video sites for chapters.
#include "record/chapter_list.h"

#include <fmt/format.h>

#include <cmath>

#include "record/subtitle_cues.h"

namespace qorvel {

namespace {

// Writes the chapter lines and collects, as readable sentences, the reasons a site would not show
// them; the text is built in full even when there are problems. Times are cut to whole seconds
// before they are checked, with negatives counted as 0.
double whole_seconds(double seconds) { return std::floor(std::max(seconds, 0.0)); }

}  // namespace

ChapterList chapter_list(const std::vector<Chapter>& chapters, double video_seconds) {
    ChapterList list;
    for (const auto& chapter : chapters) list.text += clock_text(chapter.start) + " " + chapter.title + "\n";
    if (!chapters.empty() && whole_seconds(chapters.front().start) > 0)
        list.problems.push_back(
            fmt::format("the first chapter starts at {}, not 0:00", clock_text(chapters.front().start)));
    if (chapters.size() < 3)
        list.problems.push_back(fmt::format("{} chapters; YouTube shows chapters from three", chapters.size()));
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const double end = i + 1 < chapters.size() ? chapters[i + 1].start : video_seconds;
        // Both ends are cut first: 0.9 to 10.2 counts as 10 and passes, while 0 to 9.9 counts as 9
        // and is reported.
        if (whole_seconds(end) - whole_seconds(chapters[i].start) < 10)
            list.problems.push_back(fmt::format("\"{}\" is shorter than 10 s", chapters[i].title));
    }
    return list;
}

}  // namespace qorvel
