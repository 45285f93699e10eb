/*
 * Builds one line of text about the SLAM, plane and mesh streams and uses it twice: Update writes
 * it to the label every frame, and a coroutine started in Start logs it at intervals. Each line is
 * put together afresh from the managers, so nothing is cached between calls.
 */
#include "app/main/SceneStreamReport.h"

#include <cstdio>

#include "app/main/ReportText.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/mesh/VantrixMeshManager.h"
#include "sdk/plane/VantrixPlaneManager.h"
#include "sdk/slam/VantrixSlamManager.h"

namespace KvApp {
namespace {

std::string Point(const Engine::Vector3& v) { return "(" + Fixed(v.x) + ", " + Fixed(v.y) + ", " + Fixed(v.z) + ")"; }

const char* StatusName(Vantrix::V0::Slam::SlamStatus s) {
    using S = Vantrix::V0::Slam::SlamStatus;
    switch (s) {
        case S::Idle: return "Idle";
        case S::Initialising: return "Initialising";
        case S::Tracking: return "Tracking";
        case S::Lost: return "Lost";
        case S::LoadingMap: return "LoadingMap";
        case S::NotStarted: return "NotStarted";
    }
    // Reached only by a value outside the named states; with no default case, compilers can warn
    // when a new state is not handled.
    return "?";
}

}  // namespace

// A missing manager drops its part of the line, while a SLAM or mesh manager without data is
// reported as having no frame.
std::string SceneStreamReport::Describe() {
    std::string line;
    if (auto* slam = Vantrix::V0::Slam::VantrixSlamManager::Instance()) {
        if (auto data = slam->SlamData(); data && data->Data)
            line += std::string("SLAM ") + StatusName(data->Status) + " at " + Point(data->Data->Position());
        else
            line += "SLAM no frame";
        // The tracker is printed only when a SLAM manager exists, but even if that has no frame
        // yet.
        if (auto* core = Vantrix::V0::VantrixManager::Instance(); core && core->cameraPoseTracker)
            line += ", tracker at " + Point(core->cameraPoseTracker->position());
    }
    if (auto* plane = Vantrix::V0::Plane::VantrixPlaneManager::Instance()) {
        int found = 0, slots = 0;
        if (auto data = plane->PlaneData())
            for (const auto& p : data->Data) {
                ++slots;
                // An entry counts as found when its radius is above zero: radii 0.4, 0 and 1.2
                // give "planes 2 of 3". Without data it reads "0 of 0".
                found += p.radius > 0;
            }
        line += "; planes " + std::to_string(found) + " of " + std::to_string(slots);
    }
    if (auto* mesh = Vantrix::V0::Mesh::VantrixMeshManager::Instance()) {
        if (auto data = mesh->MeshData())
            line += "; mesh " + std::to_string(data->verticesCount) + " vertices, " +
                    std::to_string(data->trianglesCount) + " triangles";
        else
            line += "; mesh no frame";
    }
    return line;
}

void SceneStreamReport::Start() { StartCoroutine(Report()); }

void SceneStreamReport::Update() {
    // The label is optional; console reports go on without it.
    if (Engine::Text* text = label.get()) text->text = Describe();
}

Engine::Routine SceneStreamReport::Report() {
    for (;;) {
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        Engine::Console::Log("[SceneStreams] t=" + Fixed(Engine::Time::timeAsDouble()) + " " + Describe());
    }
}

}  // namespace KvApp
