#pragma once

namespace Vantrix::V0 {

// Installs the serializer's resolver chain: the SDK modules' lookup tables in the order
// VantrixResolver, VantrixColorResolver, VantrixCoordinateResolver, VantrixMeshResolver,
// VantrixHandResolver, VantrixPlanesResolver, VantrixTofResolver, QuillbexResolver,
// VantrixSlamResolver, then the standard resolvers (built-in types, types that name their own
// codec, untyped values). For each type the first resolver with a codec supplies it.
class ResolverRegister {
public:
    // Called once at application start, before any property operation (the app's start-up,
    // and each test program). Any further call changes nothing. Thread-safe.
    static void Initialize();
    static bool SerializerRegistered();
};

}  // namespace Vantrix::V0
