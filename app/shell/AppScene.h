#pragma once

#include <string_view>

namespace Common {

// The shell's own scenes; a value's name is its scene's name.
enum class AppScene { Startup = 0, Splash = 1, Main = 2, Empty = 3 };

constexpr std::string_view AppSceneName(AppScene scene) {
    switch (scene) {
        case AppScene::Startup: return "Startup";
        case AppScene::Splash: return "Splash";
        case AppScene::Main: return "Main";
        case AppScene::Empty: return "Empty";
    }
    return "";
}

}  // namespace Common
