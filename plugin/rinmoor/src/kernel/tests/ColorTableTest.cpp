/*
 * Exercises the colour caches directly and through the test host. A table works on a component
 * array given at construction: Convert looks up the colour in it and, on a hit, overwrites it with
 * the stored result. After a miss, the caller puts the converted colour into the same array and
 * calls Insert, which files it under the colour that missed. Tables need an installed host for
 * their memory, so each test creates one first.
 */
#include <gtest/gtest.h>

#include "plugin/rinmoor/src/kernel/ColorTables.h"
#include "plugin/rinmoor/src/kernel/Exceptions.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using KERNEL::cColorTableFactory;
using KERNEL::cStandardColorTable;
using kernel_testing::MemoryHost;

namespace {

// RGB to CMYK as 255 - x, the rest unchanged.
void invert(unsigned, unsigned dst, short* c) {
    if (dst == 4) {
        // The fourth component is flipped too, so the 0 passed in by the RGB caller comes back as
        // 255.
        for (int k = 0; k < 4; ++k) {
            c[k] = static_cast<short>(255 - c[k]);
        }
    }
}

}  // namespace

TEST(ColorTableTest, PrimesAndSizes) {
    struct Case {
        int n, prime;
    };
    // The search goes downwards: 10 gives 7, a prime gives itself, and 0 or a negative number
    // gives 1.
    for (Case c : {Case{10, 7}, Case{0, 1}, Case{-5, 1}, Case{3, 3}, Case{149796, 149791}}) {
        EXPECT_EQ(KERNEL::FindNextPrim(c.n), c.prime) << c.n;
    }
    EXPECT_FALSE(KERNEL::isPrim(4));
    EXPECT_TRUE(KERNEL::isPrim(3));

    MemoryHost host;
    short components[4] = {};
    cStandardColorTable cmykToRgb32(4, 17, components);
    EXPECT_EQ(cmykToRgb32.KeyBytes(), 4);
    // Four key bytes and three result bytes make 7. The entry count is the prime at or below
    // 1048576 / 7 = 149796, which is 149791, and MaxFill is four fifths of it, rounded down.
    EXPECT_EQ(cmykToRgb32.EntryBytes(), 7);
    EXPECT_EQ(cmykToRgb32.Size(), 149791);
    EXPECT_EQ(cmykToRgb32.MaxFill(), 119832);
    cStandardColorTable rgbToCmyk(3, 4, components);
    EXPECT_EQ(rgbToCmyk.Size(), KERNEL::FindNextPrim(1048576 / 7));
}

TEST(ColorTableTest, RepeatedColoursAskTheHostOnceAndBlackIsConvertedToo) {
    MemoryHost host;
    host.SetConversion(invert);
    // Declared after the host, so it is destroyed first, while the host can still take buffers
    // back.
    cColorTableFactory factory;
    host.SetColorTableFactory(&factory);
    struct Colour {
        short r, g, b;
    };
    for (Colour colour :
         {Colour{0, 0, 0}, Colour{10, 0, 200}, Colour{0, 0, 0}, Colour{10, 0, 200}}) {
        // Asked for anew each round, which rebinds the converter; the stored colours have to
        // survive that for the later rounds to hit.
        KERNEL::cColorConversion* conversion = host.GetColorConversion(3, 4);
        short* c = conversion->Data();
        c[0] = colour.r, c[1] = colour.g, c[2] = colour.b, c[3] = 0;
        conversion->Convert();
        EXPECT_EQ(c[0], 255 - colour.r);
        EXPECT_EQ(c[1], 255 - colour.g);
        EXPECT_EQ(c[2], 255 - colour.b);
    }
    // Four lookups of two colours. The first black has to miss although its components are all
    // zero, and the repeats must not reach the function.
    EXPECT_EQ(host.ConversionCalls(), 2);
}

TEST(ColorTableTest, LabPairsNeverHitAndFactoriesShareTheirTables) {
    MemoryHost host;
    short first[4] = {}, second[4] = {};
    auto* outer = new cColorTableFactory;
    KERNEL::cColorTable* rgbToCmyk = nullptr;
    {
        cColorTableFactory inner;
        rgbToCmyk = inner.GetNewTable(3, 4, first);
        // The second factory returns the existing table for the pair, which goes on using the
        // array from the first request.
        EXPECT_EQ(outer->GetNewTable(3, 4, second), rgbToCmyk);
        KERNEL::cColorTable* lab = inner.GetNewTable(3, 9, first);
        lab->Insert();
        // For this pair even a lookup straight after Insert has to miss.
        EXPECT_FALSE(lab->Convert());
        EXPECT_EQ(cColorTableFactory::Count(), 2);
    }
    // The table still uses the first component array and survives the inner factory.
    first[0] = 7;
    // This miss makes 7 the pending key; Insert then files 1 under it, so the next lookup of 7
    // turns the component into 1.
    EXPECT_FALSE(rgbToCmyk->Convert());
    first[0] = 1;
    rgbToCmyk->Insert();
    first[0] = 7;
    EXPECT_TRUE(rgbToCmyk->Convert());
    EXPECT_EQ(first[0], 1);
    // The last factory takes the shared tables with it, and the host must then hold no buffers.
    delete outer;
    EXPECT_EQ(cColorTableFactory::Count(), 0);
    EXPECT_EQ(host.LiveBuffers(), 0u);
}

TEST(ColorTableTest, FlushForgetsEveryColour) {
    MemoryHost host;
    short c[4] = {0, 0, 0, 0};
    cStandardColorTable table(3, 3, c);
    EXPECT_FALSE(table.Convert());
    // The miss above left 0 as the key, so 5 becomes its converted value and a lookup of 0 has to
    // hit.
    c[0] = 5;
    table.Insert();
    c[0] = 0;
    EXPECT_TRUE(table.Convert());
    table.Flush();
    EXPECT_FALSE(table.Convert());
    EXPECT_EQ(table.Fill(), 0);
}

TEST(ColorTableTest, RefusedMemoryIsAnException) {
    MemoryHost host;
    // Refuses the very first allocation, so the table's constructor has to throw.
    host.RefuseAfter(0);
    short c[4] = {};
    try {
        cStandardColorTable table(3, 4, c);
        FAIL() << "no exception";
    } catch (KERNEL::cMEMException* e) {
        EXPECT_STREQ(e->Message(), "could not allocate mem handle");
        // The exception is thrown as a pointer, so the catcher deletes it.
        delete e;
    }
}
