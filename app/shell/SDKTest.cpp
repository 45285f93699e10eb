/*
 * Forwards button handlers to the shared SdkTestFormatter: one initialises the SDK, the others
 * send test events with fixed string parameters.
 */
#include "app/shell/SDKTest.h"

#include "app/shell/SdkTestFormatter.h"

namespace Common {

void SDKTest::OnTest01() { SdkTestFormatter::Instance().InitSdk(); }

void SDKTest::OnTestBtn02() {
    SdkTestFormatter::Instance().SendEvent(
        TestEventNames::TestEvent01,
        {{"exam_difficulty", "high"}, {"exam_level", "1-1"}, {"exam_time", "20201125-01"}});
}

void SDKTest::OnTextBtn03() {
    SdkTestFormatter::Instance().SendEvent(TestEventNames::TestEvent02,
                                           {{"start_time", "20201125-01"}});
}

// Sends the same event and value as OnTextBtn03, but under the key testEvent instead of
// start_time.
void SDKTest::OnTextBtn04() {
    SdkTestFormatter::Instance().SendEvent(TestEventNames::TestEvent02,
                                           {{"testEvent", "20201125-01"}});
}

}  // namespace Common
