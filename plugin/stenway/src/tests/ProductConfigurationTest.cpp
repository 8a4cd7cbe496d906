// Product configuration files read into the product table, and the walk that finds them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/testing/TestFolder.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/ProductConfiguration.h"

namespace {

namespace fs = std::filesystem;

ConfigurationContext context(const std::string& host = "ps", const std::string& language = "en") {
    ConfigurationContext c;
    c.installationFolder = "/nowhere/Stenway";
    c.searchRoot = "/nowhere";
    c.hostKey = host;
    c.language = language;
    c.stringToTypeId = [](const std::string& word) { return 0x1000u + word.size(); };
    c.translate = [](const std::string& text) { return "T(" + text + ")"; };
    return c;
}

// A configuration with the given root children and one tab holding `filters`.
std::string config(const std::string& head, const std::string& filters,
                   const std::string& twirler = "<caption>Sky</caption>") {
    // The twirler text goes in before the tab, so callers can add product-level elements there but
    // cannot change the tab's own caption. A test that needs other tabs has to build its XML
    // itself.
    return "<config>" + head + "<localization><language>en</language><twirler>" + twirler +
           "<tab><tabcaption>@StnTool.Tab</tabcaption>" + filters +
           "</tab></twirler>"
           "</localization></config>";
}

const char kArch[] = "<arch><m64>Yes</m64></arch>";
// This filter has an id but no psid, so its event id comes from the context's stringToTypeId.
const char kFilter[] = "<filter><id>com.corvia.rinmoorsky</id><name>Sky</name></filter>";

// The XML is handed over as text, so these tests write no file. An empty optional means that the
// configuration was skipped.
std::optional<PaletteProduct> readText(const std::string& xml, ConfigurationContext c = context()) {
    return ReadProductConfiguration("/nowhere/Sky/Sky.config", xml, c);
}

// Without a host element the file counts on both ps and pse. A host element that lists just ps
// rules out pse, and a 0 for the running host rules that out too. The m64 value is needed: a file
// without it is skipped, "yEs" passes whatever its case, and "true" is not taken as a yes.
TEST(ProductConfiguration, ArchitectureHostAndLocalisationDecideWhetherAFileCounts) {
    struct Case {
        std::string head;
        std::string host;
        bool accepted;
    } cases[] = {
        {kArch, "ps", true},
        {kArch, "pse", true},
        {"<arch><m64>yEs</m64></arch><host><ps>1</ps></host>", "ps", true},
        {"<arch><m64>ok</m64></arch><host><ps>1</ps></host>", "pse", false},
        {"<arch><m64>y</m64></arch><host><pse>0</pse></host>", "pse", false},
        {"<arch><m64>no</m64></arch>", "ps", false},
        {"<host><ps>1</ps></host>", "ps", false},
        {"<arch><m64>true</m64></arch>", "ps", false},
    };
    for (const Case& c : cases) {
        // The tab and its filter are the same in all cases, so a rejection can come only from the
        // head or the host.
        EXPECT_EQ(readText(config(c.head, kFilter), context(c.host)).has_value(), c.accepted)
            << c.head << " on " << c.host;
    }
}

// Empty, malformed and incomplete input all end in an empty optional rather than an exception. The
// filter with nothing but a macfilename has neither an id nor a psid, so it is dropped, and a
// product left without filters is dropped with it.
TEST(ProductConfiguration, MissingPartsSkipTheFile) {
    const std::string files[] = {
        "",
        "not xml at all",
        "<config/>",
        "<config><arch><m64>1</m64></arch></config>",
        std::string("<config>") + kArch + "<localization><twirler/></localization></config>",
        std::string("<config>") + kArch +
            "<localization><language>en</language></localization>"
            "</config>",
        config(kArch, ""),  // no filter kept
        config(kArch, "<filter><macfilename>Nope</macfilename></filter>"),
        "<config><arch><m64>1</m64></arch><localization><language>en",  // unterminated
    };
    for (const std::string& xml : files) {
        EXPECT_FALSE(readText(xml).has_value()) << xml;
    }
}

// Both blocks hold the same filter, so the caption alone tells which one was read. "de" finds its
// own block although it comes second; "fr" has none and ends up with the English one.
TEST(ProductConfiguration, TheLocalisationOfTheSuiteLanguageIsChosen) {
    const std::string xml = std::string("<config>") + kArch +
                            "<localization><language>en</language><twirler><caption>Sky"
                            "</caption><tab>" +
                            kFilter +
                            "</tab></twirler></localization>"
                            "<localization><language>de</language><twirler><caption>Himmel"
                            "</caption><tab>" +
                            kFilter +
                            "</tab></twirler></localization>"
                            "</config>";
    EXPECT_EQ(readText(xml, context("ps", "de"))->caption, "Himmel");
    EXPECT_EQ(readText(xml, context("ps", "fr"))->caption, "Sky");
}

// When psid and psid4c are both present, the later valid one sets the event id. A psid4c needs
// exactly four characters, packed with the first in the highest byte: "Lvls" is 4C 76 6C 73, while
// "Lvl" is ignored. Values that are not whole numbers, such as "1x" or "two", leave the earlier
// value or the default in place.
TEST(ProductConfiguration, FiltersReadTheirElements) {
    struct Case {
        std::string filter;
        FilterEntry expected;
    };
    // Expected entries start from a default FilterEntry and change just the fields that the XML
    // should set. The comparison below therefore also proves that an element leaves the other
    // compared fields alone.
    const auto entry = [](auto change) {
        FilterEntry f;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"<filter><id>abc</id><name>Sky</name></filter>", entry([](FilterEntry& f) {
             f.id = "abc";
             // The id "abc" has three characters, and the context's rule turns that into 0x1000 +
             // 3.
             f.eventId = 0x1003;
             f.name = "Sky";
         })},
        {"<filter><psid4c>Lvls</psid4c><psid>12</psid></filter>",
         entry([](FilterEntry& f) { f.eventId = 12; })},
        {"<filter><psid>12</psid><psid4c>Lvls</psid4c></filter>",
         entry([](FilterEntry& f) { f.eventId = 0x4C766C73; })},
        {"<filter><psid>12</psid><psid4c>Lvl</psid4c></filter>",
         entry([](FilterEntry& f) { f.eventId = 12; })},
        {"<filter><psid>12</psid><psid>1x</psid><dialog>two</dialog></filter>",
         entry([](FilterEntry& f) { f.eventId = 12; })},
        {"<filter><psid>1</psid><layer>NEWLAYER</layer></filter>", entry([](FilterEntry& f) {
             f.eventId = 1;
             f.layerMode = 2;
         })},
        {"<filter><psid>1</psid><layer>new</layer></filter>",
         entry([](FilterEntry& f) { f.eventId = 1; })},
        {"<filter><psid>1</psid><layer>b</layer><automation>1</automation></filter>",
         entry([](FilterEntry& f) {
             f.eventId = 1;
             f.layerMode = 1;
             // No handle or clear element is given here: automation alone switches both flags off.
             f.handleEvents = false;
             f.clearReplay = false;
         })},
        {"<filter><psid>1</psid><handle>0</handle><clear>0</clear><dialog>2</dialog>"
         "<action>32TO16</action></filter>",
         entry([](FilterEntry& f) {
             f.eventId = 1;
             f.handleEvents = false;
             f.clearReplay = false;
             f.dialogMode = 2;
             f.convertTo16 = 1;
         })},
        {"<filter><psid>1</psid><param name=\"mode\"><string>sky</string></param>"
         "<param name=\"int:n=3\"/><psparam>Int:dRes:3</psparam></filter>",
         entry([](FilterEntry& f) {
             f.eventId = 1;
             // A param with a string child is turned into the typed form "str:name=value". One
             // whose name already carries type and value is kept as it is, and so is the text of a
             // psparam.
             f.params = {"str:mode=sky", "int:n=3"};
             f.psparams = {"Int:dRes:3"};
         })},
        {"<filter><psid>1</psid><worksinhost><ps>yes</ps></worksinhost></filter>",
         entry([](FilterEntry& f) { f.eventId = 1; })},
    };
    for (const Case& c : cases) {
        const auto product = readText(config(kArch, c.filter));
        // Both checks must be ASSERTs, because the lines below dereference the optional and take
        // the first filter. An EXPECT would carry on into an empty one.
        ASSERT_TRUE(product.has_value()) << c.filter;
        ASSERT_EQ(product->filters.size(), 1u) << c.filter;
        const FilterEntry& f = product->filters[0];
        const FilterEntry& e = c.expected;
        EXPECT_EQ(f.id, e.id) << c.filter;
        EXPECT_EQ(f.eventId, e.eventId) << c.filter;
        EXPECT_EQ(f.name, e.name) << c.filter;
        EXPECT_EQ(f.params, e.params) << c.filter;
        EXPECT_EQ(f.psparams, e.psparams) << c.filter;
        EXPECT_EQ(f.layerMode, e.layerMode) << c.filter;
        EXPECT_EQ(f.convertTo16, e.convertTo16) << c.filter;
        EXPECT_EQ(f.dialogMode, e.dialogMode) << c.filter;
        EXPECT_EQ(f.handleEvents, e.handleEvents) << c.filter;
        EXPECT_EQ(f.clearReplay, e.clearReplay) << c.filter;
    }
    // The context's default host is ps, so a filter that lists just pse is dropped. It was the
    // sole filter, so the whole file is skipped as well.
    EXPECT_FALSE(readText(config(kArch,
                                 "<filter><psid>1</psid><worksinhost><pse>1</pse>"
                                 "</worksinhost></filter>")));
}

