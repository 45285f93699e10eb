#pragma once

#include <cstdint>
#include <string>

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The platform's native entry points that the depth connector calls directly. Handles are
// pointer-sized; each entry point is looked up by name in its library ("lib<name>.so" in the
// native library folder) on its first use. A library or entry point that cannot be found
// throws std::runtime_error (the first call and every later one). Any thread.
class DaDoriraNativeMethods {
public:
    using Handle = void*;

    // The folder the libraries are loaded from: this one when set, else the environment
    // variable KVAR_DADORIRA_LIBRARY_DIR, else the loader's search path.
    static void SetLibraryDirectory(std::string directory);

    static void GetCurrentFrameHandleAndStatus(Handle& frame, std::int32_t& status);
    static void DdArFrame_getTimestamp(Handle session, Handle frame, std::int64_t& timestamp);
    static std::int32_t DdArFrame_acquireDepthImage(Handle session, Handle frame, Handle& image);
    static void DdArImage_getNdkImage(Handle image, Handle& ndkImage);
    static void DdArImage_release(Handle image);
    static std::int32_t AImage_getWidth(Handle ndkImage, std::int32_t& width);
    static std::int32_t AImage_getHeight(Handle ndkImage, std::int32_t& height);
    static std::int32_t AImage_getPlaneData(Handle ndkImage, std::int32_t plane, std::uint8_t*& data,
                                            std::int32_t& length);
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
