#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
namespace detail {
class World;
}

// A value handle to a scene: created in code (SceneManager::CreateScene) or loaded from a
// description. Invalid once the scene is unloaded. Main thread only.
class Scene {
public:
    Scene() = default;

    bool IsValid() const;
    // Loaded and activated (an asynchronous load's scene becomes loaded when it is done).
    bool isLoaded() const;
    std::string name() const;
    // Where the description came from ("Scenes/Main.json", a registered description's name)
    // or empty for a scene made in code.
    std::string path() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    std::uint32_t handle() const { return handle_; }

    friend bool operator==(const Scene&, const Scene&) = default;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class detail::World;
    explicit Scene(std::uint32_t handle) : handle_(handle) {}
    std::uint32_t handle_ = 0;
};

}  // namespace Engine
