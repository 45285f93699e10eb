/*
 * Completes an operation at most once, storing its outcome before listeners are told.
 */
#include "engine/scene/AsyncOperation.h"

namespace Engine {

void AsyncOperation::Finish(std::string error) {
    if (done_) return;
    error_ = std::move(error);
    progress_ = 1.0f;
    done_ = true;
    completed.Invoke(*this);
}

}  // namespace Engine
