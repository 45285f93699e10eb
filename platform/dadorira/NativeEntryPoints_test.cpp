// The native entry points, loaded as the app loads them (by library name from the native
// library folder), against the frames of a running session.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/Depth16.h"
#include "platform/dadorira/dadorira_native.h"
#include "platform/device/DeviceTestScenes.h"

namespace Platform::DaDorira {
namespace {

// A library that does not open records a failure and gives null; a missing symbol just gives null,
// which SetUp's assertion catches. The handle is never closed, so the functions stay callable for
// the rest of the run.
template <class F>
F Resolve(const char* library, const char* name) {
    const std::string path = std::string(KVAR_DADORIRA_LIBRARY_DIR) + "/lib" + library + ".so";
    void* handle = dlopen(path.c_str(), RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
}

// Each member takes its type from the function's declaration and its value from the loaded
// library, so a changed signature reaches the tests without edits here.
struct Entries {
    decltype(&GetCurrentFrameHandleAndStatus) currentFrame =
        Resolve<decltype(currentFrame)>("zivaze_dadorira_engine_plugin", "GetCurrentFrameHandleAndStatus");
    decltype(&DdArFrame_getTimestamp) timestamp =
        Resolve<decltype(timestamp)>("zivaze_dadorira_ndk", "DdArFrame_getTimestamp");
    decltype(&DdArFrame_acquireDepthImage) acquire =
        Resolve<decltype(acquire)>("zivaze_dadorira_ndk", "DdArFrame_acquireDepthImage");
    decltype(&DdArImage_getNdkImage) ndkImage = Resolve<decltype(ndkImage)>("zivaze_dadorira_ndk", "DdArImage_getNdkImage");
    decltype(&DdArImage_release) release = Resolve<decltype(release)>("zivaze_dadorira_ndk", "DdArImage_release");
    decltype(&AImage_getWidth) width = Resolve<decltype(width)>("mediandk", "AImage_getWidth");
    decltype(&AImage_getHeight) height = Resolve<decltype(height)>("mediandk", "AImage_getHeight");
    decltype(&AImage_getPlaneData) plane = Resolve<decltype(plane)>("mediandk", "AImage_getPlaneData");
};

// Each test starts with a new simulated device but no session; it calls Run when it needs a frame.
class NativeEntryPointsTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ARSession::SetDevice(std::make_shared<kvar::device::SimulatedDevice>(
            kvar::device::testing::WallScenario(1.5), *kvar::device::PhoneModel::FindBuiltin("KD-3100")));
        // A null entry point stops the test here instead of crashing at its first call.
        ASSERT_TRUE(e.currentFrame && e.timestamp && e.acquire && e.ndkImage && e.release && e.width &&
                    e.height && e.plane);
    }
    void TearDown() override {
        ARSession::SetDevice(nullptr);
        PlayerTest::TearDown();
    }
    // Takes a session from creation to its first update, after which the tests expect Frame to
    // succeed.
    void Run() {
        ARSession::CreateSession();
        ARSession::ConfigureSession({});
        ARSession::ResumeSession();
        ARSession::UpdateSession();
    }
    // Null unless the status is DD_SUCCESS, so tests can check the pointer alone.
    void* Frame() {
        void* frame = nullptr;
        std::int32_t status = -2;
        e.currentFrame(&frame, &status);
        return status == DD_SUCCESS ? frame : nullptr;
    }
    void* Session() { return reinterpret_cast<void*>(ARSession::NativeSessionHandle()); }

