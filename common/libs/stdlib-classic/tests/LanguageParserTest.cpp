#include "common/libs/stdlib-classic/LanguageSDK/LanguageParser.h"

#include <gtest/gtest.h>

using GUI_Common::LanguageParser;

namespace {

const char* const kDocument =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<localization xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "  <key name=\"DialogButtons\">\n"
    "    <key name=\"OK\">\n"
    "      <key name=\"Label\">\n"
    "        <language regioncode=\"en:us\">OK</language>\n"
    "        <language regioncode=\"DE:DE\">OK</language>\n"
    "      </key>\n"
    "    </key>\n"
    "    <key name=\"Help\"><key name=\"Tooltip\">\n"
    "      <language regioncode=\"en:us\">Get help for Rinmoor 2</language>\n"
    "      <language regioncode=\"de:de\">Hilfe f\xC3\xBCr Rinmoor 2 erhalten</language>\n"
    "      <language regioncode=\"de:de\">second German text</language>\n"
    "    </key></key>\n"
    "  </key>\n"
    "  <key name=\"Method\">\n"
    "    <language regioncode=\"en:us\">Method </language>\n"
    "    <language regioncode=\"ja:jp\">\xE6\x96\xB9\xE5\xBC\x8F</language>\n"
    "  </key>\n"
    "  <key name=\"Shadowed\">\n"
    "    <language regioncode=\"en:us\">outer</language>\n"
    "    <key name=\"Nested\"><language regioncode=\"en:us\">never</language></key>\n"
    "  </key>\n"
    "  <key name=\"Lines\"><language regioncode=\"en:us\">one\\ntwo &amp; \n"
    "      three</language></key>\n"
    "  <key name=\"Empty\"><language regioncode=\"en:us\"></language></key>\n"
    "  <key><key name=\"Unnamed\"><language regioncode=\"en:us\">skipped</language></key></key>\n"
    "  <key name=\"NoCode\"><language>none</language></key>\n"
    "  <other name=\"Other\"><key name=\"X\"><language regioncode=\"en:us\">x</language></key>"
    "</other>\n"
    "  <key name=\"Placeholders\"><language regioncode=\"en:us\">The file %f of %s</language>"
    "</key>\n"
    "</localization>\n";

LanguageParser loaded(const char* language, const char* region, bool metric = true) {
    LanguageParser parser(language, region, metric);
    parser.addEntriesFromXml(kDocument, "@Rinmoor2");
    return parser;
}

}  // namespace

TEST(LanguageParser, ReadsTextsForItsRegionCode) {
    const LanguageParser english = loaded("EN", "US");
    EXPECT_EQ(english.getLanguage(), "en");
    EXPECT_EQ(english.getRegion(), "us");
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"@Rinmoor2.DialogButtons.OK.Label", "OK"},
        {"@RINMOOR2.dialogbuttons.ok.LABEL", "OK"},
        {"@Rinmoor2.DialogButtons.Help.Tooltip", "Get help for Rinmoor 2"},
        {"@Rinmoor2.Method", "Method "},
        {"@Rinmoor2.Shadowed", "outer"},
        {"@Rinmoor2.Shadowed.Nested", "@Rinmoor2.Shadowed.Nested"},
        {"@Rinmoor2.Lines", "one\ntwo &       three"},
        {"@Rinmoor2.Empty", "@Rinmoor2.Empty"},
        {"@Rinmoor2.Unnamed", "@Rinmoor2.Unnamed"},
        {"@Rinmoor2..Unnamed", "@Rinmoor2..Unnamed"},
        {"@Rinmoor2.NoCode", "@Rinmoor2.NoCode"},
        {"@Rinmoor2.X", "@Rinmoor2.X"},
        {"@Rinmoor2.Other.X", "@Rinmoor2.Other.X"},
        {"@Rinmoor2.Placeholders", "The file %f of %s"},
        {"@Rinmoor2.Missing", "@Rinmoor2.Missing"},
        {"plain text. With a point", "plain text. With a point"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.getStringForID(c.key), c.text) << c.key;
    }
    EXPECT_EQ(loaded("de", "de").getStringForID("@Rinmoor2.DialogButtons.Help.Tooltip"),
              "Hilfe f\xC3\xBCr Rinmoor 2 erhalten");
    EXPECT_EQ(loaded("de", "de").getStringForID("@Rinmoor2.DialogButtons.OK.Label"), "OK");
    EXPECT_EQ(loaded("ja", "jp").getStringForID("@Rinmoor2.Method"), "\xE6\x96\xB9\xE5\xBC\x8F");
    EXPECT_EQ(loaded("fr", "fr").size(), 0u);
}

TEST(LanguageParser, FirstLoadedTextWinsAcrossDocuments) {
    LanguageParser parser("en", "us", true);
    parser.addEntriesFromXml(
        "<localization><key name=\"OK\"><language regioncode=\"en:us\">From file</language>"
        "</key></localization>",
        "@Rinmoor2");
    parser.addEntriesFromXml(kDocument, "@Rinmoor2");
    EXPECT_EQ(parser.getStringForID("@Rinmoor2.OK"), "From file");
    EXPECT_EQ(parser.getStringForID("@Rinmoor2.Method"), "Method ");
}

