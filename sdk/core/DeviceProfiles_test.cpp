#include "sdk/core/DeviceProfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "platform/android/AndroidHost.h"
#include "sdk/core/SdkLog.h"

namespace Vantrix::V0 {
namespace {

namespace fs = std::filesystem;
const std::string kTmp(DeviceProfiles::SpecialDeviceAttributesFilePath);

std::string Profile(const std::string& version, int order = 0) {
    return "[\n{\"version\":\"" + version + "\",\"cameraStartOrder\":" + std::to_string(order) +
           "}\n]";
}

class DeviceProfilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Android::AndroidHostConfig config;
        config.model = "model-a";
        host_ = std::make_shared<Platform::Android::AndroidHost>(config);
        Engine::Android::SetJavaHost(host_);
        ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/data/local/tmp/vantrix/config/vantrix_log_settings",
                                                      "loglevel=verbose"));
        SdkLog::Replace();
        Engine::DeviceFiles::Delete("/data/local/tmp/vantrix/config/vantrix_log_settings");
        Resource("DeviceProfiles/modelgroup.txt", "other,Model-B\ngx1,Model-A\r\nshort\n");
    }
    void TearDown() override {
        Engine::Android::SetJavaHost(nullptr);
        SdkLog::Replace();
    }
    void Resource(const std::string& rel, const std::string& text) {
        auto p = assets_.Resource(rel);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void Tmp(const std::string& text) { ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(kTmp, text)); }

    Engine::Testing::TempDeviceRoot root_;
    Engine::Testing::TempAssetsRoot assets_;
    std::shared_ptr<Platform::Android::AndroidHost> host_;
};

