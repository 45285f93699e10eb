#pragma once

#include <string_view>

namespace Engine::Android {

// Android runtime permissions as the engine offers them. Without a Java side (editor and
// desktop builds) every permission counts as granted, as those platforms have none to ask.
class Permission {
public:
    static constexpr std::string_view Camera = "android.permission.CAMERA";

    static bool HasUserAuthorizedPermission(std::string_view permission);
    // Asks the user through the system dialog; returns at once.
    static void RequestUserPermission(std::string_view permission);
};

}  // namespace Engine::Android