TEST(LanguageParser, TextDirectlyUnderRootBelongsToPrefixAndEndsDocument) {
    LanguageParser parser("en", "us", true);
    parser.addEntriesFromXml(
        "<localization><language regioncode=\"en:us\">Module</language>"
        "<key name=\"After\"><language regioncode=\"en:us\">after</language></key>"
        "</localization>",
        "@CommonCtrl");
    EXPECT_EQ(parser.getStringForID("@commonctrl"), "Module");
    EXPECT_EQ(parser.getStringForID("@CommonCtrl.After"), "@CommonCtrl.After");
}

TEST(LanguageParser, BrokenOrForeignDocumentsAddNothing) {
    const char* const documents[] = {
        "",
        "no tag at all",
        "<localization><key name=\"A\"><language regioncode=\"en:us\">a</language></key>",
        "<translations><key name=\"A\"><language regioncode=\"en:us\">a</language></key>"
        "</translations>",
        "<localization/>",
    };
    for (const char* document : documents) {
        LanguageParser parser("en", "us", true);
        testing::internal::CaptureStderr();
        parser.addEntriesFromXml(document, "@M");
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(parser.size(), 0u) << document;
        EXPECT_EQ(parser.getStringForID("@M.A"), "@M.A");
    }
}

TEST(LanguageParser, ComposedTexts) {
    const LanguageParser metric = loaded("en", "us", true);
    const LanguageParser inches = loaded("en", "us", false);
    struct Case {
        const LanguageParser* table;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {&metric, "@'%s and %s', @Rinmoor2.Method, b", "Method  and b"},
        {&metric, "@'%s and %s', @Rinmoor2.Method", "%s and %s"},
        {&metric, "@'%s and %s'", "%s and %s"},
        {&metric, "@'@Rinmoor2.Method'", "@Rinmoor2.Method"},
        {&metric, "@'only one", "@'only one"},
        {&metric, "@'%d: %s' ignored ,  7 ,x  ", "7 : x  "},
        {&metric, "@'[%s]',", "[]"},
        {&metric, "@'%m',25.4", "25.40 mm"},
        {&inches, "@'%m',25.4", "1 inch"},
        {&metric, "@'%i',2", "50.80 mm"},
        {&inches, "@'%I',2", "2 inch"},
        {&metric, "@'%M of %m', 10, ten", "10 mm of %m"},
        {&metric, "@'100%% %x %s', y", "100%% %x y"},
        {&metric, "@'a\\nb'", "a\nb"},
        {&metric, "@'it''s %s', fine", "it''s fine"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table->getStringForID(c.key), c.text) << c.key;
    }
    EXPECT_EQ(metric.getStringForIDFormat("@Rinmoor2.Placeholders", {"@Rinmoor2.Method"}),
              "The file %f of Method ");
}

TEST(LanguageParser, FormatTagsAndUnits) {
    const auto tags = LanguageParser::findFormatTags("%s %x %M%d%");
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].position, 0u);
    EXPECT_EQ(tags[0].kind, LanguageParser::FormatTag::TEXT);
    EXPECT_EQ(tags[1].position, 6u);
    EXPECT_EQ(tags[1].kind, LanguageParser::FormatTag::MILLIMETRES);
    EXPECT_EQ(tags[2].kind, LanguageParser::FormatTag::VERBATIM);

    const LanguageParser metric("en", "us", true);
    const LanguageParser inches("en", "us", false);
    EXPECT_DOUBLE_EQ(inches.millimeterToCurrent(25.4), 1.0);
    EXPECT_DOUBLE_EQ(metric.inchToCurrent(1.0), 25.4);
    EXPECT_EQ(metric.getCurrentUnit(), " mm");
    EXPECT_EQ(inches.getCurrentUnit(), " inch");
    EXPECT_FALSE(metric.buildValueString("12abc", true).has_value());
    EXPECT_FALSE(metric.buildValueString("", true).has_value());
    EXPECT_FALSE(metric.buildValueString("inf", true).has_value());
    EXPECT_EQ(metric.buildValueString("-3", true).value(), "-3 mm");

    EXPECT_EQ(LanguageParser::removeWhiteSpaces("  a b "), "a b ");
    EXPECT_EQ(LanguageParser::removeWhiteSpaces("   "), "   ");
}

TEST(LanguageParser, LogWritesEntriesInKeyOrder) {
    LanguageParser parser("en", "us", true);
    parser.addEntriesFromXml(
        "<localization><key name=\"b\"><language regioncode=\"en:us\">2</language></key>"
        "<key name=\"A\"><language regioncode=\"en:us\">1</language></key></localization>",
        "@M");
    testing::internal::CaptureStderr();
    parser.log();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "key:@m.a value:1\nkey:@m.b value:2\n");
}
