/*
 * Trains the sky network with hand-written forward and backward passes, runs it and writes it out
 * as a model file. Train lays the layers out over one flat parameter vector, and Net does the
 * arithmetic on a Workspace that its caller owns. Within a batch, threads only read the parameters
 * and write separate gradients; after the join these are summed and Adam changes the parameters in
 * place. ModelBytes rebuilds Net's forward pass operator by operator, so a change to one has to be
 * made in the other.
 */
#include "tools/skytrainer/SkyNetwork.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "platform/tflite/OpTypes.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"
#include "tools/skytrainer/SkyRandom.h"

namespace KvarTools {
namespace {

using Conv = SkyNetwork::Conv;
constexpr int kRows = SkyNetwork::kRows, kColumns = SkyNetwork::kColumns;
constexpr int kPixels = kRows * kColumns;
constexpr float kByteScale = 0.003921569f;  // the segmenter's 1/255
// Moves inputs of 0 to 1 into -0.5 to 0.5. Forward adds it directly and ModelBytes writes it into
// the graph, so both must use this one value.
constexpr float kCentre = -0.5f;

// Works out a layer's geometry and claims its slice of the parameter vector, moving offset past
// it, so calls must share one offset. With k 3, cin 3 and cout 12 from offset 0, the weights take
// 0 to 323, the biases 324 to 335, and the next layer starts at 336. Train's initialisation relies
// on the biases following the weights directly.
Conv MakeConv(int k, int stride, int dilation, int cin, int cout, bool relu, int inH, int inW, size_t& offset) {
    Conv c;
    c.k = k, c.stride = stride, c.dilation = dilation, c.cin = cin, c.cout = cout, c.relu = relu;
    c.inH = inH, c.inW = inW;
    using TfLiteHost::Padding;
    c.outH = static_cast<int>(TfLiteHost::ConvOutputSize(Padding::Same, inH, stride, k, dilation));
    c.outW = static_cast<int>(TfLiteHost::ConvOutputSize(Padding::Same, inW, stride, k, dilation));
    c.padTop = TfLiteHost::PaddingBefore(Padding::Same, inH, c.outH, stride, k, dilation);
    c.padLeft = TfLiteHost::PaddingBefore(Padding::Same, inW, c.outW, stride, k, dilation);
    c.weights = offset;
    offset += static_cast<size_t>(k) * k * cin * cout;
    c.bias = offset;
    offset += static_cast<size_t>(cout);
    return c;
}

size_t OutSize(const Conv& c) { return static_cast<size_t>(c.outH) * c.outW * c.cout; }

// Overwrites out, starting each pixel from the biases and adding its taps one input channel at a
// time. With oc last in the weight layout, the innermost loop runs over consecutive weights and
// outputs.
void ConvForward(const Conv& c, const float* params, const float* in, float* out) {
    const float* W = params + c.weights;
    const float* B = params + c.bias;
    const int cin = c.cin, cout = c.cout;
    for (int oy = 0; oy < c.outH; ++oy) {
        for (int ox = 0; ox < c.outW; ++ox) {
            float* o = out + (static_cast<size_t>(oy) * c.outW + ox) * cout;
            for (int oc = 0; oc < cout; ++oc) o[oc] = B[oc];
            for (int ky = 0; ky < c.k; ++ky) {
                const int iy = oy * c.stride - c.padTop + ky * c.dilation;
                // A tap outside the picture adds nothing, which equals padding with zeros. With
                // dilation 8 and padTop 8, output row 0 taps rows -8, 0 and 8 and skips the first.
                if (iy < 0 || iy >= c.inH) continue;
                for (int kx = 0; kx < c.k; ++kx) {
                    const int ix = ox * c.stride - c.padLeft + kx * c.dilation;
                    if (ix < 0 || ix >= c.inW) continue;
                    const float* x = in + (static_cast<size_t>(iy) * c.inW + ix) * cin;
                    const float* w = W + static_cast<size_t>(ky * c.k + kx) * cin * cout;
                    for (int ic = 0; ic < cin; ++ic) {
                        const float v = x[ic];
                        const float* wr = w + static_cast<size_t>(ic) * cout;
                        for (int oc = 0; oc < cout; ++oc) o[oc] += v * wr[oc];
                    }
                }
            }
            if (c.relu) {
                for (int oc = 0; oc < cout; ++oc) o[oc] = std::max(o[oc], 0.0f);
            }
        }
    }
}

// Adds the gradients of the weights and bias (into grad) and, when dIn is given, of the
// input (into dIn) for the output gradient dOut (already through the activation).
void ConvBackward(const Conv& c, const float* params, const float* in, const float* dOut, float* grad, float* dIn,
                  std::vector<float>& transposed) {
    const float* W = params + c.weights;
    float* GW = grad + c.weights;
    float* GB = grad + c.bias;
    const int cin = c.cin, cout = c.cout;
    if (dIn) {
        // [ky][kx][oc][ic], so that the input's gradient runs along its channels.
        transposed.resize(static_cast<size_t>(c.k) * c.k * cin * cout);
        // Only the order inside each tap's block of cin * cout values changes, so the offset tap
        // below serves both layouts. The copy is made on each call because Adam changes the
        // weights between batches.
        for (int t = 0; t < c.k * c.k; ++t)
            for (int ic = 0; ic < cin; ++ic)
                for (int oc = 0; oc < cout; ++oc)
                    transposed[(static_cast<size_t>(t) * cout + oc) * cin + ic] =
                        W[(static_cast<size_t>(t) * cin + ic) * cout + oc];
    }
    // Repeats ConvForward's walk: where a weight carried x to an output, the weight now gains x *
    // d and the input gains weight * d. The bounds tests must match the forward ones, or taps that
    // took no part would receive gradient.
    for (int oy = 0; oy < c.outH; ++oy) {
        for (int ox = 0; ox < c.outW; ++ox) {
            const float* d = dOut + (static_cast<size_t>(oy) * c.outW + ox) * cout;
            for (int oc = 0; oc < cout; ++oc) GB[oc] += d[oc];
            for (int ky = 0; ky < c.k; ++ky) {
                const int iy = oy * c.stride - c.padTop + ky * c.dilation;
                if (iy < 0 || iy >= c.inH) continue;
                for (int kx = 0; kx < c.k; ++kx) {
                    const int ix = ox * c.stride - c.padLeft + kx * c.dilation;
                    if (ix < 0 || ix >= c.inW) continue;
                    const size_t at = (static_cast<size_t>(iy) * c.inW + ix) * cin;
                    const float* x = in + at;
                    const size_t tap = static_cast<size_t>(ky * c.k + kx) * cin * cout;
                    float* g = GW + tap;
                    for (int ic = 0; ic < cin; ++ic) {
                        const float v = x[ic];
                        float* gr = g + static_cast<size_t>(ic) * cout;
                        for (int oc = 0; oc < cout; ++oc) gr[oc] += v * d[oc];
                    }
                    // The first layer and the edge convolution pass a null dIn, since nothing
                    // trainable lies before the picture.
                    if (!dIn) continue;
                    float* di = dIn + at;
                    const float* wt = transposed.data() + tap;
                    for (int oc = 0; oc < cout; ++oc) {
                        const float dv = d[oc];
                        const float* wr = wt + static_cast<size_t>(oc) * cin;
                        for (int ic = 0; ic < cin; ++ic) di[ic] += wr[ic] * dv;
                    }
                }
            }
        }
    }
}

// The bilinear resize's source positions, as the interpreter computes them (half-pixel
// centres, no corner alignment).
struct Tap {
    int lower, upper;
    float frac;
};
std::vector<Tap> ResizeTaps(int in, int out) {
    const float scale = static_cast<float>(in) / static_cast<float>(out);
    std::vector<Tap> taps(static_cast<size_t>(out));
    for (int v = 0; v < out; ++v) {
        // For 64 cells to 256, scale is 0.25. v = 2 gives 0.125: cells 0 and 1, frac 0.125. v = 0
        // gives -0.375: both ends become cell 0, and the weights 1.375 and -0.375 still sum to 1.
        // v = 255 gives 63.375, and both ends become 63.
        const float at = (static_cast<float>(v) + 0.5f) * scale - 0.5f;
        const int lower = std::max(static_cast<int>(std::floor(at)), 0);
        const int upper = std::min(static_cast<int>(std::ceil(at)), in - 1);
        taps[v] = {lower, upper, at - static_cast<float>(lower)};
    }
    return taps;
}

// Each output pixel of the resize to 256 x 144 as four source cells of the coarse picture and
// their weights.
struct Blend {
    int at[4];
    float weight[4];
};
// Works the resize out once as a table, as it is the same for each sample. Forward uses it to read
// cells into pixels, Backward to hand gradients from pixels back to cells.
std::vector<Blend> ResizeBlends(int inH, int inW) {
    const std::vector<Tap> ys = ResizeTaps(inH, kRows), xs = ResizeTaps(inW, kColumns);
    std::vector<Blend> out(static_cast<size_t>(kPixels));
    for (int y = 0; y < kRows; ++y) {
        const Tap& ty = ys[y];
        for (int x = 0; x < kColumns; ++x) {
            const Tap& tx = xs[x];
            const float dy = ty.frac, dx = tx.frac;
            out[y * kColumns + x] = {{ty.lower * inW + tx.lower, ty.upper * inW + tx.lower, ty.lower * inW + tx.upper,
                                      ty.upper * inW + tx.upper},
                                     {(1 - dy) * (1 - dx), dy * (1 - dx), (1 - dy) * dx, dy * dx}};
        }
    }
    return out;
}

// Buffers for one sample's pass: x is the centred picture, up the logits, p the probabilities, act
// and dAct the layers' outputs and their gradients. Threads can share one Net as long as each has
// its own Workspace, sized by Prepare before its first use.
struct Workspace {
    std::vector<float> x, up, p;
    std::vector<std::vector<float>> act, dAct;
    std::vector<float> transposed;
};

// Runs the layers for one sample. It holds references to the layers and parameters, so both must
// outlive it, and a Net built once sees each Adam step. The list must end with the coarse
// convolution and then the edge convolution, as these are found by position.
class Net {
public:
    Net(const std::vector<Conv>& layers, const std::vector<float>& params)
        : layers_(layers),
          params_(params),
          coarse_(layers.size() - 2),
          edges_(layers.size() - 1),
          blends_(ResizeBlends(layers[coarse_].outH, layers[coarse_].outW)) {}

