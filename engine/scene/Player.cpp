/*
 * Runs the game loop: Boot sets up the clock, the world and the main-thread context, Step drives
 * one frame through them in a fixed order, and Quit tears them down. The RunFrames, RunSeconds and
 * RunUntil helpers go through Step, so its refusal to run also ends them. A global pointer holds
 * the one running player, and a quit request is a flag that Step acts on after its frame.
 */
#include "engine/scene/Player.h"

#include <atomic>
#include <cmath>
#include <exception>

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

Player* gPlayer = nullptr;
std::atomic<bool> gQuitRequested{false};
std::atomic<Player::FixedStepHook> gFixedStepHook{nullptr};

}  // namespace

Player::Player() = default;

Player::~Player() { Quit(); }

Player* Player::Current() { return gPlayer; }

void Player::RequestQuit() { gQuitRequested.store(true); }

void Player::SetFixedStepHook(FixedStepHook hook) { gFixedStepHook.store(hook); }

bool Player::Boot(const PlayerConfig& config) {
    if (gPlayer) {
        Console::LogError("Player::Boot: another player is running; quit it first.");
        return false;
    }
    MainThread::Set();
    Time::Reset();
    if (config.targetFrameRate > 0) Time::targetFrameRate(config.targetFrameRate);
    // Drops a request left from before this boot, which would otherwise end the new run after its
    // first frame.
    gQuitRequested.store(false);
    world_ = std::make_unique<detail::World>();
    world_->context = std::make_shared<SynchronizationContext>();
    SynchronizationContext::SetMain(world_->context);
    gPlayer = this;
    booted_ = true;
    paused_ = false;
    bool ok = true;
    if (!config.firstScene.empty()) {
        std::string error;
        if (!SceneManager::LoadNow(config.firstScene, error)) {
            Console::LogError("Scene '" + config.firstScene + "' couldn't be loaded: " + error);
            // A failed load changes only the result; the player stays booted and can be stepped.
            ok = false;
        }
    }
    world_->ActiveScene();  // makes "Untitled" when nothing loaded
    return ok;
}

bool Player::Step() { return Step(Time::frameStep()); }

bool Player::Step(double unscaledSeconds) {
    // The inFrame_ test refuses a Step called from a handler inside a frame, so frames do not
    // nest.
    if (!booted_ || paused_ || inFrame_) return false;
    inFrame_ = true;
    {
        // This scope closes before the quit check below, so the guard is gone by the time Quit
        // destroys the world.
        detail::World::Guard guard;
        Time::BeginFrame(unscaledSeconds);
        try {
            OnBeginFrame.Invoke();
        } catch (const std::exception& e) {
            Console::LogError(std::string("Exception in a frame-start handler: ") + e.what());
        }
        world_->context->RunPending();
        SceneManager::ProcessQueue();
        world_->RunStartPass();
        // The clock decides how many fixed steps fit, so a frame may run none or several before
        // its single Update.
        while (Time::BeginFixedStep()) {
            world_->Walk(detail::Phase::FixedUpdate);
            // Loaded once into a local, so the null test and the call use the same pointer even if
            // the hook is replaced in between.
            if (auto hook = gFixedStepHook.load()) {
                try {
                    hook(Time::fixedDeltaTime());
                } catch (const std::exception& e) {
                    Console::LogError(std::string("Exception in the physics step: ") + e.what());
                }
            }
        }
        world_->Walk(detail::Phase::Update);
        world_->routines.ResumeAfterUpdate();
        world_->Walk(detail::Phase::LateUpdate);
        try {
            OnRender.Invoke();
        } catch (const std::exception& e) {
            Console::LogError(std::string("Exception in a render handler: ") + e.what());
        }
        world_->routines.ResumeEndOfFrame();
        world_->Walk(detail::Phase::EndOfFrame);
        world_->ApplyDueDestroys();
    }
    inFrame_ = false;
    // Exchange clears the flag as it reads it. The frame that quits still returns true; the next
    // Step returns false.
    if (gQuitRequested.exchange(false)) Quit();
    return true;
}

int Player::RunFrames(int frames) {
    int ran = 0;
    while (ran < frames && Step()) ++ran;
    return ran;
}

int Player::RunSeconds(double seconds) {
    // Rounds up to whole frames: 0.05 s at 30 frames per second is 1.5 steps and runs 2. The small
    // subtraction keeps a quotient such as 30.0000000001 at 30 instead of 31. A negative length
    // runs none.
    double frames = std::ceil(seconds / Time::frameStep() - 1e-9);
    return RunFrames(frames > 0 ? static_cast<int>(frames) : 0);
}

bool Player::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!Step()) return false;
    }
    // One last check, so a condition met by the final allowed frame still counts.
    return done();
}

void Player::Pause() {
    if (!booted_ || paused_) return;
    paused_ = true;
    world_->Send(detail::Broadcast::FocusFalse);
    world_->Send(detail::Broadcast::PauseTrue);
}

void Player::Resume() {
    if (!booted_ || !paused_) return;
    paused_ = false;
    world_->Send(detail::Broadcast::PauseFalse);
    world_->Send(detail::Broadcast::FocusTrue);
}

void Player::Quit() {
    if (!booted_) return;
    // Cleared first, so a Quit called again from a handler during the teardown returns at once.
    // The world and gPlayer stay set until the broadcast and the destroys are done.
    booted_ = false;
    world_->Send(detail::Broadcast::Quit);
    world_->DestroyAll();
    world_->context->Close();
    SynchronizationContext::SetMain(nullptr);
    world_.reset();
    gPlayer = nullptr;
}

}  // namespace Engine
