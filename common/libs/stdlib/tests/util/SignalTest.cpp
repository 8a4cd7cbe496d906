/*
 * Exercises signals from connecting through emitting to disconnecting: the order of slots, changes
 * that slots make during an emission, an exception leaving a slot, and use from several threads.
 * The tests connect lambdas that write to captured locals, emit, and then compare those locals.
 * The last test ties a connection to a shared handle and to a weak reference to the object that
 * holds the signal.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/util/Signal.h"

using lumo::util::Connection;
using lumo::util::Function0;
using lumo::util::Function1;
using lumo::util::SharedPtr;
using lumo::util::Signal0;
using lumo::util::Signal1;
using lumo::util::WeakSharedPtr;

TEST(Signal, EmptySignalCallsNothing) {
    Signal0 signal;
    EXPECT_TRUE(signal.empty());
    signal.emit();
}

TEST(Signal, SlotsRunInConnectionOrderBeyondTheInlineSnapshot) {
    // 16 and 17 stand next to each other so that an off-by-one at that size would show.
    for (int count : {3, 16, 17, 40}) {
        Signal1<int> signal;
        std::vector<int> calls;
        for (int i = 0; i < count; ++i) {
            // `i` is captured by value, so each slot keeps its own index. Slot 2 pushes 2 * 100 +
            // 7 = 207, which shows both its place and the argument it got.
            signal.connect(
                Function1<void, int>([&calls, i](int v) { calls.push_back(i * 100 + v); }));
        }
        signal.emit(7);
        ASSERT_EQ(calls.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(calls[i], i * 100 + 7);
        }
    }
}

TEST(Signal, ChangesDuringEmissionTakeEffectAtTheNextOne) {
    Signal0 signal;
    int selfCalls = 0;
    int lateCalls = 0;
    // Declared before connecting because the slot captures it by reference. The slot first runs in
    // emit(), when the assignment is done.
    Connection self;
    self = signal.connect(Function0<void>([&] {
        ++selfCalls;
        self.disconnect();
    }));
    signal.connect(Function0<void>([&] {
        // In the second emission this slot runs before the late one and still sees 0, so it
        // connects another counter. That one has to wait again, hence lateCalls is 1 and not 2.
        if (lateCalls == 0) {
            signal.connect(Function0<void>([&] { ++lateCalls; }));
        }
    }));
    signal.emit();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0);
    signal.emit();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

TEST(Signal, DisconnectingTwiceIsReportedAndHarmless) {
    LogCapture capture;
    Signal0 signal;
    int calls = 0;
    Connection c = signal.connect(Function0<void>([&] { ++calls; }));
    EXPECT_TRUE(c.connected());
    c.disconnect();
    EXPECT_FALSE(c.connected());
    c.disconnect();
    Connection().disconnect();
    // The first disconnect is silent. The repeated one and the one on a default Connection give
    // one report each.
    EXPECT_EQ(countReports(capture, "_disconnector"), 2);
    signal.emit();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(signal.empty());
}

TEST(Signal, ThrowingSlotLeavesTheSignalUsable) {
    Signal0 signal;
    int after = 0;
    signal.connect(Function0<void>([] { throw std::runtime_error("slot"); }));
    signal.connect(Function0<void>([&] { ++after; }));
    // The exception passes out of emit() and the slots behind the throwing one are skipped.
    EXPECT_THROW(signal.emit(), std::runtime_error);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(signal.empty());  // the mutex was let go
}

TEST(Signal, ConcurrentEmitConnectAndDisconnect) {
    Signal1<int> signal;
    std::atomic<long> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                if (t % 2 == 0) {
                    // `total` is atomic because an emission on one thread can run slots connected
                    // by another.
                    Connection c = signal.connect(Function1<void, int>([&](int v) { total += v; }));
                    signal.emit(1);
                    c.disconnect();
                } else {
                    signal.emit(1);
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_TRUE(signal.empty());
    // Threads 0, 2 and 4 each reach their own slot 300 times, so 900 is the minimum. Emissions
    // that meet another thread's slot add to it, so no exact sum can be expected.
    EXPECT_GE(total, 3 * 300);
}

TEST(Signal, SharedConnectionDisconnectsOnlyWhileItsOwnerLives) {
    struct Owner {
        Signal0 signal;
    };
    int calls = 0;
    SharedPtr<Owner> owner(new Owner);
    {
        // `shared` is the only handle; leaving the block drops it and disconnects the slot, so the
        // next emission leaves calls at 1.
        SharedPtr<Connection> shared = lumo::util::makeSharedConnection(
            owner->signal.connect(Function0<void>([&] { ++calls; })), WeakSharedPtr<Owner>(owner));
        owner->signal.emit();
        EXPECT_EQ(calls, 1);
    }
    owner->signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(owner->signal.empty());

    // The owner dies first: dropping the handle must not touch its dead signal (ASan checks).
    SharedPtr<Connection> late = lumo::util::makeSharedConnection(
        owner->signal.connect(Function0<void>([] {})), WeakSharedPtr<Owner>(owner));
    owner = SharedPtr<Owner>();
    late = SharedPtr<Connection>();
}
