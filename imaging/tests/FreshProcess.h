#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace imaging_testing {

// Runs `body` in a new run of this test program that runs only the current test, so that
// what is set once per process (the image allocator, the memory manager) starts as at a
// program's start whatever ran before in this one. The body's failures fail the test, with
// their messages.
inline void runInFreshProcess(const std::function<void()>& body) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace imaging_testing
