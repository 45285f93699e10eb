#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileError.h"
#include "engine/core/SafeFile.h"

namespace Engine {

struct JsonLimits {
    // Arrays and objects nested deeper than this are refused: deeper values would make the
    // recursive copies, comparisons and dumps of nlohmann::json overflow the stack.
    std::size_t maxDepth = 256;
    // "//" and "/* */" comments (scene and template files allow them).
    bool allowComments = false;
};

// The one JSON parser for outside files. It never throws and reports every refusal as a
// FileError: syntax errors with line and column, a number that overflows a double (1e999)
// with the field it stands in ("room.min[0]: is a number out of range: 1e999"), and nesting
// beyond the limit with the field where it happens. Typed reads of the parsed document go
// through JsonReader. Thread-safe.
class JsonDocument {
public:
    // `source` names the text in the error (a file name).
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& source,
                                               FileError& error, JsonLimits limits = {});
    // Reads the file with SafeFile (regular files of at most maxBytes) and parses it.
    static std::optional<nlohmann::json> ReadFile(
        const std::filesystem::path& path, FileError& error, JsonLimits limits = {},
        std::uint64_t maxBytes = SafeFile::kDefaultMaxBytes);
};

}  // namespace Engine
