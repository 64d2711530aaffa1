// A video's chapter list as video sites read it ("M:SS title" lines) and
// the checks those sites apply to chapters.
#pragma once

#include <string>
#include <vector>

namespace qorvel {

struct Chapter {
    double start = 0;  // seconds
    std::string title;
};

struct ChapterList {
    std::string text;                   // one line per chapter
    std::vector<std::string> problems;  // empty: the sites show the chapters
};

// `video_seconds` ends the last chapter.
ChapterList chapter_list(const std::vector<Chapter>& chapters, double video_seconds);

}  // namespace qorvel
