/*
 * Exercises the reference counts of SharedPtr and WeakSharedPtr, then the connecting, emitting and
 * disconnecting of Signal0. The pointer tests count destructor runs through an outside counter,
 * which shows both that an object was deleted and that it happened once. The signal tests rely on
 * connect returning a callable that removes its slot. Two tests use threads, one to race a weak
 * lock against the last release and one to put load on a shared signal.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"
#include "common/libs/stdlib-classic/util/Signal0.h"

namespace {

using lumo::util::SharedPtr;
using lumo::util::SharedPtrCount;
using lumo::util::WeakSharedPtr;

// The counter belongs to the test and must outlive the object, because the destructor writes to
// it.
struct Counted {
    explicit Counted(int* deleted) : _deleted(deleted) {}
    virtual ~Counted() { ++*_deleted; }
    int* _deleted;
};

struct Derived : Counted {
    using Counted::Counted;
};

TEST(SharedPtrTest, CountsAndSingleRelease) {
    int deleted = 0;
    {
        SharedPtr<Counted> first(new Counted(&deleted));
        EXPECT_EQ(first.count()->refCount(), 1);
        // Each strong pointer also holds a weak count, so one strong pointer alone gives 1 and 1,
        // and a second one gives 2 and 2.
        EXPECT_EQ(first.count()->weakCount(), 1);
        SharedPtr<Counted> second(first);
        EXPECT_EQ(first.count()->refCount(), 2);
        EXPECT_EQ(first.count()->weakCount(), 2);
        second = first;
        EXPECT_EQ(first.count()->refCount(), 2);
        SharedPtr<Counted> other(new Counted(&deleted));
        // Moves second from one object to the other, so the first object drops back to a single
        // reference. Both objects die at the end of the block, hence the 2 below.
        second = other;
        EXPECT_EQ(first.count()->refCount(), 1);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(SharedPtrTest, WeakPointerOutlivesTheObject) {
    int deleted = 0;
    WeakSharedPtr<Counted> weak;
    {
        SharedPtr<Counted> strong(new Counted(&deleted));
        weak = strong;
        SharedPtr<Counted> locked = weak.lock();
        EXPECT_EQ(locked.get(), strong.get());
        EXPECT_EQ(strong.count()->refCount(), 2);
        // One count from weak and one from each of the two strong pointers, strong and locked.
        EXPECT_EQ(strong.count()->weakCount(), 3);
    }
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(weak.lock());
    // The block is freed with the weak pointer; the sanitizer checks the leak.
}

TEST(SharedPtrTest, DerivedToBaseAndDynamicCast) {
    int deleted = 0;
    {
        SharedPtr<Derived> derived(new Derived(&deleted));
        SharedPtr<Counted> base(derived);
        EXPECT_EQ(base.count(), derived.count());
        SharedPtr<Derived> back = lumo::util::dynamicPointerCast<Derived>(base);
        EXPECT_EQ(back.get(), derived.get());
        EXPECT_EQ(derived.count()->refCount(), 3);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(SharedPtrTest, NullObjectWithCountAssertsAndStillAddsTheReference) {
    int deleted = 0;
    SharedPtr<Counted> owner(new Counted(&deleted));
    CollectingLogWriter log;
    {
        // The null object logs the assertion, but the pointer still takes part in the counting:
        // the count goes to 2 and returns to 1 when odd is destroyed.
        SharedPtr<Counted> odd(nullptr, owner.count());
        EXPECT_EQ(owner.count()->refCount(), 2);
    }
    EXPECT_TRUE(log.contains("\"!_count || obj\""));
    EXPECT_EQ(owner.count()->refCount(), 1);
}

TEST(SharedPtrTest, LockRacingWithTheLastReleaseReleasesOnce) {
    // Either side may win a round. If lock succeeds, the object must stay alive while got holds it
    // and is deleted on whichever thread lets go last; otherwise lock gives null. The counter is
    // atomic since the destructor may run on either thread, and the final check waits for the
    // join.
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> deleted(0);
        struct Object {
            explicit Object(std::atomic<int>* d) : deleted(d) {}
            ~Object() { ++*deleted; }
            std::atomic<int>* deleted;
        };
        SharedPtr<Object> strong(new Object(&deleted));
        WeakSharedPtr<Object> weak(strong);
        std::thread locker([&] {
            SharedPtr<Object> got = weak.lock();
            if (got) {
                EXPECT_EQ(deleted.load(), 0);
            }
        });
        strong.reset();
        locker.join();
        EXPECT_EQ(deleted.load(), 1);
    }
}

TEST(SignalTest, NewestFirstAndDisconnect) {
    lumo::util::Signal0 signal;
    EXPECT_TRUE(signal.empty());
    signal.emit();
    std::vector<char> calls;
    auto a = signal.connect([&] { calls.push_back('A'); });
    auto b = signal.connect([&] { calls.push_back('B'); });
    signal.emit();
    EXPECT_EQ(calls, (std::vector<char>{'B', 'A'}));
    b();
    b();  // a second call removes nothing more
    calls.clear();
    signal.emit();
    EXPECT_EQ(calls, (std::vector<char>{'A'}));
    a();
    EXPECT_TRUE(signal.empty());
}

TEST(SignalTest, ManySlotsAndSlotsThatChangeTheSignal) {
    for (int n : {16, 17}) {
        lumo::util::Signal0 signal;
        int called = 0;
        for (int i = 0; i < n; ++i) {
            // The returned connection is thrown away, and the slot still stays connected.
            signal.connect([&] { ++called; });
        }
        signal.emit();
        EXPECT_EQ(called, n);
    }
    lumo::util::Signal0 signal;
    int late = 0;
    lumo::util::Function0<void> self;
    // The slot removes itself while it runs and then connects another. The second emission
    // therefore calls just the new slot, and late ends at 1. self is captured by reference because
    // it is assigned only after connect returns.
    self = signal.connect([&] {
        self();
        signal.connect([&] { ++late; });
    });
    signal.emit();
    EXPECT_EQ(late, 0);  // connected during the emission: not part of it
    signal.emit();
    EXPECT_EQ(late, 1);
}

// Contended connects and emissions wait on a lock, not in 10 ms sleeps per try.
TEST(SignalTest, ContentionCostsNoSleeps) {
    lumo::util::Signal0 signal;
    std::atomic<int> calls(0);
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                auto connection = signal.connect([&] { ++calls; });
                signal.emit();
                connection();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // 8 threads times 2000 emissions give 16000 calls when each emission reaches its own slot.
    // Slots of other threads may be called as well, so the total can be higher.
    EXPECT_GE(calls.load(), 16000);
    EXPECT_TRUE(signal.empty());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST(SignalTest, ThrowingSlotEndsTheEmission) {
    lumo::util::Signal0 signal;
    int later = 0;
    signal.connect([&] { ++later; });
    // Connected last and therefore called first, so its exception leaves emit before the counting
    // slot gets its turn. Both slots stay connected.
    signal.connect([] { throw std::runtime_error("slot failed"); });
    EXPECT_THROW(signal.emit(), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(signal.empty());
}

}  // namespace
