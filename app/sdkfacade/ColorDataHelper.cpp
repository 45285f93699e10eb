#include "app/sdkfacade/ColorDataHelper.h"

#include "app/sdkfacade/YuvFrameConverter.h"
#include "platform/dadorira/ARSession.h"

namespace KvApp::SDK {

using Platform::DaDorira::ARSession;

void ColorDataHelper::StartStream(bool run) {
    running_ = run;
    // Off: the thread ends now rather than spinning on; on: a worker that failed is replaced.
    if (!run || (worker_ && worker_->Ended())) worker_.reset();
}

void ColorDataHelper::Update() {
    if (!running_ || ARSession::Status() != Platform::DaDorira::SessionStatus::RUNNING) return;
    Grab();
}

void ColorDataHelper::Grab() {
    const auto frame = ARSession::CurrentFrame();
    if (!frame) return;
    auto image = frame->AcquireCameraImage();
    if (image.IsAvailable()) {
        // The planes are copied before the release: the worker never reads the camera image.
        auto copy = YuvFrameConverter::Copy(image.Width(), image.Height(), image.YPlane(), image.UPlane(),
                                            image.VPlane());
        if (!worker_) {
            const bool yuvOnly = useYUVShader;
            worker_ = std::make_unique<ColorFrameWorker>(
                ColorFrameWorker::Config{
                    .convert = [yuvOnly](YuvCameraFrame& f) { return YuvFrameConverter::ConvertYuvFrame(f, yuvOnly); },
                    .startLog = "CalculateData thread start：",
                    .endLog = "ThreadCalculate end：",
                },
                picture_);
            worker_->Start();
        }
        worker_->Submit(std::move(copy));
    }
    image.Release();
}

void ColorDataHelper::OnDestroy() {
    running_ = false;
    worker_.reset();
}

}  // namespace KvApp::SDK
