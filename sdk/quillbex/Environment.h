#pragma once

#include <optional>
#include <string_view>

namespace Quillbex {

class Environment {
public:
    // Tells the framework the folders, joined by ':', in which it finds its configuration
    // files and recordings (null passes no text). Throws ApiException on failure.
    static void SetQuillbexFilePath(std::optional<std::string_view> paths);
};

}  // namespace Quillbex
