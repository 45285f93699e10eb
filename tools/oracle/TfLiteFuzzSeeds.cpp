// Writes every test model (operators, storage forms, the float pipelines at a small size) into
// a folder: the seed corpus of the model fuzz target (platform/tflite/fuzz/models).
//
//   tflite_fuzz_seeds DIR

#include <cstdio>
#include <exception>

#include "tools/oracle/TfLiteTestModels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tflite_fuzz_seeds DIR\n");
        return 2;
    }
    using KvarTools::TfLiteTestModels;
    try {
        std::vector<TfLiteTestModels::Entry> all = TfLiteTestModels::Operators();
        for (auto& e : TfLiteTestModels::StorageForms()) all.push_back(std::move(e));
        all.push_back(TfLiteTestModels::MobileNetFp16(16, 3));
        all.push_back(TfLiteTestModels::SegmenterFp16());
        all.push_back(TfLiteTestModels::LandmarksSparse());
        for (const auto& e : all) e.builder.Save(std::string(argv[1]) + "/" + e.name + ".tflite");
        std::printf("%zu models written\n", all.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
