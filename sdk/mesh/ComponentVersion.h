#pragma once

#include <string_view>

namespace Vantrix::V0::Mesh {

// The mesh module's version, as VantrixMeshManager::Version reports it.
struct ComponentVersion {
    static constexpr std::string_view version = "2.1.0";
};

}  // namespace Vantrix::V0::Mesh
