// The mark recognition runtime and manager on the NN runtime stand-in: opening the packaged
// network from its local copy, refusing networks that cannot take the grid, the forward pass,
// the local file's life across pauses, and a link planted at the local file.
#include "sdk/markrecog/ZvkRuntime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/scene/GameObject.h"
#include "sdk/markrecog/MarkGrid.h"
#include "sdk/markrecog/VantrixMarkRecogManager.h"
#include "sdk/testing/SimulatedPhone.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"

namespace Vantrix::V0::MarkRecog {
namespace {

using KvarTools::TfLiteModelBuilder;

// A network whose output c is input cell `cells[c]` (a fully connected layer picking cells),
// so that a test sees what reached the network.
std::vector<std::uint8_t> Picker(int inputs, const std::vector<int>& cells) {
    TfLiteModelBuilder b("picks cells");
    const int x = b.Input("x", {1, inputs});
    std::vector<float> w(static_cast<std::size_t>(cells.size()) * inputs, 0.0f);
    // Weights lie row by row, one row of `inputs` values per output. With 800 inputs and cell 406
    // for output 1, the single 1 is at 800 + 406 = 1206; with the zero bias the output equals that
    // cell.
    for (std::size_t c = 0; c < cells.size(); ++c) w[c * inputs + cells[c]] = 1.0f;
    const int wt = b.Constant("w", {static_cast<int>(cells.size()), inputs}, w);
    const int bias = b.Constant("b", {static_cast<int>(cells.size())}, std::vector<float>(cells.size(), 0.0f));
    b.Output(b.Layer(TfLiteHost::OpKind::FullyConnected, {x, wt, bias}, {}, "y"));
    return b.Build();
}

// Runs the real runtime and manager against a simulated phone, where the packaged model is a
// resource and the local copy a file on the host that the tests can inspect, remove or replace.
class ZvkRuntimeTest : public Testing::SimulatedPhone {
protected:
    void TearDown() override {
        // The event is static and outlives the test, while its handlers point at vectors local to
        // the test.
        VantrixMarkRecogManager::OnInitZvkEvent.Clear();
        SimulatedPhone::TearDown();
    }
    void PackModel(const std::vector<std::uint8_t>& bytes) {
        // Built from a range, so zero bytes inside the model do not end the string.
        WriteResource("hand_mark.bytes", std::string(bytes.begin(), bytes.end()));
    }
    std::filesystem::path LocalHost() const {
        return root.Host(Engine::Application::persistentDataPath() + "/hand_mark.zvk");
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::shared_ptr<Engine::Texture2D> Picture(int w, int h, int c0, int c1, int r0, int r1) {
        auto t = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::ARGB32, false);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) t->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
        t->Apply();
        return t;
    }
    VantrixMarkRecogManager* StartManager(std::vector<std::string>* failures = nullptr) {
        // Added before the step below, because the event is raised inside Start and a later
        // handler would miss it.
        if (failures) VantrixMarkRecogManager::OnInitZvkEvent.Add([failures](const std::string& s) { failures->push_back(s); });
        auto* m = Engine::GameObject::Create("MarkRecog")->AddComponent<VantrixMarkRecogManager>();
        // Start runs in this step, not in AddComponent, so `runtime` is settled when the manager
        // is returned.
        player.Step();
        return m;
    }
};

TEST_F(ZvkRuntimeTest, StartFailsWithTheStatusNameAndTheManagerThenLeavesLevelsEmpty) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> model;  // empty: none packaged
        std::string status;
        std::string logged;
    };
    // The first case has nothing to extract, and its status comes from opening the context. The
    // second opens, but is refused by Init's own input count check. The third has four bytes that
    // are not a network, which the library rejects.
    const Case cases[] = {
        {"no model anywhere", {}, "NCSWRAP_ERROR_FILE_NOT_FOUND", "Error code: NCSWRAP_ERROR_FILE_NOT_FOUND"},
        {"a network too small for the grid", Picker(100, {0, 1, 2, 3, 4, 5, 6}), "NCSWRAP_ERROR_ILLEGAL_NETWORK",
         "takes 100 input values, fewer than the 784 of its 28 x 28 grid"},
        {"no network at all", {'n', 'o', 'p', 'e'}, "NCSWRAP_ERROR_ILLEGAL_NETWORK", "Error code: NCSWRAP_ERROR_ILLEGAL_NETWORK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(assets.Resource("hand_mark.bytes"));
        // A failed start does not delete the local copy, and RestoreZvk keeps a regular file it
        // finds. Without this the next case would open the previous case's model.
        std::filesystem::remove(LocalHost());
        if (!c.model.empty()) PackModel(c.model);
        console.Clear();
        std::vector<std::string> failures;
        auto* m = StartManager(&failures);
        EXPECT_EQ(m->runtime, nullptr);
        EXPECT_EQ(failures, std::vector<std::string>{c.status});
        EXPECT_TRUE(console.Contains(c.logged)) << console.Text();
        auto request = std::make_shared<ResultProperty>();
        request->image = Picture(50, 50, 10, 40, 10, 40);
        // Without a runtime the request still comes back as the same object, just without scores.
        EXPECT_EQ(m->GetProperty(request), request);
        EXPECT_FALSE(request->levels);
        EXPECT_EQ(request->Key(), "kVantrixMarkRecogResultKey");
        // Destroyed at once so that the next case starts with a manager of its own.
        Engine::Object::DestroyImmediate(&m->gameObject());
        // The handler points at this pass's `failures`, which is gone when the pass ends.
        VantrixMarkRecogManager::OnInitZvkEvent.Clear();
    }
}

