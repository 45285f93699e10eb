/*
 * Turns an unpacked archive into a named bundle whose files serve as scenes, resources and typed
 * assets. Both loading calls are bound to the main thread; the direct one reads, unpacks and hands
 * the entries to Register, which checks the manifest before it publishes anything. The typed Load
 * calls go through Cached, which finds an entry by name, decodes it once and remembers the result.
 * Unload takes back what Register published, and the static list from Loaded holds every bundle in
 * between.
 */
#include "engine/archive/AssetBundle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/archive/ArchiveFile.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Console.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace Engine {
namespace {

// The list owns a reference to each bundle, so a loaded bundle stays alive even if the caller
// drops its pointer, until Unload removes it.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> loaded;
    return loaded;
}

// The result includes the dot: "Textures/logo.png" gives ".png". A dot in a folder name doesn't
// count, so "v1.2/readme" gives an empty extension.
std::string_view Extension(std::string_view entry) {
    auto slash = entry.find_last_of('/');
    auto dot = entry.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return entry.substr(dot);
}

// Drops the folders and the last extension only: "Textures/logo.png" gives "logo", and "a.tar.gz"
// gives "a.tar".
std::string Stem(std::string_view entry) {
    auto slash = entry.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    return std::string(file.substr(0, file.size() - Extension(file).size()));
}

// Built from iterators, so zero bytes inside the data are kept and don't end the string.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The cast to unsigned char is needed because std::isalnum is undefined for negative values, which
// bytes above 127 can be in a plain char.
bool SafeName(std::string_view n) {
    if (n.empty() || n.size() > 64) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

}  // namespace

AssetBundle::~AssetBundle() = default;

// Whichever of the three steps fails fills `error` and leaves `bundle` null, so one refusal line
// at the end covers them all.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path,
                                                       const ArchiveLimits& limits) {
    if (!MainThread::Check("AssetBundle.LoadFromFile")) return nullptr;
    std::vector<std::uint8_t> bytes;
    ArchiveEntries entries;
    ArchiveError error;
    std::shared_ptr<AssetBundle> bundle;
    if (ArchiveFile::Read(path, limits, bytes, error) &&
        ArchiveReader::Read(std::move(bytes), limits, entries, error))
        bundle = Register(std::move(entries), error);
    if (!bundle) ArchiveFile::LogRefusal(path, error);
    return bundle;
}

// A request comes back even when loading can't start; it is then already finished with the reason,
// so the caller handles one kind of result.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(
    const std::filesystem::path& path, const ArchiveLimits& limits) {
    auto request = std::make_shared<AssetBundleCreateRequest>(path, limits);
    if (!MainThread::Check("AssetBundle.LoadFromFileAsync") || !SynchronizationContext::Main()) {
        ArchiveFile::LogRefusal(path, {"", "no player is running"});
        request->Finish("no player is running");
        return request;
    }
    AssetBundleCreateRequest::Start(request);
    return request;
}

