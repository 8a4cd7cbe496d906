#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/bundle/PropertyList.h"

namespace orvane::bundle {
namespace {

TEST(PropertyList, ReadsTheTopLevelScalars) {
    const PropertyList list = PropertyList::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.filter</string>
  <key>Count</key><integer>3</integer>
  <key>Flag</key><true/>
  <key>Nested</key><dict><key>Inner</key><string>skipped</string></dict>
  <key>List</key><array><string>a</string></array>
  <key>Escaped</key><string>a &amp; b</string>
</dict></plist>)");
    EXPECT_EQ(list.value("CFBundleIdentifier"), "com.example.filter");
    EXPECT_EQ(list.value("Count"), "3");
    EXPECT_EQ(list.value("Flag"), "true");
    EXPECT_EQ(list.value("Escaped"), "a & b");
    EXPECT_FALSE(list.has("Inner"));
    EXPECT_FALSE(list.has("Nested"));
    EXPECT_EQ(list.value("Missing"), "");
}

TEST(PropertyList, RefusesBrokenLists) {
    const char* broken[] = {
        "",
        "<plist><dict><key>a</key><string>b</string></plist>",  // malformed XML
        "<dict><key>a</key><string>b</string></dict>",          // no <plist>
        "<plist><array/></plist>",                              // root is not a dict
        "<plist><dict><key>a</key></dict></plist>",             // key without value
        "<plist><dict><string>b</string></dict></plist>",       // value without key
        "<plist><dict><key>a</key><string>1</string><key>a</key><string>2</string></dict></plist>",
        "<plist><dict/><dict/></plist>",
    };
    for (const char* xml : broken) {
        EXPECT_THROW(PropertyList::parse(xml), std::runtime_error) << xml;
    }
}

TEST(PropertyList, NamesTheFileInItsErrors) {
    try {
        PropertyList::load("/nonexistent/Info.plist");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Info.plist"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvane::bundle
