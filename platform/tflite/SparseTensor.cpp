/*
 * Converts tensors between a sparse description and plain dense storage. The description is a tree
 * of levels, one for each tensor axis and block axis; a dense level lists every coordinate, a
 * compressed one just those named in its indices. Both directions first build a Layout, which
 * checks the axes and maps a full coordinate to its dense offset. Densify then checks every level
 * before its recursive walk, which relies on those checks and has none of its own. Encode builds
 * the levels and returns the values in the order that walk reads them.
 */
#include "platform/tflite/SparseTensor.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace TfLiteHost {
namespace {

constexpr size_t kMaxAxes = 8;

// The walk over the levels: the sizes of the expanded axes and where each element lands.
struct Layout {
    size_t n = 0;                     // tensor axes
    std::vector<int64_t> expanded;    // size of every expanded axis (tensor axes, then blocks)
    std::vector<int32_t> blockOf;     // for each tensor axis, its block axis or -1
    std::vector<int64_t> strides;     // row-major strides of the dense tensor
};

bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Joins a block coordinate and the coordinate inside the block, then applies the strides. For
// shape [4,4] in 2x2 blocks, coordinate (1, 0, 1, 1) means row 1 * 2 + 1 = 3 and column 0 * 2 + 1
// = 1, so the offset is 3 * 4 + 1 = 13.
int64_t DenseOffset(const Layout& layout, const std::vector<int64_t>& coord) {
    int64_t offset = 0;
    for (size_t i = 0; i < layout.n; ++i) {
        int64_t c = coord[i];
        if (layout.blockOf[i] >= 0) {
            const size_t b = layout.n + static_cast<size_t>(layout.blockOf[i]);
            c = c * layout.expanded[b] + coord[b];
        }
        offset += c * layout.strides[i];
    }
    return offset;
}

bool MakeLayout(const Sparsity& s, const Shape& shape, Layout& layout, std::string& error) {
    const size_t n = shape.size();
    const size_t levels = s.traversalOrder.size();
    // A tensor axis has at most one block axis, hence the limit of 2 * n levels. These bounds also
    // keep levels - n and n - 1 below from wrapping around.
    if (n == 0 || n > kMaxAxes || levels < n || levels > 2 * n) {
        return Fail(error, "its traversal order has " + std::to_string(levels) +
                               " axes for a tensor of " + std::to_string(n));
    }
    const size_t k = levels - n;
    if (s.blockMap.size() != k || s.axes.size() != levels) {
        return Fail(error, "its block map or axis list does not match the traversal order");
    }
    // Being a permutation means that every axis is walked by exactly one level, so each block axis
    // is sure to get its size below.
    std::vector<bool> seen(levels, false);
    for (int32_t a : s.traversalOrder) {
        if (a < 0 || static_cast<size_t>(a) >= levels || seen[a]) {
            return Fail(error, "its traversal order is not a permutation of the axes");
        }
        seen[a] = true;
    }
    layout.n = n;
    layout.blockOf.assign(n, -1);
    layout.expanded.assign(levels, 0);
    for (size_t b = 0; b < k; ++b) {
        const int32_t axis = s.blockMap[b];
        if (axis < 0 || static_cast<size_t>(axis) >= n || layout.blockOf[axis] >= 0) {
            return Fail(error, "its block map names axis " + std::to_string(axis));
        }
        layout.blockOf[axis] = static_cast<int32_t>(b);
    }
    // Block sizes come from the dense levels that walk the block axes.
    for (size_t l = 0; l < levels; ++l) {
        const size_t axis = static_cast<size_t>(s.traversalOrder[l]);
        if (axis < n) continue;
        if (s.axes[l].compressed || s.axes[l].denseSize < 1) {
            return Fail(error, "its block axis " + std::to_string(axis) + " is not dense");
        }
        layout.expanded[axis] = s.axes[l].denseSize;
    }
    for (size_t i = 0; i < n; ++i) {
        if (shape[i] < 1) return Fail(error, "its shape " + ShapeText(shape) + " is empty");
        int64_t size = shape[i];
        if (layout.blockOf[i] >= 0) {
            // The block size is at least 1 here, so the remainder is defined. An axis of 4 in
            // blocks of 2 expands to 2 blocks, and the block axis holds the other 2.
            const int64_t block = layout.expanded[n + static_cast<size_t>(layout.blockOf[i])];
            if (size % block != 0) {
                return Fail(error, "axis " + std::to_string(i) + " of " + ShapeText(shape) +
                                       " does not split into blocks of " + std::to_string(block));
            }
            size /= block;
        }
        layout.expanded[i] = size;
    }
    layout.strides.assign(n, 1);
    for (size_t i = n - 1; i-- > 0;) layout.strides[i] = layout.strides[i + 1] * shape[i + 1];
    return true;
}

}  // namespace

