/*
 * Turns a stream configuration into starts and stops of the SDK managers, and switches the scene's
 * mesh and hand objects. StartStream and CloseStream both pass through SwitchStreams, which raises
 * the generation number and runs StreamRoutine as a coroutine; the routine compares its own number
 * with the current one while it waits for streams to start. Init comes first, as it takes the
 * manager references, and the routine passes over a manager whose reference is empty. SetMesh and
 * Update share meshEnabled. Drawn marks go from GetMarkIndex through markRecogManager to the
 * circle listeners.
 */
#include "app/sdkfacade/VantrixUtils.h"

#include <algorithm>
#include <typeinfo>

#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/LogText.h"
#include "app/shell/DebugFileLogger.h"
#include "engine/scene/Object.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/markrecog/VantrixMarkRecogManager.h"

namespace KvApp::SDK {

using Common::DebugFileLogger;
using Common::LogMode;
using Vantrix::V0::VantrixManager;
using Vantrix::V0::Color::VantrixColorManager;
using Vantrix::V0::Hand::VantrixHandManager;
using Vantrix::V0::Mesh::VantrixMeshManager;
using Vantrix::V0::Tof::VantrixTofManager;

namespace {

// A missing core counts as not started, so the routine's loops keep polling until there is one.
bool TofStarted() {
    VantrixManager* core = VantrixManager::Instance();
    return core && core->TofStarted();
}

bool ColorStarted() {
    VantrixManager* core = VantrixManager::Instance();
    return core && core->ColorStarted();
}

}  // namespace

void VantrixUtils::Init(CameraObject* objects) {
    cameraObject = objects;
    tofManager = VantrixTofManager::Instance();
    meshManager = VantrixMeshManager::Instance();
    handManager = VantrixHandManager::Instance();
    colorManager = VantrixColorManager::Instance();
    // The SDK's mark recognition manager scores drawn marks, unless a recogniser was set.
    if (!markRecogManager) markRecogManager = ScoreWithMarkRecognition;
    if (!restartSubscribed_) {
        VantrixTofManager::OnDetectStreamUnexpectedStop.Add({this, &VantrixUtils::OnTofUnexpectedStop});
        restartSubscribed_ = true;
    }
}

std::shared_ptr<const std::vector<float>> VantrixUtils::ScoreWithMarkRecognition(
    const std::shared_ptr<Engine::Texture2D>& image) {
    using Vantrix::V0::MarkRecog::ResultProperty;
    using Vantrix::V0::MarkRecog::VantrixMarkRecogManager;
    VantrixMarkRecogManager* manager = VantrixMarkRecogManager::Instance();
    if (!manager) return nullptr;
    auto request = std::make_shared<ResultProperty>();
    request->image = image;
    // The manager answers by filling the request. The scores are then moved out of it into the
    // shared vector, which saves a copy, as the request is dropped here anyway.
    manager->GetProperty(request);
    if (!request->levels) return nullptr;
    return std::make_shared<const std::vector<float>>(std::move(*request->levels));
}

void VantrixUtils::OnTofUnexpectedStop(VantrixTofManager* sender) {
    SingleClass<SDKManager>::Instance()->RestartScene(sender);
}

void VantrixUtils::OnDestroy() {
    // Both events belong to the manager classes and not to an instance, so they outlive this
    // component; a handler left behind would be called on a destroyed object.
    if (restartSubscribed_)
        VantrixTofManager::OnDetectStreamUnexpectedStop.Remove({this, &VantrixUtils::OnTofUnexpectedStop});
    if (focusSubscribed_) VantrixColorManager::OnStreamStarted.Remove({this, &VantrixUtils::OnColorStarted});
    restartSubscribed_ = focusSubscribed_ = false;
}

void VantrixUtils::StartStream(const std::shared_ptr<const SDKScreenConfig>& config, bool fromConnector) {
    if (!config) {
        CloseStream(nullptr, nullptr);
        return;
    }
    // The order is ToF, hand, mesh, colour, the same as in the log line below. All are bools, so
    // the compiler does not notice two that are swapped.
    SwitchStreams(config->Tof, config->Hand, config->Mesh, config->Color, fromConnector, nullptr);
    DebugFileLogger::Log(std::string("vantrix is starting : ") + TrueFalse(config->Tof) + "," +
                             TrueFalse(config->Hand) + "," + TrueFalse(config->Mesh) + "," +
                             TrueFalse(config->Color),
                         LogMode::None);
}

void VantrixUtils::CloseStream(const std::shared_ptr<const SDKScreenConfig>&, std::function<void()> onDone) {
    DebugFileLogger::Log("vantrix is stop : False,False,False,False", LogMode::None);
    // The connector flag is read only when ToF is switched on, so its value has no effect here.
    SwitchStreams(false, false, false, false, true, std::move(onDone));
}

void VantrixUtils::SwitchStreams(bool tof, bool hand, bool mesh, bool color, bool fromConnector,
                                 std::function<void()> onDone) {
    // The active flag is set before the routine starts, because the routine reads it at its end to
    // tell a start from a close.
    SingleClass<SDKManager>::Instance()->VantrixActive(tof || color || hand || mesh);
    StartCoroutine(StreamRoutine(++routineGeneration_, tof, hand, mesh, color, fromConnector, std::move(onDone)));
}

// The callback and flags are taken by value, so they live in the coroutine's own frame; a
// reference could dangle after the first wait.
Engine::Routine VantrixUtils::StreamRoutine(std::uint64_t generation, bool tof, bool hand, bool mesh,
                                            bool color, bool fromConnector, std::function<void()> onDone) {
    const auto superseded = [this, generation] { return generation != routineGeneration_; };

    if (auto* t = tofManager.get()) {
        // StartProcess runs as a coroutine of its own and is not awaited. The hand and mesh parts
        // poll TofStarted instead, so colour can start meanwhile.
        if (!tof) t->StopStream(true);
        else if (fromConnector) t->StartStream(false);
        else StartCoroutine(t->StartProcess());
    }

    if (color) {
        if (auto* c = colorManager.get()) {
            auto format = std::make_shared<Vantrix::V0::Color::FormatConvertProperty>();
            format->format = Vantrix::V0::Color::ColorFormat::RGB;
            c->SetProperty(format);
            c->StartStream(true);
        }
        // Registered once for this component's life: every colour start gets the focus again.
        if (!focusSubscribed_) {
            VantrixColorManager::OnStreamStarted.Add({this, &VantrixUtils::OnColorStarted});
            focusSubscribed_ = true;
        }
        // Other main-thread code, a newer switch included, can run while the routine is suspended,
        // so the generation is compared after the wait and before anything more is started.
        while (!ColorStarted()) {
            co_await Engine::WaitForNextFrame{};
            if (superseded()) co_return;
        }
        co_await Engine::WaitForSeconds{0.5f};
        if (superseded()) co_return;
        // On the first start the handler is added after StartStream, so an event raised inside
        // that call would not reach it; this call sets the focus in any case.
        ApplyColorFocus();
        DebugFileLogger::Log("VantrixColorManager is started !", LogMode::Save);
    } else if (auto* c = colorManager.get()) {
        c->StopStream(true);
    }

    if (hand) {
        // With hand on and ToF off, this loop runs until something else starts the ToF stream or a
        // newer switch ends the routine. When colour is on too, hands also wait for the colour
        // part above.
        while (!TofStarted()) {
            co_await Engine::WaitForNextFrame{};
            if (superseded()) co_return;
        }
        co_await Engine::WaitForEndOfFrame{};
        if (superseded()) co_return;
        if (auto* h = handManager.get()) h->StartStream();
        DebugFileLogger::Log("VantrixHandManager is started !", LogMode::Save);
    } else if (auto* h = handManager.get()) {
        h->StopStream();
    }

    if (mesh) {
        while (!TofStarted()) {
            co_await Engine::WaitForNextFrame{};
            if (superseded()) co_return;
        }
        co_await Engine::WaitForEndOfFrame{};
        if (superseded()) co_return;
        if (auto* m = meshManager.get()) m->StartStream();
    } else if (auto* m = meshManager.get()) {
        m->StopStream();
    }

    // A start ends here, so onDone runs for a switch that turned everything off.
    if (SingleClass<SDKManager>::Instance()->VantrixActive()) co_return;

    for (;;) {
        auto* t = tofManager.get();
        if (!t || !t->IsStreamActive()) break;
        co_await Engine::WaitForNextFrame{};
    }
    for (int i = 0; i < 3; ++i) co_await Engine::WaitForEndOfFrame{};
    if (onDone) onDone();
}

void VantrixUtils::OnColorStarted(VantrixColorManager*, std::shared_ptr<Engine::Texture2D>) { ApplyColorFocus(); }

// Runs from the stream routine and from the colour start event. A standard exception is logged and
// goes no further, so a failed focus request does not keep the routine from starting hands and
// mesh.
void VantrixUtils::ApplyColorFocus() {
    try {
        auto* c = colorManager.get();
        if (!c) return;
        auto focus = std::make_shared<Vantrix::V0::Color::FocusModeProperty>();
        focus->distance = 1.0f;
        focus->autoFocus = false;
        c->SetProperty(focus);
    } catch (const std::exception& e) {
        DebugFileLogger::Log(std::string(typeid(e).name()) + " : " + e.what() + "\n", LogMode::Save);
    }
}

void VantrixUtils::Update() {
    // The hand manager may not have existed yet when Init ran, so an empty reference is looked up
    // again.
    if (!handManager) handManager = VantrixHandManager::Instance();
    VantrixHandManager* hands = handManager.get();
    // While the mesh is switched off nothing below runs; otherwise a visible hand would turn on
    // again what SetMesh(false) has hidden.
    if (!hands || !meshEnabled) return;
    std::shared_ptr<const Vantrix::V0::Hand::HandData> data = hands->GetHandData();
    if (!data || !data->Data()) return;
    using Vantrix::V0::Hand::HandStatus;
    const HandStatus status = data->Data()->handStatus;
    const bool visible = status != HandStatus::NoHand && status != HandStatus::UnknownHand;
    if (auto* mesh = cameraObject ? cameraObject->tofMeh.get() : nullptr;
        mesh && mesh->gameObject().activeSelf() != visible)
        mesh->gameObject().SetActive(visible);
    // The level is passed on when it differs from the manager's. Because of the returns above, a
    // new level waits until the mesh is enabled and hand data is there.
    if (auto* m = meshManager.get(); m && m->MeshReductionLevel() != meshReductionLevel)
        m->MeshReductionLevel(meshReductionLevel);
}

void VantrixUtils::SetMesh(bool enable) {
    CameraObject* objects = cameraObject.get();
    if (objects && !objects->tofMeh) objects->tofMeh = Engine::Object::FindObjectOfType<Vantrix::V0::Mesh::DynamicMesh>();
    auto* mesh = objects ? objects->tofMeh.get() : nullptr;
    // Without a mesh the method leaves before meshEnabled changes, so Update goes on with the
    // earlier setting.
    if (!mesh) {
        DebugFileLogger::LogError("scene not has tof mesh");
        return;
    }
    if (mesh->gameObject().activeSelf() != enable) mesh->gameObject().SetActive(enable);
    meshEnabled = enable;
}

template <class T>
void VantrixUtils::SwitchHandObjects(std::vector<Engine::Ref<T>>& list, bool enable, const char* missing) {
    // A reference to a destroyed object tests false. If both of two entries are gone, the scene is
    // searched again; if one still lives, the list is used as it is and a newly added hand is not
    // picked up.
    if (std::none_of(list.begin(), list.end(), [](const Engine::Ref<T>& entry) { return bool(entry); })) {
        list.clear();
        for (T* found : Engine::Object::FindObjectsOfType<T>(true)) list.emplace_back(found);
    }
    if (list.empty()) {
        DebugFileLogger::LogError(missing);
        return;
    }
    for (const auto& entry : list) {
        T* hand = entry.get();
        if (hand && hand->gameObject().activeSelf() != enable) hand->gameObject().SetActive(enable);
    }
}

void VantrixUtils::SetHandSkeleton(bool enable) {
    DebugFileLogger::Log(std::string("SetHandSkeleton _isEnable: ") + TrueFalse(enable), LogMode::None);
    if (!cameraObject) {
        DebugFileLogger::LogError("scene not has real hand skeleton");
        return;
    }
    SwitchHandObjects(cameraObject->handSkeleton, enable, "scene not has real hand skeleton");
}

void VantrixUtils::SetHandModel(bool enable) {
    if (!cameraObject) {
        DebugFileLogger::LogError("scene not has real hand model");
        return;
    }
    SwitchHandObjects(cameraObject->handModel, enable, "scene not has real hand model");
}

void VantrixUtils::AddDrawListener(ChannelIds mark, const MarkCallback::Handler& listener) {
    // Circle is the one mark with listeners; a listener for another mark is ignored without a
    // message.
    if (mark == ChannelIds::Circle) Circle_CallBack.Add(listener);
}

void VantrixUtils::RemoveDrawListener(ChannelIds mark, const MarkCallback::Handler& listener) {
    if (mark == ChannelIds::Circle) Circle_CallBack.Remove(listener);
}

MarkResult VantrixUtils::GetMarkIndex(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!markRecogManager) {
        DebugFileLogger::Log("m_MarkRecogManager is NULL", LogMode::None);
        return {};
    }
    std::shared_ptr<const std::vector<float>> levels = markRecogManager(texture);
    if (!levels || levels->empty()) {  // no scores to pick from
        DebugFileLogger::LogError(" mark result is NULL");
        return {};
    }
    MarkResult result = MarkResult::FromLevels(levels);
    // The index serves the log line alone. A result of None is logged as the last class, so five
    // scores give index 4, while the caller still receives None.
    std::size_t index = result.mark == ChannelIds::None ? levels->size() - 1 : static_cast<std::size_t>(result.mark);
    DebugFileLogger::Log(" maxIndex: " + std::to_string(index), LogMode::None);
    // The limit is exclusive: a circle scoring exactly 0.5 calls no listener, one scoring 0.51
    // does. The result is returned either way.
    if (result.mark == ChannelIds::Circle && result.score > 0.5f) {
        if (Circle_CallBack.empty()) DebugFileLogger::LogError("Circle_CallBack is NULL");
        else Circle_CallBack(result.score);
    }
    return result;
}

}  // namespace KvApp::SDK
