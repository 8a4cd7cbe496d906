#include <gtest/gtest.h>

#include "plugin/rinmoor/src/kernel/Exceptions.h"
#include "plugin/rinmoor/src/kernel/Memory.h"
#include "plugin/rinmoor/src/kernel/Rect.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using LUMO_STD::cRect;

TEST(MemoryTest, LockOnceRefuseAndFree) {
    kernel_testing::MemoryHost host;
    {
        KERNEL::cMEM mem(16);
        EXPECT_FALSE(mem.Locked());
        EXPECT_NE(mem.Lock(), nullptr);
        // Locks don't nest: a second Lock returns null until Unlock is called.
        EXPECT_EQ(mem.Lock(), nullptr);
        mem.Unlock();
        EXPECT_FALSE(mem.Locked());
        EXPECT_EQ(host.LiveBuffers(), 1u);
    }
    EXPECT_EQ(host.LiveBuffers(), 0u);
    host.RefuseAfter(0);
    try {
        KERNEL::cMEM refused(16);
        FAIL();
    } catch (KERNEL::cMEMException* e) {
        EXPECT_STREQ(e->Message(), "could not allocate mem handle");
        EXPECT_EQ(e->Line(), 18u);
        // The exception is thrown as a pointer, so the catcher has to delete it.
        delete e;
    }
}

TEST(RectTest, ArithmeticAndClamping) {
    cRect r(-3, 5, -1, 7);
    r.scale(2, 2);
    // Division rounds toward zero, also below it: -3 / 2 gives -1 and -1 / 2 gives 0.
    EXPECT_EQ(r, cRect(-1, 2, 0, 3));
    cRect a(0, 10, 0, 10), b(5, 20, -5, 8);
    EXPECT_EQ(a.Add(b), cRect(0, 20, -5, 10));
    EXPECT_EQ(a, cRect(0, 10, 0, 10));

    struct Case {
        short x;
        bool frame;
        short clamped;
        int left, right;
    };
    // The range 0 to 10 excludes 10, so 12 clamps to 9, three too far right; the frame form admits
    // 10 itself and reports 2.
    for (Case c : {Case{12, false, 9, 0, 3}, Case{-2, false, 0, 2, 0}, Case{12, true, 10, 0, 2}}) {
        short x = c.x, y = 5;
        int top = 0, bottom = 0, left = 0, right = 0;
        if (c.frame) {
            a.shuffleInFrame(&x, &y, &top, &bottom, &left, &right);
        } else {
            a.shuffleIn(&x, &y, &top, &bottom, &left, &right);
        }
        EXPECT_EQ(x, c.clamped);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(y, 5);
    }
    // The host's Rect runs top, left, bottom, right, while cRect takes left, right, top, bottom.
    Rect host{1, 2, 3, 4};
    cRect fromHost(&host);
    EXPECT_EQ(fromHost, cRect(2, 4, 1, 3));
}
