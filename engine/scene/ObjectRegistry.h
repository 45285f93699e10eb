#pragma once

#include <cstddef>

#include "engine/scene/ObjectHandle.h"

namespace Engine {

class Object;

// The process-wide table behind weak handles. It persists across player runs, so a handle
// kept from an earlier run can never resolve to an object of a later one. Add and Remove are
// main-thread only; Resolve may be called from any thread (it answers whether the object was
// alive at that moment; only the main thread may use the object itself).
class ObjectRegistry {
public:
    // A fresh handle for a live object.
    static ObjectHandle Add(Object* object);
    // Turns the handle and all its copies dead; a dead or null handle is ignored.
    static void Remove(ObjectHandle handle);
    // The object, or nullptr when the handle is null or dead.
    static Object* Resolve(ObjectHandle handle);
    // Live handles, for leak checks in tests.
    static std::size_t LiveCount();
};

}  // namespace Engine
