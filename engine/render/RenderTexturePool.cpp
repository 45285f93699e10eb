/*
 * Recycles render textures between a free queue, which owns them, and an in-use list, which only
 * watches them. GetTemporary moves a matching texture out of the queue or makes one, clears it and
 * records it; ReleaseTemporary accepts only recorded textures and puts them at the back of the
 * queue, dropping from the front when it is too long.
 */
#include "engine/render/RenderTexturePool.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/core/Console.h"

namespace Engine {
namespace {

struct Pool {
    std::deque<std::shared_ptr<RenderTexture>> free;  // oldest release first
    // Weak, so that a texture dropped without a release is not kept (nor counted) forever.
    std::vector<std::weak_ptr<RenderTexture>> inUse;
    void Prune() {
        std::erase_if(inUse, [](const std::weak_ptr<RenderTexture>& w) { return w.expired(); });
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

void Clean(RenderTexture& rt) {
    RenderTarget t = rt.Target();
    std::memset(t.color, 0, static_cast<std::size_t>(t.width) * t.height * 4);
    if (t.depth) std::fill(t.depth, t.depth + static_cast<std::size_t>(t.width) * t.height, 1.0f);
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexturePool::GetTemporary(int width, int height, int depthBits) {
    Pool& pool = ThePool();
    std::shared_ptr<RenderTexture> rt;
    const bool wantsDepth = depthBits > 0;
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
        // Depth is matched by presence alone, so a free texture made with 16 bits also serves a
        // request for 24.
        if ((*it)->width() == width && (*it)->height() == height && ((*it)->depth() > 0) == wantsDepth) {
            rt = std::move(*it);
            // The erase invalidates the iterator, so the loop must stop here.
            pool.free.erase(it);
            break;
        }
    }
    if (!rt) {
        rt = std::make_shared<RenderTexture>(width, height, depthBits);
        rt->name("TempBuffer");
    }
    // A reused texture still holds its last user's pixels. For a new one, the Target() call inside
    // also allocates the buffers.
    Clean(*rt);
    pool.Prune();
    pool.inUse.push_back(rt);
    return rt;
}

void RenderTexturePool::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    Pool& pool = ThePool();
    pool.Prune();
    auto it = std::find_if(pool.inUse.begin(), pool.inUse.end(),
                           [&](const std::weak_ptr<RenderTexture>& w) { return w.lock() == texture; });
    if (it == pool.inUse.end()) {
        Console::LogError("RenderTexture.ReleaseTemporary: the texture is not a temporary one in use");
        return;
    }
    pool.inUse.erase(it);
    // The pool keeps the texture alive, so its destructor will not clear the active pointer; it
    // has to be done here.
    if (RenderTexture::active() == texture.get()) RenderTexture::active(nullptr);
    pool.free.push_back(texture);
    while (pool.free.size() > kMaxFree) pool.free.pop_front();
}

std::size_t RenderTexturePool::InUseCount() {
    ThePool().Prune();
    return ThePool().inUse.size();
}
std::size_t RenderTexturePool::FreeCount() { return ThePool().free.size(); }
void RenderTexturePool::Clear() { ThePool().free.clear(); }

}  // namespace Engine
