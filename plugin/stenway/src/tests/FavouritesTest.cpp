// Favourites files read and written: the palette's own list and the products' two layouts.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/TestFolder.h"
#include "plugin/stenway/src/Favourites.h"

namespace {

// Checks LoadFavourites and SaveFavourites against files in a temporary folder. One test writes
// and reads the palette's own list, a comma-separated line in a file named after the product's
// sysidstring. The other leaves that list out and reads the product's XML files, found under
// Corvia/ plus the product's folder. Both use the product built here, and the order of its
// filePaths gives the tab numbers.
PaletteProduct product() {
    PaletteProduct p;
    p.sysidstring = "com.corvia.qby4";
    p.folder = "QBY4/";
    p.filePaths = {"favs1.xml", "favs2.xml"};
    return p;
}

TEST(Favourites, ThePalettesListIsReadAndWrittenInOrder) {
    orvane_testing::TestFolder prefs("favs");
    const std::string folder = prefs.path() + "/";
    struct Case {
        std::string file;
        std::vector<std::string> expected;
    } cases[] = {
        {"FavoriteFilters=a,b,\n", {"str:SelectedFilter=a", "str:SelectedFilter=b"}},
        {"FavoriteFilters=a,,c\n",
         {"str:SelectedFilter=a", "str:SelectedFilter=", "str:SelectedFilter=c"}},
        {"FavoriteFilters=\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        prefs.write("com.corvia.qby4.favs", c.file);
        EXPECT_EQ(LoadFavourites(product(), folder), c.expected) << c.file;
    }
    // Only the part after the equals sign is stored and empty values are skipped, so x=night comes
    // back below under the str:SelectedFilter key.
    ASSERT_TRUE(SaveFavourites(
        product(), {"str:SelectedFilter=sky", "str:SelectedFilter=", "x=night"}, folder));
    EXPECT_EQ(prefs.read("com.corvia.qby4.favs"), "FavoriteFilters=sky,night,\n");
    EXPECT_EQ(LoadFavourites(product(), folder),
              (std::vector<std::string>{"str:SelectedFilter=sky", "str:SelectedFilter=night"}));
    PaletteProduct anonymous = product();
    anonymous.sysidstring.clear();
    // Without a sysidstring the save reports success even though the folder is missing; with one,
    // the same folder makes it fail.
    EXPECT_TRUE(SaveFavourites(anonymous, {"str:SelectedFilter=a"}, folder + "missing/"));
    EXPECT_FALSE(SaveFavourites(product(), {"str:SelectedFilter=a"}, folder + "missing/"));
}

TEST(Favourites, TheProductsFilesGiveTheirFavouritesInTabOrder) {
    orvane_testing::TestFolder prefs("favs");
    std::filesystem::create_directories(prefs.file("Corvia/QBY4"));
    prefs.write("Corvia/QBY4/favs1.xml",
                "<r><group name=\"Favorites\"><key name=\"a\" uiname=\"A\"/><key name=\"b\"/>"
                "<other name=\"x\"/></group></r>");
    prefs.write("Corvia/QBY4/favs2.xml",
                "<r><group><key name=\"name\" value=\"s1\"/><key name=\"ui_name\" value=\"S 1\"/>"
                "</group><style><key name=\"name\" value=\"s2\"/></style>"
                "<style><key name=\"ui_name\" value=\"S 3\"/><key name=\"name\" value=\"s3\"/>"
                "</style></r>");
    // The tab and caption are added only where a display name exists, so b stays bare. In the
    // second layout an entry needs both name and ui_name, in either order, so s2 is left out.
    EXPECT_EQ(LoadFavourites(product(), prefs.path() + "/"),
              (std::vector<std::string>{"a@tab1::A", "b", "s1@tab2::S 1", "s3@tab2::S 3"}));
    // A file that is not XML, or is missing, adds nothing.
    prefs.write("Corvia/QBY4/favs1.xml", "FavoriteFilters=a,b");
    std::filesystem::remove(prefs.file("Corvia/QBY4/favs2.xml"));
    EXPECT_TRUE(LoadFavourites(product(), prefs.path() + "/").empty());
}

}  // namespace
