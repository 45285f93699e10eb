/*
 * Stores draws in one shared list and stamps each with its frame.
 */
#include "engine/render/ImmediateDraws.h"

#include "engine/runtime/Time.h"

namespace Engine {
namespace {

std::vector<ImmediateDraw>& Queue() {
    static std::vector<ImmediateDraw> queue;
    return queue;
}

}  // namespace

void ImmediateDraws::Add(ImmediateDraw draw) {
    auto& queue = Queue();
    draw.frame = Time::frameCount();
    // In frame 10, a front entry from frame 8 or earlier clears the list; one from frame 9 stays.
    if (!queue.empty() && queue.front().frame < draw.frame - 1) queue.clear();
    queue.push_back(std::move(draw));
}

const std::vector<ImmediateDraw>& ImmediateDraws::Current() { return Queue(); }

void ImmediateDraws::Clear() { Queue().clear(); }

}  // namespace Engine
