/*
 * Passes delegate creation and deletion to a pair of functions installed at run time. The pair is
 * constant once built: a caller copies the shared pointer under the mutex and calls outside it, so
 * Install or Reset can swap the pair while a call on the old one is still running.
 */
#include "sdk/nn/NnApiDelegateBridge.h"

#include <memory>
#include <mutex>
#include <stdexcept>

namespace TensorFlowLite {
namespace {

struct Functions {
    NnApiDelegateBridge::CreateFn create;
    NnApiDelegateBridge::DeleteFn destroy;
};

std::mutex g_mutex;
std::shared_ptr<const Functions> g_installed;

std::shared_ptr<const Functions> Current() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_installed;
}

}  // namespace

void NnApiDelegateBridge::Install(CreateFn create, DeleteFn destroy) {
    auto f = std::make_shared<const Functions>(Functions{std::move(create), std::move(destroy)});
    std::lock_guard<std::mutex> lock(g_mutex);
    g_installed = std::move(f);
}

void NnApiDelegateBridge::Reset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_installed.reset();
}

int64_t NnApiDelegateBridge::CreateDelegate(const Request& request) {
    std::shared_ptr<const Functions> f = Current();
    if (!f || !f->create) throw std::runtime_error("NNAPI is not available on this device");
    return f->create(request);
}

void NnApiDelegateBridge::DeleteDelegate(int64_t handle) {
    std::shared_ptr<const Functions> f = Current();
    // The handle goes to the pair installed now; with none, nothing happens and nothing is thrown.
    if (f && f->destroy) f->destroy(handle);
}

}  // namespace TensorFlowLite
