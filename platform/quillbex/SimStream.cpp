#include "platform/quillbex/SimStream.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/TestControl.h"

namespace Platform::Quillbex {

namespace {

// Frames produced and not taken are kept up to this many; older ones are dropped.
constexpr std::size_t MaxAvailableFrames = 4;

constexpr std::string_view StreamKeyProperty = "stream_key_property";
constexpr std::string_view StreamStateProperty = "stream_state_property";
constexpr std::array<const char*, 2> CommonKeys = {"stream_key_property", "stream_state_property"};

std::uint64_t MonotonicNs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

SimStream::SimStream(std::uintptr_t handle, std::uintptr_t core, std::string key,
                     std::unique_ptr<StreamKind> kind, NewHandle newHandle)
    : handle_(handle),
      core_(core),
      key_(std::move(key)),
      newHandle_(std::move(newHandle)),
      kind_(std::move(kind)) {}

SimStream::~SimStream() {
    if (thread_.joinable()) thread_.detach();
}

void SimStream::Start() {
    {
        std::lock_guard kindLock(kindMutex_);
        kind_->Start();
    }
    std::lock_guard lock(mutex_);
    if (closing_) throw FrameworkError(QUILLBEX_CAUSE_CANCELLED, "stream is closing");
    started_ = true;
    nextTick_ = std::chrono::steady_clock::now();
    EnsureThread();
    wake_.notify_all();
}

void SimStream::Stop() {
    {
        std::lock_guard lock(mutex_);
        started_ = false;
        wake_.notify_all();
        frameArrived_.notify_all();
    }
    std::lock_guard kindLock(kindMutex_);
    kind_->Stop();
}

void SimStream::SetCallback(quillbex_frame_callback callback, void* reserved) {
    std::lock_guard lock(mutex_);
    callback_ = callback;
    reserved_ = reserved;
}

std::shared_ptr<SimFrame> SimStream::TakeFrame(std::int32_t timeoutMsec) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return !available_.empty() || closing_ || !started_; };
    if (!ready()) {
        if (timeoutMsec == 0) throw FrameworkError(QUILLBEX_CAUSE_TIMEOUT, "no frame available");
        if (timeoutMsec < 0) {
            frameArrived_.wait(lock, ready);
        } else if (!frameArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMsec), ready)) {
            throw FrameworkError(QUILLBEX_CAUSE_TIMEOUT,
                                 "no frame within " + std::to_string(timeoutMsec) + " ms");
        }
    }
    if (available_.empty()) {
        throw FrameworkError(QUILLBEX_CAUSE_CANCELLED,
                             closing_ ? "stream is closing" : "stream is not started");
    }
    std::shared_ptr<SimFrame> newest = available_.back();
    available_.clear();
    return newest;
}

void SimStream::Pump(std::uint32_t count) {
    std::unique_lock lock(mutex_);
    if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) {
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION,
                             "frames cannot be pumped from the stream's own callback");
    }
    if (closing_) throw FrameworkError(QUILLBEX_CAUSE_CANCELLED, "stream is closing");
    if (!started_) throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION, "stream is not started");
    EnsureThread();
    const std::uint64_t target = pumpDone_ + pumpRequested_ + count;
    pumpRequested_ += count;
    wake_.notify_all();
    // A close from inside a pumped callback still lets that announcement count as done.
    pumped_.wait(lock, [&] { return pumpDone_ >= target || (closing_ && !announcing_); });
    if (pumpDone_ < target) {
        throw FrameworkError(QUILLBEX_CAUSE_CANCELLED, "stream closed while frames were pumped");
    }
}

std::uint64_t SimStream::PumpUntil(std::uint64_t scenarioNs) {
    std::uint64_t period = 0;
    {
        std::lock_guard kindLock(kindMutex_);
        period = kind_->FramePeriodNs();
    }
    std::uint64_t announced = 0;
    {
        std::lock_guard lock(mutex_);
        if (!started_ || closing_ || period == 0) return 0;
        announced = sequence_ + pumpRequested_;
    }
    const std::uint64_t due = scenarioNs / period;
    if (due <= announced) return 0;
    const std::uint64_t count = due - announced;
    Pump(static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 1u << 20)));
    return count;
}

void SimStream::Shutdown() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        started_ = false;
        available_.clear();
        wake_.notify_all();
        frameArrived_.notify_all();
        pumped_.notify_all();
        if (thread_.joinable()) {
            if (std::this_thread::get_id() == thread_.get_id()) {
                thread_.detach();  // closed from its own callback: it ends when that returns
            } else {
                worker = std::move(thread_);
            }
        }
    }
    if (worker.joinable()) worker.join();
}

std::uint32_t SimStream::PropertyCount() const {
    std::lock_guard kindLock(kindMutex_);
    return static_cast<std::uint32_t>(kind_->Properties().Count() + CommonKeys.size());
}

