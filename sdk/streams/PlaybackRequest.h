#pragma once

#include <memory>
#include <string>

#include "sdk/quillbex/StreamProperties.h"

namespace Vantrix::V0 {

// What the stream managers write to their player stream to play a recorded folder.
class PlaybackRequest {
public:
    // False, with the Error line "path <path> contained symlink", when the folder (a phone
    // path) is missing or holds a symbolic link.
    static bool CheckFolder(const std::string& path);
    // Play the whole folder from its start at the recorded frame rate, repeating.
    static std::shared_ptr<Quillbex::PlayProperty> For(const std::string& path);
};

}  // namespace Vantrix::V0
