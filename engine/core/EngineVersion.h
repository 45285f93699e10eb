#pragma once

#include <string_view>

namespace Engine {

// The engine's own version, shown by debug screens beside the app's (Application::version()).
inline constexpr std::string_view EngineVersion = "kvar engine 1.0";

}  // namespace Engine
