#pragma once
// What the tests of the walks on several threads share: threads run as the command line
// runs them, and the text one thread writes.
#include "StreamedCourses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

// As the command line runs its threads, or, with `started` false, as where none could be
// started: the work of each then runs after the calling thread's.
inline RunAll Threads(bool started)
{
    return [started](int count, const std::function<void(int)>& work) {
        std::vector<std::thread> threads;
        for (int index = 1; started && index < count; ++index)
            threads.emplace_back(work, index);
        work(0);
        for (std::thread& thread : threads)
            thread.join();
        for (int index = 1; !started && index < count; ++index)
            work(index);
    };
}

// The course's text as one thread writes it.
inline std::string Alone(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view sep)
{
    std::string text;
    EXPECT_TRUE(StreamCourses(H, P, format, sep, [&](std::string_view piece) {
        text += piece;
        return true;
    }));
    return text;
}
