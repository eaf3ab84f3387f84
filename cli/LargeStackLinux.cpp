#include "LargeStack.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <optional>
#include <vector>

namespace {

void* Run(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

// POSIX threads, since std::thread has no say in the stack.
std::optional<pthread_t> Started(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return std::nullopt;
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, LargeStackBytes) == 0
                         && pthread_create(&thread, &attributes, Run, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    return started ? std::optional(thread) : std::nullopt;
}

} // namespace

void RunOnLargeStack(const std::function<void()>& work)
{
    // Under a memory limit (ulimit -v), one arena for all the threads, the main one's: a
    // thread's own arena reserves 64 MiB of address space, which then fails, so that every
    // allocation of the work became a call to mmap, 20 times slower. Without a limit, an
    // arena for each thread: threads that allocate at once waited on one.
    rlimit memory{};
    if (getrlimit(RLIMIT_AS, &memory) == 0 && memory.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
    if (const std::optional<pthread_t> thread = Started(work))
        pthread_join(*thread, nullptr);
    else
        work();
}

void RunBothOnLargeStacks(const std::function<void()>& first, const std::function<void()>& second)
{
    const std::optional<pthread_t> thread = Started(second);
    first();
    if (thread)
        pthread_join(*thread, nullptr);
    else
        second();
}

void RunAllOnLargeStacks(int count, const std::function<void(int index)>& work)
{
    std::vector<std::function<void()>> works;
    for (int index = 1; index < count; ++index)
        works.emplace_back([&work, index] { work(index); });
    std::vector<std::optional<pthread_t>> threads;
    for (const std::function<void()>& each : works)
        threads.push_back(Started(each));
    work(0);
    for (std::size_t i = 0; i < threads.size(); ++i) {
        if (threads[i])
            pthread_join(*threads[i], nullptr);
        else
            works[i]();
    }
}
