#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Stored key-value preferences of the app, kept in one JSON file in the app's private data
// folder on the device ("/data/data/<package>/shared_prefs/playerprefs.json"). Loaded on first
// use; changes are kept in memory until Save() (also called by the player at quit). Main thread.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file (atomically); a failure is logged and the values stay in memory.
    static void Save();
    // Forgets what is in memory, so the next access reads the file again (after the device root
    // changed, or in tests).
    static void Reload();
    static std::string FilePath();
};

}  // namespace Engine