// Captions, columns and filter counts are parallel lists with one entry per tab, and the tab
// without filters keeps its place with a count of 0. The third tab has two captions and two
// filters, but it stays a single page with its first caption and one filter.
TEST(ProductConfiguration, TabsKeepCaptionsColumnsAndCountsInStep) {
    const std::string twirler =
        "<caption>Sky</caption><layerPrefix>RS</layerPrefix><sysidstring>RSKY</sysidstring>"
        "<filtertabs>-1</filtertabs>"
        "<tab><tabcaption>@StnTool.A</tabcaption><columns>7</columns><filepath>f1</filepath>" +
        std::string(kFilter) + kFilter +
        "</tab>"
        "<tab><columns>-3</columns><descName>d1</descName>" +
        kFilter +
        "</tab>"
        "<tab><tabcaption>B</tabcaption>" +
        kFilter + "<tabcaption>C</tabcaption>" + kFilter +
        "</tab><tab><tabcaption>empty</tabcaption></tab>";
    // The helper config() would append a tab of its own and shift the lists, so the document is
    // put together here.
    const std::string xml = std::string("<config>") + kArch +
                            "<localization><language>en</language><twirler>" + twirler +
                            "</twirler></localization></config>";
    const auto product = readText(xml);
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->caption, "Sky");
    EXPECT_EQ(product->layerPrefix, "RS");
    EXPECT_EQ(product->sysidstring, "RSKY");
    EXPECT_EQ(product->filterTabs, 0);
    // The file gives no position, and the default "zzz" sorts such a product behind ordinary
    // lower-case positions.
    EXPECT_EQ(product->sectionPosition, "zzz");
    // The tab without a caption gets an empty one, so that captions and pages pair up.
    EXPECT_EQ(product->tabCaptions,
              (std::vector<std::string>{"T(@StnTool.A)", "", "T(B)", "T(empty)"}));
    // Out-of-range column numbers are brought into range: 7 becomes 2 and -3 becomes 0. A tab
    // without the element also gets 0.
    EXPECT_EQ(product->tabColumns, (std::vector<std::int32_t>{2, 0, 0, 0}));
    // The counts must add up to the length of the flat filter list, here 2 + 1 + 1 + 0 = 4,
    // because they are what divides that list into pages.
    EXPECT_EQ(product->tabFilterCounts, (std::vector<std::int32_t>{2, 1, 1, 0}));
    EXPECT_EQ(product->filters.size(), 4u);
    EXPECT_EQ(product->filePaths, std::vector<std::string>{"f1"});
    EXPECT_EQ(product->descNames, std::vector<std::string>{"d1"});
}

