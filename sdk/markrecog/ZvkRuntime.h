#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "sdk/nn/NCSWrapper.h"

namespace Vantrix::V0::MarkRecog {

// The drawn-mark classifier on the Zorvik runtime: the packaged network "hand_mark" copied to
// the app's persistent data folder as "hand_mark.zvk" and opened from there, and one forward
// pass per picture (MarkGrid makes the 28 x 28 input). Main thread; one instance per network.
class ZvkRuntime {
public:
    // The input the network must take at least: the grid.
    static constexpr std::int32_t kGridInputs = 784;

    std::string sNetwork1 = "hand_mark.zvk";
    std::unique_ptr<Zorvik::NCSWrapper> zorvik;
    std::string message;
    std::vector<float> input_data;
    std::vector<float> output_data;
    std::int32_t input_layer_num = 0;
    std::int32_t input_data_num = 0;
    std::int32_t output_layer_num = 0;
    std::int32_t output_data_num = 0;
    std::shared_ptr<Engine::Texture2D> tex2_;
    std::shared_ptr<Engine::Texture2D> tex2_resized;
    // Phone path of the model file the context was opened from; none when there was none.
    std::optional<std::string> localFile;

    // The binding calls the library "nwrapper" unless given another one (tests).
    explicit ZvkRuntime(std::unique_ptr<Zorvik::NCSWrapper> wrapper = nullptr);

    // Restores the local model file, opens it on the CPU, sizes the input and output from the
    // last input and output layer, and runs one warm-up pass. 0 on success, else the runtime's
    // status (NCSWrapErrorT), logged as "Error code: <name>\nMsg: <message>" at Error; a
    // network that takes fewer than 784 inputs is refused with NCSWRAP_ERROR_ILLEGAL_NETWORK
    // and a line that says so.
    std::int32_t Init();
    // The scores of the mark in the picture (the first output_data_num values); none when the
    // picture has no red pixel or the runtime is not initialised. Runtime failures throw
    // Zorvik::NCSWrapException.
    std::optional<std::vector<float>> Exec(const std::shared_ptr<Engine::Texture>& texture);
    // Frees the network (a failure is logged) and deletes the local model file.
    void Free();

    // The index of the first highest score (0 without scores); logs each score at Debug and
    // leaves "Mark Prediction: <index>" in `message`.
    std::int32_t getMaxResultFromLevels(const std::vector<float>& levels);
    static std::shared_ptr<Engine::Texture2D> getResized(const std::shared_ptr<Engine::Texture>& texture, int width,
                                                         int height);

    // The local model file: kept when it is a regular file, else extracted from the package.
    void RestoreZvk();
    // Deletes the local model file (the app goes to the background; the network stays loaded).
    void CleanupZvk();
    // Extracts the packaged resource named after `file` without its extension to the persistent
    // data folder as <name>.zvk and returns that phone path; none when there is no such
    // resource or it cannot be written. The file is replaced whole (a temporary file and a
    // rename): whatever stood at the path, a symbolic link included, is replaced, never
    // written through.
    std::optional<std::string> GetData(const std::string& file);

    static std::string LocalPath(const std::string& file);
};

}  // namespace Vantrix::V0::MarkRecog
