#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/sdkfacade/ColorFrameTypes.h"
#include "app/sdkfacade/ColorFrameWorker.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp::SDK {

// What both DaDoriraColorDataHelper components do: once per frame (main thread) while the
// DA Dorira session is RUNNING and the app is not paused, copy the camera image's planes and
// hand them to the one worker thread, which converts them with OpenCV (16:9 crop and 256 x 144
// input) or with the built-in integer formula (the whole image), publishes the picture whole
// and, while saving is on, writes the raw planes to "/ColorData/YData_k", "UData_k",
// "VData_k" under the app's files folder. Going to the background stops the worker; 2 s of
// running session after the return start a new one. Destroying the component stops it.
class DaDoriraColorDataBase : public Engine::Component {
public:
    // Editor-set: OpenCV's conversion and crop (true), or the built-in conversion.
    bool useOpencv = true;

    // The newest conversion (planes, picture, sizes of one camera image); none before the first.
    // Any thread; replaced whole, never changed.
    std::shared_ptr<const ColorPicture> Latest() const { return picture_.load(); }
    std::span<const std::uint8_t> GetYbyte() const;
    std::span<const std::uint8_t> GetUbyte() const;
    std::span<const std::uint8_t> GetVbyte() const;

    // Toggles saving the planes of every conversion (off at first).
    void ControlSave() { saving_ = !saving_; }
    // Which saved planes LoadLocalData reads.
    int localDataNumber = 1;
    // Converts the planes saved as "YData_<n>", "UData_<n>" and "VData_<n>" (n =
    // localDataNumber) in the app package's data folder with the built-in conversion, at the
    // size of the newest camera image, and publishes the picture as a conversion of the worker
    // does. False, logged, when there is no camera image yet, a file is missing, or a plane does
    // not have the size of that image (Y: width x height bytes, U and V a quarter of it each).
    // Main thread.
    bool LoadLocalData();
    bool Saving() const { return saving_; }
    // Set while the app is in the background and for 2 s of running session after its return.
    bool appPause() const { return appPause_; }
    // The folder the planes are saved in (phone path), set when the component starts.
    const std::string& SaveFolder() const { return saveFolder_; }

    const ColorFrameWorker* Worker() const { return worker_.get(); }

protected:
    struct Variant {
        // The worker is stopped when the component is disabled (not only when destroyed).
        bool stopWhenDisabled = false;
    };
    explicit DaDoriraColorDataBase(Variant variant) : variant_(variant) {}

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Called on the worker thread with every picture before it is published.
    virtual void Converted(const std::shared_ptr<ColorPicture>& picture) { (void)picture; }

private:
    std::shared_ptr<ColorPicture> Convert(YuvCameraFrame& frame);
    void Save(const ColorPicture& picture);
    void Grab();

    Variant variant_;
    std::atomic<bool> saving_ = false;
    std::atomic<bool> appPause_ = false;
    // useOpencv as the worker reads it: copied at every grab, so a change applies to the next
    // camera image.
    std::atomic<bool> opencv_ = true;
    bool resumed_ = false;
    float resumeTimer_ = 0;
    std::string saveFolder_;
    std::string savePrefix_;
    std::uint32_t saveIndex_ = 1;  // worker thread only
    Engine::Published<const ColorPicture> picture_;
    std::unique_ptr<ColorFrameWorker> worker_;
};

}  // namespace KvApp::SDK
