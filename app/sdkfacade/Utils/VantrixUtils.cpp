/*
 * Brings up the stream managers at scene start, either at once or through a coroutine that waits
 * for camera images. Both ways end in StartTofManager, which also serves as the call for stopping
 * them.
 */
#include "app/sdkfacade/Utils/VantrixUtils.h"

#include "engine/core/Console.h"
#include "app/sdkfacade/DaDoriraCamera.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/mesh/VantrixMeshManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp::Utils {

using Vantrix::V0::Color::VantrixColorManager;
using Vantrix::V0::Hand::VantrixHandManager;
using Vantrix::V0::Mesh::VantrixMeshManager;
using Vantrix::V0::Tof::VantrixTofManager;

void VantrixUtils::Start() {
    if (!AutoStart) return;
    if (UseDaDorira) StartCoroutine(WaitForSession());
    else StartTofManager(true);
}

// Checks the camera once per frame with no time limit, so no manager starts while images are
// lacking. After the first image it waits another half second before starting them. Once the flag
// is cleared, a further run ends after one frame without starting anything.
Engine::Routine VantrixUtils::WaitForSession() {
    if (!waitingForSession) {
        co_await Engine::WaitForNextFrame{};
        co_return;
    }
    while (!SDK::DaDoriraCameraDeliversImages()) co_await Engine::WaitForNextFrame{};
    waitingForSession = false;
    co_await Engine::WaitForSeconds{0.5f};
    StartTofManager(true);
    co_await Engine::WaitForNextFrame{};
}

void VantrixUtils::StartTofManager(bool start) {
    if (start) {
        Engine::Console::Log("Tof Starting ");
        if (auto* tof = VantrixTofManager::Instance(); tof && TofStart) tof->StartStream(true);
        if (auto* hand = VantrixHandManager::Instance(); hand && HandStart) hand->StartStream();
        if (auto* mesh = VantrixMeshManager::Instance(); mesh && MeshStart) mesh->StartStream();
        if (auto* color = VantrixColorManager::Instance(); color && ColorStart) color->StartStream(true);
        return;
    }
    // The switches are not consulted here, so a stream that was started elsewhere, or whose switch
    // was turned off since, is stopped as well.
    if (auto* tof = VantrixTofManager::Instance()) tof->StopStream(true);
    if (auto* hand = VantrixHandManager::Instance()) hand->StopStream();
    if (auto* mesh = VantrixMeshManager::Instance()) mesh->StopStream();
    if (auto* color = VantrixColorManager::Instance()) color->StopStream(true);
}

}  // namespace KvApp::Utils