bool SparseTensor::Densify(const Sparsity& s, const Shape& shape, const uint8_t* values,
                           size_t valueBytes, size_t elementSize, std::vector<uint8_t>& dense,
                           std::string& error) {
    // Refuses a negative or too large shape before anything is sized from it.
    const int64_t total = ElementCount(shape);
    if (total < 0 || elementSize == 0) return Fail(error, "its shape or type cannot be sparse");
    Layout layout;
    if (!MakeLayout(s, shape, layout, error)) return false;
    const size_t levels = s.traversalOrder.size();
    // Positions per level: a dense level repeats its parent's, a compressed one lists its own.
    int64_t parents = 1;
    for (size_t l = 0; l < levels; ++l) {
        const SparseAxis& a = s.axes[l];
        const int64_t size = layout.expanded[static_cast<size_t>(s.traversalOrder[l])];
        if (!a.compressed) {
            if (a.denseSize != size) {
                return Fail(error, "its level " + std::to_string(l) + " is dense of " +
                                       std::to_string(a.denseSize) + ", the axis has " +
                                       std::to_string(size));
            }
            parents *= size;
            // Positions never outnumber the dense elements of a well-formed description; the
            // bound also keeps the product of many dense levels far from overflowing.
            if (parents > kMaxTensorElements) return Fail(error, "it lists too many elements");
            continue;
        }
        // A compressed level needs a start for each position of the level before, plus one end. As
        // parents is never negative, a matching size means the list is not empty, so front() and
        // back() may be called after that test.
        if (static_cast<int64_t>(a.segments.size()) != parents + 1 || a.segments.front() != 0 ||
            a.segments.back() != static_cast<int64_t>(a.indices.size())) {
            return Fail(error, "the segments of its level " + std::to_string(l) +
                                   " do not fit the level before");
        }
        for (size_t i = 1; i < a.segments.size(); ++i) {
            if (a.segments[i] < a.segments[i - 1]) {
                return Fail(error, "the segments of its level " + std::to_string(l) +
                                       " run backwards");
            }
        }
        // Together with the segment checks this keeps each offset of the walk inside the dense
        // buffer. Order and repeats are not checked; of two values for one element, the one walked
        // last stays.
        for (int32_t c : a.indices) {
            if (c < 0 || c >= size) {
                return Fail(error, "its level " + std::to_string(l) + " names coordinate " +
                                       std::to_string(c) + " of " + std::to_string(size));
            }
        }
        // Each listed index is a position of its own, and the next level counts its parents from
        // these.
        parents = static_cast<int64_t>(a.indices.size());
        if (parents > kMaxTensorElements) return Fail(error, "it lists too many elements");
    }
    // The walk reads one value per position of the last level, so the count must match exactly.
    if (valueBytes % elementSize != 0 ||
        static_cast<int64_t>(valueBytes / elementSize) != parents) {
        return Fail(error, "it holds " + std::to_string(valueBytes) + " bytes of values, its "
                           "sparsity lists " + std::to_string(parents) + " elements");
    }
    // Elements the description does not list keep these zero bytes.
    dense.assign(static_cast<size_t>(total) * elementSize, 0);
    std::vector<int64_t> coord(levels, 0);
    // Depth-first over the levels; `pos` is the position within the current level.
    auto walk = [&](auto&& self, size_t level, int64_t parent) -> void {
        // Past the last level, `parent` is the position of the value itself and coord is complete.
        if (level == levels) {
            const int64_t at = DenseOffset(layout, coord);
            std::memcpy(dense.data() + static_cast<size_t>(at) * elementSize,
                        values + static_cast<size_t>(parent) * elementSize, elementSize);
            return;
        }
        const SparseAxis& a = s.axes[level];
        const size_t axis = static_cast<size_t>(s.traversalOrder[level]);
        if (!a.compressed) {
            for (int64_t i = 0; i < a.denseSize; ++i) {
                coord[axis] = i;
                // Dense children are numbered in one run across all parents: under parent 1, a
                // level of size 4 has positions 4 to 7.
                self(self, level + 1, parent * a.denseSize + i);
            }
            return;
        }
        for (int64_t j = a.segments[parent]; j < a.segments[parent + 1]; ++j) {
            coord[axis] = a.indices[j];
            self(self, level + 1, j);
        }
    };
    walk(walk, 0, 0);
    return true;
}

