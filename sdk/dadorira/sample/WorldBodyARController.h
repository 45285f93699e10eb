#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARBody.h"
#include "sdk/dadorira/sample/BodySpawner.h"

namespace BodyARSample {

// The live-camera body sample: every frame, spawns `bodyTemplate` (a child, at the origin; its
// root carries a Common::BodySkeletonVisualizer) for each body new in the frame. When it starts
// it passes every screen-size change to the session's display geometry through the app's
// screen-change event (ScreenChanges), and takes that handler off again when destroyed. Main
// thread.
class WorldBodyARController : public Engine::Component {
public:
    using ScreenChangeEvent = Engine::Event<void(int width, int height)>;

    // The app's screen-change event (the shell's device watcher sets it at start-up; the SDK
    // does not reach the shell itself). None: screen changes are not followed.
    static inline ScreenChangeEvent* ScreenChanges = nullptr;

    std::string bodyTemplate;  // resource path

    static void DeclareFields(Engine::FieldList<WorldBodyARController>& f) {
        f.Field("bodyTemplate", &WorldBodyARController::bodyTemplate);
    }

    // The bodies spawned last frame's step found new (tests).
    const std::vector<std::shared_ptr<Platform::DaDorira::ARBody>>& Bodies() const { return spawner_.Bodies(); }
    // The handler it adds to ScreenChanges: the session's display-geometry setter.
    static void PassScreenSize(int width, int height);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ScreenChangeEvent* subscribed_ = nullptr;
    BodySpawner spawner_;
};

}  // namespace BodyARSample