TEST_F(ZvkRuntimeTest, TheGridReachesTheNetworkAndNothingElseDoes) {
    // Cells: grid row 2 col 2 (the 24 x 24 picture's corner), the centre, a border cell, and
    // input 790, past the grid, which a longer input leaves at zero.
    PackModel(Picker(800, {2 * 28 + 2, 14 * 28 + 14, 0, 790}));
    std::vector<std::string> failures;
    auto* m = StartManager(&failures);
    ASSERT_NE(m->runtime, nullptr) << console.Text();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(m->runtime->input_data_num, 800);
    EXPECT_EQ(m->runtime->output_data_num, 4);
    EXPECT_EQ(m->Version(), "2.0.0");

    auto request = std::make_shared<ResultProperty>();
    request->image = Picture(100, 100, 20, 59, 40, 79);
    m->GetProperty(request);
    ASSERT_TRUE(request->levels);
    // The block fills the grid's cell 2 * 28 + 2 = 58 and the centre cell 406, giving two ones.
    // Cell 0 is border, and input 790 lies past the grid's last index, 783.
    EXPECT_EQ(*request->levels, (std::vector<float>{1, 1, 0, 0}));

    // The same request is used again, so this also shows that the old scores are cleared and not
    // left behind.
    request->image = std::make_shared<Engine::Texture2D>(100, 100);
    m->GetProperty(request);
    EXPECT_FALSE(request->levels) << "a blank picture gives none";

    // The two equal highest scores show that the first one wins. The network has four outputs, so
    // all four values are compared.
    EXPECT_EQ(m->runtime->getMaxResultFromLevels({0.1f, 0.7f, 0.7f, 0.2f}), 1);
    EXPECT_EQ(m->runtime->message, "Mark Prediction: 1");
    // No scores also give 0, the index of a real mark, so a caller has to check for scores before
    // trusting the index.
    EXPECT_EQ(m->runtime->getMaxResultFromLevels({}), 0);
}

TEST_F(ZvkRuntimeTest, TheLocalModelGoesWithThePauseAndComesBackAfterIt) {
    PackModel(Picker(784, {0}));
    auto* m = StartManager();
    ASSERT_NE(m->runtime, nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(LocalHost()));
    // The pause reaches CleanupZvk through OnApplicationPause, and the resume reaches RestoreZvk,
    // which extracts the file again because it is gone.
    player.Pause();
    EXPECT_FALSE(std::filesystem::exists(LocalHost()));
    player.Resume();
    EXPECT_TRUE(std::filesystem::is_regular_file(LocalHost()));
    auto request = std::make_shared<ResultProperty>();
    request->image = Picture(40, 40, 5, 30, 5, 30);
    m->GetProperty(request);
    // Resuming restores the file but does not reopen the network, so scores here can come only
    // from the context made at the start. The network picks border cell 0, so the test looks at
    // whether there are scores, not at their value.
    EXPECT_TRUE(request->levels) << "the network stayed loaded";
    // Destruction runs OnDestroy, Dispose and Free in turn, and Free ends with the deletion
    // checked below.
    Engine::Object::DestroyImmediate(&m->gameObject());
    EXPECT_FALSE(std::filesystem::exists(LocalHost())) << "disposal deletes the local copy";
}

TEST_F(ZvkRuntimeTest, ALinkAtTheLocalModelIsReplacedNeverWrittenThrough) {
    const auto packaged = Picker(784, {0});
    PackModel(packaged);
    const auto victim = root.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    // Nothing has extracted a model yet, so the folder must be made before a link can be placed in
    // it.
    std::filesystem::create_directories(LocalHost().parent_path());
    std::filesystem::create_symlink(victim, LocalHost());

    // Used without a manager, so that RestoreZvk can be checked on its own before Init calls it
    // again.
    ZvkRuntime runtime;
    runtime.RestoreZvk();
    // Unchanged text shows that the model was not written through the link to its target.
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(LocalHost()));
    EXPECT_EQ(Read(LocalHost()), std::string(packaged.begin(), packaged.end()));
    ASSERT_TRUE(runtime.localFile);
    // Init finds a regular file now and keeps it, so success shows that the replaced copy is a
    // network that opens and runs.
    EXPECT_EQ(runtime.Init(), 0);
}

}  // namespace
}  // namespace Vantrix::V0::MarkRecog
