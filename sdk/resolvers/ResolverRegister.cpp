/*
 * Builds the ordered list of resolvers and installs it as one chain, once per process. A mutex
 * makes callers take turns, and the flag turns later calls into early returns.
 * SerializerRegistered reads the flag without the lock, which is why it is atomic.
 */
#include "sdk/resolvers/ResolverRegister.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/resolvers/QuillbexResolver.h"
#include "sdk/wire/ResolverChain.h"
#include "sdk/wire/StandardResolver.h"
#include "sdk/resolvers/VantrixColorResolver.h"
#include "sdk/resolvers/VantrixCoordinateResolver.h"
#include "sdk/resolvers/VantrixHandResolver.h"
#include "sdk/resolvers/VantrixMeshResolver.h"
#include "sdk/resolvers/VantrixPlanesResolver.h"
#include "sdk/resolvers/VantrixResolver.h"
#include "sdk/resolvers/VantrixSlamResolver.h"
#include "sdk/resolvers/VantrixTofResolver.h"

namespace Vantrix::V0 {

namespace {
std::atomic<bool> serializerRegistered{false};
std::mutex initializeMutex;
}  // namespace

void ResolverRegister::Initialize() {
    std::lock_guard lock(initializeMutex);
    // Tested under the lock: a second caller arriving during the first installation waits, then
    // sees true and returns.
    if (serializerRegistered.load()) return;
    std::vector<std::unique_ptr<Wire::IFormatterResolver>> resolvers;
    // The order decides which codec wins when two tables know a type, so moving a line can change
    // the encoding.
    resolvers.push_back(std::make_unique<VantrixResolver>());
    resolvers.push_back(std::make_unique<VantrixColorResolver>());
    resolvers.push_back(std::make_unique<VantrixCoordinateResolver>());
    resolvers.push_back(std::make_unique<VantrixMeshResolver>());
    resolvers.push_back(std::make_unique<VantrixHandResolver>());
    resolvers.push_back(std::make_unique<VantrixPlanesResolver>());
    resolvers.push_back(std::make_unique<VantrixTofResolver>());
    resolvers.push_back(std::make_unique<QuillbexResolver>());
    resolvers.push_back(std::make_unique<VantrixSlamResolver>());
    resolvers.push_back(Wire::StandardResolver::Builtin());
    resolvers.push_back(Wire::StandardResolver::Attribute());
    resolvers.push_back(Wire::StandardResolver::DynamicObject());
    Wire::ResolverChain::Install(std::make_unique<Wire::ResolverChain>(std::move(resolvers)));
    // Set last, so true means the chain is in place.
    serializerRegistered.store(true);
}

bool ResolverRegister::SerializerRegistered() { return serializerRegistered.load(); }

}  // namespace Vantrix::V0
