/*
 * Switches on scene-mesh tracking if asked, then counts what the scene holds at each interval and
 * logs the totals. The counts come from fresh scene-wide searches, so displays that appear or
 * vanish between rounds are picked up without any bookkeeping.
 */
#include "app/dadoriademo/TrackablesReport.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "sdk/dadorira/ARDiscoveryLogoVisualizer.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/TrackedPlaneVisualizer.h"
#include "sdk/dadorira/PointCloudVisualiser.h"
#include "sdk/dadorira/SceneMeshVisualiser.h"

namespace KvApp {

using Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
using Vantrix::ThirdParty::DaDoriraConnector::PointCloudVisualiser;
using Vantrix::ThirdParty::DaDoriraConnector::SceneMeshVisualiser;

void TrackablesReport::Start() { StartCoroutine(Run()); }

Engine::Routine TrackablesReport::Run() {
    // This waits only for the handler to exist, not for a running session. The handler is
    // dereferenced right after without another check, so the wait must come first.
    co_await Engine::WaitUntil{[] { return DaDoriraSessionHandler::Instance() != nullptr; }};
    if (sceneMesh) {
        DaDoriraSessionHandler::Instance()->ConfigType(DaDoriraSessionHandler::ARConfigKind::SceneMesh);
        // The switch belongs to the class, not to one visualiser, so it can be set before any
        // visualiser is found.
        SceneMeshVisualiser::SceneMeshEnabled = true;
    }
    for (;;) {
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        auto* cloud = Engine::Object::FindObjectOfType<PointCloudVisualiser>();
        auto* mesh = Engine::Object::FindObjectOfType<SceneMeshVisualiser>();
        // A missing visualiser or mesh counts as zero, so the line keeps the same form in scenes
        // that have only one of them.
        const std::size_t points = cloud ? cloud->Points().size() : 0;
        const int vertices = mesh && mesh->SceneMesh() ? mesh->SceneMesh()->vertexCount() : 0;
        // Three indices make a triangle, so 36 indices count as 12. Only index list 0 is read.
        const std::size_t triangles = mesh && mesh->SceneMesh() ? mesh->SceneMesh()->GetIndices(0).size() / 3 : 0;
        const std::size_t planes = Engine::Object::FindObjectsOfType<Common::TrackedPlaneVisualizer>().size();
        const std::size_t logos = Engine::Object::FindObjectsOfType<Common::ARDiscoveryLogoVisualizer>().size();
        char text[200];
        std::snprintf(text, sizeof text,
                      "[Trackables] t=%.2fs points %zu; scene mesh %d vertices, %zu triangles; tracked planes %zu, "
                      "logos %zu",
                      Engine::Time::timeAsDouble(), points, vertices, triangles, planes, logos);
        Engine::Console::Log(text);
    }
}

}  // namespace KvApp
