#pragma once

#include <cstdint>

// Limits and names of the recording folder format (platform/device/README.md).
namespace kvar::device::recording {

inline constexpr const char* kManifestName = "manifest.json";
inline constexpr const char* kFormatName = "kvar-recording";
inline constexpr int kFormatVersion = 1;
inline constexpr uint64_t kMaxManifestBytes = 64ull << 20;
inline constexpr uint64_t kMaxFileBytes = 256ull << 20;
inline constexpr size_t kMaxFrames = 1000000;
inline constexpr size_t kMaxChannels = 16;

}  // namespace kvar::device::recording
