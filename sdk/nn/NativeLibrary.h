#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Zorvik {

// A native library reached by name ("nwrapper" is the file libnwrapper.so on the loader's
// search path), loaded when its first entry point is asked for; each entry point is resolved on
// first use and kept. Safe to use from several threads.
class NativeLibrary {
public:
    explicit NativeLibrary(std::string name);
    // A library whose entry points are given instead of loaded (a stand-in for tests); a name
    // missing from `entries` is a missing entry point.
    NativeLibrary(std::string name, std::map<std::string, void*> entries);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // The process-wide instance for a library name.
    static std::shared_ptr<NativeLibrary> Named(const std::string& name);

    // The entry point's address; throws NativeCallException when the library cannot be loaded
    // or has no such entry point.
    void* Resolve(const std::string& entry);

    template <typename Fn>
    Fn Get(const std::string& entry) {
        return reinterpret_cast<Fn>(Resolve(entry));
    }

    const std::string& Name() const { return name_; }

private:
    std::string name_;
    bool given_ = false;
    void* handle_ = nullptr;
    std::map<std::string, void*> entries_;
    std::mutex mutex_;
};

}  // namespace Zorvik
