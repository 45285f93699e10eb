/*
 * Makes clips from raw samples, from WAV bytes or from a resource path, and copies sample ranges
 * back out. Resource clips go through a cache of weak pointers keyed by path: it shares a clip
 * while someone holds it but never keeps one alive. The functions that touch the cache check for
 * the main thread first, since it has no lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <map>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/runtime/MainThread.h"

namespace Engine {

// frames_ is declared before data_, so the size is read before the samples are moved away;
// swapping those members would give zero frames. An incomplete last frame is not counted: 5 values
// in 2 channels make 2 frames.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? static_cast<int>(samples.size() / channels) : 0),
      data_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels,
                                             int frequency, std::span<const float> data) {
    // Data must fill the clip exactly, which keeps the copy below in bounds: 100 frames of 2
    // channels need 200 values. Empty data passes and leaves the clip silent.
    if (frames < 0 || channels < 1 || channels > 8 || frequency < 8000 || frequency > 192000 ||
        (!data.empty() && data.size() != static_cast<std::size_t>(frames) * channels)) {
        Console::LogError("AudioClip.Create '" + name + "': bad size (" + std::to_string(frames) +
                          " frames, " + std::to_string(channels) + " channels, " +
                          std::to_string(frequency) + " Hz, " + std::to_string(data.size()) +
                          " values)");
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels, 0.0f);
    std::copy(data.begin(), data.end(), samples.begin());
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error) {
    DecodedAudio decoded;
    if (!AudioDecoder::DecodeWav(bytes, decoded, error)) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), decoded.channels, decoded.frequency,
                                       std::move(decoded.samples));
}

namespace {

// Clips of resource paths, shared while someone holds them. Main thread.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& ResourceClips() {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

void AudioClip::ForgetResource(std::string_view path) {
    if (!MainThread::Check("AudioClip.ForgetResource")) return;
    if (auto it = ResourceClips().find(path); it != ResourceClips().end()) ResourceClips().erase(it);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromResources(std::string_view path) {
    if (!MainThread::Check("AudioClip.LoadFromResources")) return nullptr;
    auto& cache = ResourceClips();
    // An entry whose clip has died fails to lock; loading goes on and the new clip replaces it
    // below.
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    // "sound/null" gives "null"; without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    const std::string name(path.substr(path.find_last_of('/') + 1));
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (auto bytes = Resources::LoadFile(path)) clip = Decode(*bytes, name, error);
    else error = "no sound resource \"" + std::string(path) + "\"";
    if (!clip) {
        Console::LogError("AudioClip '" + std::string(path) + "' couldn't be loaded: " + error);
        return nullptr;
    }
    clip->resourcePath_ = std::string(path);
    // Stored only after success, so a failed path is tried again on the next call.
    cache[std::string(path)] = clip;
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
    if (!data_ || offsetFrames < 0 || out.size() % channels_ != 0) return false;
    // The offset counts frames but the data is interleaved, so frame 10 of a stereo clip starts at
    // value 20. A range ending exactly at the last value is accepted; a longer one copies nothing.
    const std::size_t begin = static_cast<std::size_t>(offsetFrames) * channels_;
    if (begin + out.size() > data_->size()) return false;
    std::copy_n(data_->begin() + begin, out.size(), out.begin());
    return true;
}

}  // namespace Engine
