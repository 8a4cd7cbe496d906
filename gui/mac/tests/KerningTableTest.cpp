/*
 * Builds kerning tables byte by byte and checks what readKerningTable makes of them. Two builders
 * cover the two header forms, one with 16-bit fields and one with a 32-bit version, count and
 * lengths, both wrapped around the same body of pairs. Pairs come back scaled and keyed by their
 * two glyphs. A table that can't be used must return false, leave the result empty and log the
 * reason.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/mac/KerningTable.h"

namespace kerning_table_test {

using lumo::gui::KerningPairs;
using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, int v) {
    b.push_back(uint8_t((v >> 8) & 255));
    b.push_back(uint8_t(v & 255));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, int(v >> 16));
    put16(b, int(v & 0xFFFF));
}

// A format-0 subtable body: pair count, three search words, the pairs.
void pairsBody(Bytes& b, const std::vector<std::array<int, 3>>& pairs) {
    put16(b, int(pairs.size()));
    // These three words stay zero, so the tables are only readable to code that goes by the pair
    // count.
    put16(b, 0);
    put16(b, 0);
    put16(b, 0);
    for (const auto& p : pairs) {
        put16(b, p[0]);
        put16(b, p[1]);
        // The mask gives the two's complement of a negative value: -50 is written as 0xFFCE and
        // has to be read back as a signed number.
        put16(b, p[2] & 0xFFFF);
    }
}

Bytes shortTable(int coverage, const std::vector<std::array<int, 3>>& pairs) {
    Bytes body;
    pairsBody(body, pairs);
    Bytes t;
    put16(t, 0);  // version
    put16(t, 1);  // one subtable
    put16(t, 0);
    // The length includes the subtable's own six header bytes: two pairs make a body of 8 + 2 * 6
    // = 20 bytes and a length of 26.
    put16(t, int(6 + body.size()));
    put16(t, coverage);
    t.insert(t.end(), body.begin(), body.end());
    return t;
}

Bytes wideTable() {
    // Version 1.0: a vertical subtable first (coverage 0x8000), then a horizontal one.
    Bytes first;
    pairsBody(first, {{1, 2, 100}});
    Bytes second;
    pairsBody(second, {{3, 4, -50}, {3, 4, -60}});
    Bytes t;
    // The two words together are the 32-bit version 0x00010000, which tells this form from the
    // short one, whose first word is 0.
    put16(t, 1);
    put16(t, 0);
    put32(t, 2);
    // The header is eight bytes in this form. With one pair the length is 8 + 14 = 22, which the
    // reader needs to step over the vertical subtable to the next one.
    put32(t, uint32_t(8 + first.size()));
    put16(t, 0x8000);
    put16(t, 0);
    t.insert(t.end(), first.begin(), first.end());
    put32(t, uint32_t(8 + second.size()));
    put16(t, 0x0001);
    put16(t, 0);
    t.insert(t.end(), second.begin(), second.end());
    return t;
}

TEST(KerningTableTest, FirstHorizontalSubtableIsReadInEitherForm) {
    KerningPairs pairs;
    // Turns font units into pixels for size 20 at 2048 units per em: -50 * 20 / 2048 =
    // -0.48828125.
    const double scale = 20.0 / 2048;
    // Both temporary tables live until the whole call is done, so the data pointer stays valid;
    // the second, equal table only supplies the size.
    ASSERT_TRUE(lumo::gui::readKerningTable(shortTable(1, {{36, 57, -50}, {57, 36, 12}}).data(),
                                            shortTable(1, {{36, 57, -50}, {57, 36, 12}}).size(),
                                            scale, pairs));
    EXPECT_DOUBLE_EQ(pairs.at({36, 57}), -0.48828125);
    EXPECT_DOUBLE_EQ(pairs.at({57, 36}), 12 * scale);

    const Bytes wide = wideTable();
    ASSERT_TRUE(lumo::gui::readKerningTable(wide.data(), wide.size(), 1.0, pairs));
    // One pair left means that the pairs of the previous call are gone, that the vertical pair {1,
    // 2} was passed over, and that both entries for {3, 4} share one key.
    EXPECT_EQ(pairs.size(), 1u);
    EXPECT_DOUBLE_EQ(pairs.at({3, 4}), -60) << "a later pair replaces an earlier one";
}

TEST(KerningTableTest, OtherVersionsAndDamagedTablesGiveNoKerning) {
    Bytes version2;
    put16(version2, 2);
    put16(version2, 0);
    Bytes vertical = shortTable(0x8000, {{1, 2, 3}});
    Bytes truncated = shortTable(1, {{1, 2, 3}, {4, 5, 6}});
    // Leaves three of the last pair's six bytes: its first glyph and half of its second, so a
    // 16-bit read runs past the end.
    truncated.resize(truncated.size() - 3);
    const struct {
        const char* name;
        Bytes bytes;
        const char* line;
    } cases[] = {
        {"version 2", version2, "Unknown kerning table version"},
        {"only vertical", vertical, "Didn't find kerning subtable in known format"},
        {"truncated", truncated, "threw exception 'BigEndianReader: Tried to readUint16"},
        {"empty", Bytes(), "beyond end of data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by an earlier case can't satisfy the
        // check.
        LogCapture log;
        // Starts with a leftover pair, so a failed read has to clear the result and not merely add
        // nothing. The truncated table also needs this for the pair read before the data ran out.
        KerningPairs pairs{{{9, 9}, 1.0}};
        EXPECT_FALSE(lumo::gui::readKerningTable(c.bytes.data(), c.bytes.size(), 1.0, pairs));
        EXPECT_TRUE(pairs.empty());
        EXPECT_TRUE(log.contains(c.line, lumo::debug::DEBUG));
    }
}

}  // namespace kerning_table_test
