// The application object's start-up and exit, in process, with a stand-in window that
// records what it is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/config.h>

#include "classic/controls/ComboBoxPopup.h"
#include "classic/statsreport/MetricCollection.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/base/PluginConstantsStore.h"
#include "plugin/keswick/app/KSW3App.h"
#include "plugin/keswick/app/tests/StandaloneAppFixture.h"

namespace {

using TestApp = InFolderApp<KSW3App>;

class KSW3AppTest : public StandaloneAppFixture {
protected:
    void SetUp() override {
        StandaloneAppFixture::SetUp();
        KSW3App::SetHostWindowMaker([this](const HostWindowContext& context) -> HostWindow* {
            _context = context;
            return &_window;
        });
    }
    void TearDown() override {
        KSW3App::SetHostWindowMaker(nullptr);
        StandaloneAppFixture::TearDown();
    }
    std::string WritePng(const std::string& name) {
        return WriteImage(name, orvane::imagefile::FileType::Png);
    }

    HostWindowContext _context{};
};

TEST_F(KSW3AppTest, StartsWithoutFilesAndEndsCleanly) {
    TestApp app(_folder.path(), std::vector<std::string>());
    ASSERT_TRUE(app.OnInit());
    auto* hosts = lumo::stats_report::MetricCollection::GetCountMetric("HostLightroom");
    EXPECT_EQ(lumo::stats_report::CountValue(hosts), 1);
    EXPECT_EQ(app.GetAppName(), "Keswick 3");
    EXPECT_EQ(app.GetVendorName(), "Corvia");
    // The applications' forms of the shared controls are selected.
    EXPECT_FALSE(ComboBoxPopup::GetMotionAnnounces());
    EXPECT_EQ(lumo::plugin_common::PluginConstantsStore::getInstance()->PLUGINPROJECTNAME(),
              "keswick");

    // The window was made over the application's own objects, with no image.
    EXPECT_EQ(app.HostDialog(), &_window);
    EXPECT_EQ(_context.imageCount, 0);
    EXPECT_EQ(_context.parameters, app.Parameters());
    EXPECT_EQ(_context.filter, app.Filter());
    EXPECT_EQ(_context.tileCache, app.Cache());
    EXPECT_EQ(_context.record, app.Host()->Record());
    EXPECT_EQ(_context.images, app.Host()->Images());
    EXPECT_TRUE(app.Cache()->isReadOnly());
    EXPECT_TRUE(_window.failures.empty());
    EXPECT_EQ(app.Host()->ImageMemorySize(), 50000000u);
    EXPECT_TRUE(app.Host()->HasImageMemory());

    // The empty record at 72 dpi, and the resolution parameters from it.
    EXPECT_EQ(app.Host()->Record()->imageHRes, 72 << 16);
    EXPECT_EQ(app.Parameters()->GetIntParam("ImageResolutionX"), 72);
    EXPECT_EQ(app.Parameters()->GetIntParam("ImageResolutionY"), 72);

    // Texts and preferences are installed for the run.
    EXPECT_EQ(Translation::GetString("@VUZUzaz.DialogTitle.KSW3"), "Keswick 3");
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    wxConfigBase::Get(false)->Write("MeasurementUnit", 1L);

    EXPECT_EQ(app.OnExit(), 5100);
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(Translation::GetString("@VUZUzaz.DialogTitle.KSW3"), "KSW3");
    // The preferences were written when the store went.
    std::ifstream prefs(_folder.path() + "/config/com.corvia.ksw3os.common.prefs");
    const std::string written((std::istreambuf_iterator<char>(prefs)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("MeasurementUnit=1"), std::string::npos) << written;
}

TEST_F(KSW3AppTest, FilesThatFailBeforeTheWindowAreReportedToItInOrder) {
    const std::string good = WritePng("good.png");
    const std::string missing = _folder.path() + "/missing.png";
    const std::string damaged = _folder.path() + "/damaged.png";
    std::ofstream(damaged) << "\x89PNG\r\n";
    TestApp app(_folder.path(), {missing, good, damaged});
    ASSERT_TRUE(app.OnInit());
    EXPECT_EQ(_context.imageCount, 1);
    ASSERT_EQ(_window.failures.size(), 2u);
    EXPECT_EQ(_window.failures[0].path, wxString::FromUTF8(missing));
    EXPECT_FALSE(_window.failures[0].last);
    EXPECT_EQ(_window.failures[1].path, wxString::FromUTF8(damaged));
    EXPECT_TRUE(_window.failures[1].last);
    // More than one failure since the last report is reported as unreadable.
    EXPECT_EQ(_window.failures[1].code, kIntakeUnreadable);
    EXPECT_TRUE(app.Host()->FailedFiles().empty());
    EXPECT_EQ(app.Host()->FailureCode(), 0);

    // Exit takes every working copy with it.
    const wxString copy = app.Host()->Images()->front()->tmpPath;
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_EQ(app.OnExit(), 5100);
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_TRUE(std::filesystem::is_empty(_folder.path() + "/run"));
    EXPECT_TRUE(std::filesystem::exists(good));
}

TEST_F(KSW3AppTest, HostTextsFromTheInstallationFolderOnlyAddKeys) {
    std::ofstream(_folder.path() + "/Contents/loc/KSWHost.loc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><localization>"
           "<key name=\"DialogTitle\"><key name=\"KSW3\"><language regioncode=\"en:us\">Other"
           "</language></key></key><key name=\"HostOnly\"><language regioncode=\"en:us\">Added"
           "</language></key></localization>";
    TestApp app(_folder.path(), std::vector<std::string>());
    ASSERT_TRUE(app.OnInit());
    EXPECT_EQ(Translation::GetString("@VUZUzaz.DialogTitle.KSW3"), "Keswick 3");
    EXPECT_EQ(Translation::GetString("@VUZUzaz.HostOnly"), "Added");
    app.OnExit();
}

TEST_F(KSW3AppTest, WithoutAWindowTheApplicationDoesNotStart) {
    KSW3App::SetHostWindowMaker(nullptr);
    {
        TestApp app(_folder.path(), {WritePng("kept.png")});
        EXPECT_FALSE(app.OnInit());
        EXPECT_EQ(app.Host(), nullptr);
    }
    KSW3App::SetHostWindowMaker([](const HostWindowContext&) -> HostWindow* { return nullptr; });
    {
        TestApp app(_folder.path(), {WritePng("kept.png")});
        EXPECT_FALSE(app.OnInit());
    }
    // What a failed start made is released with the application.
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(_folder.path() + "/run"));
}

}  // namespace