// With [[0,5,0],[7,0,8]] and just the second level compressed, the segments are 0, 1, 3, the
// indices 1, 0, 2 and the values 5, 7, 8. The traversal order is the plain axis order. blockSizes
// needs an entry for each one in blockMap, and `compressed` may be shorter than the levels, the
// rest being dense. Block axes must stay dense, or Densify refuses the result.
std::vector<float> SparseTensor::Encode(const Shape& shape, const std::vector<float>& dense,
                                        const std::vector<int32_t>& blockMap,
                                        const std::vector<int32_t>& blockSizes,
                                        const std::vector<bool>& compressed, Sparsity& s) {
    const size_t n = shape.size();
    const size_t levels = n + blockMap.size();
    s = {};
    for (size_t l = 0; l < levels; ++l) s.traversalOrder.push_back(static_cast<int32_t>(l));
    s.blockMap = blockMap;
    s.axes.resize(levels);
    // MakeLayout reads the block sizes from the levels, so they are set before it is called.
    for (size_t b = 0; b < blockMap.size(); ++b) s.axes[n + b].denseSize = blockSizes[b];
    Layout layout;
    std::string error;
    if (!MakeLayout(s, shape, layout, error)) return {};
    // Every prefix of expanded coordinates under which a non-zero value lives.
    std::set<std::vector<int64_t>> alive;
    std::vector<int64_t> coord(levels, 0);
    auto each = [&](auto&& self, size_t level, auto&& visit) -> void {
        if (level == levels) {
            visit();
            return;
        }
        for (int64_t i = 0; i < layout.expanded[level]; ++i) {
            coord[level] = i;
            self(self, level + 1, visit);
        }
    };
    each(each, 0, [&] {
        // Negative zero compares equal to zero and is dropped like it, while a NaN is kept.
        if (dense[static_cast<size_t>(DenseOffset(layout, coord))] == 0.0f) return;
        for (size_t l = 1; l <= levels; ++l) alive.insert({coord.begin(), coord.begin() + l});
    });
    // The nodes are the coordinate prefixes kept so far, starting from one empty root, and their
    // order gives the positions of each level.
    std::vector<std::vector<int64_t>> nodes{{}};
    for (size_t l = 0; l < levels; ++l) {
        SparseAxis& a = s.axes[l];
        a.compressed = l < compressed.size() && compressed[l];
        a.denseSize = static_cast<int32_t>(layout.expanded[l]);
        if (a.compressed) a.segments.push_back(0);
        std::vector<std::vector<int64_t>> next;
        for (const std::vector<int64_t>& parent : nodes) {
            for (int64_t i = 0; i < layout.expanded[l]; ++i) {
                std::vector<int64_t> child = parent;
                child.push_back(i);
                // A dense level keeps children without a non-zero value too, so a block with one
                // non-zero value is stored whole, zeros included.
                if (a.compressed && !alive.count(child)) continue;
                if (a.compressed) a.indices.push_back(static_cast<int32_t>(i));
                next.push_back(std::move(child));
            }
            // Written for a parent without children as well; its start and end are then equal, and
            // there is still one entry more than there are parents.
            if (a.compressed) a.segments.push_back(static_cast<int32_t>(a.indices.size()));
        }
        if (a.compressed) a.denseSize = 0;
        nodes = std::move(next);
    }
    std::vector<float> kept;
    for (const std::vector<int64_t>& leaf : nodes) {
        // A leaf holds a coordinate for every axis in axis order, which is what DenseOffset
        // expects.
        kept.push_back(dense[static_cast<size_t>(DenseOffset(layout, leaf))]);
    }
    return kept;
}

}  // namespace TfLiteHost
