#pragma once

namespace Engine {

// How one vertex of a skinned mesh follows its bones: up to four bone indices (into the
// renderer's bones and the mesh's bind poses) with their weights. Weights of 0 take no part;
// the renderer normalises the rest, so they need not add up to 1.
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
};

}  // namespace Engine
