#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decodes a WAV file held in memory with FFmpeg's WAV demuxer and decoders (PCM, float,
// ADPCM, ...) into interleaved floats. Only the WAV container is opened, from memory, so the
// input cannot make the decoder reach other files or protocols. Bounds: 1..8 channels,
// 8000..192000 Hz, at most 10 minutes. Any thread.
struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
};

class AudioDecoder {
public:
    static bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
