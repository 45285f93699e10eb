/*
 * Writes small archives to disk with ArchiveWriter, loads them through AssetBundle and checks what
 * the rest of the engine then sees: assets by name, scenes, resource paths and console lines. Most
 * tests start from DemoEntries and change one or two entries to reach the case they want. Loaded
 * archives are global state, so the fixture unloads whatever a test leaves behind.
 */
#include "engine/archive/AssetBundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/archive/ArchiveWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/testing/WavBytes.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Encoded by Texture2D itself, so the tests need no image files; the size is what they later
// recognise the picture by.
std::vector<std::uint8_t> Png(int w, int h) {
    Texture2D t(w, h);
    t.Fill(Color(1, 0, 0, 1));
    return t.EncodeToPNG();
}

// The last key is at time 1, which gives the clip its length of 1, and it turns the object by 90
// degrees on the way.
constexpr const char* kSpin = R"({"type": "AnimationClip", "loop": true,
    "curves": [{"property": "localEulerAngles.y", "keys": [[0, 0], [1, 90]]}]})";
// Names its clip by resource path, so the controller loads only if the archive answers that path.
constexpr const char* kDoor = R"({"type": "AnimatorController",
    "states": [{"name": "Spin", "clip": "Animations/Spin"}]})";
constexpr const char* kScene = R"({"objects": [
    {"template": "Prefabs/Cube", "name": "Cube"},
    {"name": "Door", "components": [{"type": "Animator", "fields": {"controller": "Animations/Door"}}]}]})";

// The order matters: tests replace entries by index, with the manifest at 0, the cube at 2 and the
// chime at 4. The name is spliced into the JSON as it is, so it must need no escaping.
std::vector<ArchiveWriter::Entry> DemoEntries(std::string name = "demo") {
    return {{"manifest.json", Bytes(R"({"format": 1, "name": ")" + name + R"(", "scenes": ["Scenes/ArchiveScene.json"]})")},
            {"Scenes/ArchiveScene.json", Bytes(kScene)},
            {"Prefabs/Cube.json", Bytes(R"({"name": "Cube", "transform": {"position": [0, 2, 0]}})")},
            {"Textures/logo.png", Png(4, 2)},
            {"Audio/chime.wav", Testing::WavBytes({0.5f, 0.25f, 0.0f}, 1, 8000)},
            {"Animations/Spin.json", Bytes(kSpin)},
            {"Animations/Door.json", Bytes(kDoor)},
            {"Text/hello.txt", Bytes("hello")}};
}

class AssetBundleTest : public Testing::PlayerTest {
protected:
    // The scene names its Animator by type, so the component types are registered before a test
    // loads it.
    void SetUp() override {
        PlayerTest::SetUp();
        RegisterRenderComponents();
        RegisterAnimationComponents();
    }
    void TearDown() override {
        // The list is returned by value, so unloading while walking it does not disturb the loop.
        for (const auto& b : AssetBundle::GetAllLoadedAssetBundles()) b->Unload(true);
        PlayerTest::TearDown();
    }
    // Gives the path of the written file; a second call with the same file name replaces the first
    // archive.
    std::filesystem::path Write(const std::vector<ArchiveWriter::Entry>& entries,
                                const std::string& file = "demo.bundle") {
        std::vector<std::uint8_t> zip;
        std::string error;
        EXPECT_TRUE(ArchiveWriter::Write(entries, zip, error)) << error;
        auto path = assets.path() / file;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anyone opens the path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()), zip.size());
        return path;
    }
};

TEST_F(AssetBundleTest, GivesItsAssetsByNameOneInstanceEach) {
    auto bundle = AssetBundle::LoadFromFile(Write(DemoEntries()));
    ASSERT_TRUE(bundle) << console.Text();
    EXPECT_EQ(bundle->name(), "demo");
    auto logo = bundle->LoadAsset<Texture2D>("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 4);
    // Path without extension and full entry name must reach the same instance as the bare file
    // name, so pointers are compared, not contents.
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Textures/logo"), logo);
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Textures/logo.png"), logo);
    auto chime = bundle->LoadAsset<AudioClip>("chime");
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->samples(), 3);
    auto door = bundle->LoadAsset<AnimatorController>("Door");
    ASSERT_TRUE(door);  // its clip came through the archive's resource path
    EXPECT_EQ(door->states()[0].clip->length(), 1.0f);
    EXPECT_TRUE(bundle->LoadAsset<AnimationClip>("Spin"));
    EXPECT_EQ(bundle->LoadAsset<Template>("Cube")->name(), "Cube");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("hello")->text, "hello");
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("chime"));  // a name of another kind
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("nothing"));
    // Neither miss above may log: a name that is not found is a quiet null, unlike a damaged
    // entry.
    EXPECT_EQ(console.Entries().size(), 0u) << console.Text();
}

