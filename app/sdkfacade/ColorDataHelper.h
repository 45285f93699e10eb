#pragma once

#include <memory>

#include "app/sdkfacade/ColorFrameTypes.h"
#include "app/sdkfacade/ColorFrameWorker.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp::SDK {

// The DA Dorira colour source of the sky: once per frame (main thread, while switched on and
// the session is RUNNING) it copies the camera image's planes and hands them to its one worker
// thread, which converts them into the 16:9 RGB picture at camera resolution and the 256 x 144
// network input (or, with useYUVShader, only the network input) and publishes them whole.
// DaDoriraSkyHelper reads the pictures on the main thread.
class ColorDataHelper : public Engine::Component {
public:
    static constexpr int dnnW = 256;
    static constexpr int dnnH = 144;

    // Editor-set: make only the 256 x 144 input (and the planes for a YUV-drawing material).
    bool useYUVShader = false;

    static void DeclareFields(Engine::FieldList<ColorDataHelper>& f) {
        f.Field("useYUVShader", &ColorDataHelper::useYUVShader);
    }

    // Switches the component on or off. Off stops the worker (a conversion under way
    // finishes first); on forgets a worker that ended, so the next grab starts a new one.
    void StartStream(bool run);
    bool running() const { return running_; }

    // The newest conversion: planes, pictures and sizes of one camera image; none before the
    // first. Any thread.
    std::shared_ptr<const ColorPicture> Latest() const { return picture_.load(); }

    // The worker, for tests (none before the first grab).
    const ColorFrameWorker* Worker() const { return worker_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Grab();

    bool running_ = false;
    Engine::Published<const ColorPicture> picture_;
    std::unique_ptr<ColorFrameWorker> worker_;
};

}  // namespace KvApp::SDK
