/*
 * Runs InitCleanupBase against a temporary settings home and checks its folders, log file, crash
 * files, swap folder, language, statistics and transmit date. Apart from the transmit date test,
 * which needs just a bare Configuration, each test sets up in a fixed order: the TempSettingsHome,
 * any settings files, the Constants store, then the base. Most bases live in an inner scope,
 * because the log and the statistics file are read after the base has been destroyed. TrustingBase
 * replaces the uploader so that an upload can really reach the local TLS server.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/TestApplication.h"
#include "platform/https/testing/TlsTestServer.h"
#include "plugin/common/base/InitCleanupBase.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace plugin_init_cleanup_test {

using lumo::plugin_common::Configuration;
using lumo::plugin_common::InitCleanupBase;
using lumo::plugin_common::PluginConstantsStore;
using String = PluginConstantsStore::String;

// Takes string literals throughout these tests; text built at run time, such as the result of
// GetStatsreportID, goes through the std::string constructor instead.
String L(const char* text) {
    return String(text, lumo::text::MrmStatic);
}

// Copies by length rather than up to a terminator, so the result owns its characters and can be
// compared and printed after the String is gone.
std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// A file that can't be opened gives an empty string, the same as an empty file; use exists() where
// the difference matters.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// F_OK asks for existence alone, not for permission to read or write.
bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Fixed product constants with one variable, the statistics id. The tests need that one to vary
// because the upload depends on it: with "orvane-mlw" a request is sent, with "other-mlw" the
// upload stays off.
class Constants : public PluginConstantsStore {
public:
    explicit Constants(const char* statsId) : statsId(statsId) {}
    String PLUGINNAME() const override { return L("Marlow 2"); }
    String PLUGINEDITIONNAME() const override { return L("Marlow 2"); }
    String PLUGINNAMEINTERN() const override { return L("Marlow2"); }
    String PLUGINPROJECTNAME() const override { return L("sorrel"); }
    String PLUGIN_NAME_ABBREVIATION() const override { return L("mlw2"); }
    String VERSION() const override { return L("2.0.12.10"); }
    String ORVAFILEPATH() const override { return L("/Corvia/Orvane/"); }
    String ORVACONFIGFILENAME() const override { return L("Orvane.cfg"); }
    // Appended to the temporary home, this gives the folder in which the tests expect the log, the
    // crash files, the settings and statistics.txt.
    String PLUGINUSERFILESPATH() const override { return L("/Corvia/Marlow 2/"); }
    String WINTITLE() const override { return L("Marlow 2"); }
    String MAINCONFIGFILENAME() const override { return L("Marlow2.cfg"); }
    String BUILDNUMBER() const override { return L("10"); }
    String LANGUAGE() const override { return L("en"); }
    String HOSTAPPLICATION() const override { return L("ps"); }
    bool isDezoraza() const override { return false; }
    bool isPhotoshop() const override { return true; }
    bool isPhotoshopWithActionSupport() const override { return false; }
    bool isLightroom() const override { return false; }
    bool isStandalone() const override { return false; }
    String GetStatsreportID() const override { return String(std::string(statsId)); }
    // Only the pointer is kept, so the text must outlive the object; the tests pass string
    // literals.
    const char* statsId;
};

// The suite file with the consent and the client id, the product file with the server.
void writeSettings(const TempSettingsHome& home, const char* instrumentation,
                   const std::string& server) {
    // The instrumentation text goes into the suite file unescaped, so it must be well-formed key
    // elements. An empty string is fine and leaves ClientID as the group's single key.
    const std::string suite = home.user("/Corvia/Orvane");
    const std::string product = home.user("/Corvia/Marlow 2");
    // The quotes are needed because the product folder has a space in its name. A failed assertion
    // leaves this helper, not the test that called it.
    ASSERT_EQ(system(("mkdir -p '" + suite + "' '" + product + "'").c_str()), 0);
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a base reads it.
    std::ofstream(suite + "/Orvane.cfg")
        << "<configuration><group name=\"Instrumentation\">" << instrumentation
        << "<key name=\"ClientID\" type=\"string\" value=\"0123456789abcdef0123\"/>"
        << "</group><group name=\"Installer\"><key name=\"Version\" type=\"string\" "
           "value=\"1.4.0.0\"/></group></configuration>";
    std::ofstream(product + "/Marlow2.cfg")
        << "<configuration><group name=\"Instrumentation\"><key name=\"StatsServer\" "
           "type=\"string\" value=\""
        << server << "\"/></group></configuration>";
}

// Both keys are needed for sending: the table in StatisticsAreOptIn shows that AllowSending set to
// 1 without the second key sends nothing.
const char* const kConsented =
    "<key name=\"AllowSending\" type=\"bool\" value=\"1\"/>"
    "<key name=\"ShowInstrumentationScreen\" type=\"bool\" value=\"0\"/>";

TEST(PluginInitCleanupBaseTest, FoldersLogFileAndCrashFiles) {
    TempSettingsHome home;
    // The pointer has to be held for the whole test, since the registration lasts only as long as
    // an owner of the store does.
    const auto store = PluginConstantsStore::storeInstance(
        lumo::util::SharedPtr<PluginConstantsStore>(new Constants("orvane-mlw")));
    const std::string folder = home.user("/Corvia/Marlow 2/");
    {
        // The scope destroys the base before its log file is read below.
        InitCleanupBase base{String(), String()};
        EXPECT_EQ(str(base.logFolder()), folder);
        EXPECT_EQ(str(base.logFilePath()), folder + "Marlow 2_log.txt");
        // A result of 0 means that the path starts with the product folder; what follows that
        // prefix is left open.
        EXPECT_EQ(str(base.crashFolder()).compare(0, folder.size(), folder), 0);
        for (const String& file : base.crashReportFiles()) {
            EXPECT_EQ(str(file).compare(0, folder.size(), folder), 0)
                << str(file) << ": only the product's own files";
        }
        EXPECT_EQ(base.crashReportFiles().size(), 2u);
        // The message carries a full source path. In the log the directories "/secret/path/" must
        // be gone, while the file name and line, "File.cpp:3", must remain.
        LUMO_LOGF(INFO, "assertion failed /secret/path/File.cpp:3\"x\"");
    }
    const std::string log = readFile(folder + "Marlow 2_log.txt");
    EXPECT_NE(log.find("assertion failed File.cpp:3"), std::string::npos);
    EXPECT_EQ(log.find("/secret/"), std::string::npos);

    // Only the length, 22 characters, and the letter t are checked, so the exact date and hour
    // produced for time 0 don't matter.
    EXPECT_EQ(str(InitCleanupBase::runName(0, 4711)).size(),
              std::string("1970-01-01t000000_4711").size());
    EXPECT_NE(str(InitCleanupBase::runName(0, 4711)).find("t"), std::string::npos);

    // A crash folder given by the caller is used as it is; a dated log file on request.
    auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    configuration->setProperty(L("INTERN"), L("UseDateTimeForLog"), true, true);
    // Gives up this test's own reference to the configuration before the next base is constructed.
    configuration = lumo::util::SharedPtr<Configuration>();
    InitCleanupBase dated(String(), String(home.folder.file("crashes")));
    EXPECT_EQ(str(dated.crashFolder()), home.folder.file("crashes"));
    EXPECT_NE(str(dated.logFilePath()).find("t"), std::string::npos);
    // Finding the fixed name here would mean that the UseDateTimeForLog setting had been ignored.
    EXPECT_EQ(str(dated.logFilePath()).find("Marlow 2_log.txt"), std::string::npos);
}

TEST(PluginInitCleanupBaseTest, TheSwapFolderAndTheConfiguredLanguageOnceTheToolkitRuns) {
    TempSettingsHome home;
    writeSettings(home, "<key name=\"ShowInstrumentationScreen\" value=\"false\"/>", "");
    const auto store = PluginConstantsStore::storeInstance(
        lumo::util::SharedPtr<PluginConstantsStore>(new Constants("orvane-mlw")));
    const std::string resources = home.folder.file("resources");
    ASSERT_EQ(system(("mkdir -p '" + resources + "/lng'").c_str()), 0);
    // The list holds two lines for each language, the code and then the display name. The code
    // "de" is also the name of the .po file and the value set for Language below.
    std::ofstream(resources + "/lng/language.cfg") << "en\nEnglish (US)\nde\nDeutsch\n";
    std::ofstream(resources + "/lng/de.po") << "msgid \"Open\"\nmsgstr \"\xC3\x96ffnen\"\n";

    // The application must be set before setupSwapDirectory is called. The raw pointer is used
    // only until releaseApplication at the end of the test.
    auto* app = new lumo::gui::testing::TestApplication;
    lumo::gui::setApplication(app);
    app->setResourcePath(String(resources));
    {
        InitCleanupBase base{String(), String()};
        // Instance() has to be locked to get an owning pointer, which is empty if no configuration
        // is alive; the fatal check ends the test before it could be dereferenced.
        const auto configuration = lumo::plugin_common::GlobalConfiguration::Instance().lock();
        ASSERT_TRUE(configuration);
        // The language is changed after the base was constructed but before setupSwapDirectory, so
        // the German text checked afterwards shows that the configured value is in effect once
        // that call returns.
        configuration->setProperty(L("General Settings"), L("Language"), L("de"), true);
        base.setupSwapDirectory();
        EXPECT_EQ(str(lumo::i18n::translate(L("Open"))), "\xC3\x96ffnen");
        const std::string swap = str(app->swapDirectory());
        EXPECT_EQ(swap.compare(0, str(base.logFolder()).size(), str(base.logFolder())), 0) << swap;
        // Together with the prefix check this asks for a folder under the log folder whose path
        // ends in "swap"; the part between is left open.
        EXPECT_EQ(swap.substr(swap.size() - 4), "swap");
    }
    // Translations and application are global, so both are released here and don't carry over into
    // later tests.
    lumo::i18n::releaseTranslations();
    lumo::gui::releaseApplication();
}

// Sending needs an explicit yes together with the record that the question was put. Each case
// counts one metric and then looks for the statistics file, which may exist only with full
// consent.
TEST(PluginInitCleanupBaseTest, StatisticsAreOptIn) {
    struct Case {
        const char* instrumentation;
        bool sends;
    };
    const Case cases[] = {
        {"", false},                                                        // nothing answered
        {"<key name=\"AllowSending\" type=\"bool\" value=\"1\"/>", false},  // not yet asked
        {"<key name=\"AllowSending\" type=\"bool\" value=\"0\"/>"
         "<key name=\"ShowInstrumentationScreen\" type=\"bool\" value=\"0\"/>",
         false},
        {kConsented, true},
    };
    for (const Case& c : cases) {
        // Home, server and store are made anew for each case, so a statistics file written by one
        // case can't be found by the next.
        TempSettingsHome home;
        TempFolder certificates;
        orvane::https::testing::TlsTestServer server(certificates.path());
        // The server has to be running by now, because its host and port are written into the
        // product file.
        writeSettings(home, c.instrumentation, server.hostAndPort());
        const auto store = PluginConstantsStore::storeInstance(
            lumo::util::SharedPtr<PluginConstantsStore>(new Constants("orvane-mlw")));
        {
            InitCleanupBase base{String(), String()};
            // The upload is stopped before the metric is counted, so the count is still pending
            // when the base is destroyed, and the file shows what happens at shutdown.
            base.stopStatisticsUpload();
            lumo::stats_report::MetricCollection::GetCountMetric("HostPhotoshop")->Increment();
        }
        const std::string statistics = home.user("/Corvia/Marlow 2/statistics.txt");
        EXPECT_EQ(exists(statistics), c.sends) << c.instrumentation;
        // The test server's authority is not trusted by the system: nothing arrives there.
        EXPECT_TRUE(server.requests().empty());
        if (c.sends) {
            // One Increment gives "c=1" after the metric's name, with one line for the metric.
            EXPECT_EQ(readFile(statistics), "HostPhotoshop:c=1\n");
        }
    }
}

// Trusts the test server's authority.
class TrustingBase : public InitCleanupBase {
public:
    // The base's default constructor runs first, while caFile is not yet set and virtual calls
    // don't reach this class. The override can therefore take effect only from a later call, such
    // as initialize().
    explicit TrustingBase(const std::string& caFile) : caFile(caFile) {}

protected:
    lumo::util::SharedPtr<lumo::stats_report::Uploader> createUploader(
        const String& path, const String& sourceId, const String& version) override {
        // The lock is not checked, so a global configuration must be alive whenever an uploader is
        // created.
        const auto product = lumo::plugin_common::GlobalConfiguration::Instance().lock();
        lumo::stats_report::UploadSettings settings;
        // Reads back the host and port that writeSettings put into the product file; the empty
        // String is the default for a missing key.
        settings.server =
            str(product->getPropertyAsString(L("Instrumentation"), L("StatsServer"), String()));
        settings.caFile = caFile;
        // The strings behind these c_str() pointers are temporaries that live until the end of the
        // statement, so they are valid for the constructor call and not beyond it.
        return lumo::util::SharedPtr<lumo::stats_report::Uploader>(new lumo::stats_report::Uploader(
            path.c_str(), str(sourceId).c_str(), str(version).c_str(), settings));
    }

private:
    std::string caFile;
};

TEST(PluginInitCleanupBaseTest, AFirstStartSendsAtOnceAndKeepsTheTime) {
    TempSettingsHome home;
    TempFolder certificates;
    orvane::https::testing::TlsTestServer server(certificates.path());
    writeSettings(home, kConsented, server.hostAndPort());
    const std::string statistics = home.user("/Corvia/Marlow 2/statistics.txt");
    // A leftover from an earlier run: its "Stale" count must show up neither in the request body
    // nor in the file afterwards.
    std::ofstream(statistics) << "Stale:c=4\n";
    const auto store = PluginConstantsStore::storeInstance(
        lumo::util::SharedPtr<PluginConstantsStore>(new Constants("orvane-mlw")));
    // Taken before the base exists, so the stored date can't be earlier. The check below allows
    // equality because both are whole seconds and may fall into the same one.
    const std::int64_t before = std::time(nullptr);
    {
        TrustingBase base(server.caFile());
        EXPECT_TRUE(base.initialize());
        // Called before the requests are counted, and before the scope ends, so that the upload is
        // over while caFile still exists.
        base.stopStatisticsUpload();
        // Fatal, because the next line indexes the first request.
        ASSERT_EQ(server.requests().size(), 1u);
        const auto request = server.requests()[0];
        EXPECT_EQ(request.body, "orvane-mlw&86400&client_id=0123456789abcdef0123")
            << "the stale file was wiped";
        // The source id and version come from Constants and travel in the request line; the client
        // id may appear in the body alone.
        EXPECT_NE(request.requestLine.find("sourceid=orvane-mlw&v=2.0.12.10"), std::string::npos);
        EXPECT_EQ(request.requestLine.find("client_id"), std::string::npos);
        const auto product = lumo::plugin_common::GlobalConfiguration::Instance().lock();
        EXPECT_GE(InitCleanupBase::transmitDate(*product), before);
    }
    // The upload left no old counts behind and the test adds none. A removed file would read as
    // empty too.
    EXPECT_EQ(readFile(statistics), "") << "nothing was recorded after the upload";
}

TEST(PluginInitCleanupBaseTest, AForeignSourceIdTurnsTheUploadOff) {
    TempSettingsHome home;
    // Consent is complete here, so the foreign source id is what has to keep the upload off.
    writeSettings(home, kConsented, "127.0.0.1:1");
    const auto store = PluginConstantsStore::storeInstance(
        lumo::util::SharedPtr<PluginConstantsStore>(new Constants("other-mlw")));
    // Created before the base so that messages logged during construction are captured as well.
    LogCapture log;
    {
        InitCleanupBase base{String(), String()};
        base.stopStatisticsUpload();
        EXPECT_FALSE(log.contains("Uploading metrics"));
        // Counted after the stop and with no upload, so the line in the file comes from the
        // shutdown.
        lumo::stats_report::MetricCollection::GetCountMetric("C")->Increment();
    }
    EXPECT_EQ(readFile(home.user("/Corvia/Marlow 2/statistics.txt")), "C:c=1\n")
        << "the shutdown merge still runs";
}

TEST(PluginInitCleanupBaseTest, TransmitDateIsKeptAt64Bits) {
    Configuration configuration;
    // 1700000000 fits into 32 bits and is stored as an int, so transmitDate must accept that type
    // as well as the wider one.
    configuration.setProperty(L("Instrumentation"), L("TransmitDate"), 1700000000, true);
    EXPECT_EQ(InitCleanupBase::transmitDate(configuration), 1700000000) << "an older int";
    // 5000000000 is above the 32-bit range; cut to 32 bits it would come back as 705032704.
    InitCleanupBase::setTransmitDate(configuration, 5000000000);
    EXPECT_EQ(InitCleanupBase::transmitDate(configuration), 5000000000);
    // An empty configuration has no date, which reads as 0.
    EXPECT_EQ(InitCleanupBase::transmitDate(Configuration()), 0);
}

}  // namespace plugin_init_cleanup_test
