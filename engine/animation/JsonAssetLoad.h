#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace Engine::detail {

// Loads a JSON asset of the app's resources through `fromJson(text, name, error)`: null with
// the reason in `error` ("<path>: <what>") when it is missing or bad.
template <class T, class FromJson>
std::shared_ptr<T> LoadJsonAsset(std::string_view resourcePath, std::string& error,
                                 FromJson fromJson) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        error = "no resource \"" + std::string(resourcePath) + "\"";
        return nullptr;
    }
    std::string why;
    auto asset = fromJson(*text, std::string(resourcePath.substr(resourcePath.find_last_of('/') + 1)), why);
    if (!asset) error = std::string(resourcePath) + ": " + why;
    return asset;
}

// The same, logging "<kind> '<path>' couldn't be loaded: <why>" on failure.
template <class T, class FromJson>
std::shared_ptr<T> LoadJsonAssetOrLog(std::string_view resourcePath, const char* kind,
                                      FromJson fromJson) {
    std::string error;
    auto asset = LoadJsonAsset<T>(resourcePath, error, fromJson);
    if (!asset)
        Console::LogError(std::string(kind) + " '" + std::string(resourcePath) +
                          "' couldn't be loaded: " + error);
    return asset;
}

}  // namespace Engine::detail
