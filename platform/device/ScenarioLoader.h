#pragma once

#include <optional>
#include <string>

#include "platform/device/ScenarioError.h"
#include "platform/device/ScenarioTypes.h"

namespace kvar::device {

// Reads and validates scenario files (format in platform/device/README.md). Every value is
// checked before use; the first problem found is reported with file, field and reason.
class ScenarioLoader {
public:
    // Loads a file of at most 16 MiB. On failure returns nothing and fills `error`.
    static std::optional<Scenario> LoadFile(const std::string& path, ScenarioError& error);
    // Parses scenario text; `fileName` names it in messages.
    static std::optional<Scenario> LoadText(const std::string& text, const std::string& fileName,
                                            ScenarioError& error);
};

}  // namespace kvar::device
