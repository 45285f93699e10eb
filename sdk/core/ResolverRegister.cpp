/*
 * Builds the serializer's resolver chain once per process and installs it. Initialize may be
 * called repeatedly and from several threads: the mutex lets one caller build while the others
 * wait, and the flag then turns their calls into no-ops. SerializerRegistered reads the same flag
 * without taking the mutex.
 */
#include "sdk/core/ResolverRegister.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/core/QuillbexResolver.h"
#include "sdk/core/ResolverChain.h"
#include "sdk/core/StandardResolver.h"
#include "sdk/core/VantrixColorResolver.h"
#include "sdk/core/VantrixCoordinateResolver.h"
#include "sdk/core/VantrixHandResolver.h"
#include "sdk/core/VantrixMeshResolver.h"
#include "sdk/core/VantrixPlanesResolver.h"
#include "sdk/core/VantrixResolver.h"
#include "sdk/core/VantrixSlamResolver.h"
#include "sdk/core/VantrixTofResolver.h"

namespace Vantrix::V0 {

namespace {
// Atomic because it is read outside the mutex.
std::atomic<bool> serializerRegistered{false};
std::mutex initializeMutex;
}  // namespace

void ResolverRegister::Initialize() {
    std::lock_guard lock(initializeMutex);
    if (serializerRegistered.load()) return;
    std::vector<std::unique_ptr<Wire::IFormatterResolver>> resolvers;
    // The order of these calls is the order handed to the chain: the SDK's own resolvers first,
    // the three standard ones last.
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
    // Set last, so a reader that sees true knows Install has returned. If a step above throws, the
    // flag stays false and the next call builds the chain anew.
    serializerRegistered.store(true);
}

bool ResolverRegister::SerializerRegistered() { return serializerRegistered.load(); }

}  // namespace Vantrix::V0
