// The side-file writer's place in finish_video; the files themselves come
// with the course work, which replaces this body.
#include "record/video_side_files.h"

#include "record/video_recording.h"

namespace qorvel {

std::expected<void, std::string> write_video_side_files(const VideoRecording&, const std::filesystem::path&,
                                                        qo::json::Value&) {
    return {};
}

}  // namespace qorvel
