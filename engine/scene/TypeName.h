#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The readable C++ name of a type ("Vantrix::V0::Tof::VantrixTofManager"), for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace Engine
