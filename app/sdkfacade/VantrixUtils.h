#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/sdkfacade/CameraObject.h"
#include "app/sdkfacade/MarkResult.h"
#include "app/sdkfacade/SDKScreenConfig.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/mesh/VantrixMeshManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp::SDK {

// The depth-SDK side of the facade: starts and stops the ToF, colour, hand and mesh managers a
// configuration asks for, in that order and with waits between them (colour runs 0.5 s before
// the hand and mesh streams, which wait for the ToF stream), either on the phone's ToF camera
// or on the AR platform's depth feed; switches the ToF mesh, hand skeletons and hand models;
// hides the ToF mesh while no hand is seen; recognises drawn marks. Main thread only.
//
// Every SwitchStreams supersedes the stream routine before it: an older routine still waiting
// (for the colour or ToF start) ends at its wait, so a close is never undone by the start it
// interrupted.
class VantrixUtils : public Engine::Component {
public:
    // Scores of a drawn stroke's picture, in the mark classes' order; null when the recogniser
    // gives none. Set where a mark recogniser exists; empty means none.
    using MarkRecognizer = std::function<std::shared_ptr<const std::vector<float>>(
        const std::shared_ptr<Engine::Texture2D>& image)>;

    Engine::Ref<CameraObject> cameraObject;
    Engine::Ref<Vantrix::V0::Tof::VantrixTofManager> tofManager;
    Engine::Ref<Vantrix::V0::Mesh::VantrixMeshManager> meshManager;
    Engine::Ref<Vantrix::V0::Hand::VantrixHandManager> handManager;
    Engine::Ref<Vantrix::V0::Color::VantrixColorManager> colorManager;
    MarkRecognizer markRecogManager;
    MarkCallback Circle_CallBack;

    static void DeclareFields(Engine::FieldList<VantrixUtils>&) {}

    // The SDK mark recognition manager's scores of a picture; null without the manager, its
    // network or a stroke in the picture. Init sets markRecogManager to it when unset.
    static std::shared_ptr<const std::vector<float>> ScoreWithMarkRecognition(
        const std::shared_ptr<Engine::Texture2D>& image);

    // Keeps the camera objects and takes the managers' instances. Subscribes to the ToF
    // watchdog's unexpected stop once for this component's life (later calls add nothing; the
    // destruction removes it): the stop reaches SDKManager::RestartScene of the facade alive at
    // that moment.
    void Init(CameraObject* cameraObject);

    // Null config: CloseStream. Otherwise the config's four streams (see the class comment).
    void StartStream(const std::shared_ptr<const SDKScreenConfig>& config, bool fromConnector);
    // Stops all four streams; onDone runs 3 frame ends after the ToF stream has stopped. The
    // config is not used.
    void CloseStream(const std::shared_ptr<const SDKScreenConfig>& config, std::function<void()> onDone);

    void SetMesh(bool enable);
    void MeshReductionLevel(std::int32_t level) { meshReductionLevel = level; }
    void SetHandSkeleton(bool enable);
    void SetHandModel(bool enable);
    void AddDrawListener(ChannelIds mark, const MarkCallback::Handler& listener);
    void RemoveDrawListener(ChannelIds mark, const MarkCallback::Handler& listener);
    MarkResult GetMarkIndex(const std::shared_ptr<Engine::Texture2D>& texture);

    // The colour camera's fixed focus (also the colour stream's start handler).
    void ApplyColorFocus();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SwitchStreams(bool tof, bool hand, bool mesh, bool color, bool fromConnector,
                       std::function<void()> onDone);
    Engine::Routine StreamRoutine(std::uint64_t generation, bool tof, bool hand, bool mesh, bool color,
                                  bool fromConnector, std::function<void()> onDone);
    void OnColorStarted(Vantrix::V0::Color::VantrixColorManager* sender,
                        std::shared_ptr<Engine::Texture2D> texture);
    // Switches the scene objects of a hand list; an empty list is first filled with every
    // component of that type in the loaded scenes, hidden ones too (they are what a switch
    // turns on). None at all: the error `missing`, nothing switched.
    template <class T>
    static void SwitchHandObjects(std::vector<Engine::Ref<T>>& list, bool enable, const char* missing);
    void OnTofUnexpectedStop(Vantrix::V0::Tof::VantrixTofManager* sender);

    bool meshEnabled = false;
    std::int32_t meshReductionLevel = 0;
    std::uint64_t routineGeneration_ = 0;
    bool restartSubscribed_ = false;
    bool focusSubscribed_ = false;
};

}  // namespace KvApp::SDK
