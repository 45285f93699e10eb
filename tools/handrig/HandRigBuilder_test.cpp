// The hand rig tool reproduces the packaged template and mesh byte for byte.
#include "tools/handrig/HandRigBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kvar::tools {
namespace {

std::string Packaged(const std::string& relative) {
    std::ifstream in(std::string(KVAR_SOURCE_DIR) + "/assets/Resources/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HandRigBuilder, ReproducesThePackagedTemplateAndMesh) {
    const HandRigAssets assets = HandRigBuilder::Build();
    EXPECT_EQ(assets.templateJson, Packaged("Prefabs/HandRig.json"))
        << "run kvar_handrig assets/Resources and commit the result";
    EXPECT_EQ(assets.meshJson, Packaged("Meshes/HandRig.json"))
        << "run kvar_handrig assets/Resources and commit the result";
}

}  // namespace
}  // namespace kvar::tools
