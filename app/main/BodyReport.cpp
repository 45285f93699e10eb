/*
 * Builds one console line per interval from two optional references, the body generator and the
 * face mesh manager. A reference that isn't set simply leaves its part out, so the line always has
 * at least the time.
 */
#include "app/main/BodyReport.h"

#include <algorithm>
#include <string>

#include "app/main/ReportText.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace KvApp {

void BodyReport::Start() { StartCoroutine(Report()); }

Engine::Routine BodyReport::Report() {
    using Vantrix::ThirdParty::DaDoriraConnector::BodySkeletonVisualiser;
    for (;;) {
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        std::string line = "[BodyReport] t=" + Fixed(Engine::Time::timeAsDouble()) + "s";
        if (auto* g = generator.get()) {
            const auto necks = g->AllBodyCenterPointList();
            line += " bodies " + std::to_string(necks.size()) + " tracked";
            // The list may be empty, so its first entry is read only after this test.
            if (!necks.empty())
                line += ", neck (" + Fixed(necks[0].x) + ", " + Fixed(necks[0].y) + ", " + Fixed(necks[0].z) + ")";
            std::shared_ptr<const Vantrix::ThirdParty::DaDoriraConnector::BodyMask> mask;
            // There is no early exit, so with several visualisers the last one in the list that
            // has a mask wins.
            for (const auto& v : g->SkeletonVisualisers())
                if (v && v->UploadedMask()) mask = v->UploadedMask();
            if (mask) {
                const auto& c = mask->confidence();
                // A pixel counts as body from a confidence of 0.5 upwards: 0.5 is counted, 0.49
                // isn't.
                line += "; mask " + std::to_string(mask->width()) + "x" + std::to_string(mask->height()) + " (" +
                        std::to_string(std::count_if(c.begin(), c.end(), [](float f) { return f >= 0.5f; })) +
                        " body pixels)";
            } else {
                line += "; no mask";
            }
        }
        // A mesh with no vertices is reported as no face, just like a missing mesh.
        if (auto* f = faceMesh.get())
            line += f->FaceMesh() && f->FaceMesh()->vertexCount() > 0 ? "; face shown" : "; no face";
        Engine::Console::Log(line);
    }
}

}  // namespace KvApp
