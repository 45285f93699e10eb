#include "app/sdkfacade/AppTest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/sdkfacade/HandNames.h"
#include "app/sdkfacade/LogText.h"
#include "app/sdkfacade/SDKManager.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "platform/dadorira/ARPlane.h"
#include "sdk/dadorira/PlaneGenerator.h"
#include "sdk/mesh/VantrixMeshManager.h"

namespace KvApp::SDK {

using HandEvent::GestureIndex;
using HandEvent::PoseIndex;
using Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator;
using Vantrix::V0::Hand::GestureName;

namespace {

SDKManager& Facade() { return *SingleClass<SDKManager>::Instance(); }

void Show(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.get()) t->text = value;
}

void Tint(const Engine::Ref<Engine::Text>& text, Engine::Color color) {
    if (Engine::Text* t = text.get()) t->color = color;
}

std::optional<float> Number(const Engine::Ref<Engine::InputField>& field) {
    if (!field) return std::nullopt;
    const std::string& text = field->text();
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::string F2(const Engine::Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

}  // namespace

void AppTest::DeclareFields(Engine::FieldList<AppTest>& f) {
    f.Field("handGesture", &AppTest::handGesture)
        .Field("gestureHandstatus", &AppTest::gestureHandstatus)
        .Field("leftHandPose", &AppTest::leftHandPose)
        .Field("rightHandPose", &AppTest::rightHandPose)
        .Field("curPose", &AppTest::curPose)
        .Field("poseHandstatus", &AppTest::poseHandstatus)
        .Field("poseBack", &AppTest::poseBack)
        .Field("planeSize", &AppTest::planeSize)
        .Field("meshleveltxt", &AppTest::meshleveltxt)
        .Field("handmodel", &AppTest::handmodel)
        .Field("realHand", &AppTest::realHand)
        .Field("mesh", &AppTest::mesh)
        .Field("body", &AppTest::body)
        .Field("sceneMesh", &AppTest::sceneMesh)
        .Field("plane", &AppTest::plane)
        .Field("tofMesh", &AppTest::tofMesh)
        .Field("MeshX", &AppTest::MeshX)
        .Field("MeshY", &AppTest::MeshY)
        .Field("MeshZ", &AppTest::MeshZ)
        .Field("MeshScale", &AppTest::MeshScale)
        .Field("MeshPX", &AppTest::MeshPX)
        .Field("MeshPY", &AppTest::MeshPY)
        .Field("MeshPZ", &AppTest::MeshPZ)
        .Field("meshlevel", &AppTest::meshlevel)
        .Field("fov", &AppTest::fov)
        .Field("meshRot", &AppTest::meshRot)
        .Field("meshPos", &AppTest::meshPos)
        .Field("apply", &AppTest::apply)
        .Field("sceneNames", &AppTest::sceneNames)
        .Field("maxSceneCount", &AppTest::maxSceneCount);
}

void AppTest::Awake() {
    if (Engine::Object::FindObjectsOfType<AppTest>(true).size() > 1) {
        duplicate_ = true;
        Engine::Object::Destroy(&gameObject());
        return;
    }
    Engine::Object::DontDestroyOnLoad(&gameObject());
    Engine::Time::targetFrameRate(60);
}

std::vector<GestureIndex> AppTest::Gestures() const {
    std::vector<GestureIndex> gestures;
    for (int g = static_cast<int>(GestureIndex::Others); g <= static_cast<int>(GestureIndex::Chop); ++g)
        gestures.push_back(static_cast<GestureIndex>(g));
    std::sort(gestures.begin(), gestures.end(),
              [](GestureIndex a, GestureIndex b) { return std::string(GestureName(a)) < GestureName(b); });
    return gestures;
}

std::vector<PoseIndex> AppTest::Poses() const {
    std::vector<PoseIndex> poses;
    for (int p = static_cast<int>(PoseIndex::Fist); p <= static_cast<int>(PoseIndex::Heart); ++p)
        poses.push_back(static_cast<PoseIndex>(p));
    std::sort(poses.begin(), poses.end(), [](PoseIndex a, PoseIndex b) { return std::string(PoseName(a)) < PoseName(b); });
    return poses;
}

void AppTest::Start() {
    if (duplicate_) return;
    SDKManager& sdk = Facade();
    sdk.Init();
    for (GestureIndex g : Gestures()) sdk.AddGestureListener(HandEvent::GestureCallback(this, &AppTest::DebugGesture), g);
    for (PoseIndex p : Poses()) sdk.AddGestureListener(HandEvent::PoseCallback(this, &AppTest::DebugPose), p);
    registered_ = true;
    sdk.SetARCameraWall(true);

    const std::pair<Engine::Ref<Engine::Toggle>*, void (AppTest::*)(bool)> toggles[] = {
        {&handmodel, &AppTest::HandModelToggle}, {&realHand, &AppTest::RealHandToggle},
        {&mesh, &AppTest::MeshToggle},           {&body, &AppTest::BodyToggle},
        {&sceneMesh, &AppTest::SceneMeshToggle}, {&plane, &AppTest::SetPlaneEnable}};
    for (const auto& [toggle, handler] : toggles)
        if (Engine::Toggle* t = toggle->get()) t->onValueChanged.AddListener({this, handler});
    if (Engine::Button* b = apply.get()) b->onClick.AddListener({this, &AppTest::Apply});
    PlaneGenerator::OnClickARPlane.Add(PlaneGenerator::PlaneClickHandler(this, &AppTest::OnClickARPlane));
    Tint(gestureHandstatus, Engine::Color::white());
    Tint(handGesture, Engine::Color::white());
    const std::pair<Engine::Ref<Engine::Slider>*, void (AppTest::*)(float)> sliders[] = {
        {&meshlevel, &AppTest::MeshLEvel}, {&fov, &AppTest::Fov}, {&meshRot, &AppTest::MeshRot},
        {&meshPos, &AppTest::MeshPos}};
    for (const auto& [slider, handler] : sliders)
        if (Engine::Slider* s = slider->get()) s->onValueChanged.AddListener({this, handler});
}

void AppTest::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    // The plane generator's event is class-wide: a handler left there would outlive the panel.
    PlaneGenerator::OnClickARPlane.Remove(PlaneGenerator::PlaneClickHandler(this, &AppTest::OnClickARPlane));
    SDKManager* sdk = SingleClass<SDKManager>::Instance();
    if (!sdk) return;
    for (GestureIndex g : Gestures()) sdk->RemoveGestureListener(HandEvent::GestureCallback(this, &AppTest::DebugGesture), g);
    for (PoseIndex p : Poses()) sdk->RemoveGestureListener(HandEvent::PoseCallback(this, &AppTest::DebugPose), p);
}

void AppTest::Update() {
    if (duplicate_) return;
    SDKManager& sdk = Facade();
    Show(leftHandPose, PoseName(sdk.LeftPose()));
    Show(rightHandPose, PoseName(sdk.RightPose()));
    Show(curPose, PoseName(sdk.CurPose()));
    Show(poseHandstatus, HandStatusName(sdk.CurHandStatus()));
}

void AppTest::HandModelToggle(bool on) { Facade().SetHandSkeletonEnable(on); }
void AppTest::RealHandToggle(bool on) { Facade().SetHandModelEnable(on); }
void AppTest::MeshToggle(bool on) { Facade().SetMeshEnable(on); }
void AppTest::BodyToggle(bool on) { Facade().SetBodyEnable(on); }
void AppTest::SceneMeshToggle(bool on) { Facade().SetSceneMeshEnable(on); }
void AppTest::SetPlaneEnable(bool on) { Facade().SetPlaneEnable(on); }

void AppTest::MeshLEvel(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    Show(meshleveltxt, buffer);
    if (auto* meshes = Vantrix::V0::Mesh::VantrixMeshManager::Instance())
        meshes->MeshReductionLevel(static_cast<int>(value));
}

void AppTest::MeshRot(float value) {
    if (Engine::GameObject* m = tofMesh.get()) m->transform().localEulerAngles(Engine::Vector3(value, 0, 0));
}

void AppTest::MeshPos(float value) {
    if (Engine::GameObject* m = tofMesh.get()) m->transform().localPosition(Engine::Vector3(value, 0, 0));
}

void AppTest::DebugGesture(HandEvent::GestureResultProperty result, HandEvent::GestureHand hand) {
    Show(handGesture, GestureName(result.gestureIndex));
    Show(gestureHandstatus, GestureHandName(hand));
    if (result.gestureIndex == GestureIndex::SnapFinger) StartCoroutine(FlashRed());
}

Engine::Routine AppTest::FlashRed() {
    Tint(handGesture, Engine::Color::red());
    Tint(gestureHandstatus, Engine::Color::red());
    co_await Engine::WaitForSeconds{1.0f};
    Tint(handGesture, Engine::Color::white());
    Tint(gestureHandstatus, Engine::Color::white());
}

void AppTest::DebugPose(HandEvent::PoseIndex pose, HandEvent::HandStatus) { Show(poseBack, PoseName(pose)); }

void AppTest::OnClickARPlane(std::shared_ptr<Platform::DaDorira::ARAnchor>,
                             std::shared_ptr<Platform::DaDorira::ARTrackable> trackable) {
    if (!trackable || trackable->Kind() != Platform::DaDorira::ARTrackableKind::Plane) {
        Show(planeSize, "null");
        return;
    }
    const auto& hit = static_cast<const Platform::DaDorira::ARPlane&>(*trackable);
    Show(planeSize, "plane z:" + Decimal(hit.GetExtentZ()) + "  Plane x: " + Decimal(hit.GetExtentX()));
}

void AppTest::Apply() {
    Engine::GameObject* m = tofMesh.get();
    if (!m) return;
    Engine::Transform& t = m->transform();
    Engine::Console::Log("11 eulerAngles: " + F2(t.eulerAngles()) + "    s:" + F2(t.localScale()));
    const auto x = Number(MeshX), y = Number(MeshY), z = Number(MeshZ), px = Number(MeshPX), py = Number(MeshPY),
               pz = Number(MeshPZ), scale = Number(MeshScale);
    if (!x || !y || !z || !px || !py || !pz || !scale) return;
    t.localPosition(Engine::Vector3(*px, *py, *pz));
    t.localEulerAngles(Engine::Vector3(*x, *y, *z));
    t.localScale(Engine::Vector3(*scale, *scale, *scale));
    Engine::Console::Log("22 eulerAngles: " + F2(t.localEulerAngles()) + "    s:" + F2(t.localScale()));
}

void AppTest::ResetScene() {
    sceneIndex_ = sceneIndex_ + 1 < maxSceneCount ? sceneIndex_ + 1 : 0;
    Facade().SwitchScene(nullptr, nullptr);
    if (sceneIndex_ >= 0 && static_cast<std::size_t>(sceneIndex_) < sceneNames.size())
        Engine::SceneManager::LoadScene(sceneNames[sceneIndex_]);
    else
        Engine::Console::LogError("AppTest: no scene at build index " + std::to_string(sceneIndex_));
}

}  // namespace KvApp::SDK