    void Prepare(Workspace& w) const {
        w.x.resize(static_cast<size_t>(kPixels) * 3);
        w.up.resize(kPixels);
        w.p.resize(kPixels);
        w.act.resize(layers_.size());
        w.dAct.resize(layers_.size());
        for (size_t l = 0; l < layers_.size(); ++l) {
            w.act[l].resize(OutSize(layers_[l]));
            w.dAct[l].resize(OutSize(layers_[l]));
        }
    }

    // Fills w.p with the sky probabilities of the sample.
    void Forward(const SkySample& s, Workspace& w) const {
        // Centred on 0 by the model's first operator.
        for (size_t i = 0; i < w.x.size(); ++i) w.x[i] = s.input[i] * kByteScale + kCentre;
        const float* P = params_.data();
        ConvForward(layers_[0], P, w.x.data(), w.act[0].data());
        for (size_t l = 1; l <= coarse_; ++l) ConvForward(layers_[l], P, w.act[l - 1].data(), w.act[l].data());
        ConvForward(layers_[edges_], P, w.x.data(), w.act[edges_].data());
        const float* c = w.act[coarse_].data();
        for (int i = 0; i < kPixels; ++i) {
            const Blend& t = blends_[i];
            w.up[i] = c[t.at[0]] * t.weight[0] + c[t.at[1]] * t.weight[1] + c[t.at[2]] * t.weight[2] +
                      c[t.at[3]] * t.weight[3];
        }
        for (int i = 0; i < kPixels; ++i) {
            const float z = w.up[i] + w.act[edges_][i];
            w.up[i] = z;  // the logit, kept for the loss
            w.p[i] = 1.0f / (1.0f + std::exp(-z));
        }
    }