TEST_F(DeviceProfilesTest, ChoiceBetweenDeveloperCopyAndResources) {
    struct Case {
        const char* name;
        const char* tmp;  // nullptr: no developer copy
        std::vector<std::pair<std::string, std::string>> resources;  // asset file, version
        ConfigSource source;
        const char* chosenVersion;
        const char* tmpAfter;  // developer copy's version afterwards, nullptr: absent
    } cases[] = {
        {"newer tmp kept", "gx1_v1.0.3", {{"gx1_v1.0.2.json", "gx1_v1.0.2"}}, ConfigSource::LocalFile,
         "gx1_v1.0.3", "gx1_v1.0.3"},
        {"equal keeps tmp", "gx1_v1.0.2", {{"gx1_v1.0.2.json", "gx1_v1.0.2"}}, ConfigSource::LocalFile,
         "gx1_v1.0.2", "gx1_v1.0.2"},
        {"newer resource wins", "gx1_v1.0.2", {{"gx1_v1.1.0.json", "gx1_v1.1.0"}}, ConfigSource::Default,
         "gx1_v1.1.0", "gx1_v1.1.0"},
        {"no tmp", nullptr, {{"gx1_v1.0.2.json", "gx1_v1.0.2"}}, ConfigSource::Default, "gx1_v1.0.2",
         "gx1_v1.0.2"},
        {"first of equal versions", nullptr,
         {{"a/gx1_v1.0.2.json", "gx1_v1.0.2"}, {"b/gx1_v9.9.9.json", "gx1_v1.0.2"}},
         ConfigSource::Default, "gx1_v1.0.2", "gx1_v1.0.2"},
        {"dots match any character, version from text", nullptr,
         {{"gx1_v1a0b2.json", "gx1_v2.0.0"}, {"gx2_v3.0.0.json", "gx2_v3.0.0"}},
         ConfigSource::Default, "gx1_v2.0.0", "gx1_v2.0.0"},
        {"other group's profile ignored", "gx1_v1.0.0", {{"gx10_v5.0.0.json", "gx1_v5.0.0"}},
         ConfigSource::LocalFile, "gx1_v1.0.0", "gx1_v1.0.0"},
        {"malformed developer copy falls back", "{not json", {{"gx1_v1.0.2.json", "gx1_v1.0.2"}},
         ConfigSource::Default, "gx1_v1.0.2", "gx1_v1.0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(assets_.Resource("DeviceProfiles"));
        Resource("DeviceProfiles/modelgroup.txt", "gx1,Model-A\r\n");
        Engine::DeviceFiles::Delete(kTmp);
        if (c.tmp) Tmp(std::string(c.tmp).find('{') == 0 ? c.tmp : Profile(c.tmp));
        for (const auto& [file, version] : c.resources)
            Resource("DeviceProfiles/" + file, Profile(version, 2));

        auto choice = DeviceProfiles::CheckDeviceProfiles();
        EXPECT_TRUE(choice.found);
        EXPECT_EQ(choice.configSource, c.source);
        EXPECT_NE(choice.deviceAttributesString.find(c.chosenVersion), std::string::npos)
            << choice.deviceAttributesString;
        EXPECT_EQ(choice.modelGroupName, "gx1");
        EXPECT_EQ(choice.modelName, "model-a");
        auto after = Engine::DeviceFiles::ReadAllText(kTmp);
        ASSERT_TRUE(after.has_value());
        EXPECT_NE(after->find(c.tmpAfter), std::string::npos) << *after;
    }
}

TEST_F(DeviceProfilesTest, AMalformedDeveloperCopyIsMovedAsideBeforeTheResourceReplacesIt) {
    const std::string bad = kTmp + ".bad";
    // Only Error lines are written: what follows is logged at Error.
    ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/data/local/tmp/vantrix/config/vantrix_log_settings",
                                                  "loglevel=error"));
    SdkLog::Replace();
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{not json", "JSON parse error"},
        {"no usable version", "[{\"version\":\"gx1_vX\"}]", "no usable version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resource("DeviceProfiles/gx1_v1.0.2.json", Profile("gx1_v1.0.2"));
        Engine::DeviceFiles::Delete(bad);
        Tmp(c.text);
        Engine::ConsoleCapture capture;
        auto choice = DeviceProfiles::CheckDeviceProfiles();
        EXPECT_EQ(choice.configSource, ConfigSource::Default);
        EXPECT_EQ(Engine::DeviceFiles::ReadAllText(bad), c.text) << "the developer's file, kept";
        EXPECT_NE(Engine::DeviceFiles::ReadAllText(kTmp)->find("gx1_v1.0.2"), std::string::npos);
        EXPECT_TRUE(capture.Contains("The profile inside /data/local/tmp is malformed"));
        EXPECT_TRUE(capture.Contains(c.reason));
        EXPECT_TRUE(capture.Contains("was moved aside to " + bad));
    }

    // Where it cannot be moved aside, it is not overwritten either.
    Engine::DeviceFiles::Delete(bad);
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory(bad + "/blocked"));
    Tmp("{not json");
    Engine::ConsoleCapture capture;
    auto choice = DeviceProfiles::CheckDeviceProfiles();
    EXPECT_EQ(choice.configSource, ConfigSource::Default) << "the resource profile is used all the same";
    EXPECT_EQ(Engine::DeviceFiles::ReadAllText(kTmp), "{not json");
    EXPECT_TRUE(capture.Contains("could not be moved aside"));
}

TEST_F(DeviceProfilesTest, SymlinkedDeveloperCopyIsNeitherReadNorWrittenThrough) {
    Resource("DeviceProfiles/gx1_v1.0.2.json", Profile("gx1_v1.0.2"));
    ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/elsewhere.json", Profile("gx1_v9.0.0")));
    fs::create_symlink(root_.Host("/elsewhere.json"), root_.Host(kTmp));
    Engine::ConsoleCapture capture;
    auto choice = DeviceProfiles::CheckDeviceProfiles();
    EXPECT_EQ(choice.configSource, ConfigSource::Default);
    EXPECT_TRUE(capture.Contains("JSON file " + kTmp + "was a symlink"));
    EXPECT_NE(Engine::DeviceFiles::ReadAllText("/elsewhere.json")->find("gx1_v9.0.0"), std::string::npos);
}

