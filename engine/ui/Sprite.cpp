/*
 * Makes sprites from a texture part or a whole loaded image, and turns their texel rectangle into
 * uv.
 */
#include "engine/ui/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    if (s->texture_) s->name_ = s->texture_->name();
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto t = Texture2D::LoadFromResources(path);
    auto s = std::make_shared<Sprite>();
    s->name_ = path;
    if (t) {
        // The size is read before t is moved from below.
        s->rect_ = Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
        s->texture_ = std::move(t);
    }
    return s;
}

Rect Sprite::uvRect() const {
    // Without a usable size the division below would fail, so the full unit square is given.
    // Otherwise x 32 in width 128 gives 0.25.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace Engine
