/*
 * Stores one thread id in an atomic and compares callers with it; Check relies on IsCurrent and
 * logs only when that fails.
 */
#include "engine/runtime/MainThread.h"

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Console.h"

namespace Engine {
namespace {

std::atomic<std::thread::id>& mainId() {
    static std::atomic<std::thread::id> id{};
    return id;
}

}  // namespace

void MainThread::Set() { mainId().store(std::this_thread::get_id(), std::memory_order_release); }

bool MainThread::IsCurrent() {
    std::thread::id id = mainId().load(std::memory_order_acquire);
    // A default-constructed id belongs to no running thread, so it marks that none has been set
    // and lets every caller pass.
    return id == std::thread::id{} || id == std::this_thread::get_id();
}

bool MainThread::Check(std::string_view what) {
    if (IsCurrent()) return true;
    Console::LogError(std::string(what) +
                      " can only be called from the main thread; post the call to "
                      "Engine::SynchronizationContext::Main() instead.");
    return false;
}

}  // namespace Engine
