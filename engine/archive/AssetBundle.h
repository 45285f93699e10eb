#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/archive/ArchiveReader.h"
#include "engine/archive/AssetBundleCreateRequest.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class AudioClip;
class Material;
class Template;
class Texture2D;
struct TextAsset;

// A loaded content archive: a zip holding "manifest.json" and the files of one or more
// effect scenes laid out as the app's resources are ("Scenes/Fire.json", "Prefabs/Flame.json",
// "Textures/flame.png", "Audio/whoosh.wav", "Animations/Flame.json"). The manifest:
//   {"format": 1, "name": "fire", "scenes": ["Scenes/Fire.json"]}
//
// While loaded, an archive
// - registers its scenes with SceneManager under their file names ("Fire"), so
//   SceneManager::LoadScene("Fire") finds them, from whichever archive holds them;
// - answers resource paths that the package's own files do not have ("Prefabs/Flame",
//   "Textures/flame"), so its scenes' templates, materials, textures, clips and controllers load;
// - gives its assets by name: LoadAsset<Texture2D>("flame") (the file name without
//   extension, the path without extension, or the full entry name), one instance per asset
//   while someone holds it.
// A file is checked whole (see ArchiveReader) before anything of it is registered: a damaged
// archive is refused with one log line naming the file and the entry, and nothing of it stays.
// Main thread only.
class AssetBundle {
public:
    ~AssetBundle();

    // Loads at once; null (logged) when refused. `path` is a host path.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path,
                                                     const ArchiveLimits& limits = {});
    // Loads over the next frames: the first reads and checks the directory, then about 4 MiB
    // are unpacked per frame, then the archive registers; progress runs 0..1.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(
        const std::filesystem::path& path, const ArchiveLimits& limits = {});

    // The manifest's name; two archives of one name cannot be loaded at once.
    const std::string& name() const { return name_; }
    std::vector<std::string> GetAllAssetNames() const;
    // Entry names of its scenes ("Scenes/Fire.json").
    const std::vector<std::string>& GetAllScenePaths() const { return scenes_; }
    bool Contains(std::string_view assetName) const;
    bool isLoaded() const { return loaded_; }

    // Supported: Texture2D (PNG), AudioClip (WAV), AnimationClip and AnimatorController (their
    // JSON), Material (JSON), Template (JSON of one object, as `const Template`), TextAsset.
    // Null when the archive holds no such asset; a damaged one is logged and gives null.
    template <class T>
    auto LoadAsset(std::string_view assetName);

    // Ends the archive: its scenes and resource paths go. With `unloadAllLoadedObjects` the
    // assets taken from it are emptied too (textures become 0 x 0, clips lose their samples);
    // otherwise they stay as they are. Objects already in a scene stay either way.
    void Unload(bool unloadAllLoadedObjects);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    // Forgets, in every loaded archive, the assets nobody holds any more; returns how many.
    static int UnloadUnusedAssets();

    std::shared_ptr<Texture2D> LoadTexture(std::string_view assetName);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view assetName);
    std::shared_ptr<AnimationClip> LoadAnimationClip(std::string_view assetName);
    std::shared_ptr<AnimatorController> LoadAnimatorController(std::string_view assetName);
    std::shared_ptr<Material> LoadMaterial(std::string_view assetName);
    std::shared_ptr<const Template> LoadTemplate(std::string_view assetName);
    std::shared_ptr<TextAsset> LoadTextAsset(std::string_view assetName);

private:
    friend class AssetBundleCreateRequest;
    AssetBundle() = default;
    // Checks the manifest and registers; false with `error` when it cannot.
    static std::shared_ptr<AssetBundle> Register(ArchiveEntries entries, ArchiveError& error);
    // The entry the name stands for, among entries with one of the extensions.
    const std::string* Find(std::string_view assetName, std::initializer_list<std::string_view> extensions) const;
    template <class T, class Make>
    std::shared_ptr<T> Cached(std::string_view assetName, std::initializer_list<std::string_view> extensions,
                              const char* kind, Make make);

    std::string name_;
    std::vector<std::string> scenes_;
    std::shared_ptr<const ArchiveEntries> entries_;
    std::vector<std::pair<std::string, std::shared_ptr<void>>> cache_;  // entry + kind, asset
    int provider_ = 0;
    bool loaded_ = false;
};

template <class T>
auto AssetBundle::LoadAsset(std::string_view assetName) {
    if constexpr (std::is_same_v<T, Texture2D>) return LoadTexture(assetName);
    else if constexpr (std::is_same_v<T, AudioClip>) return LoadAudioClip(assetName);
    else if constexpr (std::is_same_v<T, AnimationClip>) return LoadAnimationClip(assetName);
    else if constexpr (std::is_same_v<T, AnimatorController>) return LoadAnimatorController(assetName);
    else if constexpr (std::is_same_v<T, Material>) return LoadMaterial(assetName);
    else if constexpr (std::is_same_v<std::remove_const_t<T>, Template>) return LoadTemplate(assetName);
    else if constexpr (std::is_same_v<T, TextAsset>) return LoadTextAsset(assetName);
    else static_assert(sizeof(T) == 0, "an archive holds no assets of this type");
}

}  // namespace Engine
