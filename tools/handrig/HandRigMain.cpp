// Writes the rigged hand template and its mesh into an assets' Resources folder:
//   kvar_handrig <assets>/Resources
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/SafeFile.h"
#include "tools/handrig/HandRigBuilder.h"

// Exit status: 2 for a wrong argument count, 1 at the first file that cannot be written, 0 once
// both are. A failure on the mesh leaves the new template already in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvar_handrig <assets>/Resources\n");
        return 2;
    }
    const std::filesystem::path resources(argv[1]);
    const kvar::tools::HandRigParameters parameters;
    const kvar::tools::HandRigAssets assets = kvar::tools::HandRigBuilder::Build(parameters);
    // The table points into assets, so assets must outlive the loop.
    const std::pair<std::filesystem::path, const std::string*> files[] = {
        {resources / "Prefabs" / (parameters.name + ".json"), &assets.templateJson},
        {resources / (parameters.meshPath + ".json"), &assets.meshJson},
    };
    for (const auto& [path, text] : files) {
        std::error_code ec;
        // This overload reports through ec instead of throwing; the result of the write below
        // decides whether the run fails.
        std::filesystem::create_directories(path.parent_path(), ec);
        const auto result = Engine::SafeFile::WriteAtomic(path, *text);
        if (!result) {
            std::fprintf(stderr, "kvar_handrig: %s\n", result.error.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu bytes)\n", path.c_str(), text->size());
    }
    return 0;
}
