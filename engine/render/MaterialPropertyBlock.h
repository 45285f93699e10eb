#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace Engine {

// Named shader values: floats, vectors (colours are vectors) and textures, keyed by property
// id (Shader::PropertyToID). Materials keep their values in one, the global shader values are
// one, and a renderer may lay one over its material. Main thread only.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetVector(int id, const Vector4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    // Absent values read as 0, zero vector, clear colour, null texture.
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    // Null when absent.
    const float* FindFloat(int id) const;
    const Vector4* FindVector(int id) const;
    // Null when no texture entry exists; an entry may hold a null texture (set to none).
    const std::shared_ptr<Texture>* FindTexture(int id) const;

    bool HasFloat(int id) const { return FindFloat(id) != nullptr; }
    bool HasVector(int id) const { return FindVector(id) != nullptr; }
    bool HasTexture(int id) const { return FindTexture(id) != nullptr; }
    bool isEmpty() const { return floats_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear();

    const std::vector<std::pair<int, float>>& floats() const { return floats_; }
    const std::vector<std::pair<int, Vector4>>& vectors() const { return vectors_; }
    const std::vector<std::pair<int, std::shared_ptr<Texture>>>& textures() const {
        return textures_;
    }

private:
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, Vector4>> vectors_;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> textures_;
};

}  // namespace Engine