    // Adds the sample's gradient into grad; returns its mean cross-entropy.
    double Backward(const SkySample& s, Workspace& w, float* grad) const {
        Forward(s, w);
        const float* P = params_.data();
        const float invN = 1.0f / static_cast<float>(kPixels);
        double loss = 0;
        std::vector<float>& dz = w.dAct[edges_];
        for (int i = 0; i < kPixels; ++i) {
            const float y = s.label[i] ? 1.0f : 0.0f;
            // For a logistic output with cross-entropy, the gradient at the logit is p - y; invN
            // makes it that of the mean over 36864 pixels. It is assigned, not added, so dz needs
            // no clearing, unlike the gradient buffers filled below.
            dz[i] = (w.p[i] - y) * invN;
            const double z = w.up[i];
            // Cross-entropy taken from the logit, which stays finite where p rounds to 0 or 1. z =
            // 0 with y = 1 gives log 2, about 0.693; z = 100 with y = 0 gives 100, where the
            // logarithm of 1 - p would be infinite.
            loss += std::max(z, 0.0) - z * y + std::log1p(std::exp(-std::fabs(z)));
        }
        ConvBackward(layers_[edges_], P, w.x.data(), dz.data(), grad, nullptr, w.transposed);
        // Through the resize into the coarse logit.
        std::vector<float>& dc = w.dAct[coarse_];
        std::fill(dc.begin(), dc.end(), 0.0f);
        // The resize in reverse: each pixel's gradient goes to the four cells it was read from,
        // with the same weights. The coarse layer has no ReLU, so no mask follows.
        for (int i = 0; i < kPixels; ++i) {
            const Blend& t = blends_[i];
            for (int k = 0; k < 4; ++k) dc[t.at[k]] += dz[i] * t.weight[k];
        }
        // The test comes before the decrement, so the body sees coarse_ - 1 down to 0 and the
        // unsigned index never wraps inside it.
        for (size_t l = coarse_; l-- > 0;) {
            // Layer l + 1 gives the gradient of layer l's output, then ReLU's mask.
            std::vector<float>& d = w.dAct[l];
            std::fill(d.begin(), d.end(), 0.0f);
            ConvBackward(layers_[l + 1], P, w.act[l].data(), w.dAct[l + 1].data(), grad, d.data(), w.transposed);
            for (size_t i = 0; i < d.size(); ++i)
                if (w.act[l][i] <= 0.0f) d[i] = 0.0f;
        }
        ConvBackward(layers_[0], P, w.x.data(), w.dAct[0].data(), grad, nullptr, w.transposed);
        return loss / kPixels;
    }

private:
    const std::vector<Conv>& layers_;
    const std::vector<float>& params_;
    size_t coarse_, edges_;  // the coarse logit's layer, then the edge convolution
    std::vector<Blend> blends_;
};

struct AdamState {
    std::vector<float> m, v;
    void Step(std::vector<float>& w, const std::vector<float>& g, float lr, int step) {
        if (m.empty()) m.assign(w.size(), 0.0f), v.assign(w.size(), 0.0f);
        // m and v start at 0 and are too small in early steps; these divisors make up for it. At
        // step 1 they are 0.1 and 0.001, so mh is g and vh is g * g, and a weight moves by about
        // lr unless its gradient is tiny. step must count from 1, as at 0 both divisors would be
        // 0.
        const float correct1 = static_cast<float>(1.0 - std::pow(0.9, step));
        const float correct2 = static_cast<float>(1.0 - std::pow(0.999, step));
        for (size_t i = 0; i < w.size(); ++i) {
            m[i] = 0.9f * m[i] + 0.1f * g[i];
            v[i] = 0.999f * v[i] + 0.001f * g[i] * g[i];
            const float mh = m[i] / correct1, vh = v[i] / correct2;
            w[i] -= lr * mh / (std::sqrt(vh) + 1e-8f);
        }
    }
};

}  // namespace

// Takes its random numbers from a single generator, first for the initial weights layer by layer,
// then for each epoch's shuffle. An added or reordered draw changes the model that a seed gives.
SkyNetwork SkyNetwork::Train(const std::vector<SkySample>& data, const Options& o,
                             const std::function<void(int, double)>& progress) {
    if (data.empty()) throw std::invalid_argument("SkyNetwork: no samples");
    SkyNetwork net;
    size_t offset = 0;
    auto& L = net.layers_;
    L.push_back(MakeConv(3, 2, 1, 3, o.channels1, true, kRows, kColumns, offset));
    L.push_back(MakeConv(3, 2, 1, o.channels1, o.channels2, true, L[0].outH, L[0].outW, offset));
    L.push_back(MakeConv(3, 1, 2, o.channels2, o.channels2, true, L[1].outH, L[1].outW, offset));
    // A limit of 8 adds layers of dilation 4 and 8, and so does 10; a limit below 4 adds none.
    for (int dilation = 4; dilation <= o.widestDilation; dilation *= 2)
        L.push_back(MakeConv(3, 1, dilation, o.channels2, o.channels2, true, L.back().outH, L.back().outW, offset));
    L.push_back(MakeConv(1, 1, 1, o.channels2, 1, false, L.back().outH, L.back().outW, offset));
    L.push_back(MakeConv(3, 1, 1, 3, 1, false, kRows, kColumns, offset));
    net.params_.assign(offset, 0.0f);

    SkyRandom random(o.seed);
    for (const Conv& c : L) {
        const double fanIn = static_cast<double>(c.k) * c.k * c.cin;
        // Uniform values within +-limit have variance limit * limit / 3, here 2 / fanIn, the usual
        // He start for ReLU layers. The first layer has fanIn 27 and limit 0.471. The two layers
        // without ReLU get half the range, and the biases stay 0.
        const double limit = std::sqrt(6.0 / fanIn) * (c.relu ? 1.0 : 0.5);
        for (size_t i = c.weights; i < c.bias; ++i) net.params_[i] = static_cast<float>(random.Uniform(-limit, limit));
    }

    const Net model(net.layers_, net.params_);
    const int workers = std::max(1, std::min(o.threads, o.batch));
    std::vector<Workspace> spaces(static_cast<size_t>(workers));
    for (Workspace& w : spaces) model.Prepare(w);
    // One gradient per sample, not per thread: float sums depend on their order, and per-thread
    // totals would depend on which thread took which sample.
    std::vector<std::vector<float>> slots(static_cast<size_t>(o.batch), std::vector<float>(offset));
    std::vector<double> losses(static_cast<size_t>(o.batch));
    std::vector<float> grad(offset);
    AdamState adam;

    std::vector<size_t> order(data.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Rounds up, so a remainder forms a short last batch: 100 samples at batch 16 give 7 batches,
    // the last of 4.
    const int batches = static_cast<int>((data.size() + o.batch - 1) / o.batch);
    const int total = batches * o.epochs;
    int step = 0;
    for (int epoch = 0; epoch < o.epochs; ++epoch) {
        for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.Next() % i]);
        double epochLoss = 0;
        for (int b = 0; b < batches; ++b) {
            const size_t start = static_cast<size_t>(b) * o.batch;
            const int n = static_cast<int>(std::min<size_t>(o.batch, data.size() - start));
            std::atomic<int> next{0};
            auto work = [&](int worker) {
                // The atomic counter hands each k to one thread, so slots[k] and losses[k] have a
                // single writer and need no lock.
                for (int k = next.fetch_add(1); k < n; k = next.fetch_add(1)) {
                    std::fill(slots[k].begin(), slots[k].end(), 0.0f);
                    losses[k] = model.Backward(data[order[start + k]], spaces[worker], slots[k].data());
                }
            };
            std::vector<std::thread> pool;
            for (int t = 1; t < std::min(workers, n); ++t) pool.emplace_back(work, t);
            // The calling thread is worker 0, which is why the pool starts at 1. The join must
            // come before the sums, which read the slots, and before Adam, which writes the
            // parameters the workers read.
            work(0);
            for (std::thread& t : pool) t.join();
            // The batch's gradient: the samples' in order, whichever thread made them.
            std::fill(grad.begin(), grad.end(), 0.0f);
            for (int k = 0; k < n; ++k) {
                for (size_t i = 0; i < offset; ++i) grad[i] += slots[k][i];
                epochLoss += losses[k];
            }
            // Divides by n and not by o.batch, so a short last batch also yields a mean.
            const float inv = 1.0f / static_cast<float>(n);
            for (float& g : grad) g *= inv;
            const double progressShare = static_cast<double>(step) / total;
            // The share uses step before its increment: the first step gets the full rate, the
            // middle one 0.05 + 0.475 = 0.525 of it, and the last one slightly more than 0.05.
            const float lr = o.learningRate * static_cast<float>(0.05 + 0.95 * 0.5 * (1.0 + std::cos(3.141592653589793 * progressShare)));
            adam.Step(net.params_, grad, lr, ++step);
        }
        if (progress) progress(epoch, epochLoss / static_cast<double>(data.size()));
    }
    return net;
}

