#include "sdk/dadorira/DaDoriraNativeMethods.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

struct Libraries {
    std::mutex mutex;
    std::string directory;
    std::map<std::string, void*> loaded;   // by library name
    std::map<std::string, void*> symbols;  // by "library:entry"
};

Libraries& State() {
    static Libraries libraries;
    return libraries;
}

void* Lookup(const char* library, const char* entry) {
    Libraries& s = State();
    std::lock_guard lock(s.mutex);
    const std::string key = std::string(library) + ":" + entry;
    if (auto it = s.symbols.find(key); it != s.symbols.end()) return it->second;
    void*& handle = s.loaded[library];
    if (!handle) {
        std::string directory = s.directory;
        if (directory.empty())
            if (const char* env = std::getenv("KVAR_DADORIRA_LIBRARY_DIR")) directory = env;
        const std::string file = "lib" + std::string(library) + ".so";
        const std::string path = directory.empty() ? file : directory + "/" + file;
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            throw std::runtime_error("Unable to load shared library '" + std::string(library) + "': " +
                                     (why ? why : path));
        }
    }
    void* symbol = dlsym(handle, entry);
    if (!symbol)
        throw std::runtime_error("Unable to find an entry point named '" + std::string(entry) +
                                 "' in shared library '" + library + "'");
    s.symbols[key] = symbol;
    return symbol;
}

template <class F>
F Entry(const char* library, const char* entry) {
    return reinterpret_cast<F>(Lookup(library, entry));
}

constexpr const char* kPlugin = "zivaze_dadorira_engine_plugin";
constexpr const char* kNdk = "zivaze_dadorira_ndk";
constexpr const char* kMedia = "mediandk";

}  // namespace

void DaDoriraNativeMethods::SetLibraryDirectory(std::string directory) {
    std::lock_guard lock(State().mutex);
    State().directory = std::move(directory);
}

void DaDoriraNativeMethods::GetCurrentFrameHandleAndStatus(Handle& frame, std::int32_t& status) {
    Entry<void (*)(void**, std::int32_t*)>(kPlugin, "GetCurrentFrameHandleAndStatus")(&frame, &status);
}

void DaDoriraNativeMethods::DdArFrame_getTimestamp(Handle session, Handle frame, std::int64_t& timestamp) {
    Entry<void (*)(const void*, const void*, std::int64_t*)>(kNdk, "DdArFrame_getTimestamp")(session, frame,
                                                                                            &timestamp);
}

std::int32_t DaDoriraNativeMethods::DdArFrame_acquireDepthImage(Handle session, Handle frame, Handle& image) {
    return Entry<std::int32_t (*)(const void*, const void*, void**)>(kNdk, "DdArFrame_acquireDepthImage")(
        session, frame, &image);
}

void DaDoriraNativeMethods::DdArImage_getNdkImage(Handle image, Handle& ndkImage) {
    const void* out = nullptr;
    Entry<void (*)(const void*, const void**)>(kNdk, "DdArImage_getNdkImage")(image, &out);
    ndkImage = const_cast<void*>(out);
}

void DaDoriraNativeMethods::DdArImage_release(Handle image) {
    Entry<void (*)(void*)>(kNdk, "DdArImage_release")(image);
}

std::int32_t DaDoriraNativeMethods::AImage_getWidth(Handle ndkImage, std::int32_t& width) {
    return Entry<std::int32_t (*)(const void*, std::int32_t*)>(kMedia, "AImage_getWidth")(ndkImage, &width);
}

std::int32_t DaDoriraNativeMethods::AImage_getHeight(Handle ndkImage, std::int32_t& height) {
    return Entry<std::int32_t (*)(const void*, std::int32_t*)>(kMedia, "AImage_getHeight")(ndkImage, &height);
}

std::int32_t DaDoriraNativeMethods::AImage_getPlaneData(Handle ndkImage, std::int32_t plane, std::uint8_t*& data,
                                                        std::int32_t& length) {
    return Entry<std::int32_t (*)(const void*, std::int32_t, std::uint8_t**, std::int32_t*)>(
        kMedia, "AImage_getPlaneData")(ndkImage, plane, &data, &length);
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
