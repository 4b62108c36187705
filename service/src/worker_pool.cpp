/*
 * Runs jobs on a fixed number of threads from one bounded first-in, first-out queue. One mutex
 * guards the queue and the stop flag; producers wait on one condition for room, workers on the
 * other for jobs, and each side wakes the other.
 */
#include "worker_pool.h"

#include <csignal>
#include <pthread.h>

WorkerPool::WorkerPool(std::size_t threads, std::size_t maxQueued) : m_maxQueued(maxQueued) {
    // Threads start with the creator's signal mask. Blocking everything meanwhile keeps
    // termination signals for the thread that waits for them, whenever the pool is made.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    m_threads.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::push(std::function<void()> job) {
    {
        std::unique_lock lock(m_mutex);
        m_roomFreed.wait(lock, [this] { return m_stopping || m_jobs.size() < m_maxQueued; });
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(job));
    }
    m_jobReady.notify_one();
}

bool WorkerPool::tryPush(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_jobs.size() >= m_maxQueued)
            return false;
        m_jobs.push_back(std::move(job));
    }
    m_jobReady.notify_one();
    return true;
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_jobReady.notify_all();
    m_roomFreed.notify_all();
    // A joined thread is no longer joinable, so the destructor can call this again after an
    // explicit shutdown.
    for (auto& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_jobReady.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // An empty queue here means the pool is stopping; jobs still queued at shutdown are
            // run first.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        m_roomFreed.notify_one();
        // Runs with the mutex released, so other threads can queue and take jobs meanwhile.
        job();
    }
}
