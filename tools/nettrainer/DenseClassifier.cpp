/*
 * Trains a classifier with one ReLU hidden layer and a softmax output, scores inputs with it and
 * writes it as a TensorFlow Lite model. Training works on standardised inputs and finally folds
 * that scaling into the first layer, so scoring and the exported model both take raw inputs.
 * Weight matrices are stored row by row, one row per receiving unit, and the training loops, the
 * scoring and the exported constants all rely on that layout. One random state, seeded from the
 * options, drives both the starting weights and the shuffling, so changing the order of draws
 * changes the result.
 */
#include "tools/nettrainer/DenseClassifier.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/modelbuilder/TfLiteModelBuilder.h"
#include "tools/nettrainer/TrainingRandom.h"

namespace KvarTools {

namespace {

// Holds the running averages of the gradient (m) and of its square (v) for one parameter vector,
// so each vector needs its own instance, kept across steps.
struct Adam {
    std::vector<float> m, v;
    explicit Adam(std::size_t n) : m(n, 0.0f), v(n, 0.0f) {}
    void Step(std::vector<float>& w, const std::vector<float>& g, float lr, int t) {
        const float b1 = 0.9f, b2 = 0.999f;
        // Corrects for averages that start at zero, and needs t to be at least 1, as t = 0 would
        // make both divisors 0. At t = 1 with g = 0.5, m is 0.05 and c1 is 0.1, giving back 0.5;
        // the root of v / c2 is also 0.5, so the first step is about lr.
        const float c1 = 1.0f - std::pow(b1, static_cast<float>(t));
        const float c2 = 1.0f - std::pow(b2, static_cast<float>(t));
        for (std::size_t i = 0; i < w.size(); ++i) {
            m[i] = b1 * m[i] + (1 - b1) * g[i];
            v[i] = b2 * v[i] + (1 - b2) * g[i] * g[i];
            w[i] -= lr * (m[i] / c1) / (std::sqrt(v[i] / c2) + 1e-7f);
        }
    }
};

}  // namespace

// data.x holds dim numbers per sample, one sample after another. Labels are used as indices, so
// each must lie between 0 and outputs - 1.
DenseClassifier DenseClassifier::Train(const LabelledSet& data, const Options& o) {
    const int d = data.dim, h = o.hidden, k = o.outputs;
    const std::size_t n = data.Size();
    // Standardisation of every input number over the training set.
    std::vector<double> mean(d, 0.0), var(d, 0.0);
    for (std::size_t s = 0; s < n; ++s)
        for (int i = 0; i < d; ++i) mean[i] += data.x[s * d + i];
    for (int i = 0; i < d; ++i) mean[i] /= static_cast<double>(n);
    for (std::size_t s = 0; s < n; ++s)
        for (int i = 0; i < d; ++i) {
            const double e = data.x[s * d + i] - mean[i];
            var[i] += e * e;
        }
    std::vector<float> mu(d), inv(d);
    for (int i = 0; i < d; ++i) {
        mu[i] = static_cast<float>(mean[i]);
        const double sd = std::sqrt(var[i] / static_cast<double>(n));
        // An input that hardly varies gets factor 0 instead of a division by almost zero. Its
        // folded weights become 0 too, so the finished network ignores it.
        inv[i] = sd > 1e-6 ? static_cast<float>(1.0 / sd) : 0.0f;
    }
    std::vector<float> xs(data.x.size());
    for (std::size_t s = 0; s < n; ++s)
        for (int i = 0; i < d; ++i) xs[s * d + i] = (data.x[s * d + i] - mu[i]) * inv[i];

    // Classes weighted to count alike.
    std::vector<double> count(k, 0.0);
    for (int y : data.y) count[y] += 1;
    int present = 0;
    for (double c : count) present += c > 0;
    // With 100 samples split 80 to 20, the weights are 100 / (2 * 80) = 0.625 and 100 / (2 * 20) =
    // 2.5, so either class adds up to 50. Classes without samples keep 0 and don't count in
    // `present`.
    std::vector<float> classWeight(k, 0.0f);
    for (int c = 0; c < k; ++c)
        if (count[c] > 0) classWeight[c] = static_cast<float>(static_cast<double>(n) / (present * count[c]));

    std::uint64_t state = o.seed;
    auto uniform = [&] { return static_cast<float>(TrainingRandom::Uniform(state)); };
    std::vector<float> w1(static_cast<std::size_t>(h) * d), b1(h, 0.0f), w2(static_cast<std::size_t>(k) * h), b2(k, 0.0f);
    // Bounds for uniform starting weights, scaled by the number of inputs per unit: 24 inputs give
    // a range of -0.5 to 0.5. The weights must differ at the start, since hidden units with equal
    // weights would receive equal gradients and stay alike.
    const float s1 = std::sqrt(6.0f / d), s2 = std::sqrt(6.0f / h);
    for (float& w : w1) w = (uniform() * 2 - 1) * s1;
    for (float& w : w2) w = (uniform() * 2 - 1) * s2;
    Adam a1(w1.size()), ab1(b1.size()), a2(w2.size()), ab2(b2.size());
    std::vector<float> g1(w1.size()), gb1(h), g2(w2.size()), gb2(k);
    std::vector<float> hidden(h), out(k), dh(h);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    int step = 0;
    for (int epoch = 0; epoch < o.epochs; ++epoch) {
        // Shuffles in place, starting from the previous epoch's order. The remainder keeps the
        // index below i even if the float product rounds up to i.
        for (std::size_t i = n; i > 1; --i)
            std::swap(order[i - 1], order[static_cast<std::size_t>(uniform() * static_cast<float>(i)) % i]);
        // The last third or so runs at 0.3 of the rate. The division is in integers: 10 epochs
        // give 20 / 3 = 6, so epochs 0 to 5 use the full rate.
        const float lr = o.learningRate * (epoch < o.epochs * 2 / 3 ? 1.0f : 0.3f);
        for (std::size_t start = 0; start < n; start += o.batch) {
            const std::size_t end = std::min(n, start + o.batch);
            std::fill(g1.begin(), g1.end(), 0.0f), std::fill(gb1.begin(), gb1.end(), 0.0f);
            std::fill(g2.begin(), g2.end(), 0.0f), std::fill(gb2.begin(), gb2.end(), 0.0f);
            for (std::size_t b = start; b < end; ++b) {
                const float* x = &xs[order[b] * d];
                const int y = data.y[order[b]];
                for (int j = 0; j < h; ++j) {
                    float z = b1[j];
                    const float* w = &w1[static_cast<std::size_t>(j) * d];
                    for (int i = 0; i < d; ++i) z += w[i] * x[i];
                    hidden[j] = z > 0 ? z : 0;
                }
                float top = -1e30f;
                for (int c = 0; c < k; ++c) {
                    float z = b2[c];
                    const float* w = &w2[static_cast<std::size_t>(c) * h];
                    for (int j = 0; j < h; ++j) z += w[j] * hidden[j];
                    out[c] = z;
                    top = std::max(top, z);
                }
                float sum = 0;
                // Subtracting the largest score makes the largest exponent 0, so exp can't
                // overflow and the sum is at least 1.
                for (int c = 0; c < k; ++c) sum += (out[c] = std::exp(out[c] - top));
                const float cw = classWeight[y];
                std::fill(dh.begin(), dh.end(), 0.0f);
                for (int c = 0; c < k; ++c) {
                    // Gradient of the weighted cross-entropy by the score: probability minus
                    // target. A correct class at 0.7 with weight 1 gives -0.3, which raises its
                    // score.
                    const float g = cw * (out[c] / sum - (c == y ? 1.0f : 0.0f));
                    gb2[c] += g;
                    float* gw = &g2[static_cast<std::size_t>(c) * h];
                    const float* w = &w2[static_cast<std::size_t>(c) * h];
                    for (int j = 0; j < h; ++j) gw[j] += g * hidden[j], dh[j] += g * w[j];
                }
                // Runs only after the loop over the classes, because dh is complete only then.
                // Units that the ReLU cut to 0 pass no gradient back.
                for (int j = 0; j < h; ++j) {
                    if (hidden[j] <= 0) continue;
                    gb1[j] += dh[j];
                    float* gw = &g1[static_cast<std::size_t>(j) * d];
                    for (int i = 0; i < d; ++i) gw[i] += dh[j] * x[i];
                }
            }
            // Averages over the samples really in the batch: 100 samples in batches of 32 leave a
            // last one of 4, scaled by 1/4.
            const float scale = 1.0f / static_cast<float>(end - start);
            for (float& g : g1) g *= scale;
            for (float& g : gb1) g *= scale;
            for (float& g : g2) g *= scale;
            for (float& g : gb2) g *= scale;
            // Counted up before use, so Adam sees 1 first; the four optimisers share the count.
            ++step;
            a1.Step(w1, g1, lr, step), ab1.Step(b1, gb1, lr, step);
            a2.Step(w2, g2, lr, step), ab2.Step(b2, gb2, lr, step);
        }
    }
    // Fold the standardisation into the first layer: w' = w / sd, b' = b - sum(w' * mean).
    DenseClassifier net;
    net.dim_ = d, net.hidden_ = h, net.outputs_ = k;
    net.w1_.resize(w1.size());
    net.b1_ = b1;
    // For w = 2, mean 3 and deviation 0.5, the folded weight is 4 and the shift 12. An input of
    // 3.5 then adds 4 * 3.5 - 12 = 2, the same as 2 * (3.5 - 3) / 0.5.
    for (int j = 0; j < h; ++j) {
        double shift = 0;
        for (int i = 0; i < d; ++i) {
            const float w = w1[static_cast<std::size_t>(j) * d + i] * inv[i];
            net.w1_[static_cast<std::size_t>(j) * d + i] = w;
            shift += static_cast<double>(w) * mu[i];
        }
        net.b1_[j] = static_cast<float>(b1[j] - shift);
    }
    net.w2_ = w2;
    net.b2_ = b2;
    return net;
}

// Repeats the forward pass of training on dim_ raw numbers and returns probabilities that sum to 1
// up to rounding.
std::vector<float> DenseClassifier::Scores(const float* input) const {
    std::vector<float> hidden(hidden_), out(outputs_);
    for (int j = 0; j < hidden_; ++j) {
        float z = b1_[j];
        for (int i = 0; i < dim_; ++i) z += w1_[static_cast<std::size_t>(j) * dim_ + i] * input[i];
        hidden[j] = z > 0 ? z : 0;
    }
    float top = -1e30f, sum = 0;
    for (int c = 0; c < outputs_; ++c) {
        float z = b2_[c];
        for (int j = 0; j < hidden_; ++j) z += w2_[static_cast<std::size_t>(c) * hidden_ + j] * hidden[j];
        out[c] = z;
        top = std::max(top, z);
    }
    for (float& v : out) sum += (v = std::exp(v - top));
    for (float& v : out) v /= sum;
    return out;
}

int DenseClassifier::Classify(const float* input) const {
    const std::vector<float> s = Scores(input);
    // max_element returns the first maximum, so a tie goes to the lower class index.
    return static_cast<int>(std::max_element(s.begin(), s.end()) - s.begin());
}

std::vector<std::uint8_t> DenseClassifier::ModelBytes(const Names& names) const {
    TfLiteModelBuilder b(names.description);
    const int x = b.Input(names.input, {1, dim_});
    // The shape {hidden_, dim_} matches the row layout of w1_, so the vector goes in without being
    // transposed.
    const int w1 = b.Constant("dense1/weights", {hidden_, dim_}, w1_);
    const int b1 = b.Constant("dense1/bias", {hidden_}, b1_);
    TfLiteHost::OpParams relu;
    relu.activation = TfLiteHost::Activation::Relu;
    const int h = b.Layer(TfLiteHost::OpKind::FullyConnected, {x, w1, b1}, relu, "dense1");
    const int w2 = b.Constant("dense2/weights", {outputs_, hidden_}, w2_);
    const int b2 = b.Constant("dense2/bias", {outputs_}, b2_);
    const int logits = b.Layer(TfLiteHost::OpKind::FullyConnected, {h, w2, b2}, {}, "dense2");
    b.Output(b.Layer(TfLiteHost::OpKind::Softmax, {logits}, {}, names.scores));
    return b.Build();
}

}  // namespace KvarTools
