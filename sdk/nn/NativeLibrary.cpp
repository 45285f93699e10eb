/*
 * Turns entry point names into addresses and remembers them. Resolve looks in the stored map first
 * and then, unless the entries were given at construction, opens the library and asks the loader.
 * The map and the handle are guarded by the instance's mutex, while Named keeps one instance per
 * name in a table with a mutex of its own.
 */
#include "sdk/nn/NativeLibrary.h"

#include <dlfcn.h>

#include "sdk/nn/NativeCallException.h"

namespace Zorvik {

NativeLibrary::NativeLibrary(std::string name) : name_(std::move(name)) {}

NativeLibrary::NativeLibrary(std::string name, std::map<std::string, void*> entries)
    : name_(std::move(name)), given_(true), entries_(std::move(entries)) {}

NativeLibrary::~NativeLibrary() {
    // A loaded library stays loaded: code elsewhere may still hold its entry points.
}

std::shared_ptr<NativeLibrary> NativeLibrary::Named(const std::string& name) {
    static std::mutex mutex;
    // Allocated and not deleted, so the table still exists for code that runs while static objects
    // are being destroyed at exit.
    static auto* libraries = new std::map<std::string, std::shared_ptr<NativeLibrary>>();
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<NativeLibrary>& lib = (*libraries)[name];
    if (!lib) lib = std::make_shared<NativeLibrary>(name);
    return lib;
}

void* NativeLibrary::Resolve(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = entries_.find(entry); it != entries_.end()) return it->second;
    if (given_) {
        throw NativeCallException("Unable to find an entry point named '" + entry +
                                  "' in native library '" + name_ + "'");
    }
    // A failed load leaves the handle null and stores nothing, so the next call tries again.
    if (!handle_) {
        const std::string file = "lib" + name_ + ".so";
        handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            throw NativeCallException("Unable to load native library '" + name_ + "': " +
                                      (why ? why : "not found"));
        }
    }
    dlerror();
    void* address = dlsym(handle_, entry.c_str());
    if (!address) {
        throw NativeCallException("Unable to find an entry point named '" + entry +
                                  "' in native library '" + name_ + "'");
    }
    entries_.emplace(entry, address);
    return address;
}

}  // namespace Zorvik
