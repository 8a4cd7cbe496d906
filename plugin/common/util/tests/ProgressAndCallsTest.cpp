/*
 * Tests progress sharing, path clean-up and calls handed to the main thread. Progress is watched
 * through call-backs that record what a root reports, while a log capture shows which values also
 * raise a critical message. The main-thread test plays both sides: a worker posts jobs and waits,
 * and the test's own thread has to run them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "plugin/common/util/DistributableProgress.h"
#include "plugin/common/util/MainThreadCalls.h"
#include "plugin/common/util/PathUtils.h"

namespace plugin_util_progress_test {

using lumo::plugin_common::DistributableProgress;
using String = lumo::text::FastString<char>;

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

TEST(PluginDistributableProgressTest, SharesReachTheRootScaledAndClamped) {
    std::vector<double> seen;
    const auto root =
        DistributableProgress::create([&](const double& value) { seen.push_back(value); });
    LogCapture log;
    root->setProgress(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back(), 0.0);
    root->setProgress(0.15);
    const auto child = DistributableProgress::createChild(root, 0.85);
    child->setProgress(0.5);
    // The child owns 0.85 of the root, so half of it adds 0.425 to the 0.15 already there.
    EXPECT_NEAR(seen.back(), 0.15 + 0.425, 1e-12);
    child->setProgress(1);
    EXPECT_NEAR(seen.back(), 1.0, 1e-12);
    // The sum is now 1.05: the call-back gets 1.0, and no critical message is due below 1.1.
    root->advance(0.05);
    EXPECT_EQ(seen.back(), 1.0) << "clamped";
    EXPECT_EQ(log.count("", lumo::debug::CRITICAL), 0);
    // 1.05 + 0.15 = 1.2 passes the bound of 1.1, which is logged, yet the reported value stays
    // 1.0.
    root->advance(0.15);
    EXPECT_EQ(seen.back(), 1.0);
    EXPECT_TRUE(log.contains("(-0.1 < abs) && (abs < 1.1)", lumo::debug::CRITICAL));
    root->setProgress(2);
    EXPECT_TRUE(log.contains("(-0.1 < val) && (val < 1.1)", lumo::debug::CRITICAL));

    std::vector<double> back;
    const auto other =
        DistributableProgress::create([&](const double& value) { back.push_back(value); });
    auto callback = DistributableProgress::asCallback(other);
    callback(0.6);
    callback(0.0);
    EXPECT_EQ(back, (std::vector<double>{0.6, 0.0})) << "progress may go back";

    // Children advanced from several threads add up.
    double last = 0;
    const auto shared = DistributableProgress::create([&](const double& value) { last = value; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared] {
            // Each thread has its own child, so the four shares of 0.25 meet only in the root,
            // which must lose none of the additions.
            const auto part = DistributableProgress::createChild(shared, 0.25);
            for (int i = 1; i <= 100; ++i) {
                part->setProgress(i / 100.0);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Read after the joins, when no thread can still write `last`.
    EXPECT_NEAR(last, 1.0, 1e-9);
}

TEST(PluginPathUtilsTest, SlashesAndParentReferences) {
    const struct {
        const char* path;
        const char* collapsed;
        const char* simplified;
    } cases[] = {
        {"/a///b", "/a/b", "/a/b"},   {"/a/b/../c", "/a/b/../c", "/a/c"},
        {"/a/../b", "/a/../b", "/b"}, {"//a//b//..//c", "/a/b/../c", "/a/c"},
        {"/a/b/..", "/a/b/..", "/a"}, {"/../x", "/../x", "/x"},
        {"a/../b", "a/../b", "/b"},   {"/a/..hidden", "/a/..hidden", "hidden"},
        {"plain", "plain", "plain"},
    };
    // Collapsing merges runs of slashes but keeps `..`; simplifying resolves it too. At the root
    // `..` has nothing to remove, so /../x gives /x.
    for (const auto& c : cases) {
        EXPECT_EQ(str(lumo::plugin_common::util::collapseSlashes(String(std::string(c.path)))),
                  c.collapsed);
        EXPECT_EQ(str(lumo::plugin_common::util::simplifyPath(String(std::string(c.path)))),
                  c.simplified)
            << c.path;
    }
    EXPECT_EQ(str(lumo::plugin_common::util::resourcePath()), "") << "no application";
}

TEST(PluginMainThreadCallsTest, CallsRunOnTheMainThread) {
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    bool ran = false;
    // Nothing processes jobs before this returns, so a call that was merely queued would never
    // finish.
    lumo::gui::MainThreadCaller::callAndWait([&] { ran = true; });
    EXPECT_TRUE(ran) << "on the main thread it runs at once";

    std::atomic<bool> done{false};
    std::atomic<bool> rethrown{false};
    std::thread worker([&] {
        try {
            // The exception is thrown on the main thread and has to come out of callAndWait on the
            // worker.
            lumo::gui::MainThreadCaller::callAndWait([] { throw std::runtime_error("boom"); });
        } catch (const std::exception&) {
            rethrown = true;
        }
        auto handle = lumo::gui::MainThreadCaller::call([] {});
        handle->wait();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The worker blocks until its jobs have run, so this thread must process them before it joins.
    while (!done && std::chrono::steady_clock::now() < deadline) {
        caller->processJobs();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_TRUE(rethrown);
    EXPECT_TRUE(done);
    lumo::eos::releaseMainThreadCaller();
}

}  // namespace plugin_util_progress_test