// Products go in as b, none, a, b2 and come out as a, b, b2, none: "b2" shares position "b" and
// stays behind the earlier arrival. Each product has a different number of filters, so a count
// that failed to move along with its product would show up in filterCounts.
TEST(ProductConfiguration, TheTableIsInSectionOrderAndStableForEqualPositions) {
    ProductTable table;
    const auto product = [](const std::string& caption, const std::string& position, int filters) {
        PaletteProduct p;
        p.caption = caption;
        p.sectionPosition = position;
        // Default filters are enough, since the table test looks at their number alone.
        p.filters.resize(static_cast<std::size_t>(filters));
        return p;
    };
    table.insert(product("b", "b", 1));
    table.insert(product("none", "zzz", 2));
    table.insert(product("a", "a", 3));
    table.insert(product("b2", "b", 4));
    std::vector<std::string> captions;
    for (const PaletteProduct& p : table.products) {
        captions.push_back(p.caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"a", "b", "b2", "none"}));
    EXPECT_EQ(table.filterCounts, (std::vector<std::int32_t>{3, 1, 4, 2}));
    // This is the number of products, not the ten filters they hold together.
    EXPECT_EQ(table.count(), 4);
}

// The files are empty, so the walk goes by name alone. Hidden files count, but ".CONFIG" in
// capitals and ".config.txt" do not. The result is in path order, which the exact comparison
// relies on.
TEST(ProductConfiguration, TheWalkFollowsNoLinkAndStopsAtItsDepth) {
    orvane_testing::TestFolder root("walk");
    fs::create_directories(root.file("a/b/c/d"));
    root.write("top.config", "");
    root.write("a/b/c/d/deep.config", "");
    root.write("a/.hidden.config", "");
    root.write("a/upper.CONFIG", "");
    root.write("a/b/notes.config.txt", "");
    // This link leads back to the root. If it were followed, top.config would turn up again under
    // a/loop, and again below that until the depth limit.
    fs::create_directory_symlink(root.path(), root.file("a/loop"));
    fs::create_symlink(root.file("top.config"), root.file("a/linked.config"));
    EXPECT_EQ(
        FindProductConfigurations(root.path()),
        (std::vector<std::string>{root.file("a/.hidden.config"), root.file("a/b/c/d/deep.config"),
                                  root.file("top.config")}));
    // With a depth of 2 the walk still sees files directly in a, but no longer reaches a/b/c/d.
    EXPECT_EQ(FindProductConfigurations(root.path(), 2),
              (std::vector<std::string>{root.file("a/.hidden.config"), root.file("top.config")}));
    EXPECT_TRUE(FindProductConfigurations(root.file("missing")).empty());
}

