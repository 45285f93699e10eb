/*
 * Ties a scene object to one slot of the plane manager. The object's settings go out as that
 * slot's algorithm configuration, and the plane detected for the slot comes back as its position,
 * rotation and circle size. The slot is the object's sibling index, so the order of the children
 * under "PlaneRoot" decides which plane each one shows. OnEnable subscribes to the stream's start,
 * which sends the settings, and starts the Display routine, which updates the object every frame.
 */
#include "sdk/plane/PlaneArrangement.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "sdk/plane/VantrixPlaneManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Plane {

void PlaneArrangement::DeclareFields(Engine::FieldList<PlaneArrangement>& f) {
    f.Field("centerPosition", &PlaneArrangement::centerPosition)
        .Field("deg", &PlaneArrangement::deg)
        .Field("segment", &PlaneArrangement::segment)
        .Field("refSize", &PlaneArrangement::refSize)
        .Field("minDepth", &PlaneArrangement::minDepth)
        .Field("maxDepth", &PlaneArrangement::maxDepth)
        .Field("minSize", &PlaneArrangement::minSize)
        .Field("interval", &PlaneArrangement::interval)
        .Field("kSize", &PlaneArrangement::kSize)
        .Field("planeThreshold", &PlaneArrangement::planeThreshold)
        .Field("circleImage", &PlaneArrangement::circleImage)
        .Field("normalImage", &PlaneArrangement::normalImage);
}

void PlaneArrangement::CenterPosition(Engine::Vector2 value) {
    // RewriteConfig multiplies these by the camera's width and height, so each is held to a
    // fraction from 0 to 1; an x of 1.4 is stored as 1.
    centerPosition = {std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f)};
    Changed();
}

void PlaneArrangement::PlaneThreshold(float v) {
    planeThreshold = v;
    RewriteConfig();
}

void PlaneArrangement::RewriteConfig() {
    std::int32_t width = 0, height = 0;
    if (Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance()) {
        try {
            if (auto c = tof->GetProperty<Tof::CameraConfigurationProperty>(std::make_shared<Tof::CameraConfigurationProperty>())) {
                width = c->width;
                height = c->height;
            }
        } catch (const std::exception&) {
            // No configuration to read: the seed goes out with a size of 0.
        }
    }
    auto config = std::make_shared<AlgorithmConfigProperty>();
    config->width = width;
    config->height = height;
    // The fraction becomes a whole pixel by dropping the decimals: 0.33 of a width of 640 is 211.2
    // and goes out as 211.
    config->posx = static_cast<std::int32_t>(std::trunc(centerPosition.x * static_cast<float>(width)));
    config->posy = static_cast<std::int32_t>(std::trunc(centerPosition.y * static_cast<float>(height)));
    config->min_size = minSize * 1000.0f;
    config->interval = interval;
    config->ksize = kSize;
    config->plane_threshold = planeThreshold;
    // Stored before the manager is looked up, so the current settings are kept even when there is
    // no manager to send them to.
    planeConfig = config;

    const int slot = transform().GetSiblingIndex();
    VantrixPlaneManager* manager = VantrixPlaneManager::Instance();
    if (!manager) return;
    // The whole list is read, one entry is changed and the list is written back, which keeps the
    // entries of the other arrangements.
    auto list = manager->GetProperty<AlgorithmConfigsProperty>(std::make_shared<AlgorithmConfigsProperty>(), 4096);
    if (!list || !list->configurations) return;
    auto& entries = *list->configurations;
    // With two entries in the list, slot 1 is replaced and slot 2 is appended at index 2. Once the
    // list holds MaxPlanes entries, a slot beyond it is not sent.
    if (slot >= 0 && static_cast<std::size_t>(slot) < entries.size())
        entries[static_cast<std::size_t>(slot)] = planeConfig;
    else if (entries.size() >= VantrixPlaneManager::MaxPlanes)
        return;
    else
        entries.push_back(planeConfig);
    manager->SetProperty(list);
}

void PlaneArrangement::OnEnable() {
    isStarted = true;
    Engine::GameObject* root = Engine::GameObject::Find("PlaneRoot");
    // The first arrangement creates the root next to itself; later ones find it by name, so all
    // are numbered under one parent.
    if (!root) {
        root = Engine::GameObject::Create("PlaneRoot");
        root->transform().SetParent(transform().parent(), false);
        root->transform().localPosition(Engine::Vector3{0, 0, 0});
    }
    if (transform().parent() != &root->transform()) transform().SetParent(&root->transform(), true);
    // The flag pairs each Add with one Remove, so enabling again without a disable adds no second
    // handler.
    if (!subscribed_) {
        VantrixPlaneManager::OnStreamStarted.Add({this, &PlaneArrangement::StreamStarted});
        subscribed_ = true;
    }
    StartCoroutine(Display());
}

void PlaneArrangement::OnDisable() {
    if (subscribed_) {
        VantrixPlaneManager::OnStreamStarted.Remove({this, &PlaneArrangement::StreamStarted});
        subscribed_ = false;
    }
}

void PlaneArrangement::StreamStarted(VantrixPlaneManager*, std::shared_ptr<AlgorithmConfigProperty>) {
    // The arrangement's own settings win over a configuration passed with the start.
    RewriteConfig();
}

Engine::Routine PlaneArrangement::Display() {
    // Taken once, then compared with the current instance in every frame, so a manager that has
    // been replaced is not read through the old pointer. The images then stay hidden.
    VantrixPlaneManager* manager = VantrixPlaneManager::Instance();
    while (isActiveAndEnabled()) {
        const int slot = transform().GetSiblingIndex();
        // Cleared first, so a plane from the previous frame is not shown when the slot has none
        // now.
        data.reset();
        if (manager && VantrixPlaneManager::Instance() == manager) {
            std::shared_ptr<const Plane::PlaneData> planes = manager->PlaneData();
            if (planes && slot >= 0 && static_cast<std::size_t>(slot) < planes->Data.size())
                data = planes->Data[static_cast<std::size_t>(slot)];
        }
        Engine::GameObject* circle = circleImage.get();
        Engine::GameObject* normal = normalImage.get();
        if (data && data->radius > 0) {
            if (circle) circle->SetActive(true);
            if (normal) normal->SetActive(true);
            transform().localPosition(data->center);
            // The scale is the diameter: a radius of 0.3 gives 0.6 in x and y.
            if (circle) circle->transform().localScale(Engine::Vector3{2 * data->radius, 2 * data->radius, 1});
            transform().localRotation(Engine::Quaternion::LookRotation(data->normal, Engine::Vector3::up()));
        } else {
            if (circle) circle->SetActive(false);
            if (normal) normal->SetActive(false);
        }
        co_await Engine::WaitForNextFrame{};
    }
}

void PlaneArrangement::Colour(const Engine::Color& colour) {
    Engine::GameObject* normal = normalImage.get();
    // Without a normal image, a renderer on it or a material, the colour change is skipped.
    if (!normal) return;
    if (auto* renderer = normal->GetComponent<Engine::Renderer>())
        if (auto material = renderer->material()) material->color(colour);
}

void PlaneArrangement::Select() { Colour(Engine::Color::yellow()); }
void PlaneArrangement::Deselect() { Colour(Engine::Color::red()); }

}  // namespace Vantrix::V0::Plane
