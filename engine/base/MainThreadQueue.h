#pragma once
// Work posted from any thread, run on the main thread once per frame in arrival order.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& shared();

    /// Thread-safe: queues the function for the next drain.
    void post(std::function<void()> function);
    /// Main thread only: runs what was queued before the call; work posted meanwhile waits a frame.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

/// Shorthand for MainThreadQueue::shared().post.
inline void performInMainThread(std::function<void()> function)
{
    MainThreadQueue::shared().post(std::move(function));
}

} // namespace engine