// The developer folder is writable by other programs: links planted at every name a writer
// could be expected to use (the old "<file>.tmp<pid>_<n>" temporary names, the ".bad" name, the
// configuration copies) redirect none of the SDK's writes.
TEST_F(DeviceProfilesTest, LinksPlantedAtPredictableNamesRedirectNoWrite) {
    const fs::path outside =
        root_.path().parent_path() / (root_.path().filename().string() + "-victim");
    fs::create_directories(outside);
    const fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "keep";
    const auto victimKept = [&] {
        std::ifstream in(victim);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text == "keep";
    };
    const auto plantTemporaries = [&](const std::string& file) {
        for (int n = 0; n < 20; ++n)
            fs::create_symlink(victim, root_.Host(file + ".tmp" + std::to_string(::getpid()) +
                                                  "_" + std::to_string(n)));
    };

    // The resource profile replaces an old developer copy through a temporary file of its own.
    Resource("DeviceProfiles/gx1_v1.0.2.json", Profile("gx1_v1.0.2"));
    Tmp(Profile("gx1_v1.0.0"));
    fs::permissions(root_.Host(kTmp), fs::perms::owner_read | fs::perms::owner_write);
    plantTemporaries(kTmp);
    EXPECT_EQ(DeviceProfiles::CheckDeviceProfiles().configSource, ConfigSource::Default);
    EXPECT_TRUE(victimKept());
    EXPECT_FALSE(fs::is_symlink(root_.Host(kTmp)));
    EXPECT_NE(Engine::DeviceFiles::ReadAllText(kTmp)->find("gx1_v1.0.2"), std::string::npos);
    EXPECT_EQ(fs::status(root_.Host(kTmp)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the replaced file's mode is kept";

    // A malformed copy whose ".bad" name is a planted link stays where it is.
    Tmp("{not json");
    fs::create_symlink(victim, root_.Host(kTmp + ".bad"));
    Engine::ConsoleCapture capture;
    DeviceProfiles::CheckDeviceProfiles();
    EXPECT_TRUE(victimKept());
    EXPECT_EQ(Engine::DeviceFiles::ReadAllText(kTmp), "{not json");
    EXPECT_TRUE(capture.Contains("could not be moved aside"));

    // The configuration copies in the cache: a linked target is refused, linked temporaries
    // are passed by.
    Resource("xml/quillbex.xml", "<q/>");
    Resource("xml/tof.xml", "<t/>");
    const std::string folder = DeviceProfiles::ConfigurationFolder();
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory(folder));
    fs::create_symlink(victim, root_.Host(folder + "/quillbex.xml"));
    plantTemporaries(folder + "/tof.xml");
    ASSERT_TRUE(DeviceProfiles::PrepareQuillbexFiles());
    EXPECT_TRUE(victimKept());
    EXPECT_EQ(Engine::DeviceFiles::ReadAllText(folder + "/tof.xml"), "\xEF\xBB\xBF<t/>");

    // Nothing half-written is left behind: every entry is a planted link or a finished file.
    for (const std::string dir : {std::string(DeviceProfiles::DeveloperConfigFolder), folder})
        for (const auto& entry : fs::directory_iterator(root_.Host(dir)))
            EXPECT_TRUE(entry.is_symlink() || entry.path().extension() != ".tmp")
                << entry.path();
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    fs::remove_all(outside);
}

TEST_F(DeviceProfilesTest, NoProfileAnywhere) {
    host_ = std::make_shared<Platform::Android::AndroidHost>(Platform::Android::AndroidHostConfig{});
    Engine::Android::SetJavaHost(host_);  // a model in no group
    Engine::ConsoleCapture capture;
    auto choice = DeviceProfiles::CheckDeviceProfiles();
    EXPECT_FALSE(choice.found);
    EXPECT_EQ(choice.configSource, ConfigSource::None);
    EXPECT_TRUE(capture.Contains("Device might not be supported"));
    EXPECT_TRUE(capture.Contains("No (valid) profiles inside resources as well as inside tmp path"));
}

TEST_F(DeviceProfilesTest, GroupFromTheDeveloperCopyWhenTheModelIsUnknown) {
    host_ = std::make_shared<Platform::Android::AndroidHost>(Platform::Android::AndroidHostConfig{});
    Engine::Android::SetJavaHost(host_);
    Tmp(Profile("gx7_v1.0.0"));
    Resource("DeviceProfiles/gx7_v1.2.0.json", Profile("gx7_v1.2.0"));
    Engine::ConsoleCapture capture;
    auto choice = DeviceProfiles::CheckDeviceProfiles();
    EXPECT_EQ(choice.modelGroupName, "gx7");
    EXPECT_EQ(choice.configSource, ConfigSource::Default);
    EXPECT_TRUE(capture.Contains("Set model group name to gx7"));
    EXPECT_TRUE(capture.Contains("Comparing current version 1.0.0 to latest version 1.2.0"));
}

TEST_F(DeviceProfilesTest, MalformedResourceProfileFailsTheCheck) {
    Resource("DeviceProfiles/gx1_v1.0.2.json", "[1, 2]");
    EXPECT_THROW(DeviceProfiles::CheckDeviceProfiles(), std::runtime_error);
}

TEST(ProfileVersion, ParseAndOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"1.2", "1.2.0", true},   {"1.2.0", "1.2", false}, {"1.0.2", "1.0.10", true},
        {"2.0", "1.9.9.9", false}, {"1.2.3", "1.2.3", false}, {"1.2.3.4", "1.2.4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        auto a = ProfileVersion::Parse(c.a), b = ProfileVersion::Parse(c.b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a < *b, c.less);
    }
    for (const char* bad : {"1", "1.2.3.4.5", "1..2", "a.b", "1.-2", "", "1.2 ", "99999999999.1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ProfileVersion::Parse(bad));
    }
}

TEST(DeviceProfileNames, VersionTexts) {
    struct Case {
        const char* text;
        const char* name;
        const char* version;  // nullptr: none
    } cases[] = {
        {"{\"version\":\"gx1_v1.0.2\"}", "gx1", "1.0.2"},
        {"{\"version\":\"1.2.3\"}", "", "1.2.3"},
        {"{\"version\":\"a_vb_v1.0\"}", "ab", "1.0"},
        {"{\"version\":\"gx1_vx\"}", "", nullptr},
        {"{\"version\":\"\"}", "", nullptr},
        {"{\"other\":1}", "", nullptr},
        {"", "", nullptr},
        {" [ ] ", "", nullptr},
    };
    Engine::ConsoleCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto nv = DeviceProfiles::GetProfileNameAndVersion(c.text);
        if (!c.version) {
            EXPECT_FALSE(nv.version);
            continue;
        }
        ASSERT_TRUE(nv.version);
        EXPECT_EQ(nv.name, c.name);
        EXPECT_EQ(nv.version->ToString(), c.version);
    }
}

