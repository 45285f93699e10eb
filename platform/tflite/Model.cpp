#include "platform/tflite/Model.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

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
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reporter.Report(std::string("cannot open the model file \"") + path + "\": " +
                        std::strerror(errno));
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->owned_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<ModelGraph> graph =
        ModelReader::Read(model->owned_.data(), model->owned_.size(), error);
    if (!graph) {
        reporter.Report(std::string("cannot load the model \"") + path + "\": " + error);
        return nullptr;
    }
    model->graph_ = std::move(*graph);
    return model;
}

}  // namespace TfLiteHost
