// kvar_modelbuilder DESCRIPTION.json OUTPUT.tflite
// Writes the model that a JSON description gives (see TfLiteModelDescription.h).

#include <cstdio>
#include <exception>
#include <fstream>

#include "tools/modelbuilder/TfLiteModelDescription.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json OUTPUT.tflite\n", argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) {
            std::fprintf(stderr, "cannot open %s\n", argv[1]);
            return 1;
        }
        nlohmann::json description = nlohmann::json::parse(in);
        KvarTools::TfLiteModelDescription::Parse(description).Save(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
