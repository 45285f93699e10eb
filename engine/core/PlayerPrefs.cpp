/*
 * Keeps the app's preferences as one JSON object in memory, filled from the device file on first
 * access. Getters, setters and deletions all go through Data(), which loads when Cache() is empty.
 * Changes reach the file only through Save(), while Reload() empties the cache and so drops what
 * was not saved.
 */
#include "engine/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"

namespace Engine {
namespace {

using nlohmann::json;

std::optional<json>& Cache() {
    static std::optional<json> cache;
    return cache;
}

json& Data() {
    auto& cache = Cache();
    if (!cache) {
        // Set before the file is read, so a missing or broken file leaves an empty object and the
        // load is not tried again until Reload().
        cache = json::object();
        if (auto text = DeviceFiles::ReadAllText(PlayerPrefs::FilePath())) {
            FileError error;
            auto parsed = JsonDocument::Parse(*text, PlayerPrefs::FilePath(), error);
            if (parsed && parsed->is_object()) {
                cache = std::move(*parsed);
            } else {
                Console::LogError(
                    "PlayerPrefs: ignoring unreadable " +
                    (parsed ? PlayerPrefs::FilePath() + ": not an object" : error.Message()));
            }
        }
    }
    return *cache;
}

template <typename T>
T Get(std::string_view key, T fallback, bool (json::*is)() const noexcept) {
    const json& d = Data();
    auto it = d.find(std::string(key));
    // `is` tests the stored kind, so a value of another kind gives the fallback just like an
    // absent key.
    if (it == d.end() || !((*it).*is)()) return fallback;
    if constexpr (std::is_arithmetic_v<T>) {
        // A stored number the type cannot hold reads as missing.
        try {
            // For example, a stored 3000000000 is an integer but exceeds an int's 2147483647, so
            // CheckedNumber throws and GetInt returns the default.
            return CheckedNumber<T>(*it);
        } catch (const std::exception&) {
            return fallback;
        }
    } else {
        return it->get<T>();
    }
}

}  // namespace

std::string PlayerPrefs::FilePath() {
    return "/data/data/" + Application::identifier() + "/shared_prefs/playerprefs.json";
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue, &json::is_number_integer);
}
// Accepts every JSON number, so a 3 stored by SetInt reads as 3.0f, while GetInt refuses a value
// stored by SetFloat.
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue, &json::is_number);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue), &json::is_string);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Data()[std::string(key)] = value; }
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Data()[std::string(key)] = static_cast<double>(value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Data()[std::string(key)] = std::string(value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Data().contains(std::string(key)); }
void PlayerPrefs::DeleteKey(std::string_view key) { Data().erase(std::string(key)); }
void PlayerPrefs::DeleteAll() { Data() = json::object(); }

void PlayerPrefs::Save() {
    std::string path = FilePath();
    std::string folder = path.substr(0, path.rfind('/'));
    IoResult r = DeviceFiles::CreateDirectory(folder);
    if (r) r = DeviceFiles::WriteAllText(path, Data().dump(2));
    if (!r) Console::LogError("PlayerPrefs: cannot save: " + r.error);
}

void PlayerPrefs::Reload() { Cache().reset(); }

}  // namespace Engine
