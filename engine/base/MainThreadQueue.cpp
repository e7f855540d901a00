/*
 * Collects functions under a mutex and runs them in batches on the thread that calls drain.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::shared()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(function));
}

void MainThreadQueue::drain()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole batch lets the functions run without the lock, so they can call post
        // themselves; what they post lands in the emptied _queue.
        work.swap(_queue);
    }
    for (auto& function : work)
        if (function)
            function();
}

std::size_t MainThreadQueue::pending() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _queue.size();
}

} // namespace engine
