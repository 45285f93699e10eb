// kvar_bundlepacker <folder> <archive>: builds a content archive from a folder of assets.
#include <cstdio>

#include "tools/bundlepacker/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvar_bundlepacker <assets/ArchiveSources/NAME> <archive file>\n");
        return 2;
    }
    std::string error;
    if (!KvTools::BundlePacker::PackToFile(argv[1], argv[2], error)) {
        std::fprintf(stderr, "kvar_bundlepacker: %s\n", error.c_str());
        return 1;
    }
    std::printf("kvar_bundlepacker: wrote %s\n", argv[2]);
    return 0;
}
