#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DeviceFiles.h"
#include "engine/core/FileError.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"

namespace Engine {

// A script of the simulated phone kept under the device root (such as
// "/simulation/android.json"): a JSON object that a stand-in reads into its config with a
// function `read(const JsonReader& root) -> Config` that throws JsonFieldError for a bad value.
// No file gives the defaults (Config{}); a file that is not a regular file, too large, not JSON
// or with a bad value gives nullopt and the reason in `error` ("<file>: <field>: <what is
// wrong>"). Main thread (the device root's files).
class DeviceScript {
public:
    template <class Config, class Read>
    static std::optional<Config> Load(std::string_view phonePath, std::uint64_t maxBytes, Read read,
                                      std::string& error) {
        const std::string path(phonePath);
        if (!DeviceFiles::Exists(path)) return Config{};
        std::string why;
        auto text = DeviceFiles::ReadAllText(path, why, maxBytes);
        if (!text) {
            error = path + ": " + why;
            return std::nullopt;
        }
        return Parse<Config>(*text, path, read, error);
    }

    // The script's text (`source` names it in errors).
    template <class Config, class Read>
    static std::optional<Config> Parse(std::string_view text, const std::string& source, Read read,
                                       std::string& error) {
        FileError failure;
        auto doc = JsonDocument::Parse(text, source, failure);
        if (!doc) {
            error = failure.Message();
            return std::nullopt;
        }
        try {
            return read(JsonReader(*doc, ""));
        } catch (const JsonFieldError& e) {
            error = FileError{source, e.Field(), e.Reason()}.Message();
            return std::nullopt;
        }
    }
};

}  // namespace Engine
