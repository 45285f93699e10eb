#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples (-1..1) at the clip's own rate and channel count.
// The sample data is shared and never changed in place, so a block the audio thread is
// mixing keeps its data even when the clip is unloaded meanwhile. Main thread for everything
// but reading the immutable properties.
class AudioClip {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    // A clip of `frames` sample frames made in code, silent unless data is given
    // (frames * channels values). Channels 1..8 and frequency 8000..192000, else null (logged).
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels,
                                             int frequency, std::span<const float> data = {});
    // A WAV file's bytes decoded; null with the reason in `error` when damaged or unsupported.
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error);
    // A sound of the app's resources ("sound/null" finds Resources/sound/null.wav), decoded
    // once and shared while someone holds it; null and one logged line
    // ("AudioClip 'x' couldn't be loaded: ...") when missing or damaged.
    static std::shared_ptr<AudioClip> LoadFromResources(std::string_view path);
    // The next LoadFromResources of the path decodes it anew (a content archive that answered
    // the path was unloaded); clips already taken stay as they are.
    static void ForgetResource(std::string_view path);

    const std::string& name() const { return name_; }
    // The resource path it was loaded from (empty for one made in code or from bytes).
    const std::string& resourcePath() const { return resourcePath_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (samples per channel) and seconds.
    int samples() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    bool loaded() const { return data_ != nullptr; }

    // Copies samples from frame `offsetFrames` into `out` (whole frames); false when the clip
    // holds no data or the range is outside it.
    bool GetData(std::span<float> out, int offsetFrames) const;
    // The data for mixing; null after UnloadAudioData.
    Samples data() const { return data_; }
    // Drops the samples (sources playing it fall silent); the clip stays, empty.
    void UnloadAudioData() { data_ = nullptr; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

private:
    std::string name_;
    std::string resourcePath_;
    int channels_;
    int frequency_;
    int frames_;
    Samples data_;
};

}  // namespace Engine
