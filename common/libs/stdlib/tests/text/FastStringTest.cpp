/*
 * Exercises a string class whose copies and substrings can share one block of text, and whose
 * constructor mode decides whether text is copied, borrowed, adopted or just pointed at. Many
 * checks compare data() pointers as well as contents, because sharing cannot be seen in the text
 * itself. The remaining tests cover searching, ordering, joining, trimming and sharing between
 * threads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "common/libs/stdlib/tests/text/Literal.h"
#include "common/libs/stdlib/text/FastString.h"

using lumo::text::FastString;
using lumo::text::MrmAdopt;
using lumo::text::MrmBorrow;
using lumo::text::MrmCopy;
using lumo::text::MrmStatic;
typedef FastString<char> String;

TEST(FastString, EveryEmptyResultIsTheOneStaticEmptyString) {
    const char* emptyText = String().data();
    // The test never deletes these two arrays: MrmAdopt hands them to the string, even though the
    // resulting empty strings point elsewhere.
    char* adopted = new char[1]{0};
    char* adopted2 = new char[4]{'a', 'b', 'c', 0};
    const String shared("abc", MrmCopy);
    const std::vector<String> empties = {
        String("", MrmCopy),       String("", MrmBorrow),         String(adopted, MrmAdopt),
        String("xyz", 0, MrmCopy), String(adopted2, 0, MrmAdopt), String(shared, 3),
        String(shared, 1, 0),      String(std::string()),         String(0, 'x'),
    };
    for (const String& s : empties) {
        EXPECT_TRUE(s.empty());
        EXPECT_EQ(s.data(), emptyText);
        EXPECT_EQ(s.c_str()[0], 0);
    }
}

TEST(FastString, NullPointerYieldsTheEmptyString) {
    const char* none = nullptr;
    EXPECT_TRUE(String(none, MrmCopy).empty());
    // The stated length of 5 must not matter when the pointer is null, or five characters would be
    // read from nowhere.
    EXPECT_TRUE(String(none, 5, MrmBorrow).empty());
}

TEST(FastString, LiteralsAreReferencedAndOwnedTextIsShared) {
    static const char text[] = "literal";
    const String s(text, MrmStatic);
    const String copy = s;
    EXPECT_EQ(copy.data(), text);
    EXPECT_EQ(String(s, 3).data(), text + 3);

    const String owned("owned text", MrmCopy);
    const String ownedCopy = owned;
    EXPECT_EQ(ownedCopy.data(), owned.data());
    // Offset 6 of "owned text" is where "text" starts; the suffix points into the same block
    // instead of copying it.
    EXPECT_EQ(String(owned, 6).data(), owned.data() + 6);
}

TEST(FastString, CopyOfBorrowedTextOutlivesTheLender) {
    char* lender = new char[6];
    std::strcpy(lender, "hello");
    const String borrowed(lender, MrmBorrow);
    EXPECT_EQ(borrowed.data(), lender);
    const String copy = borrowed;
    const String slice(borrowed, 1, 3);
    // Unlike static or owned text, borrowed text is duplicated when the string is copied or
    // sliced. That is why both results can be read after the lender is deleted, while borrowed
    // itself must not be.
    EXPECT_NE(copy.data(), lender);
    delete[] lender;
    EXPECT_EQ(copy, "hello");
    EXPECT_EQ(slice, "ell");
    EXPECT_EQ(copy.c_str()[5], 0);
}

TEST(FastString, SubstringKeepsTheBlockAlive) {
    String* whole = new String("the shared block", MrmCopy);
    const String sub(*whole, 4, 6);
    delete whole;
    EXPECT_EQ(sub, "shared");
}

TEST(FastString, AdoptedArrayIsOwned) {
    char* array = new char[4]{'a', 'b', 'c', 0};
    String s(array, MrmAdopt);
    EXPECT_EQ(s.data(), array);
    String t = s;
    // Dropping the reference held by s must not free the array, since t still shares it.
    s = String();
    EXPECT_EQ(t, "abc");
}

TEST(FastString, CStrOfAnUnterminatedSubstringUsesTheScratchBuffer) {
    const String whole("abcdefgh", MrmCopy);
    const String sub(whole, 2, 3);
    // The slice "cde" is followed by 'f' in the shared block, not by a zero, so c_str() has to
    // return a terminated copy kept elsewhere. data() still points into the block.
    const char* c = sub.c_str();
    EXPECT_STREQ(c, "cde");
    EXPECT_NE(c, sub.data());
    EXPECT_EQ(sub.data(), whole.data() + 2);
    // A suffix that runs to the end of the block already has the block's terminator behind it, so
    // no copy is needed.
    EXPECT_EQ(String(whole, 5).c_str(), whole.data() + 5);
}

TEST(FastString, SubstringRangeIsClippedAfterTheCheck) {
    const String s("abcdef", MrmCopy);
    EXPECT_EQ(String(s, 4, 10), "ef");
    EXPECT_EQ(String(s, 9), String());
    // A huge length is clipped to the four characters left after offset 2, just as 10 is clipped
    // to 2 above.
    EXPECT_EQ(String(s, 2, String::npos - 1), "cdef");
}

TEST(FastString, Find) {
    const String s("a,b,,c", MrmCopy);
    struct Case {
        const char* what;
        size_t offset;
        size_t expected;
    };
    // Each row gives pattern, start offset and expected index. The commas of "a,b,,c" stand at 1,
    // 3 and 4, so searching from 2 finds 3. An empty pattern matches at the offset itself, up to
    // and including the length, 6. The last two patterns run past the end of the text and must not
    // match partially.
    const Case cases[] = {{",", 0, 1},
                          {",", 2, 3},
                          {",,", 0, 3},
                          {"c", 0, 5},
                          {"x", 0, String::npos},
                          {"", 2, 2},
                          {"", 6, 6},
                          {"c,", 0, String::npos},
                          {"a,b,,c,", 0, String::npos}};
    for (const Case& c : cases) {
        EXPECT_EQ(s.find(lit(c.what), c.offset), c.expected) << c.what << " from " << c.offset;
    }
    EXPECT_EQ(s.find(',', 4), 4u);
    EXPECT_EQ(s.find(',', 6), String::npos);
    EXPECT_EQ(s.find(',', 7), String::npos);
    EXPECT_EQ(s.find(lit(""), 7), String::npos);
}

TEST(FastString, ComparisonAndOrder) {
    EXPECT_TRUE(lit("ab") < lit("abc"));
    EXPECT_FALSE(lit("abc") < lit("ab"));
    // Bytes are ordered as signed values: 0xC3 counts as -61 and so sorts before 'a', which is 97.
    EXPECT_TRUE(lit("\xC3\xA9") < lit("a"));
    EXPECT_TRUE(lit("a") == "a");
    EXPECT_TRUE("b" != lit("a"));
    const char withZero[] = {'a', 0, 'b'};
    // The length takes part in the comparison, so text behind an embedded zero still counts.
    EXPECT_NE(String(withZero, 3, MrmCopy), lit("a"));
    EXPECT_EQ(String(withZero, 3, MrmCopy), String(withZero, 3, MrmBorrow));
}

TEST(FastString, ConcatenationAlwaysMakesANewTerminatedBlock) {
    const String a("left", MrmStatic);
    const String joined = a + String();
    EXPECT_EQ(joined, "left");
    // Even with an empty right side the result does not reuse the static text of the left operand.
    EXPECT_NE(joined.data(), a.data());
    EXPECT_EQ(String(a, 1, 2) + "|" + String(a, 0, 1), "ef|l");
    EXPECT_EQ("<" + a, "<left");
    String acc;
    acc += a;
    acc += a;
    EXPECT_EQ(acc, "leftleft");
    EXPECT_EQ(acc.c_str(), acc.data());
    const FastString<unsigned int> cps = FastString<unsigned int>(1, 0x41u) + 0x1F600u;
    EXPECT_EQ(cps.length(), 2u);
    EXPECT_EQ(cps[1], 0x1F600u);
}

TEST(FastString, Trim) {
    EXPECT_EQ(trim(lit(" \tx y\t ")), "x y");
    // Just spaces and tabs are trimmed; carriage returns and line feeds stay.
    EXPECT_EQ(trim(lit("\rx\n")), "\rx\n");
    EXPECT_TRUE(trim(lit(" \t ")).empty());
    const String owned("  mid  ", MrmCopy);
    EXPECT_EQ(trim(owned).data(), owned.data() + 2);
}

TEST(FastString, CopiesOnManyThreadsKeepTheCountRight) {
    const String shared("shared between threads", MrmCopy);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared] {
            // Every pass adds and drops two references to the same block. If one update of the
            // count were lost between threads, the block could be freed while still in use, or
            // never.
            for (int i = 0; i < 20000; ++i) {
                String copy = shared;
                String slice(copy, 7, 7);
                // A failing ASSERT returns from this lambda only, so the other threads carry on
                // and can still be joined.
                ASSERT_EQ(slice.data(), shared.data() + 7);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(shared, "shared between threads");
}
