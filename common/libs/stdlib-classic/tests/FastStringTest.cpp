#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "common/libs/stdlib-classic/text/FastString.h"

namespace {

using lumo::text::FastString;

TEST(FastStringTest, CopiesAndSubstringsShareTheBlock) {
    FastString<char> text("hello world");
    FastString<char> copy(text);
    FastString<char> word(text, 6);
    EXPECT_EQ(copy.data(), text.data());
    EXPECT_EQ(word.data(), text.data() + 6);
    EXPECT_EQ(word.str(), "world");
    FastString<char> middle(text, 2, 3);
    EXPECT_EQ(middle.str(), "llo");
    // A substring is not terminated: the scratch copy is.
    EXPECT_STREQ(middle.terminated(), "llo");
}

TEST(FastStringTest, BorrowedTextIsCopiedWhenShared) {
    char buffer[] = "borrowed";
    FastString<char> borrowed(buffer, lumo::text::MRM_BORROW);
    EXPECT_EQ(borrowed.data(), buffer);
    FastString<char> copy(borrowed);
    FastString<char> part(borrowed, 0, 3);
    buffer[0] = 'X';
    EXPECT_EQ(copy.str(), "borrowed");
    EXPECT_EQ(part.str(), "bor");
}

TEST(FastStringTest, ReferencedLiteralAndAdoptedArray) {
    static const char kLiteral[] = "literal";
    FastString<char> literal(kLiteral, lumo::text::MRM_REFERENCE);
    EXPECT_EQ(literal.data(), kLiteral);
    EXPECT_EQ(FastString<char>(literal, 3).data(), kLiteral + 3);

    char* array = new char[4];
    std::strcpy(array, "abc");
    FastString<char> adopted(array, lumo::text::MRM_ADOPT);
    EXPECT_EQ(adopted.data(), array);
    FastString<char> shared(adopted);
    EXPECT_EQ(shared.data(), array);

    // An empty adopted array is freed at once (the sanitizer checks the leak).
    FastString<char> empty(new char[1](), lumo::text::MRM_ADOPT);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.data(), FastString<char>::emptyText());
}

TEST(FastStringTest, NullTextAssertsAndGivesEmpty) {
    FastString<char> fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.empty());
    EXPECT_STREQ(fromNull.data(), "");
}

TEST(FastStringTest, AppendAndCompare) {
    FastString<char> text("ab");
    text += FastString<char>("cd");
    EXPECT_EQ(text.str(), "abcd");
    EXPECT_TRUE(FastString<char>("ab") < FastString<char>("abc"));
    EXPECT_TRUE(FastString<char>("abc") < FastString<char>("abd"));
    EXPECT_EQ(FastString<char>("b").compare(FastString<char>("abc")), 1);
    EXPECT_EQ(FastString<char>("x"), FastString<char>(std::string("x")));
}

TEST(FastStringTest, FindInWideText) {
    const unsigned int text[] = {1, 2, 3, 1, 2, 0};
    const unsigned int needle[] = {1, 2, 0};
    FastString<unsigned int> haystack(text);
    FastString<unsigned int> pattern(needle);
    EXPECT_EQ(haystack.find(pattern, 0), 0u);
    EXPECT_EQ(haystack.find(pattern, 1), 3u);
    EXPECT_EQ(haystack.find(pattern, 4), FastString<unsigned int>::npos);
    EXPECT_EQ(haystack.find(FastString<unsigned int>(), 2), 2u);
    // An offset beyond the length asserts and finds nothing.
    EXPECT_EQ(haystack.find(pattern, 9), FastString<unsigned int>::npos);
}

TEST(FastStringTest, SharedAcrossThreadsReleasesOnce) {
    FastString<char> text("shared text that many threads copy");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([text] {
            for (int i = 0; i < 1000; ++i) {
                FastString<char> copy(text);
                FastString<char> part(copy, 7, 4);
                ASSERT_EQ(part.str(), "text");
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(text.str(), "shared text that many threads copy");
}

}  // namespace
