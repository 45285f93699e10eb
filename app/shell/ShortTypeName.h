#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/TypeName.h"

namespace Common::Util {

// The type's name without its namespaces ("AppManager"): the name of the scene object or
// resource template a singleton is made from.
template <class T>
std::string ShortTypeName() {
    std::string full = Engine::TypeName(typeid(T));
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace Common::Util
