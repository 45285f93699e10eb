#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// Wrap: lines break to fit the rectangle's width. Overflow: lines run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate: lines that do not fit the rectangle's height are not drawn. Overflow: they are.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

NLOHMANN_JSON_SERIALIZE_ENUM(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                          {TextAnchor::UpperCenter, "UpperCenter"},
                                          {TextAnchor::UpperRight, "UpperRight"},
                                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                                          {TextAnchor::MiddleCenter, "MiddleCenter"},
                                          {TextAnchor::MiddleRight, "MiddleRight"},
                                          {TextAnchor::LowerLeft, "LowerLeft"},
                                          {TextAnchor::LowerCenter, "LowerCenter"},
                                          {TextAnchor::LowerRight, "LowerRight"}})
NLOHMANN_JSON_SERIALIZE_ENUM(HorizontalWrapMode, {{HorizontalWrapMode::Wrap, "Wrap"},
                                                  {HorizontalWrapMode::Overflow, "Overflow"}})
NLOHMANN_JSON_SERIALIZE_ENUM(VerticalWrapMode, {{VerticalWrapMode::Truncate, "Truncate"},
                                                {VerticalWrapMode::Overflow, "Overflow"}})

}  // namespace Engine
