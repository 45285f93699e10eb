#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Common {

// The shell's calls into the current Android activity: free space, joining MP4 files and
// moving a file into the gallery. Without the Android side (desktop and editor identities) it
// logs and answers as the editor does. Errors of the Android calls reach the caller
// (Engine::Android::AndroidJavaException). Main thread only.
class AndroidJavaCall : public Engine::Component {
public:
    // The live one, or a new scene object "AndroidJavaCall" with one.
    static AndroidJavaCall* Inst();

    std::string MoveToDCIM(const std::string& source, const std::string& name);
    std::string ApendMp4(const std::vector<std::string>& paths, const std::string& destination);
    // At least two values; [1] is the free bytes of the recordings' storage. Without the
    // Android side, both are the largest 64-bit value.
    std::vector<std::int64_t> GetSurSpace();
    // GetSurSpace()[1] in megabytes, computed in single precision and cut to a whole number.
    std::int64_t GetSurSpaceMB();

protected:
    void Awake() override;

private:
    bool OnDevice() const { return static_cast<bool>(activity_); }
    Engine::Android::AndroidJavaObject activity_;
};

}  // namespace Common
