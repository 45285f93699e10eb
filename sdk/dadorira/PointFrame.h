#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One depth frame for the depth point-cloud effect: depth (mm) and confidence per depth pixel,
// row after row, and the body mask reduced to the depth size (none without a published mask).
// Holds the arrays as given, without a copy; they are not changed once handed over.
//
// The effect scenes own the point-cloud effect; the record lives here, below them, because the
// SDK's depth point data controller makes it and the SDK never reaches up into the app.
struct PointFrame {
    PointFrame(std::shared_ptr<const std::vector<std::int16_t>> depth_,
               std::shared_ptr<const std::vector<std::int16_t>> confidence_,
               std::shared_ptr<const std::vector<float>> mask_)
        : depth(std::move(depth_)), confidence(std::move(confidence_)), mask(std::move(mask_)) {}

    std::shared_ptr<const std::vector<std::int16_t>> depth;
    std::shared_ptr<const std::vector<std::int16_t>> confidence;
    std::shared_ptr<const std::vector<float>> mask;
};