TEST_F(AssetBundleTest, ItsScenesLoadByNameWithTheirTemplatesAndControllers) {
    // The returned pointer is dropped at once, yet the scene must still load: an archive stays
    // loaded without its caller holding it.
    ASSERT_TRUE(AssetBundle::LoadFromFile(Write(DemoEntries())));
    SceneManager::LoadScene("ArchiveScene", LoadSceneMode::Additive);
    player.RunFrames(4);
    auto* cube = GameObject::Find("Cube");
    ASSERT_TRUE(cube) << console.Text();
    // The scene gives the cube only a name; the height of 2 can come only from the template in the
    // archive.
    EXPECT_EQ(cube->transform().position().y, 2.0f);
    auto* door = GameObject::Find("Door");
    ASSERT_TRUE(door);
    // The exact angle depends on the frame time, so only a turn away from zero is checked.
    EXPECT_GT(door->transform().localEulerAngles().y, 0.0f);  // spinning
}

TEST_F(AssetBundleTest, LoadsOverFramesWithRisingProgress) {
    auto entries = DemoEntries();
    for (const char* big : {"Data/a.bytes", "Data/b.bytes", "Data/c.bytes"})
        entries.push_back({big, std::vector<std::uint8_t>(3u << 20, 3)});  // one a frame
    auto request = AssetBundle::LoadFromFileAsync(Write(entries));
    std::vector<float> progress{request->progress()};
    // The bound of 20 ends the loop if the request never finishes; the checks below then fail
    // instead of hanging.
    while (!request->isDone() && progress.size() < 20) {
        player.Step();
        progress.push_back(request->progress());
    }
    ASSERT_TRUE(request->assetBundle()) << console.Text();
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress[1], 0.1f);
    EXPECT_EQ(progress.back(), 1.0f);
    // The value before the first frame, the opening step and one step for each of the three big
    // entries make at least five.
    EXPECT_GE(progress.size(), 5u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Resource paths must be answered after loading over frames just as after loading at once.
    EXPECT_TRUE(Resources::LoadText("Text/hello"));
}

// Each case breaks one thing in the demo archive and goes through both ways of loading, which must
// refuse it with the same line.
TEST_F(AssetBundleTest, ARefusedArchiveIsOneLineAndLeavesNothingBehind) {
    auto noManifest = DemoEntries();
    noManifest.erase(noManifest.begin());
    auto escaping = DemoEntries();
    escaping.push_back({"Textures/../../../outside.png", Png(1, 1)});
    auto missingScene = DemoEntries();
    missingScene[0].data = Bytes(R"({"format": 1, "name": "demo", "scenes": ["Scenes/Gone.json"]})");
    auto deepManifest = DemoEntries();
    // 100000 nested arrays must come back as an ordinary refusal of the scenes value.
    deepManifest[0].data = Bytes(R"({"format": 1, "name": "demo", "scenes": )" +
                                 std::string(100000, '[') + std::string(100000, ']') + "}");
    auto textFormat = DemoEntries();
    textFormat[0].data = Bytes(R"({"format": "one", "name": "demo"})");
    struct Case {
        const char* what;
        std::vector<ArchiveWriter::Entry> entries;
        const char* line;
    } cases[] = {
        {"a manifest nested too deeply", deepManifest, "entry 'manifest.json': scenes"},
        {"a format that is no number", textFormat, "entry 'manifest.json': format: expected 1"},
        {"an entry leaving the archive", escaping,
         "couldn't be loaded: entry 'Textures/../../../outside.png': a path that leaves the archive"},
        {"no manifest", noManifest, "couldn't be loaded: entry 'manifest.json': missing"},
        {"a scene the archive lacks", missingScene,
         "entry 'manifest.json': scenes: \"Scenes/Gone.json\" is no .json entry of the archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the counts below cover just its two loads.
        console.Clear();
        auto path = Write(c.entries, "bad.bundle");
        EXPECT_FALSE(AssetBundle::LoadFromFile(path));
        auto request = AssetBundle::LoadFromFileAsync(path);
        // The request starts on the next frame and takes a step per frame, so a small archive is
        // settled well within four.
        player.RunFrames(4);
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->assetBundle());
        EXPECT_EQ(console.Count(c.line), 2u) << console.Text();  // once per load
        EXPECT_EQ(console.Entries().size(), 2u) << console.Text();
        EXPECT_TRUE(console.Contains("AssetBundle '" + path.string() + "'"));
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
        EXPECT_FALSE(Resources::LoadText("Text/hello"));
    }
    console.Clear();
    // Several refused archives carried this scene, so finding it now would mean that one of them
    // had left its registration behind.
    SceneManager::LoadScene("ArchiveScene");
    player.RunFrames(1);
    EXPECT_TRUE(console.ContainsError("ArchiveScene")) << console.Text();
}

