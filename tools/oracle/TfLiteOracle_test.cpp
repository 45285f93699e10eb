// The host's interpreter against the reference TensorFlow Lite interpreter: every test model
// runs through both on the same inputs and the outputs must agree to 1e-5, or to 1e-4 of the
// value for large ones. A model with a custom operator the reference lacks is compared with the
// same computation built from builtin operators. Each test starts Node once for all of its
// models.

#include "tools/oracle/TfLiteOracle.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tools/oracle/TfLiteCApiRunner.h"
#include "tools/oracle/TfLiteTestModels.h"

namespace KvarTools {
namespace {

namespace fs = std::filesystem;

constexpr float kAbsolute = 1e-5f;
constexpr float kRelative = 1e-4f;

float Tolerance(float reference) { return std::max(kAbsolute, kRelative * std::fabs(reference)); }

std::string MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "kvar_oracle_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

void ExpectAgreement(std::vector<TfLiteTestModels::Entry> entries) {
    TfLiteOracle oracle(KVAR_ORACLE_DIR);
    if (std::string why = oracle.Unavailable(); !why.empty()) {
        // A build tree without the reference (a fresh clone built by hand) skips the check and
        // says how to get it; the test command installs the reference and asks for the check.
        if (std::getenv("KVAR_REQUIRE_ORACLE")) FAIL() << why;
        GTEST_SKIP() << why;
    }
    const std::string dir = MakeTempDir();
    std::vector<TfLiteOracle::Run> runs;
    std::vector<std::vector<std::vector<float>>> ours;
    std::vector<std::vector<TfLiteHost::Shape>> ourShapes;
    for (TfLiteTestModels::Entry& e : entries) {
        const std::string path = dir + "/" + e.name + ".tflite";
        e.builder.Save(path);
        TfLiteCApiRunner runner(path);
        ours.push_back(runner.Run(e.inputs));
        std::vector<TfLiteHost::Shape> shapes;
        for (size_t i = 0; i < ours.back().size(); ++i) {
            shapes.push_back(runner.OutputShape(static_cast<int>(i)));
        }
        ourShapes.push_back(shapes);
        std::string referencePath = path;
        if (e.reference) {
            referencePath = dir + "/" + e.name + ".builtin.tflite";
            e.reference->Save(referencePath);
        }
        runs.push_back({referencePath, e.inputs, 0});
    }
    std::vector<TfLiteOracle::Result> reference = oracle.RunAll(runs, dir);
    for (size_t m = 0; m < entries.size(); ++m) {
        SCOPED_TRACE(entries[m].name);
        const TfLiteOracle::Result& ref = reference[m];
        ASSERT_TRUE(ref.ok) << ref.error;
        ASSERT_EQ(ref.outputs.size(), ours[m].size());
        for (size_t o = 0; o < ours[m].size(); ++o) {
            EXPECT_EQ(ref.shapes[o], ourShapes[m][o]);
            ASSERT_EQ(ref.outputs[o].size(), ours[m][o].size());
            // The worst element relative to what it may differ by.
            float worst = 0.0f;
            size_t at = 0;
            for (size_t i = 0; i < ours[m][o].size(); ++i) {
                float d = std::fabs(ours[m][o][i] - ref.outputs[o][i]) / Tolerance(ref.outputs[o][i]);
                if (!(d <= worst)) {
                    worst = d;
                    at = i;
                }
            }
            EXPECT_LE(worst, 1.0f) << "output " << o << " element " << at << ": ours "
                                   << ours[m][o][at] << ", reference " << ref.outputs[o][at];
        }
    }
    fs::remove_all(dir);
}

TEST(TfLiteOracleTest, NetworksAgreeWithTheReference) {
    ExpectAgreement(TfLiteTestModels::Networks());
}

TEST(TfLiteOracleTest, EveryOperatorAgreesWithTheReference) {
    ExpectAgreement(TfLiteTestModels::Operators());
}

TEST(TfLiteOracleTest, Float16AndSparseConstantsAgreeWithTheReference) {
    ExpectAgreement(TfLiteTestModels::StorageForms());
}

TEST(TfLiteOracleTest, PublishedStyleFloatPipelinesAgreeWithTheReference) {
    ExpectAgreement(TfLiteTestModels::FloatPipelines());
}

}  // namespace
}  // namespace KvarTools
