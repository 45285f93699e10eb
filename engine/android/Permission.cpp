#include "engine/android/Permission.h"

#include <string>

#include "engine/android/AndroidJava.h"

namespace Engine::Android {

bool Permission::HasUserAuthorizedPermission(std::string_view permission) {
    auto host = JavaHost();
    return !host || host->HasPermission(permission);
}

void Permission::RequestUserPermission(std::string_view permission) {
    if (auto host = JavaHost()) host->RequestPermissions({std::string(permission)});
}

}  // namespace Engine::Android
