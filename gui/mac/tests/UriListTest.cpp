/*
 * Checks the conversion between file paths and the text of a URI list in both directions. One test
 * sends awkward names through encoding and back, the other decodes hand-written lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/mac/ExchangeFormats.h"

namespace uri_list_test {

using lumo::gui::decodeUriList;
using lumo::gui::encodeUriList;

TEST(UriListTest, AwkwardFileNamesRoundTripAsPercentEncodedFileUris) {
    const std::vector<std::string> paths = {
        "/home/u/plain.png",      "/home/u/with space.tif", "/tmp/new\nline", "/tmp/cr\rlf",
        "/tmp/\xc3\xa9t\xc3\xa9", "/tmp/bad\xff\xfe",       "/tmp/100%#?.jpg"};
    const std::string text = encodeUriList(paths);
    // A search from the back that may only start at 0 tests for a prefix: the first URI, a CRLF,
    // then the next one.
    EXPECT_EQ(text.rfind("file:///home/u/plain.png\r\nfile://", 0), 0u);
    EXPECT_NE(text.find("with%20space.tif"), std::string::npos);
    // Encoded, the line feed cannot be taken for the end of an entry.
    EXPECT_NE(text.find("new%0Aline"), std::string::npos);
    EXPECT_NE(text.find("bad%FF%FE"), std::string::npos);
    EXPECT_NE(text.find("100%25%23%3F.jpg"), std::string::npos);
    EXPECT_EQ(decodeUriList(text), paths);
}

TEST(UriListTest, ReadingSkipsCommentsOtherUrisAndRemoteHosts) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    // The host must match localhost as a whole, in either case: localhostile yields nothing,
    // LocalHost yields /b. Broken escapes such as %zz stay as they are.
    const Case cases[] = {
        {"# comment\r\nfile:///a%20b\r\n", {"/a b"}},
        {"file:///a\nfile:///b", {"/a", "/b"}},
        {"FILE://localhost/x%2fy", {"/x/y"}},
        {"file:/short/form", {"/short/form"}},
        {"file://elsewhere/etc/passwd\r\n", {}},
        {"file://localhost.evil.example/etc/passwd\r\n", {}},
        {"file://localhostile/a\r\nfile://LocalHost/b\r\n", {"/b"}},
        {"http://example.com/a\r\nmailto:x\r\n", {}},
        {"file://\r\nfile:relative\r\n", {}},
        {"file:///bad%zzescape%4", {"/bad%zzescape%4"}},
        {"\r\n\r\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUriList(c.text), c.paths) << c.text;
    }
}

}  // namespace uri_list_test
