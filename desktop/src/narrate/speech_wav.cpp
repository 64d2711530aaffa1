// The WAV chunk walk, mono mixing, trimming and cache keys.
#include "narrate/speech_wav.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace qorvel {

namespace {

// Low byte first: 34 12 in hex reads as 0x1234. Neither this nor the two helpers below check the
// range, so callers must know the bytes are there.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
bool id_is(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
    return std::equal(id.begin(), id.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Format {
    std::uint16_t tag, channels, bits;
    std::uint32_t rate;
};

}  // namespace

std::expected<SpeechWav, std::string> parse_speech_wav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !id_is(bytes, 0, "RIFF") || !id_is(bytes, 8, "WAVE"))
        return std::unexpected(std::string("not a WAV file"));
    if (bytes.size() < 20) return std::unexpected(std::string("no fmt chunk"));
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    while (bytes.size() >= at + 8) {
        // Held in 64 bits so that adding a size near the 32-bit limit to the offset cannot wrap.
        const std::uint64_t size = u32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id_is(bytes, at, "fmt ")) {
            // Longer fmt chunks are accepted, but the 16 bytes read below must be both declared
            // and present.
            if (size < 16 || bytes.size() < body + 16) return std::unexpected(std::string("bad fmt"));
            format = Format{u16(bytes, body), u16(bytes, body + 2), u16(bytes, body + 14), u32(bytes, body + 4)};
        } else if (id_is(bytes, at, "data")) {
            // A declared size beyond the end of the file is cut to what is there: a body at 44 in
            // a file of 1000 bytes gives at most 956.
            const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(body + size, bytes.size()));
            data = bytes.subspan(body, end - body);
        }
        // Chunks are padded to an even length, and the padding is not part of the size: a size of
        // 5 moves on by 6.
        const std::uint64_t next = body + size + (size % 2);
        if (next > bytes.size()) break;
        at = static_cast<std::size_t>(next);
    }
    // Judged only after the walk, so fmt and data may come in either order. If a chunk is
    // repeated, the last one read counts.
    if (!format) return std::unexpected(std::string("no fmt chunk"));
    if (!data) return std::unexpected(std::string("no data chunk"));
    // A rate of 0 would make the clip's length a division by zero.
    if (format->rate == 0) return std::unexpected(std::string("bad fmt"));
    // Refusing 0 channels here also keeps the frame size below from being 0 and used as a divisor.
    if ((format->tag != 1 && format->tag != 65534) || format->channels == 0 || format->bits != 16)
        return std::unexpected(fmt::format("only 16-bit PCM is read (format {}, {} bits)", format->tag, format->bits));
    const std::size_t frame = std::size_t{format->channels} * 2;
    // Drops an incomplete last frame: 10 bytes of stereo, at 4 bytes a frame, keep 8.
    const std::size_t whole = data->size() / frame * frame;
    return SpeechWav{format->channels, format->rate, std::vector<std::uint8_t>(data->begin(), data->begin() + whole)};
}

std::vector<std::int16_t> mix_to_mono(const SpeechWav& wav) {
    std::vector<std::int16_t> mono;
    // A SpeechWav built elsewhere may have no channels, and the division by the frame size needs
    // at least one.
    if (wav.channels == 0) return mono;
    const std::size_t frame = std::size_t{wav.channels} * 2;
    mono.reserve(wav.sample_bytes.size() / frame);
    for (std::size_t at = 0; at + frame <= wav.sample_bytes.size(); at += frame) {
        std::int64_t sum = 0;
        for (std::size_t c = 0; c < wav.channels; ++c)
            sum += static_cast<std::int16_t>(u16(wav.sample_bytes, at + 2 * c));
        // An average of 16-bit values fits in 16 bits again. The division drops the fraction
        // towards zero: 3 and -6 sum to -3 and give -1.
        mono.push_back(static_cast<std::int16_t>(sum / wav.channels));
    }
    return mono;
}

std::vector<std::int16_t> trim_silence(std::vector<std::int16_t> samples, std::uint32_t rate) {
    // Exactly 180 or -180 still counts as silence.
    const auto loud = [](std::int16_t s) { return s > 180 || s < -180; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // With no loud sample, or none at all, the input comes back whole rather than cut to nothing.
    if (first == samples.end()) return samples;
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    // A margin of a twentieth of a second is kept on each side, so soft starts and endings are not
    // clipped: 1102 samples at a rate of 22050.
    const std::size_t m = rate / 20;
    const std::size_t first_index = static_cast<std::size_t>(first - samples.begin());
    // Turns the distance from the end into an index: with 10 samples and a reverse distance of 2,
    // it is 10 - 1 - 2 = 7.
    const std::size_t last_index = samples.size() - 1 - static_cast<std::size_t>(last - samples.rbegin());
    // Compared before subtracting, since the unsigned difference would wrap when the sound starts
    // within the margin.
    const std::size_t from = first_index > m ? first_index - m : 0;
    const std::size_t to = std::min(samples.size(), last_index + 1 + m);
    return std::vector<std::int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                     samples.begin() + static_cast<std::ptrdiff_t>(to));
}

// The result names files that outlast a run, so any change to the constants, the separator or the
// feeding order leaves existing cached clips unfound.
std::string speech_cache_key(const std::vector<std::string>& command, std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    const auto feed = [&h](std::string_view bytes) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would make the key depend on the platform. The product wraps at 64 bits.
        for (const char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    };
    // Keeps element borders in the key: without it, "ab" "c" and "a" "bc" would feed the same
    // bytes.
    const char separator = 1;
    const std::string_view between(&separator, 1);
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (i > 0) feed(between);
        feed(command[i]);
    }
    feed(between);
    feed(text);
    // Padded with zeros to 16 hex digits, so keys have one length.
    return fmt::format("{:016x}", h);
}

}  // namespace qorvel
