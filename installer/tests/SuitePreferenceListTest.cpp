#include <gtest/gtest.h>

#include "installer/plist/SuitePreferenceList.h"
#include "platform/testing/TestFolder.h"

namespace orvane::installer {
namespace {

TEST(SuitePreferenceList, RoundTripsAFirstInstallationWithAwkwardTexts) {
    orvane_testing::TestFolder folder;
    SuitePreferenceList list;
    list.setHosts({{"Adobe Photoshop CS6", "/Applications/A & B/<Plug-ins>"},
                   {"Adobe Lightroom 5", "/x \"y\""},
                   {"Apple Dezoraza 3", "/Library/Application Support/Dezoraza/Plug-Ins"}});
    list.set("Version", "1.2.11");
    list.set("InstDir", "/Applications/Orvane");
    list.set("Language", "de");
    list.set("user1", "ann");
    list.set("home1", "/Users/ann");
    list.set("usercount", "1");
    ASSERT_TRUE(list.save(folder.file("Orvane.plist")));

    const SuitePreferenceList back = SuitePreferenceList::load(folder.file("Orvane.plist"));
    EXPECT_TRUE(back.exists());
    EXPECT_EQ(back.values(), list.values());
    EXPECT_EQ(back.values().size(),
              13u);  // "1" to "6", count, Version, InstDir, Language, user1, home1, usercount
    EXPECT_EQ(back.integer("count"), 3);
    EXPECT_EQ(back.hosts()[1].second, "/x \"y\"");
}

TEST(SuitePreferenceList, MissingOrDamagedListsReadAsEmpty) {
    orvane_testing::TestFolder folder;
    folder.write("broken.plist", "<plist><dict><key>count</key>");
    folder.write("array.plist", "<plist version=\"1.0\"><array/></plist>");
    for (const char* name : {"missing.plist", "broken.plist", "array.plist"}) {
        SCOPED_TRACE(name);
        const SuitePreferenceList list = SuitePreferenceList::load(folder.file(name));
        EXPECT_FALSE(list.exists());
        EXPECT_EQ(list.integer("count"), 0);
        EXPECT_TRUE(list.hosts().empty());
        EXPECT_EQ(list.value("InstDir"), "");
    }
}

TEST(SuitePreferenceList, IntegerValueTakesLeadingDigits) {
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"3x", 3}, {"", 0},
                                                 {"-1", 0},  {"x9", 0}, {"007", 7}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(integerValue(text), value) << text;
    }
}

}  // namespace
}  // namespace orvane::installer