const char* SimStream::PropertyKeyAt(std::uint32_t index) const {
    std::lock_guard kindLock(kindMutex_);
    const auto& table = kind_->Properties();
    if (index < table.Count()) return table.KeyAt(index).c_str();
    index -= static_cast<std::uint32_t>(table.Count());
    if (index < CommonKeys.size()) return CommonKeys[index];
    throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "no property key at that index");
}

std::vector<std::uint8_t> SimStream::GetProperty(std::string_view key,
                                                 const msgpack::object& request) {
    ReplyWriter reply;
    if (key == StreamKeyProperty) {
        reply.Map(1).Key("stream_key").String(key_);
    } else if (key == StreamStateProperty) {
        bool started = false;
        {
            std::lock_guard lock(mutex_);
            started = started_;
        }
        reply.Map(1).Key("state").Int(started ? 2 : 1);  // Running, Ready
    } else {
        std::lock_guard kindLock(kindMutex_);
        const PropertyTable::Entry* entry = kind_->Properties().Find(key);
        if (!entry) {
            throw FrameworkError(
                QUILLBEX_CAUSE_NOT_FOUND,
                "stream \"" + key_ + "\" has no property \"" + std::string(key) + "\"");
        }
        if (!entry->get) {
            throw FrameworkError(QUILLBEX_CAUSE_NOT_SUPPORTED,
                                 "property \"" + std::string(key) + "\" is write-only");
        }
        entry->get(PropertyRequest(request), reply);
    }
    const auto bytes = reply.Bytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void SimStream::SetProperty(std::string_view key, const msgpack::object& value) {
    std::lock_guard kindLock(kindMutex_);
    const PropertyTable::Entry* entry = kind_->Properties().Find(key);
    if (!entry || !entry->set) {
        const bool known = entry || key == StreamKeyProperty || key == StreamStateProperty;
        throw FrameworkError(
            known ? QUILLBEX_CAUSE_NOT_SUPPORTED : QUILLBEX_CAUSE_NOT_FOUND,
            known ? "property \"" + std::string(key) + "\" is read-only"
                  : "stream \"" + key_ + "\" has no property \"" + std::string(key) + "\"");
    }
    entry->set(PropertyRequest(value));
}

void SimStream::EnsureThread() {
    if (thread_.joinable() || closing_) return;
    thread_ = std::thread([self = shared_from_this()] { self->Run(); });
}

void SimStream::Run() {
    std::unique_lock lock(mutex_);
    while (!closing_) {
        if (pumpRequested_ > 0) {
            --pumpRequested_;
            announcing_ = true;
            lock.unlock();
            Announce();
            lock.lock();
            announcing_ = false;
            ++pumpDone_;
            pumped_.notify_all();
            continue;
        }
        if (!started_ || TestControl::Instance().ManualFrames()) {
            wake_.wait(lock);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now < nextTick_) {
            wake_.wait_until(lock, nextTick_);
            continue;
        }
        std::uint64_t period = 0;
        {
            std::lock_guard kindLock(kindMutex_);
            period = kind_->FramePeriodNs();
        }
        nextTick_ = std::max(nextTick_ + std::chrono::nanoseconds(period), now);
        lock.unlock();
        Announce();
        lock.lock();
    }
}

void SimStream::Announce() {
    FrameRequest request;
    quillbex_frame_callback callback = nullptr;
    void* reserved = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (closing_ || !started_) return;
        request.sequenceNumber = ++sequence_;
        callback = callback_;
        reserved = reserved_;
    }
    auto frame = std::make_shared<SimFrame>();
    try {
        std::lock_guard kindLock(kindMutex_);
        request.timestampNs = TestControl::Instance().ManualFrames()
                                  ? request.sequenceNumber * kind_->FramePeriodNs()
                                  : MonotonicNs();
        FrameContent content = kind_->ProduceFrame(request);
        kind_->Announced(content);
        frame->channels = std::move(content.channels);
    } catch (...) {
        return;  // a kind that cannot produce this frame skips it
    }
    frame->handle = newHandle_();
    frame->stream = handle_;
    frame->sequenceNumber = request.sequenceNumber;
    {
        std::lock_guard lock(mutex_);
        if (closing_) return;
        available_.push_back(std::move(frame));
        while (available_.size() > MaxAvailableFrames) available_.pop_front();
    }
    frameArrived_.notify_all();
    if (!callback) return;
    auto& counters = TestControl::Instance().Count();
    ++counters.callbacksInFlight;
    callback(reinterpret_cast<quillbex_stream>(handle_), reserved);
    --counters.callbacksInFlight;
    ++counters.callbacksRun;
}

}  // namespace Platform::Quillbex
