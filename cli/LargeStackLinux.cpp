#include "LargeStack.h"

#include <malloc.h>
#include <pthread.h>

namespace {

void* Run(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

} // namespace

void RunOnLargeStack(const std::function<void()>& work)
{
    // One arena for the two threads, the main one's: a thread's own arena reserves 64 MiB
    // of address space, and under a memory limit (ulimit -v) that fails, so that every
    // allocation of the work became a call to mmap, 20 times slower.
    mallopt(M_ARENA_MAX, 1);
    // POSIX threads, since std::thread has no say in the stack.
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = pthread_attr_init(&attributes) == 0;
    if (started) {
        started = pthread_attr_setstacksize(&attributes, LargeStackBytes) == 0
                  && pthread_create(&thread, &attributes, Run, const_cast<std::function<void()>*>(&work)) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (started)
        pthread_join(thread, nullptr);
    else
        work();
}
