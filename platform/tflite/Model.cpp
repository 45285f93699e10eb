/*
 * Builds a shared, read-only Model from memory or from a file. Both ways run ModelReader::Read and
 * move the resulting graph into a new Model. A failure is reported once and gives null, so no
 * half-filled model is handed out.
 */
#include "platform/tflite/Model.h"

#include "engine/core/SafeFile.h"
#include "platform/tflite/ModelReader.h"

namespace TfLiteHost {

std::shared_ptr<const Model> Model::FromBytes(const void* bytes, size_t size,
                                              const ErrorReporter& reporter) {
    std::string error;
    std::optional<ModelGraph> graph =
        ModelReader::Read(static_cast<const uint8_t*>(bytes), size, error);
    if (!graph) {
        reporter.Report("cannot load the model: " + error);
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->graph_ = std::move(*graph);
    return model;
}

std::shared_ptr<const Model> Model::FromFile(const char* path, const ErrorReporter& reporter) {
    if (!path) {
        reporter.Report("cannot load the model: no file name given");
        return nullptr;
    }
    std::string why;
    std::optional<std::string> bytes = Engine::SafeFile::Read(path, why, kMaxFileBytes);
    if (!bytes) {
        reporter.Report("cannot open the model file " + why);
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    // The bytes move into the model before they are parsed, because the graph will point into
    // owned_. Moving a short string afterwards could relocate its characters and leave those
    // pointers dangling.
    model->owned_ = std::move(*bytes);
    std::string error;
    std::optional<ModelGraph> graph = ModelReader::Read(
        reinterpret_cast<const uint8_t*>(model->owned_.data()), model->owned_.size(), error);
    if (!graph) {
        reporter.Report(std::string("cannot load the model \"") + path + "\": " + error);
        return nullptr;
    }
    model->graph_ = std::move(*graph);
    return model;
}

}  // namespace TfLiteHost
