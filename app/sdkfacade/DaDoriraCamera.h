#pragma once

namespace KvApp::SDK {

// The AR platform's session is RUNNING and the camera image of its current frame is available
// with a size of at least 1 x 1: the moment the depth connector can feed the ToF stream.
// Main thread.
bool DaDoriraCameraDeliversImages();

}  // namespace KvApp::SDK
