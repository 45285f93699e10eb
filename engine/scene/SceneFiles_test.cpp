/*
 * Runs scene texts through the real load path, from a file in the assets folder to a running
 * player, and checks either the logged error or the values that reach a component. The fixture
 * registers Tuned, and its Load writes the text, queues the load and runs the frames it needs. Bad
 * texts go through one table, while good values and a special file have tests of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine::SceneFileTests {

// A component with one field of each kind a file sets.
class Tuned : public Component {
public:
    float speed = 1;
    int count = 2;
    std::uint32_t mask = 3;
    std::vector<float> weights;
    Vector3 offset;
    nlohmann::json extra;
    static void DeclareFields(FieldList<Tuned>& f) {
        f.Field("speed", &Tuned::speed)
            .Field("count", &Tuned::count)
            .Field("mask", &Tuned::mask)
            .Field("weights", &Tuned::weights)
            .Field("offset", &Tuned::offset)
            .Field("extra", &Tuned::extra);
    }
};

namespace {

// `fields` is spliced between the braces of the "fields" object, so it must be bare pairs such as
// "speed": 2.5, separated by commas.
std::string SceneWith(const std::string& fields) {
    return R"({"objects": [{"name": "T", "components": [{"type": "Tuned", "fields": {)" + fields +
           "}}]}]}";
}

class SceneFilesTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Registered under its full name, while the scene texts use the short name "Tuned", so the
        // short-name lookup is exercised as well.
        ComponentRegistry::Register<Tuned>("Engine::SceneFileTests::Tuned");
    }
    // Loads the scene text as "Scenes/S.json"; the error logged, or "" when it loaded.
    std::string Load(const std::string& text) {
        WriteAsset("Scenes/S.json", text);
        // Cleared so that the returned text belongs to this load and not to an earlier case.
        console.Clear();
        auto op = SceneManager::LoadSceneAsync("S");
        // An asynchronous load parses in one frame and activates in the next. Field values are
        // converted only at activation, so a single frame would miss those errors.
        player.RunFrames(2);
        return op->error().empty() ? "" : console.Text();
    }
};

TEST_F(SceneFilesTest, BadValuesAreNamedWithFileAndFieldAndNothingCrashes) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // 1e300 is a valid double but too large for a float or an int, so it gets past the JSON parser
    // and must be caught by the field; 1e999 overflows even a double and fails earlier. The layer
    // 4294967296 would turn into 0 if cut to 32 bits.
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // a fragment of the logged error
    } cases[] = {
        {"a value nested 200000 deep", SceneWith(R"("extra": )" + deep),
         "Scenes/S.json: objects[0].components[0].fields.extra[0][0]"},
        {"an overflowing number", SceneWith(R"("speed": 1e999)"),
         "Scenes/S.json: objects[0].components[0].fields.speed: is a number out of range: 1e999"},
        {"a float the field cannot hold", SceneWith(R"("speed": 1e300)"),
         "objects[0].components[0].fields.speed: 1e+300 is out of range"},
        {"an int the field cannot hold", SceneWith(R"("count": 1e300)"),
         "objects[0].components[0].fields.count: 1e+300 is out of range"},
        {"a negative unsigned", SceneWith(R"("mask": -1)"), "fields.mask: -1 is out of range"},
        {"a fraction for an int", SceneWith(R"("count": 2.5)"), "expected a whole number"},
        {"a list entry out of range", SceneWith(R"("weights": [1, -1e300])"),
         "fields.weights: -1e+300 is out of range"},
        {"a vector out of range", SceneWith(R"("offset": [0, 1e39, 0])"),
         "fields.offset: 1e+39 is out of range"},
        {"a layer out of range", R"({"objects": [{"name": "T", "layer": 4294967296}]})",
         "objects[0].layer: expected an integer from 0 to 31"},
        {"not JSON", "{\"objects\": [", "Scenes/S.json: invalid JSON"},
    };
    // Made before the loads and looked up after each one, so a failed load that unloaded or
    // replaced the open scene would show.
    GameObject::Create("Stays");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Load(c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(GameObject::Find("Stays"), nullptr) << "a bad file changes nothing";
    }
}

TEST_F(SceneFilesTest, GoodValuesArriveAndCommentsAreAllowed) {
    // 4294967295 is the largest 32-bit unsigned value and would not survive a detour through a
    // signed int. The weights 0.5 and 1 are exact in binary, so the vectors can be compared with
    // ==.
    ASSERT_EQ(Load("// a scene\n" + SceneWith(R"("speed": 2.5, "count": -4, "mask": 4294967295,
        "weights": [0.5, 1], "offset": [1, 2, 3], "extra": {"deep": [[1]]})")),
              "");
    auto* t = GameObject::Find("T")->GetComponent<Tuned>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->speed, 2.5f);
    EXPECT_EQ(t->count, -4);
    EXPECT_EQ(t->mask, 4294967295u);
    EXPECT_EQ(t->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(t->offset.z, 3.0f);
    EXPECT_EQ(t->extra["deep"][0][0], 1);
}

TEST_F(SceneFilesTest, AFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
    std::filesystem::create_directories(assets.path() / "Scenes");
    // Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so a
    // loader that simply opened the file would hang the test.
    ASSERT_EQ(::mkfifo((assets.path() / "Scenes" / "Fifo.json").c_str(), 0600), 0);
    auto op = SceneManager::LoadSceneAsync("Fifo");
    player.RunFrames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(console.ContainsError("Fifo.json: is not a regular file")) << console.Text();
}

}  // namespace
}  // namespace Engine::SceneFileTests
