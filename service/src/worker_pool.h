#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads running queued jobs in order, with a bound on how many jobs may wait,
// so that a flood of work costs a known amount of memory and time instead of an endless queue.
class WorkerPool {
public:
    WorkerPool(std::size_t threads, std::size_t maxQueued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the job, waiting while the queue is full.
    void push(std::function<void()> job);
    // Queues the job unless the queue is full.
    bool tryPush(std::function<void()> job);
    // Runs what is queued, then ends the threads; later jobs are dropped.
    void shutdown();

private:
    void run();

    std::size_t m_maxQueued;
    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_roomFreed;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
