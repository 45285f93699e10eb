#pragma once

#include <memory>

#include "engine/scene/AsyncOperation.h"

namespace Common {

// A polled source of progress: the completed fraction of a load or copy (0 to 1).
class ProgressOperation {
public:
    virtual ~ProgressOperation() = default;
    virtual float Progress() const = 0;
};

// The progress of an engine operation (an archive's asynchronous load).
class AsyncOperationProgressSource : public ProgressOperation {
public:
    explicit AsyncOperationProgressSource(std::shared_ptr<Engine::AsyncOperation> request)
        : request(std::move(request)) {}
    float Progress() const override { return request ? request->progress() : 0.0f; }

    const std::shared_ptr<Engine::AsyncOperation> request;
};

}  // namespace Common