// Everything that can refuse the archive comes before the first outside effect. A refusal
// therefore leaves no scene description, resource provider or list entry behind, and the
// half-filled bundle is simply dropped. Keep new checks above the point where the entries are
// moved into the bundle.
std::shared_ptr<AssetBundle> AssetBundle::Register(ArchiveEntries entries, ArchiveError& error) {
    auto manifest = entries.find("manifest.json");
    if (manifest == entries.end()) {
        error = {"manifest.json", "missing"};
        return nullptr;
    }
    // The manifest comes from outside: parsed with the nesting limit, since a deeply nested
    // value would overflow the stack when the document is copied below.
    FileError parseError;
    auto parsed = JsonDocument::Parse(Text(manifest->second), "manifest.json", parseError,
                                      {.allowComments = true});
    if (!parsed) {
        // The field is put in front when the parser names one, giving "<field>: <reason>".
        error = {"manifest.json", parseError.field.empty() ? parseError.reason
                                                           : parseError.field + ": " + parseError.reason};
        return nullptr;
    }
    const nlohmann::json& m = *parsed;
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    if (!m.is_object()) {
        error = {"manifest.json", "not a JSON object"};
        return nullptr;
    }
    // value() would throw on a format of another type; the check reads the type first.
    if (!m.contains("format") || !m["format"].is_number() || m["format"] != 1) {
        error = {"manifest.json", "format: expected 1"};
        return nullptr;
    }
    if (!m.contains("name") || !m["name"].is_string() || !SafeName(m["name"].get<std::string>())) {
        error = {"manifest.json", "name: expected letters, digits, '_', '-' or '.' (at most 64)"};
        return nullptr;
    }
    bundle->name_ = m["name"].get<std::string>();
    // A missing "scenes" becomes an empty array, so a bundle without scenes is valid.
    const nlohmann::json scenes = m.value("scenes", nlohmann::json::array());
    if (!scenes.is_array()) {
        error = {"manifest.json", "scenes: expected an array of entry names"};
        return nullptr;
    }
    for (const auto& s : scenes) {
        // The order matters: get<std::string>() throws on a value of another type, so is_string
        // must be tested first.
        if (!s.is_string() || !entries.count(s.get<std::string>()) ||
            Extension(s.get<std::string>()) != ".json") {
            error = {"manifest.json", "scenes: " + s.dump() + " is no .json entry of the archive"};
            return nullptr;
        }
        bundle->scenes_.push_back(s.get<std::string>());
    }
    for (const auto& other : Loaded()) {
        if (other->name_ == bundle->name_) {
            error = {"", "an archive named '" + bundle->name_ + "' is already loaded"};
            return nullptr;
        }
        // Scenes are registered by stem, without folder or extension, so stems are what must
        // differ between bundles: "Levels/One.json" clashes with "Maps/One.json" of another
        // bundle.
        for (const auto& mine : bundle->scenes_)
            for (const auto& theirs : other->scenes_)
                if (Stem(mine) == Stem(theirs)) {
                    error = {mine, "the scene '" + Stem(mine) + "' is already loaded from '" +
                                       other->name_ + "'"};
                    return nullptr;
                }
    }
    // From here on the files live in a shared constant map; `entries` is moved from and must not
    // be read again.
    bundle->entries_ = std::make_shared<const ArchiveEntries>(std::move(entries));
    for (const auto& s : bundle->scenes_)
        SceneManager::RegisterSceneDescription(Stem(s), Text(bundle->entries_->at(s)));
    // The provider captures the map and not the bundle, so its data stays valid on its own and it
    // doesn't keep the bundle alive.
    std::shared_ptr<const ArchiveEntries> data = bundle->entries_;
    bundle->provider_ = Resources::AddProvider(
        [data](std::string_view path, bool textOnly) -> std::optional<std::vector<std::uint8_t>> {
            // Resource paths come without an extension. For "Textures/logo" the prefix is
            // "Textures/logo."; in the sorted map all names starting with it lie side by side, so
            // the loop starts at the first and stops at the first name that no longer matches.
            const std::string prefix = std::string(path) + ".";
            for (auto it = data->lower_bound(prefix);
                 it != data->end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
                std::string_view ext = std::string_view(it->first).substr(path.size());
                // Only a single plain extension may follow the path. For "logo", both
                // "logo.old.png" and "logo.d/x.png" share the prefix but are other files.
                if (ext.find('/') != std::string_view::npos || ext.find('.', 1) != std::string_view::npos)
                    continue;
                if (textOnly && !Resources::IsTextExtension(ext)) continue;
                // The first fitting name in sorted order wins, so with "logo.json" and "logo.png"
                // present the JSON file answers, whether or not text is asked for.
                return it->second;
            }
            return std::nullopt;
        });
    bundle->loaded_ = true;
    Loaded().push_back(bundle);
    return bundle;
}

// The names are full entry names in sorted order, scenes included.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (entries_)
        for (const auto& [name, bytes] : *entries_)
            if (name != "manifest.json") names.push_back(name);
    return names;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return Find(assetName, {}) != nullptr;
}

