#pragma once

#include <filesystem>
#include <string>

#include "engine/render/ImageIO.h"

namespace KvApp::Testing {

// The picture shrunk by `factor` in each direction (box filter), so that references stay small.
Engine::Image Shrunk(const Engine::Image& image, int factor);

// Compares a picture kvar wrote with the committed reference tests/data/dadorira/<reference> (shrunk 4
// times). Pixels may differ by a few levels (rounding in the rasteriser's threads); only a
// sliver may differ more. KVAR_UPDATE_REFERENCES=1 writes the reference instead.
void ExpectLikeReference(const std::filesystem::path& written, const std::string& reference);

}  // namespace KvApp::Testing