TEST_F(AssetBundleTest, ADamagedAssetIsOneLineNamingTheArchiveAndEntry) {
    auto entries = DemoEntries();
    // The markers look like a WAV but what follows is junk. The archive still loads, because the
    // damage shows only when the sound is asked for.
    entries.push_back({"Audio/broken.wav", Bytes("RIFF....WAVEjunk")});
    auto bundle = AssetBundle::LoadFromFile(Write(entries));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("broken"));
    EXPECT_EQ(console.Entries().size(), 1u) << console.Text();
    EXPECT_TRUE(console.ContainsError(
        "AssetBundle 'demo': entry 'Audio/broken.wav' couldn't be loaded as AudioClip: "))
        << console.Text();
    EXPECT_TRUE(bundle->LoadAsset<AudioClip>("chime"));  // the rest is there
}

TEST_F(AssetBundleTest, TheSameArchiveCannotBeLoadedTwice) {
    auto path = Write(DemoEntries());
    ASSERT_TRUE(AssetBundle::LoadFromFile(path));
    EXPECT_FALSE(AssetBundle::LoadFromFile(path));
    EXPECT_TRUE(console.ContainsError("an archive named 'demo' is already loaded"));
    // A different archive name is not enough: scene names must also be unique among loaded
    // archives, and this one brings the same ArchiveScene.
    EXPECT_FALSE(AssetBundle::LoadFromFile(Write(DemoEntries("other"), "other.bundle")));
    EXPECT_TRUE(console.ContainsError("the scene 'ArchiveScene' is already loaded from 'demo'"));
}

// Keeping leaves the 4 pixel wide logo and the samples in place; emptying gives width 0 and a clip
// without data, though the test still holds both objects.
TEST_F(AssetBundleTest, UnloadKeepsOrEmptiesWhatWasTaken) {
    struct Case {
        bool unloadAll;
        int width;
        bool samples;
    } cases[] = {{false, 4, true}, {true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unloadAll);
        // The second round loads the same name again, which works only because the first round's
        // Unload released it.
        auto bundle = AssetBundle::LoadFromFile(Write(DemoEntries()));
        ASSERT_TRUE(bundle);
        auto logo = bundle->LoadAsset<Texture2D>("logo");
        auto chime = bundle->LoadAsset<AudioClip>("chime");
        bundle->Unload(c.unloadAll);
        EXPECT_EQ(logo->width(), c.width);
        EXPECT_EQ(chime->loaded(), c.samples);
        EXPECT_FALSE(bundle->isLoaded());
        EXPECT_FALSE(Resources::LoadText("Text/hello"));
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
        // Null even though the logo is still held here: an unloaded archive gives out nothing, not
        // even what it gave before.
        EXPECT_FALSE(bundle->LoadAsset<Texture2D>("logo"));
    }
}

TEST_F(AssetBundleTest, ALaterArchiveAnswersThePathsOfAnUnloadedOne) {
    auto first = AssetBundle::LoadFromFile(Write(DemoEntries("first")));
    ASSERT_TRUE(first);
    // Loading the template and the chime before the unload gives path caches a chance to remember
    // the first archive's versions.
    ASSERT_TRUE(Template::Load("Prefabs/Cube"));
    auto firstChime = AudioClip::LoadFromResources("Audio/chime");
    ASSERT_TRUE(firstChime);
    first->Unload(false);
    auto entries = DemoEntries("second");
    // Same paths, different contents: another name for the cube, and one sample instead of three
    // for the chime.
    entries[2].data = Bytes(R"({"name": "OtherCube"})");
    entries[4].data = Testing::WavBytes({0.1f}, 1, 8000);
    ASSERT_TRUE(AssetBundle::LoadFromFile(Write(entries, "second.bundle")));
    auto cube = Template::Load("Prefabs/Cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->name(), "OtherCube");
    // firstChime keeps the old clip alive, so AudioClip's cache would return it here unless the
    // unload had made it forget the path.
    auto chime = AudioClip::LoadFromResources("Audio/chime");
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->samples(), 1);
    EXPECT_EQ(firstChime->samples(), 3);  // what was taken stays
}

TEST_F(AssetBundleTest, ReleasingUnusedAssetsDropsOnlyThoseNobodyHolds) {
    auto bundle = AssetBundle::LoadFromFile(Write(DemoEntries()));
    ASSERT_TRUE(bundle);
    auto held = bundle->LoadAsset<Texture2D>("logo");
    // The result is dropped right away, leaving the archive's own cache as the holder that the
    // next call releases.
    EXPECT_TRUE(bundle->LoadAsset<AudioClip>("chime"));  // taken and let go
    // Just the chime counts; the logo is held by the test and must survive as the same instance.
    EXPECT_EQ(AssetBundle::UnloadUnusedAssets(), 1);
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("logo"), held);
    EXPECT_EQ(AssetBundle::UnloadUnusedAssets(), 0);
}

}  // namespace
}  // namespace Engine