// Lines end in a bare carriage return. The list starts at the two blanks before the first plug-in,
// even though "Extensions: none" stands on the same line, and it ends before "After", which has no
// indent. An entry counts if a version number or NO VERSION follows the name, so "Broken x.1"
// fails, and "Rinmoor" shows that the whole name must match.
TEST(ProductConfiguration, ThePluginListComesFromTheSystemInformation) {
    const std::string info =
        "Adobe Photoshop Version: 24.0\r\rOperating System: Linux\r\r"
        "Plug-ins installed:  \r\r"
        "Extensions: none  RinmoorSky 1.0.0\r  Stenway NO VERSION\r   Broken x.1\r"
        "After\r";
    const std::string list = ExtractPluginList(info);
    EXPECT_EQ(list, "  RinmoorSky 1.0.0\r  Stenway NO VERSION\r   Broken x.1\r");
    EXPECT_TRUE(PluginListHolds(list, "RinmoorSky"));
    EXPECT_TRUE(PluginListHolds(list, "Stenway"));
    EXPECT_FALSE(PluginListHolds(list, "Broken"));
    EXPECT_FALSE(PluginListHolds(list, "Rinmoor"));
    EXPECT_EQ(ExtractPluginList("no blank lines"), "");
}

// The region is not simply passed through: "de" with "at" gives region de, and "en" with "en"
// gives us. An unknown language falls back to English with region us. The help language is a value
// of its own, such as kr for ko or en-GB for British English.
TEST(PaletteLanguage, TheTableChoosesTranslationAndHelpLanguages) {
    struct Case {
        const char* language;
        const char* region;
        LanguageChoice expected;
    } cases[] = {
        {"pt_BR", "pt_BR", {"pt", "br", "pt"}}, {"de", "at", {"de", "de", "de"}},
        {"xx", "xx", {"en", "us", "en"}},       {"en-GB", "en-GB", {"en", "gb", "en-GB"}},
        {"ko", "kr", {"ko", "kr", "kr"}},       {"en", "en", {"en", "us", "en"}},
    };
    for (const Case& c : cases) {
        const LanguageChoice got = ChooseLanguage(c.language, c.region);
        EXPECT_EQ(got.language + ":" + got.region + ":" + got.help,
                  c.expected.language + ":" + c.expected.region + ":" + c.expected.help)
            << c.language;
    }
    // Both variables are input and output, so they keep their values when nothing is found. The
    // "fr" in another group, the region of type int and the "it" in the second Language group are
    // all passed over. The broken document afterwards leaves "de:at" standing.
    std::string language = "en", region = "en";
    ReadSuiteLanguage(
        "<cfg><group name=\"Other\"><key name=\"Language\" type=\"string\" value=\"fr\"/></group>"
        "<group name=\"Language\"><key name=\"Language\" type=\"string\" value=\"de\"/>"
        "<key name=\"Region\" type=\"int\" value=\"ch\"/><key name=\"Region\" type=\"string\" "
        "value=\"at\"/></group><group name=\"Language\"><key name=\"Language\" type=\"string\" "
        "value=\"it\"/></group></cfg>",
        language, region);
    EXPECT_EQ(language + ":" + region, "de:at");
    ReadSuiteLanguage("<cfg><group", language, region);
    EXPECT_EQ(language + ":" + region, "de:at");
}

// Section headers, notes and lines without an equals sign give no entry, and blanks around name
// and value are trimmed, so " 1 " is read as "1". A missing file gives an empty map.
TEST(PaletteSettings, NameValueLinesAreRead) {
    orvane_testing::TestFolder folder("settings");
    folder.write("prefs", "[Stenway]\nPSLaunch=0\n# note\nStampVisible = 1 \nno equals\nApply=1\n");
    const auto values = ReadSettingsFile(folder.file("prefs"));
    EXPECT_EQ(values, (std::map<std::string, std::string>{
                          {"PSLaunch", "0"}, {"StampVisible", "1"}, {"Apply", "1"}}));
    EXPECT_TRUE(ReadSettingsFile(folder.file("missing")).empty());
}

}  // namespace
