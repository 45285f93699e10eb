// kvar_modelbuilder DESCRIPTION.json OUTPUT.tflite
// Writes the model that a JSON description gives (see TfLiteModelDescription.h).

#include <cstdio>
#include <exception>

#include "engine/core/JsonDocument.h"
#include "tools/modelbuilder/TfLiteModelDescription.h"

// Returns 2 for a wrong command line and 1 for a failed read, parse or write. ReadFile reports
// through `error`, while Save throws when the file cannot be written, so both ways of failing are
// handled here.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json OUTPUT.tflite\n", argv[0]);
        return 2;
    }
    try {
        Engine::FileError error;
        auto description = Engine::JsonDocument::ReadFile(argv[1], error);
        if (!description) {
            std::fprintf(stderr, "%s\n", error.Message().c_str());
            return 1;
        }
        KvarTools::TfLiteModelDescription::Parse(*description).Save(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
