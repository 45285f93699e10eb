#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "platform/device/HandSkeleton.h"
#include "sdk/hand/HandCalc.h"
#include "sdk/handmodel/HandModelComponents.h"

namespace Vantrix::V0::Hand::Testing {

// A rendering player with the hand display's components, the packaged rigged hand template
// (its mesh and materials copied into the test's assets) and hand points of the simulated
// device's skeleton.
class HandRigTest : public Engine::Testing::RenderPlayerTest {
protected:
    void SetUp() override {
        RenderPlayerTest::SetUp();
        Engine::RegisterPhysicsComponents();
        RegisterHandModelComponents();
        for (const char* file : {"Prefabs/HandRig.json", "Meshes/HandRig.json", "Materials/HandSkin.json",
                                 "Materials/HandJoint.json", "Materials/HandBone.json"})
            WriteAsset(std::string("Resources/") + file, Packaged(file));
    }

    static std::string Packaged(const std::string& relative) {
        std::ifstream in(std::string(KVAR_SOURCE_DIR) + "/assets/Resources/" + relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The 19 points of a hand in a pose (weights of the device's shapes: open palm, fist,
    // pinch, pointing, peace, thumb up), its wrist at `wrist`, fingers along `fingers`, the
    // palm facing `palm`, in the engine's axes.
    static HandCalc::PointArray Points(std::array<double, kvar::device::kHandShapeCount> shape,
                                       kvar::device::HandSide side, Engine::Vector3 wrist,
                                       Engine::Vector3 fingers = {0, 1, 0}, Engine::Vector3 palm = {0, 0, -1}) {
        using kvar::device::Vec3;
        auto v = [](const Engine::Vector3& e) { return Vec3{e.x, e.y, e.z}; };
        const auto placed = kvar::device::HandSkeleton::Place(kvar::device::HandSkeleton::LocalPoints(shape), side,
                                                              v(wrist), v(fingers), v(palm), 1.0);
        auto out = std::make_shared<std::vector<Engine::Vector3>>();
        for (const Vec3& p : placed)
            out->emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        return out;
    }
    static constexpr std::array<double, kvar::device::kHandShapeCount> kOpen{1, 0, 0, 0, 0, 0};
    static constexpr std::array<double, kvar::device::kHandShapeCount> kFist{0, 1, 0, 0, 0, 0};
    static constexpr std::array<double, kvar::device::kHandShapeCount> kPointing{0, 0, 0, 1, 0, 0};
};

}  // namespace Vantrix::V0::Hand::Testing