// Tries the name as a full entry name, then with each extension in the order given, then as a path
// without extension or a bare stem. "Textures/logo.png", "Textures/logo" and "logo" can thus all
// reach the same entry. An empty extension list accepts any type. The pointer refers to a key in
// entries_ and is valid as long as that map is.
const std::string* AssetBundle::Find(std::string_view assetName,
                                     std::initializer_list<std::string_view> extensions) const {
    if (!entries_ || assetName.empty()) return nullptr;
    auto fits = [&](std::string_view entry) {
        if (entry == "manifest.json") return false;
        if (extensions.size() == 0) return true;
        return std::find(extensions.begin(), extensions.end(), Extension(entry)) != extensions.end();
    };
    if (auto it = entries_->find(assetName); it != entries_->end() && fits(it->first))
        return &it->first;
    for (auto ext : extensions.size() ? extensions : std::initializer_list<std::string_view>{}) {
        if (auto it = entries_->find(std::string(assetName) + std::string(ext)); it != entries_->end())
            return &it->first;
    }
    // A linear scan in sorted order, so of "a/logo.png" and "b/logo.png" the bare name "logo"
    // finds the one in "a".
    for (const auto& [name, bytes] : *entries_) {
        if (!fits(name)) continue;
        if (name.substr(0, name.size() - Extension(name).size()) == assetName || Stem(name) == assetName)
            return &name;
    }
    return nullptr;
}

// The shared path of the typed loads: `make` decodes the bytes, and returns null with `error` set
// when it can't. An unknown name returns null without a log line, while an entry that fails to
// decode is logged. Failures aren't cached, so the next call decodes again.
template <class T, class Make>
std::shared_ptr<T> AssetBundle::Cached(std::string_view assetName,
                                       std::initializer_list<std::string_view> extensions,
                                       const char* kind, Make make) {
    if (!MainThread::Check("AssetBundle.LoadAsset")) return nullptr;
    if (!loaded_) {
        Console::LogWarning("AssetBundle '" + name_ + "' is unloaded; no asset '" +
                            std::string(assetName) + "'");
        return nullptr;
    }
    const std::string* entry = Find(assetName, extensions);
    if (!entry) return nullptr;
    // The kind is part of the key because one entry can be loaded as several types, such as a
    // .json file as a Material and as a TextAsset. It also makes the static cast below valid: T
    // must match `kind` in each caller.
    const std::string key = *entry + "|" + kind;
    for (const auto& [k, asset] : cache_)
        if (k == key) return std::static_pointer_cast<T>(asset);
    std::string error;
    std::shared_ptr<T> asset = make(entries_->at(*entry), *entry, error);
    if (!asset) {
        Console::LogError("AssetBundle '" + name_ + "': entry '" + *entry + "' couldn't be loaded as " +
                          kind + ": " + error);
        return nullptr;
    }
    // The cache holds non-const pointers, so the const of a Template is cast off here; the cast on
    // a cache hit puts it back.
    cache_.emplace_back(key, std::const_pointer_cast<std::remove_const_t<T>>(asset));
    return asset;
}

std::shared_ptr<Texture2D> AssetBundle::LoadTexture(std::string_view assetName) {
    return Cached<Texture2D>(assetName, {".png"}, "Texture2D",
                             [](const std::vector<std::uint8_t>& bytes, const std::string& entry,
                                std::string& error) -> std::shared_ptr<Texture2D> {
                                 // The texture starts at 0 by 0 and LoadImage fills it from the
                                 // PNG data.
                                 auto t = std::make_shared<Texture2D>(0, 0);
                                 if (!t->LoadImage(bytes)) {
                                     error = "not a PNG picture";
                                     return nullptr;
                                 }
                                 t->name(Stem(entry));
                                 return t;
                             });
}

std::shared_ptr<AudioClip> AssetBundle::LoadAudioClip(std::string_view assetName) {
    return Cached<AudioClip>(assetName, {".wav"}, "AudioClip",
                             [](const std::vector<std::uint8_t>& bytes, const std::string& entry,
                                std::string& error) { return AudioClip::Decode(bytes, Stem(entry), error); });
}

std::shared_ptr<AnimationClip> AssetBundle::LoadAnimationClip(std::string_view assetName) {
    return Cached<AnimationClip>(assetName, {".json"}, "AnimationClip",
                                 [](const std::vector<std::uint8_t>& bytes, const std::string& entry,
                                    std::string& error) {
                                     return AnimationClip::FromJson(Text(bytes), Stem(entry), error);
                                 });
}

