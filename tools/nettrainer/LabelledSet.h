#pragma once

#include <cstddef>
#include <vector>

namespace KvarTools {

// Labelled network inputs: `dim` numbers per sample, one class index each.
struct LabelledSet {
    int dim = 0;
    std::vector<float> x;
    std::vector<int> y;
    std::size_t Size() const { return y.size(); }
    void Add(const std::vector<float>& input, int label) {
        if (dim == 0) dim = static_cast<int>(input.size());
        x.insert(x.end(), input.begin(), input.end());
        y.push_back(label);
    }
};

}  // namespace KvarTools
