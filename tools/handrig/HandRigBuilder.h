#pragma once

#include <string>

namespace kvar::tools {

// What the rigged hand is made from. Lengths in metres.
struct HandRigParameters {
    std::string name = "HandRig";          // template and mesh name
    std::string meshPath = "Meshes/HandRig";
    std::string material = "Materials/HandSkin";
    int sides = 8;                          // around each finger
    int palmSides = 14;
    float fingerRadius = 0.0092f;           // at the knuckle, thinning to 85 % at the tip
    float pinkyRadius = 0.0078f;
    float thumbRadius = 0.0115f;
    float palmHalfWidth = 0.043f;           // at the knuckles
    float wristHalfWidth = 0.030f;
    float palmHalfThickness = 0.0125f;
    float forearmLength = 0.05f;
};

// The files of the rigged hand template: a template whose node carries the bone remapper and
// the alpha controller, its first child the root (HandRoot) holding the armature, and a skin
// (SkinnedMeshRenderer) bound to the armature's 26 bones in the remapper's joint order. The
// armature is the open right hand of the simulated device's hand skeleton (scale 1): the 19
// points of the hand stream are where its bones begin and end. Each finger is a tube over its
// three bones, blended half and half across each joint; the palm and the thumb base follow the
// wrist, the forearm stub the arm bone. Pure: the same parameters give the same bytes.
struct HandRigAssets {
    std::string templateJson;  // Resources/Prefabs/<name>.json
    std::string meshJson;      // Resources/<meshPath>.json
};

class HandRigBuilder {
public:
    static HandRigAssets Build(const HandRigParameters& parameters = {});
};

}  // namespace kvar::tools