std::shared_ptr<AnimatorController> AssetBundle::LoadAnimatorController(std::string_view assetName) {
    return Cached<AnimatorController>(assetName, {".json"}, "AnimatorController",
                                      [](const std::vector<std::uint8_t>& bytes,
                                         const std::string& entry, std::string& error) {
                                          return AnimatorController::FromJson(Text(bytes), Stem(entry), error);
                                      });
}

std::shared_ptr<Material> AssetBundle::LoadMaterial(std::string_view assetName) {
    return Cached<Material>(assetName, {".json"}, "Material",
                            [](const std::vector<std::uint8_t>& bytes, const std::string& entry,
                               std::string& error) {
                                auto m = Material::FromJson(Text(bytes), Stem(entry));
                                if (!m) error = "not a material";
                                return m;
                            });
}

std::shared_ptr<const Template> AssetBundle::LoadTemplate(std::string_view assetName) {
    const std::string source = name_;
    // Capturing `source` by reference is fine because Cached runs the function before it returns.
    // The label reads "<bundle>:<entry>".
    return Cached<const Template>(assetName, {".json"}, "Template",
                                  [&source](const std::vector<std::uint8_t>& bytes,
                                            const std::string& entry, std::string& error) {
                                      return Template::FromText(Text(bytes), source + ":" + entry, error);
                                  });
}

// The order of the extensions decides between files of one name: "notes" finds "notes.txt" before
// "notes.json".
std::shared_ptr<TextAsset> AssetBundle::LoadTextAsset(std::string_view assetName) {
    return Cached<TextAsset>(assetName, {".txt", ".json", ".xml", ".csv", ".bytes", ".yaml", ".md", ".html"},
                             "TextAsset",
                             [](const std::vector<std::uint8_t>& bytes, const std::string& entry,
                                std::string&) {
                                 return std::make_shared<TextAsset>(TextAsset{Stem(entry), Text(bytes)});
                             });
}

// Clearing loaded_ first makes a second call return at once and makes later Load calls on this
// bundle give null with a warning. With `unloadAllLoadedObjects` false, assets already handed out
// keep working for whoever holds them.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!MainThread::Check("AssetBundle.Unload") || !loaded_) return;
    loaded_ = false;
    for (const auto& s : scenes_) SceneManager::UnregisterSceneDescription(Stem(s));
    // The provider goes before the remembered resources are forgotten, so a new lookup can't be
    // answered from this bundle again.
    Resources::RemoveProvider(provider_);
    // What was loaded through its resource paths must not answer for a later archive.
    for (const auto& [entry, bytes] : *entries_) {
        // Resource paths have no extension, so it is cut off: "Sounds/hit.wav" is forgotten as
        // "Sounds/hit".
        const std::string path = entry.substr(0, entry.size() - Extension(entry).size());
        if (Extension(entry) == ".json") Template::Forget(path);
        if (Extension(entry) == ".wav") AudioClip::ForgetResource(path);
    }
    if (unloadAllLoadedObjects) {
        for (const auto& [key, asset] : cache_) {
            const std::string kind = key.substr(key.find('|') + 1);
            // Textures and clips are emptied in place, so code that still holds one sees it empty.
            // Other kinds are only dropped from the cache.
            if (kind == "Texture2D") std::static_pointer_cast<Texture2D>(asset)->Reinitialize(0, 0);
            else if (kind == "AudioClip") std::static_pointer_cast<AudioClip>(asset)->UnloadAudioData();
        }
    }
    cache_.clear();
    auto& list = Loaded();
    // This must stay the last step: the list may hold the last reference, and then the bundle is
    // destroyed here.
    std::erase_if(list, [this](const auto& b) { return b.get() == this; });
}

// Returns a copy, so a caller can unload bundles while going through the result.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

// Drops decoded assets from the caches of loaded bundles and returns how many. The packed bytes
// stay, so a dropped asset is decoded anew on its next load.
int AssetBundle::UnloadUnusedAssets() {
    int dropped = 0;
    for (const auto& bundle : Loaded())
        dropped += static_cast<int>(std::erase_if(bundle->cache_, [](const auto& e) {
            // A count of 1 means only the cache still holds the asset; one held by a caller has at
            // least 2 and stays.
            return e.second.use_count() == 1;
        }));
    return dropped;
}

}  // namespace Engine
