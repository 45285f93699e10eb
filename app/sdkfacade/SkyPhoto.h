#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture2D.h"

namespace KvApp::SDK {

// The sky scenes' photos: a texture encoded as PNG into the folder "/photo" under the app's
// files folder, named by the local time "yyyyMMddHHmmss" with the milliseconds after it and
// ".png", so that two photos within one second keep both; a name already taken gets "_2",
// "_3", ... before ".png". Main thread.
class SkyPhoto {
public:
    // The file name for the local time `when` (milliseconds kept).
    static std::string NameFor(std::chrono::system_clock::time_point when);
    // Encodes and writes `texture`; the file name, or none after a logged failure.
    static std::optional<std::string> Save(const Engine::Texture2D& texture);
    // The phone folder of the photos.
    static std::string Folder();
};

}  // namespace KvApp::SDK
