#pragma once

namespace KvApp::SDK::YuvChroma {

// The built-in integer YUV conversion, the one formula the CPU converter and the YUV mixing
// shader share: what u and v add to y for each channel before the clamp to 0 ... 255. Each
// term lies within -256 ... 256; the shifts floor.
constexpr int Red(int v) { return (v * 360 - 46080) >> 8; }
constexpr int Green(int u, int v) { return -((v * 184 + u * 88 - 34816) >> 8); }
constexpr int Blue(int u) { return (u * 455 - 58240) >> 8; }

}  // namespace KvApp::SDK::YuvChroma