std::vector<float> SkyNetwork::Predict(const SkySample& sample) const {
    const Net model(layers_, params_);
    Workspace w;
    model.Prepare(w);
    model.Forward(sample, w);
    return w.p;
}

// Writes the trained layers as a graph that does the centring, both paths, the resize and the
// logistic itself. The scaling by 1/255 is left out, so the model's input has to be 0 to 1
// already.
std::vector<std::uint8_t> SkyNetwork::ModelBytes() const {
    using TfLiteHost::Activation;
    using TfLiteHost::OpKind;
    TfLiteModelBuilder b("sky segmentation 256x144");
    const int picture = b.Input("input", {1, kRows, kColumns, 3});
    const int centre = b.Constant("centre", {3}, {kCentre, kCentre, kCentre});
    const int input = b.Layer(OpKind::Add, {picture, centre}, {}, "centred");
    std::vector<int> outputs;
    for (size_t l = 0; l < layers_.size(); ++l) {
        const Conv& c = layers_[l];
        // The file's weights are [oc][ky][kx][ic].
        std::vector<float> w(static_cast<size_t>(c.k) * c.k * c.cin * c.cout);
        for (int oc = 0; oc < c.cout; ++oc)
            for (int t = 0; t < c.k * c.k; ++t)
                for (int ic = 0; ic < c.cin; ++ic)
                    w[(static_cast<size_t>(oc) * c.k * c.k + t) * c.cin + ic] =
                        params_[c.weights + (static_cast<size_t>(t) * c.cin + ic) * c.cout + oc];
        // With seven layers the names run conv1, conv2, context1 to context3, coarse, edges. The
        // last two are tested first because they are known by their distance from the end.
        const std::string name = l + 1 == layers_.size() ? "edges"
                                 : l + 2 == layers_.size() ? "coarse"
                                 : l < 2 ? "conv" + std::to_string(l + 1)
                                         : "context" + std::to_string(l - 1);
        const int wt = b.Constant(name + "/weights", {c.cout, c.k, c.k, c.cin}, w);
        const int bt = b.Constant(name + "/bias", {c.cout},
                                  std::vector<float>(params_.begin() + c.bias, params_.begin() + c.bias + c.cout));
        TfLiteHost::OpParams p;
        p.padding = TfLiteHost::Padding::Same;
        p.strideW = p.strideH = c.stride;
        p.dilationW = p.dilationH = c.dilation;
        p.activation = c.relu ? Activation::Relu : Activation::None;
        // The first layer and the edge convolution read the centred picture, the others the layer
        // before, as in Forward.
        const int from = (l == 0 || l + 1 == layers_.size()) ? input : outputs.back();
        outputs.push_back(b.Layer(OpKind::Conv2D, {from, wt, bt}, p, name));
    }
    const int size = b.ConstantInt32("size", {2}, {kRows, kColumns});
    TfLiteHost::OpParams resize;
    // Matches the half-pixel positions of ResizeTaps; another setting would shift the coarse logit
    // against the one used in training.
    resize.halfPixelCenters = true;
    const int up = b.Layer(OpKind::ResizeBilinear, {outputs[outputs.size() - 2], size}, resize, "upsampled");
    const int logits = b.Layer(OpKind::Add, {up, outputs.back()}, {}, "logits");
    b.Output(b.Layer(OpKind::Logistic, {logits}, {}, "sky"));
    return b.Build();
}

}  // namespace KvarTools
