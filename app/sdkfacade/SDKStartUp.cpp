/*
 * Starts the SDK for one scene through the shared SDKManager and passes the end of that start on
 * once. Start logs the configuration and registers the end handler, which happens before the first
 * Update launches StartRoutine. The routine polls once a frame until the facade is created, then
 * calls StartStream. The handler is dropped through StopListening, either when the end arrives or
 * in OnDestroy, whichever comes first.
 */
#include "app/sdkfacade/SDKStartUp.h"

#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/VantrixUtils.h"
#include "app/sdkfacade/LogText.h"
#include "app/shell/DebugFileLogger.h"

namespace KvApp::SDK {

using Common::DebugFileLogger;
using Common::LogMode;

void SDKStartUp::DeclareFields(Engine::FieldList<SDKStartUp>& f) {
    f.Field("m_ScreenConfig", &SDKStartUp::m_ScreenConfig)
        .Field("SDKStartEnd", &SDKStartUp::SDKStartEnd)
        .Field("sdkUtils", &SDKStartUp::sdkUtils)
        .Field("skyHelper", &SDKStartUp::skyHelper)
        .Field("tofConnector", &SDKStartUp::tofConnector);
}

void SDKStartUp::Start() {
    // A default record stands in for a missing configuration in the log only; StartStream still
    // receives the null pointer.
    const SDKScreenConfig shown = m_ScreenConfig ? *m_ScreenConfig : SDKScreenConfig{};
    const std::string line = "\r\n   ";
    DebugFileLogger::Log("\r\r   SDKConfig info : " + line + "Config name: " + shown.name + line + "Tof:" +
                             TrueFalse(shown.Tof) + line + "Hand:" + TrueFalse(shown.Hand) + line + "Mesh:" +
                             TrueFalse(shown.Mesh) + line + "Color:" + TrueFalse(shown.Color) + line +
                             "ARConfig:" + ARConfigKindName(shown.ARConfig) + line + "Body:" + TrueFalse(shown.Body) +
                             line + "Plane:" + TrueFalse(shown.Plane) + line + "PlaneType:" +
                             std::string(PlaneFacingName(shown.planeType)) + line + "ARCamera:" + TrueFalse(shown.UseARCamera) +
                             line + "Sky:" + TrueFalse(shown.Sky),
                         LogMode::None);
    // Remembers which facade got the handler, so that StopListening removes it from that one
    // without asking the singleton again.
    facade_ = SingleClass<SDKManager>::Instance();
    if (SDKManager* facade = facade_.get(); facade && !listening_) {
        facade->AddSDKStartedEndListener({this, &SDKStartUp::OnSdkStartEnd});
        listening_ = true;
    }
}

void SDKStartUp::Update() {
    if (!pending) return;
    // Cleared before the coroutine starts, so later frames do not launch a second one.
    pending = false;
    StartCoroutine(StartRoutine());
}

Engine::Routine SDKStartUp::StartRoutine() {
    if (m_ScreenConfig && m_ScreenConfig->Sky)
        if (Engine::Component* sky = skyHelper.get()) sky->enabled(true);
    for (;;) {
        // Logged before the test, so the frame in which the facade is found ready logs it too.
        DebugFileLogger::Log("SDK is wait", LogMode::None);
        // Looked up anew each frame, so a facade that appears after this component is still found.
        SDKManager* facade = SingleClass<SDKManager>::Instance();
        if (!started && facade && facade->IsSdkCreated()) break;
        co_await Engine::WaitForNextFrame{};
    }
    DebugFileLogger::Log("SDK is start", LogMode::None);
    SingleClass<SDKManager>::Instance()->StartStream(m_ScreenConfig, sdkUtils.get(), skyHelper.get(),
                                                     tofConnector.get());
    started = true;
    // These four frame ends only delay the log line; the end handler stays registered beyond them.
    for (int i = 0; i < 4; ++i) co_await Engine::WaitForEndOfFrame{};
    DebugFileLogger::Log("SDKStartUp is Remove", LogMode::None);
}

void SDKStartUp::OnSdkStartEnd() {
    if (!startEndCleared_) {
        SDKStartEnd.Invoke();
        startEndCleared_ = true;
        DebugFileLogger::Log("SDKStartEnd callback is started!", LogMode::None);
    } else {
        DebugFileLogger::Log("SDKStartEnd is null", LogMode::None);
    }
    StopListening();
}

void SDKStartUp::StopListening() {
    if (!listening_) return;
    // With the flag cleared, the call from OnDestroy after a finished start returns at once. A
    // facade that is already gone needs no removal.
    listening_ = false;
    if (SDKManager* facade = facade_.get()) facade->RemoveSDKStartEndListener({this, &SDKStartUp::OnSdkStartEnd});
}

void SDKStartUp::OnDestroy() { StopListening(); }

}  // namespace KvApp::SDK
