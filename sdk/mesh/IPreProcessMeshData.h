#pragma once

#include "sdk/mesh/MeshData.h"

namespace Vantrix::V0::Mesh {

// Rewrites a mesh frame after it is parsed (framework thread).
class IPreProcessMeshData {
public:
    virtual ~IPreProcessMeshData() = default;
    virtual MeshDataSet ParseMeshData(MeshDataSet data) = 0;
};

}  // namespace Vantrix::V0::Mesh