TEST_F(DeviceProfilesTest, ConfigurationFilesAndSearchPath) {
    Resource("xml/quillbex.xml", "<q/>");
    Resource("xml/tof.xml", "<t/>");
    auto path = DeviceProfiles::PrepareQuillbexFiles();
    ASSERT_TRUE(path);
    std::string folder = DeviceProfiles::ConfigurationFolder();
    EXPECT_EQ(*path, "/data/data/" + Engine::Application::identifier() + "/lib:" +
                         Engine::Application::nativeLibraryDir() + ":" + folder + ":" +
                         Engine::Application::persistentDataPath() + "/recordings");
    EXPECT_EQ(Engine::DeviceFiles::ReadAllText(folder + "/tof.xml"), "\xEF\xBB\xBF<t/>");
    EXPECT_TRUE(Engine::DeviceFiles::Exists(folder + "/quillbex.xml"));
    EXPECT_TRUE(Engine::DeviceFiles::IsFile(Engine::Application::persistentDataPath() +
                                            "/recordings/recordings"));

    Engine::ConsoleCapture capture;
    DeviceProfiles::CleaunpCacheFolder();
    EXPECT_TRUE(Engine::DeviceFiles::ListFiles(folder).empty());
    EXPECT_TRUE(capture.Contains("[VantrixManager] cleanup start files:2"));
    EXPECT_TRUE(capture.Contains("[VantrixManager] cleanup end files:0"));

    Engine::Application::SetPlatform(Engine::RuntimePlatform::OSXEditor);
    auto desktop = DeviceProfiles::PrepareQuillbexFiles();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_FALSE(desktop) << "no search path on desktop builds";
    EXPECT_FALSE(Engine::DeviceFiles::Exists(folder + "/quillbex.xml"));
    EXPECT_TRUE(Engine::DeviceFiles::Exists(folder + "/tof.xml"));
}

TEST_F(DeviceProfilesTest, CleanupDoesNotDeleteThroughALinkedFolder) {
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/precious"));
    ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/precious/keep.txt", "x"));
    std::string folder = DeviceProfiles::ConfigurationFolder();
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory(Engine::Application::temporaryCachePath()));
    fs::create_directory_symlink(root_.Host("/precious"), root_.Host(folder));
    DeviceProfiles::CleaunpCacheFolder();
    EXPECT_TRUE(Engine::DeviceFiles::Exists("/precious/keep.txt"));
}

}  // namespace
}  // namespace Vantrix::V0
