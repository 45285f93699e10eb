#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

namespace Engine {

// A seekable file in memory for an FFmpeg muxer (the MP4 muxer goes back to finish its boxes):
// pass Write and Seek with the object as opaque to avio_alloc_context (write flag 1). What was
// written is `bytes`, for the caller to store whole (SafeFile, SafeDirectory) rather than letting
// FFmpeg open a path. One muxer at a time.
struct MemoryOutputFile {
    std::string bytes;
    std::int64_t pos = 0;

    static int Write(void* opaque, std::uint8_t* buf, int size) {
        auto* f = static_cast<MemoryOutputFile*>(opaque);
        const auto end = static_cast<std::size_t>(f->pos) + static_cast<std::size_t>(size);
        if (end > f->bytes.size()) f->bytes.resize(end);
        std::memcpy(f->bytes.data() + f->pos, buf, static_cast<std::size_t>(size));
        f->pos = static_cast<std::int64_t>(end);
        return size;
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* f = static_cast<MemoryOutputFile*>(opaque);
        const auto size = static_cast<std::int64_t>(f->bytes.size());
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return size;
            case SEEK_SET: break;
            case SEEK_CUR: offset += f->pos; break;
            case SEEK_END: offset += size; break;
            default: return AVERROR(EINVAL);
        }
        if (offset < 0) return AVERROR(EINVAL);
        f->pos = offset;
        return offset;
    }
};

}  // namespace Engine
