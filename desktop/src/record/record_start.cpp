// The runner's recording starter: the encoder when ffmpeg is found and
// frames were not asked for, else a folder of PNG frames.
#include "automation/recording.h"
#include "record/find_ffmpeg.h"
#include "record/video_recording.h"

namespace qorvel {

std::expected<std::unique_ptr<Recording>, std::string> start_recording(const RecordingRequest& request,
                                                                       RgbaPicture picture) {
    std::optional<std::string> encoder;
    if (!request.file.empty()) encoder = find_ffmpeg();
    auto started = VideoRecording::start(request, std::move(picture), encoder);
    if (!started) return std::unexpected(started.error());
    return std::unique_ptr<Recording>(std::move(*started));
}

}  // namespace qorvel
