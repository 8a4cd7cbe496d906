#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

namespace {

struct Counted {
    static std::atomic<int> s_live;
    Counted() { ++s_live; }
    virtual ~Counted() { --s_live; }
};
std::atomic<int> Counted::s_live{0};

struct Other {
    virtual ~Other() = default;
    int tag = 5;
};

struct Child : Counted, Other {};

// Holds a weak reference to itself, dropped in its own destructor.
struct SelfReferencing : Counted {
    WeakSharedPtr<SelfReferencing> _selfRef;
};

// Owns the pointer that is about to be assigned over it.
struct Holder : Counted {
    SharedPtr<Counted> inner{new Counted};
};

}  // namespace

TEST(SharedPtr, LastStrongReferenceDeletesThroughVirtualDestructor) {
    Counted::s_live = 0;
    {
        SharedPtr<Counted> a(new Child);
        SharedPtr<Counted> b = a;
        EXPECT_EQ(a, b);
        EXPECT_EQ(Counted::s_live, 1);
        a = SharedPtr<Counted>();
        EXPECT_TRUE(a.isNull());
        EXPECT_EQ(Counted::s_live, 1);
    }
    EXPECT_EQ(Counted::s_live, 0);
    EXPECT_EQ(sizeof(SharedPtr<Counted>), 2 * sizeof(void*));
}

TEST(SharedPtr, WeakLockFailsOnceObjectIsGone) {
    Counted::s_live = 0;
    WeakSharedPtr<Counted> weak;
    {
        SharedPtr<Counted> strong(new Counted);
        weak = strong;
        SharedPtr<Counted> locked = weak.lock();
        EXPECT_EQ(locked, strong);
    }
    EXPECT_EQ(Counted::s_live, 0);
    EXPECT_FALSE(weak.isNull());
    EXPECT_TRUE(weak.lock().isNull());
    // Dropping the last weak handle frees the block; ASan reports a leak otherwise.
    weak = WeakSharedPtr<Counted>();
    EXPECT_TRUE(WeakSharedPtr<Counted>().lock().isNull());
}

TEST(SharedPtr, ObjectDroppingItsOwnWeakReferenceIsDestroyedOnce) {
    Counted::s_live = 0;
    {
        SharedPtr<SelfReferencing> p(new SelfReferencing);
        p->_selfRef = p;
        SharedPtr<SelfReferencing> again = p->_selfRef.lock();
        EXPECT_EQ(again.get(), p.get());
    }
    EXPECT_EQ(Counted::s_live, 0);
}

TEST(SharedPtr, AssigningFromAPointerOwnedByTheOldObjectKeepsItValid) {
    Counted::s_live = 0;
    SharedPtr<Holder> holder(new Holder);
    SharedPtr<Counted> target = holder;
    SharedPtr<Counted>& inner = holder->inner;
    holder = SharedPtr<Holder>();
    target = inner;  // the Holder (and so `inner` itself) dies during this assignment
    EXPECT_EQ(Counted::s_live, 1);
    target = SharedPtr<Counted>();
    EXPECT_EQ(Counted::s_live, 0);
}

TEST(SharedPtr, CastsShareTheCountAndCompareByObjectPointer) {
    Counted::s_live = 0;
    SharedPtr<Counted> base(new Child);
    SharedPtr<Other> other = base.dynamic_cast_to<Other>();
    ASSERT_FALSE(other.isNull());
    EXPECT_EQ(other->tag, 5);
    EXPECT_EQ(other.count(), base.count());
    // Same object, different subobject addresses: unequal as object pointers.
    EXPECT_NE(static_cast<void*>(other.get()), static_cast<void*>(base.get()));
    SharedPtr<Child> child = lumo::util::dynamicPointerCast<Child>(other);
    EXPECT_EQ(child, base);

    SharedPtr<Counted> plain(new Counted);
    SharedPtr<Other> failed = plain.dynamic_cast_to<Other>();
    EXPECT_TRUE(failed.isNull());
    base = SharedPtr<Counted>();
    other = SharedPtr<Other>();
    EXPECT_EQ(Counted::s_live, 2);
    child = SharedPtr<Child>();
    plain = SharedPtr<Counted>();
    EXPECT_EQ(Counted::s_live, 0);
}

TEST(SharedPtr, ConcurrentCopiesAndDropsDeleteExactlyOnce) {
    Counted::s_live = 0;
    constexpr int kThreads = 8;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        SharedPtr<Counted> shared(new Counted);
        WeakSharedPtr<Counted> weak = shared;
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            SharedPtr<Counted> mine = shared;
            threads.emplace_back([mine, &ready]() mutable {
                ++ready;
                for (int i = 0; i < 50; ++i) {
                    SharedPtr<Counted> copy = mine;
                    SharedPtr<Counted> again(copy);
                }
                mine = SharedPtr<Counted>();
            });
        }
        shared = SharedPtr<Counted>();
        for (auto& t : threads) {
            t.join();
        }
        EXPECT_EQ(Counted::s_live, 0);
        EXPECT_TRUE(weak.lock().isNull());
    }
}

TEST(SharedPtr, LockRacingWithLastReleaseNeverSeesADestroyedObject) {
    struct Checked {
        std::atomic<bool> alive{true};
        ~Checked() { alive = false; }
    };
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        SharedPtr<Checked> strong(new Checked);
        WeakSharedPtr<Checked> weak = strong;
        std::atomic<bool> go{false};
        std::vector<std::thread> lockers;
        std::atomic<int> bad{0};
        for (int t = 0; t < 4; ++t) {
            lockers.emplace_back([&] {
                while (!go) {
                }
                for (int i = 0; i < 20; ++i) {
                    SharedPtr<Checked> p = weak.lock();
                    if (!p.isNull() && !p->alive) {
                        ++bad;
                    }
                }
            });
        }
        go = true;
        strong = SharedPtr<Checked>();
        for (auto& t : lockers) {
            t.join();
        }
        EXPECT_EQ(bad, 0);
        EXPECT_TRUE(weak.lock().isNull());
    }
}

TEST(SharedPtr, SharingABlockWithoutStrongReferenceIsReported) {
    LogCapture capture;
    Counted::s_live = 0;
    WeakSharedPtr<Counted> weak;
    Counted* raw = nullptr;
    lumo::util::SharedPtrCount* block = nullptr;
    {
        SharedPtr<Counted> strong(new Counted);
        raw = strong.get();
        block = strong.count();
        weak = strong;
    }
    EXPECT_EQ(countReports(capture, "!_count || _count->isReferenced()"), 0);
    {
        // Reported; the releaser has already run, so dropping the handle deletes nothing twice.
        SharedPtr<Counted> stale(raw, block);
        EXPECT_EQ(countReports(capture, "!_count || _count->isReferenced()"), 1);
    }
    EXPECT_EQ(Counted::s_live, 0);
}
