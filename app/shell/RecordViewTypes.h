#pragma once

namespace Common {

// The recording panel's states.
enum class RecordState { recordStop = 0, recording = 1, previewStop = 2, previewing = 3 };

// The recording panel's keys on EventBus.
enum class RecordViewEvent { OnStatusChange = 0, OnClickSetting = 1 };

}  // namespace Common