    // Resolved while the fixture is constructed, before SetUp checks the members.
    Entries e;
    Engine::Testing::TempDeviceRoot device;
};

// Follows a depth read from end to end: frame handle, acquired image, NDK image, then size and
// samples. The image and its NDK image are separate handles, and the AImage calls take only the
// second.
TEST_F(NativeEntryPointsTest, TheDepthImageOfTheCurrentFrame) {
    Run();
    void* frame = Frame();
    ASSERT_NE(frame, nullptr);
    std::int64_t t = -1;
    e.timestamp(Session(), frame, &t);
    EXPECT_EQ(t, ARSession::CurrentFrame()->TimestampNs());
    void* image = nullptr;
    ASSERT_EQ(e.acquire(Session(), frame, &image), DD_SUCCESS);
    const void* ndk = nullptr;
    e.ndkImage(image, &ndk);
    ASSERT_NE(ndk, nullptr);
    std::int32_t w = 0, h = 0, length = 0;
    std::uint8_t* data = nullptr;
    EXPECT_EQ(e.width(ndk, &w), AMEDIA_OK);
    EXPECT_EQ(e.height(ndk, &h), AMEDIA_OK);
    ASSERT_EQ(e.plane(ndk, 0, &data, &length), AMEDIA_OK);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 180);
    // The length counts bytes, not samples: 43,200 samples of two bytes make 86,400.
    ASSERT_EQ(length, 240 * 180 * 2);
    const auto& depth = *ARSession::CurrentFrame()->AcquireDepthImage();
    EXPECT_EQ(std::memcmp(data, depth.samples.data(), length), 0);
    e.release(image);
    // One release brings the count to zero, so the AcquireDepthImage call on the C++ side takes no
    // slot in the store.
    EXPECT_EQ(NativeFrameStore::Instance().AcquiredImages(), 0u);
}

