/*
 * Keeps a packaged network as a local file, opens it through the wrapper and scores pictures with
 * it. Init must come first: it restores the file, creates the context and sizes the buffers that
 * Exec fills, sends and reads back. Wrapper failures travel as exceptions; Init and Free catch and
 * log them, while Exec lets them through to its caller. Free ends by deleting the local file.
 */
#include "sdk/markrecog/ZvkRuntime.h"

#include <charconv>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/Resources.h"
#include "engine/render/Graphics.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/markrecog/MarkGrid.h"

namespace Vantrix::V0::MarkRecog {
namespace {

void Write(LogLevel level, const std::string& text) {
    if (auto logger = VantrixManager::Logger()) logger->WriteLog(level, text);
}

void LogFailure(const Zorvik::NCSWrapException& e) {
    Write(LogLevel::Error, "Error code: " + Zorvik::NCSWrapErrorName(e.errCode) + "\nMsg: " + e.errMsg);
}

std::string ScoreText(float v) {
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float and adds no terminator,
    // so the end pointer bounds the string. 32 bytes are ample for that form.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

ZvkRuntime::ZvkRuntime(std::unique_ptr<Zorvik::NCSWrapper> wrapper)
    : zorvik(wrapper ? std::move(wrapper) : std::make_unique<Zorvik::NCSWrapper>()) {}

std::string ZvkRuntime::LocalPath(const std::string& file) {
    return Engine::Application::persistentDataPath() + "/" + file;
}

std::int32_t ZvkRuntime::Init() {
    // Has to precede opening, since it sets `localFile`, which the context is created from.
    RestoreZvk();
    try {
        std::optional<std::filesystem::path> host;
        // `localFile` is a phone path, and the library needs the host path behind it. With no
        // local file CreateContext is still called, so a missing model is reported with the
        // library's own status.
        if (localFile) host = Engine::DeviceStorage::Resolve(*localFile);
        zorvik->CreateContext(host ? host->string() : std::string(), Zorvik::NCSWRAP_EXEC_MODE_CPU);

        const Zorvik::NCSWrapLayerInfoS in = zorvik->GetInputLayerInfo();
        input_layer_num = in.layerNum;
        input_data_num = 0;
        // The last layer's count stays; with no input layers the count stays 0 and the check below
        // refuses the network.
        for (std::int32_t i = 0; i < in.layerNum; ++i) input_data_num = in.dataArrayNum[i];
        // The grid is 784 values; a network that takes fewer could not be given them.
        if (input_data_num < kGridInputs) {
            Write(LogLevel::Error, "Error code: " + Zorvik::NCSWrapErrorName(Zorvik::NCSWRAP_ERROR_ILLEGAL_NETWORK) +
                                       "\nMsg: the mark network takes " + std::to_string(input_data_num) +
                                       " input values, fewer than the 784 of its 28 x 28 grid");
            return Zorvik::NCSWRAP_ERROR_ILLEGAL_NETWORK;
        }
        // Sized by the network and not by the grid: with 800 inputs, values 784 to 799 lie past
        // the grid and stay 0.
        input_data.assign(static_cast<std::size_t>(input_data_num), 0.0f);

        const Zorvik::NCSWrapLayerInfoS out = zorvik->GetOutputLayerInfo();
        output_layer_num = out.layerNum;
        output_data_num = 0;
        // A negative count would become a huge size in the cast below. The input count needs no
        // such guard, as the 784 check has already refused it.
        for (std::int32_t i = 0; i < out.layerNum; ++i) output_data_num = std::max(0, out.dataArrayNum[i]);
        output_data.assign(static_cast<std::size_t>(output_data_num), 0.0f);
        output_layer_num = zorvik->GetOutputLayerInfo().layerNum;

        // Warm-up over the whole path, a forward pass included: a dot in the middle of a blank
        // picture, so that a network the runtime cannot run fails here rather than on the
        // first drawn mark.
        auto warm = std::make_shared<Engine::Texture2D>(200, 200, Engine::TextureFormat::ARGB32, false);
        // The dot must contain red, as white does: without a box Exec returns before the forward
        // pass and the warm-up would prove nothing.
        for (int y = 95; y < 105; ++y)
            for (int x = 95; x < 105; ++x) warm->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
        warm->Apply();
        (void)Exec(warm);
        return 0;
    } catch (const Zorvik::NCSWrapException& e) {
        LogFailure(e);
        // A status outside the known codes comes as 0; it is a failure all the same.
        return e.errCode != 0 ? e.errCode : static_cast<std::int32_t>(Zorvik::NCSWRAP_FAILURE);
    }
}

std::optional<std::vector<float>> ZvkRuntime::Exec(const std::shared_ptr<Engine::Texture>& texture) {
    // The buffer is empty until Init has sized it, so this also catches a call before Init, and it
    // keeps the grid from being written past the buffer's end.
    if (input_data.size() < static_cast<std::size_t>(kGridInputs)) return std::nullopt;
    // Stopping here keeps the previous picture's scores from being returned for a picture without
    // a stroke.
    if (!MarkGrid::Fill(texture, tex2_, tex2_resized, input_data)) return std::nullopt;
    zorvik->SetForwardData(0, 0, static_cast<std::int32_t>(input_data.size()), input_data);
    zorvik->Forward();
    zorvik->GetResultData(0, 0, static_cast<std::int32_t>(output_data.size()), output_data);
    // A copy, because the next pass overwrites `output_data`.
    return std::vector<float>(output_data.begin(), output_data.begin() + output_data_num);
}

void ZvkRuntime::Free() {
    try {
        // A failure is caught here so that the local file is still deleted afterwards.
        zorvik->FreeContext();
    } catch (const Zorvik::NCSWrapException& e) {
        LogFailure(e);
    }
    CleanupZvk();
}

std::int32_t ZvkRuntime::getMaxResultFromLevels(const std::vector<float>& levels) {
    message = "Prediction scores: ";
    std::int32_t best = 0;
    float top = -1e10f;
    // Bounded by both counts, so neither a shorter nor a longer vector than the network's output
    // is read past its end.
    const std::int32_t n = std::min<std::int32_t>(output_data_num, static_cast<std::int32_t>(levels.size()));
    for (std::int32_t i = 0; i < n; ++i) {
        message = ScoreText(levels[i]) + " ";
        Write(LogLevel::Debug, message);
        // The strict comparison keeps the first of equal scores: 0.1, 0.7, 0.7, 0.2 gives index 1.
        // If no score exceeds -1e10, index 0 stands.
        if (levels[i] > top) top = levels[i], best = i;
    }
    message = "Mark Prediction: " + std::to_string(best);
    return best;
}

std::shared_ptr<Engine::Texture2D> ZvkRuntime::getResized(const std::shared_ptr<Engine::Texture>& texture, int width,
                                                          int height) {
    return MarkGrid::Resized(texture, width, height);
}

void ZvkRuntime::RestoreZvk() {
    std::optional<std::string> path = LocalPath(sNetwork1);
    // The link check is separate so that even a link to a regular file is replaced from the
    // package instead of being opened.
    if (!Engine::DeviceFiles::IsFile(*path) || Engine::DeviceFiles::IsSymlink(*path)) path = GetData(sNetwork1);
    localFile = path;
}

void ZvkRuntime::CleanupZvk() {
    // `localFile` stays set after the deletion, so the existence check is what makes a second call
    // harmless. The next RestoreZvk sets the path afresh.
    if (localFile && Engine::DeviceFiles::Exists(*localFile)) Engine::DeviceFiles::Delete(*localFile);
}

std::optional<std::string> ZvkRuntime::GetData(const std::string& file) {
    // The resource is looked up without an extension: "hand_mark.zvk" gives "hand_mark", and the
    // copy is written as "hand_mark.zvk" again.
    const std::string name = std::filesystem::path(file).stem().string();
    auto bytes = Engine::Resources::LoadBytes(name);
    if (!bytes) return std::nullopt;
    const std::string path = LocalPath(name + ".zvk");
    // The write needs the folder, which may not exist yet on a first run.
    Engine::DeviceFiles::CreateDirectory(Engine::Application::persistentDataPath());
    if (auto r = Engine::DeviceFiles::WriteAllBytes(path, *bytes); !r) {
        Write(LogLevel::Error, "the mark model could not be copied to " + path + ": " + r.error);
        return std::nullopt;
    }
    return path;
}

}  // namespace Vantrix::V0::MarkRecog
