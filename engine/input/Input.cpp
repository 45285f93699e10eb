/*
 * Plays scripted input into one process-wide state that the app reads frame by frame. Queue keeps
 * events sorted by time. BeginFrame, hooked to the player by Install, first ages the touches and
 * clears the one-frame data, then hands due events to Apply, and last derives the visible touches,
 * the mouse and the motion readings. Touch, key and mouse answers therefore hold still until the
 * next BeginFrame or Reset. Nothing is locked, so calls must stay on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Player.h"

namespace Engine {
namespace {

// The mouse and anyKey read `touches`, which tracks fingers even with multi-touch off, while
// touchCount, GetTouch and Input::touches answer from `visible`.
struct State {
    std::vector<Touch> touches;   // every finger down, in down order
    std::vector<Touch> visible;   // what the app sees (multi-touch off: the first)
    // Fingers whose down was applied this frame; Apply refuses their lift until BeginFrame clears
    // the list.
    std::vector<int> begunThisFrame;
    bool multiTouch = true;
    // `held` lasts from press to release; `down` and `up` hold only this frame's changes.
    std::set<KeyCode> held, down, up;
    std::string typed;
    std::deque<InputEvent> queue;
    Input::MotionSource motion;
    Gyroscope gyro;
    Vector3 acceleration{0, -1, 0};
    // Set by the first Acceleration event; from then on the motion source no longer overwrites
    // `acceleration`, until Reset.
    bool accelerationScripted = false;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    bool mouseDown = false, mouseUp = false;
    Vector3 mouse;
    int vibrations = 0;
};

State& S() {
    static State s;
    return s;
}

// The pointer goes into the vector, so it is valid only until a touch is added or erased; null
// when the finger has no entry.
Touch* Find(int finger) {
    for (Touch& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool BegunNow(int finger) {
    const auto& b = S().begunThisFrame;
    return std::find(b.begin(), b.end(), finger) != b.end();
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const InputEvent& e, float dt) {
    State& s = S();
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
            if (Touch* t = Find(e.finger)) {
                // Deltas add up over the frame: moves from 0 to 3 and from 3 to 10 leave 10, not
                // 7.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // Began must survive a move in the same frame, or the app would miss the start of
                // the touch.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            } else {
                Touch fresh;
                fresh.fingerId = e.finger;
                fresh.position = fresh.rawPosition = e.position;
                fresh.deltaTime = dt;
                fresh.phase = TouchPhase::Began;
                s.touches.push_back(fresh);
                s.begunThisFrame.push_back(e.finger);
            }
            return true;
        case InputEvent::Kind::TouchMove:
            if (Touch* t = Find(e.finger)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            return true;
        case InputEvent::Kind::TouchUp:
            // BeginFrame requeues a refused lift, so a down and an up due together show Began in
            // one frame and Ended in the next.
            if (BegunNow(e.finger)) return false;
            if (Touch* t = Find(e.finger)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            return true;
        case InputEvent::Kind::KeyDown:
            // Pressing a key that is already held reports no second down.
            if (!s.held.count(e.key)) s.down.insert(e.key);
            s.held.insert(e.key);
            return true;
        case InputEvent::Kind::KeyUp:
            if (s.down.count(e.key)) return false;  // seen down for one frame first
            // Releasing a key that is not held reports no up.
            if (s.held.erase(e.key)) s.up.insert(e.key);
            return true;
        case InputEvent::Kind::Text:
            s.typed += e.text;
            return true;
        case InputEvent::Kind::Acceleration:
            s.acceleration = e.vector;
            s.accelerationScripted = true;
            return true;
        case InputEvent::Kind::Orientation:
            s.orientation = e.orientation;
            return true;
    }
    return true;
}

}  // namespace

void Input::Install(Player& player) {
    player.OnBeginFrame.Add(+[] { BeginFrame(Time::unscaledTimeAsDouble(), Time::unscaledDeltaTime()); });
}

void Input::Reset() {
    // The vibration count outlives a reset, so callers compare it before and after.
    const int vibrations = S().vibrations;
    S() = State();
    S().vibrations = vibrations;
}

void Input::BeginFrame(double now, float dt) {
    State& s = S();
    // Must be read before the erase below: once a lifted first finger is gone, the next finger
    // would stand in its place and look like a held mouse.
    const bool wasDown = !s.touches.empty() && s.touches.front().phase != TouchPhase::Ended &&
                         s.touches.front().phase != TouchPhase::Canceled;
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        t.deltaTime = dt;
    }
    s.begunThisFrame.clear();
    s.down.clear();
    s.up.clear();
    s.typed.clear();
    // Events that must wait a frame (a lift right after its down, a key release right after
    // its press) wait together with the later events of the same finger or key.
    std::deque<InputEvent> waiting;
    std::set<int> blockedFingers;
    std::set<KeyCode> blockedKeys;
    // The tolerance lets an event at 0.1 s fire in the frame at 3/30 s even when rounding puts
    // that frame slightly below it.
    while (!s.queue.empty() && s.queue.front().time <= now + 1e-6) {
        InputEvent e = std::move(s.queue.front());
        s.queue.pop_front();
        const bool touch = e.kind == InputEvent::Kind::TouchDown ||
                           e.kind == InputEvent::Kind::TouchMove ||
                           e.kind == InputEvent::Kind::TouchUp;
        const bool key = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp;
        const bool blocked = (touch && blockedFingers.count(e.finger)) ||
                             (key && blockedKeys.count(e.key));
        // One waiting event holds back the later ones of its finger or key. With down, up, down
        // for one key in a frame, the first down applies and the other two wait in order.
        if (blocked || !Apply(e, dt)) {
            if (touch) blockedFingers.insert(e.finger);
            if (key) blockedKeys.insert(e.key);
            waiting.push_back(std::move(e));
        }
    }
    // What waits was already due and the rest is later, so putting it in front keeps the queue
    // sorted, as the search in Queue needs.
    s.queue.insert(s.queue.begin(), waiting.begin(), waiting.end());
    s.visible = s.touches;
    // The multi-touch switch is applied here, so changing it shows from the next frame on.
    if (!s.multiTouch && s.visible.size() > 1) s.visible.resize(1);
    // The mouse follows the first finger.
    const bool isDown = !s.touches.empty() && s.touches.front().phase != TouchPhase::Ended;
    s.mouseDown = isDown && !s.touches.empty() && s.touches.front().phase == TouchPhase::Began;
    // With two fingers down, lifting the first gives mouseUp; the second then moves to the front
    // already running, so it gives no mouseDown.
    s.mouseUp = wasDown && !isDown;
    // With no touches left the mouse keeps its last position.
    if (!s.touches.empty()) s.mouse = {s.touches.front().position.x, s.touches.front().position.y, 0};
    if (s.motion) {
        // Sampled even with the gyroscope off, because the accelerometer uses it too.
        const MotionSample m = s.motion(now);
        if (s.gyro.enabled_) {
            s.gyro.attitude_ = m.attitude;
            s.gyro.rotationRate_ = m.rotationRate;
            s.gyro.gravity_ = m.gravity;
            s.gyro.userAcceleration_ = m.userAcceleration;
        }
        if (!s.accelerationScripted) s.acceleration = m.gravity + m.userAcceleration;
    }
}

int Input::touchCount() { return static_cast<int>(S().visible.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Console::LogError("Input.GetTouch: index " + std::to_string(index) +
                          " out of bounds (touchCount " + std::to_string(touchCount()) + ")");
        return {};
    }
    return S().visible[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().visible; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::multiTouchEnabled(bool on) { S().multiTouch = on; }

bool Input::GetMouseButton(int b) {
    // False in the frame the finger lifts, when GetMouseButtonUp turns true.
    return b == 0 && !S().touches.empty() && S().touches.front().phase != TouchPhase::Ended;
}
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().mouseUp; }
Vector3 Input::mousePosition() { return S().mouse; }

bool Input::GetKey(KeyCode k) { return S().held.count(k) > 0; }
bool Input::GetKeyDown(KeyCode k) { return S().down.count(k) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().up.count(k) > 0; }
bool Input::anyKey() { return !S().held.empty() || !S().touches.empty(); }
bool Input::anyKeyDown() { return !S().down.empty() || S().mouseDown; }
const std::string& Input::inputString() { return S().typed; }

Vector3 Input::acceleration() { return S().acceleration; }
Gyroscope& Input::gyro() { return S().gyro; }
DeviceOrientation Input::deviceOrientation() { return S().orientation; }

void Input::Queue(const InputEvent& e) {
    auto& q = S().queue;
    // After every queued event of the same or an earlier time.
    auto it = std::upper_bound(q.begin(), q.end(), e.time,
                               [](double t, const InputEvent& x) { return t < x.time; });
    // With times 0, 1, 1, 2 queued, a new event at 1 goes in at index 3, behind both equals.
    q.insert(it, e);
}

void Input::Queue(const std::vector<InputEvent>& events) {
    // Each event finds its own place, so the list need not be sorted by time.
    for (const InputEvent& e : events) Queue(e);
}

std::size_t Input::pendingCount() { return S().queue.size(); }
void Input::SetMotionSource(MotionSource source) { S().motion = std::move(source); }

void Handheld::Vibrate() {
    ++S().vibrations;
    Console::Log("Vibrate");
}

int Handheld::vibrationCount() { return S().vibrations; }

}  // namespace Engine