// Tries handles before a session, across an update, after release and after the stop. Outputs are
// given odd starting values so that a write on an error path shows up.
TEST_F(NativeEntryPointsTest, StaleForeignAndNullHandlesGiveErrors) {
    // No session: no frame, outputs untouched.
    void* frame = reinterpret_cast<void*>(0x1234);
    std::int32_t status = 0;
    e.currentFrame(&frame, &status);
    EXPECT_EQ(status, DD_ERROR_SESSION_NOT_RUNNING);
    EXPECT_EQ(frame, reinterpret_cast<void*>(0x1234));

    Run();
    void* old = Frame();
    void* image = nullptr;
    ASSERT_EQ(e.acquire(Session(), old, &image), DD_SUCCESS);
    const void* ndk = nullptr;
    e.ndkImage(image, &ndk);
    // The second update publishes a frame under a new handle. That makes old stale, while the
    // image acquired from it stays held.
    player.Step();
    ARSession::UpdateSession();
    void* current = Frame();
    ASSERT_NE(current, old);

    void* out = nullptr;
    std::int64_t t = -7;
    struct Case {
        const char* what;
        const void* session;
        const void* frame;
    };
    // The first five rows pair the right session with a bad frame, the last two a bad session with
    // the current frame, so each of the two checks is tested alone.
    const Case frames[] = {
        {"a frame of an earlier update", Session(), old},
        {"an image handle as frame", Session(), image},
        {"a session handle as frame", Session(), Session()},
        {"a made-up frame", Session(), reinterpret_cast<void*>(0xdeadbeef)},
        {"a null frame", Session(), nullptr},
        {"a foreign session", reinterpret_cast<void*>(0x42), current},
        {"the frame as session", current, current},
    };
    for (const Case& c : frames) {
        SCOPED_TRACE(c.what);
        // out and t are shared by the rows and never reset, so a write in one row would also fail
        // the rows after it.
        EXPECT_EQ(e.acquire(c.session, c.frame, &out), DD_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(out, nullptr);
        e.timestamp(c.session, c.frame, &t);
        EXPECT_EQ(t, -7);
    }
    EXPECT_EQ(e.acquire(Session(), current, nullptr), DD_ERROR_INVALID_ARGUMENT);

    // An image acquired earlier stays readable until released, then is gone.
    std::int32_t w = 0;
    EXPECT_EQ(e.width(ndk, &w), AMEDIA_OK);
    e.release(image);
    e.release(image);  // twice: no-op
    w = -1;
    std::uint8_t* data = nullptr;
    std::int32_t length = -1;
    // The NDK handle goes with its image: releasing the image handle makes both unknown.
    EXPECT_EQ(e.width(ndk, &w), AMEDIA_ERROR_INVALID_OBJECT);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(e.height(image, &w), AMEDIA_ERROR_INVALID_OBJECT) << "an image handle is no NDK image";
    EXPECT_EQ(e.plane(ndk, 0, &data, &length), AMEDIA_ERROR_INVALID_OBJECT);
    EXPECT_EQ(e.plane(nullptr, 0, &data, &length), AMEDIA_ERROR_INVALID_OBJECT);
    EXPECT_EQ(data, nullptr);
    // Starts non-null because this call is expected to write null for a released image, unlike the
    // size and plane calls, which leave their outputs alone.
    const void* noNdk = reinterpret_cast<void*>(1);
    e.ndkImage(image, &noNdk);
    EXPECT_EQ(noNdk, nullptr);

    // A plane other than 0, and the images after the session stopped.
    ASSERT_EQ(e.acquire(Session(), current, &image), DD_SUCCESS);
    e.ndkImage(image, &ndk);
    EXPECT_EQ(e.plane(ndk, 1, &data, &length), AMEDIA_ERROR_INVALID_PARAMETER);
    // Taken before the stop, so that the acquire below presents a handle that was once valid.
    void* session = Session();
    ARSession::StopSession();
    EXPECT_EQ(e.acquire(session, current, &out), DD_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(e.plane(ndk, 0, &data, &length), AMEDIA_OK) << "held images outlive the session";
    e.release(image);
}

// Acquiring one frame repeatedly takes a slot each time, so a single frame is enough to reach the
// limit.
TEST_F(NativeEntryPointsTest, HeldImagesAreLimited) {
    Run();
    void* frame = Frame();
    std::vector<void*> held;
    for (std::size_t i = 0; i < NativeFrameStore::kMaxAcquiredImages; ++i) {
        void* image = nullptr;
        ASSERT_EQ(e.acquire(Session(), frame, &image), DD_SUCCESS);
        held.push_back(image);
    }
    void* more = nullptr;
    EXPECT_EQ(e.acquire(Session(), frame, &more), DD_ERROR_RESOURCE_EXHAUSTED);
    for (void* image : held) e.release(image);
    // Released slots can be used again, even for the same frame.
    EXPECT_EQ(e.acquire(Session(), frame, &more), DD_SUCCESS);
    e.release(more);
}

// The reader runs from acquire to release while the main thread replaces the frame. An update
// between its two calls makes its frame handle stale, so a refused acquire is normal here and the
// loop simply tries again.
TEST_F(NativeEntryPointsTest, AnotherThreadReadsWhileTheMainThreadUpdates) {
    Run();
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            void* frame = nullptr;
            std::int32_t status = -2;
            e.currentFrame(&frame, &status);
            void* image = nullptr;
            if (status == DD_SUCCESS &&
                e.acquire(reinterpret_cast<void*>(ARSession::NativeSessionHandle()), frame, &image) == DD_SUCCESS) {
                const void* ndk = nullptr;
                e.ndkImage(image, &ndk);
                std::uint8_t* data = nullptr;
                std::int32_t length = 0;
                // Touches the last byte, since the samples must stay readable while the image is
                // held even if a newer frame has been published.
                if (e.plane(ndk, 0, &data, &length) == AMEDIA_OK && length > 0) (void)data[length - 1];
                e.release(image);
            }
        }
    });
    for (int i = 0; i < 20; ++i) {
        player.Step();
        ARSession::UpdateSession();
    }
    // The reader must have finished before the count is checked, or an image it still holds in
    // mid-loop would be counted.
    stop = true;
    reader.join();
    EXPECT_EQ(NativeFrameStore::Instance().AcquiredImages(), 0u);
}

}  // namespace
}  // namespace Platform::DaDorira
