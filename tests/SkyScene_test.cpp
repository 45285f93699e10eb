// The DA Dorira sky demonstration on the scenario whose hand snaps twice: the room's window
// shows the camera's sky until the first snap, the sunset after it and the night sky after the
// second; the rest of the room stays the camera picture.
#include <png.h>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The pixel at (x, y) (from the top-left) of a PNG written by kvar.
Rgb Pixel(const std::filesystem::path& file, int x, int y) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

class SkyScene : public KvarTest {};

TEST_F(SkyScene, SnapsReplaceTheSkyBehindTheWindow) {
    const KvarResult run = Kvar({"--scene", "DaDoriraSky", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_sky.json", "--seconds", "9",
                                 "--png-every", "45", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    const auto first = run.out.find("snap: sky Sunset"), second = run.out.find("snap: sky Night");
    ASSERT_NE(first, std::string::npos) << run.out;
    ASSERT_NE(second, std::string::npos) << run.out;
    EXPECT_LT(first, second);
    EXPECT_NE(run.out.find("sky segmented"), std::string::npos);

    struct Case {
        const char* frame;
        const char* sky;
    } cases[] = {{"frame_00090.png", "camera"}, {"frame_00180.png", "sunset"}, {"frame_00270.png", "night"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Inside the window (the camera sees it left of the centre) and on the wall below it.
        const Rgb window = Pixel(Out() / c.frame, 345, 960);
        const Rgb wall = Pixel(Out() / c.frame, 345, 1300);
        if (std::string(c.sky) == "camera") {
            EXPECT_GT(window.b, window.r + 20) << "the camera's blue sky";
        } else if (std::string(c.sky) == "sunset") {
            EXPECT_GT(window.r, 200);
            EXPECT_GT(window.r, window.b + 80);
        } else {
            EXPECT_GT(window.b, window.r + 40);
            EXPECT_LT(window.r, 60);
        }
        EXPECT_LT(std::abs(wall.r - wall.b), 60) << "the wall stays the grey of the camera picture";
        EXPECT_GT(wall.r, 60);
    }
}

}  // namespace
}  // namespace KvApp::Testing
