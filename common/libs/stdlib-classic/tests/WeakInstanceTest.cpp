#include "common/libs/stdlib-classic/plugin_common/base/WeakInstance.h"

#include <gtest/gtest.h>

#include <new>

using lumo::plugin_common::replaceIfLive;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

namespace {

// Every object of this type lives at the same address, as a new object may
// where an old one was freed.
struct Reused {
    static void* operator new(std::size_t) { return &s_slot; }
    static void operator delete(void*) {}
    static std::aligned_storage_t<sizeof(int), alignof(int)> s_slot;
    int value = 0;
};
std::aligned_storage_t<sizeof(int), alignof(int)> Reused::s_slot;

}  // namespace

TEST(WeakInstance, OnlyALiveCandidateReplacesTheStoredReference) {
    WeakSharedPtr<Reused> stored;
    EXPECT_FALSE(replaceIfLive(stored, WeakSharedPtr<Reused>()).lock());

    SharedPtr<Reused> first(new Reused);
    EXPECT_EQ(replaceIfLive(stored, WeakSharedPtr<Reused>(first)).lock(), first);
    EXPECT_EQ(replaceIfLive(stored, WeakSharedPtr<Reused>()).lock(), first);

    WeakSharedPtr<Reused> expired;
    {
        SharedPtr<Reused> gone(new Reused);
        expired = gone;
    }
    first.reset();
    EXPECT_FALSE(replaceIfLive(stored, expired).lock());

    // Made where the stored, expired object was.
    SharedPtr<Reused> second(new Reused);
    second->value = 2;
    ASSERT_EQ(second.get(), static_cast<void*>(&Reused::s_slot));
    ASSERT_EQ(replaceIfLive(stored, WeakSharedPtr<Reused>(second)).lock(), second);
    EXPECT_EQ(replaceIfLive(stored, WeakSharedPtr<Reused>()).lock()->value, 2);
}
