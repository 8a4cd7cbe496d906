// Pellow 2's application object: start-up and exit in process, with a stand-in window that
// records what it is told, and the callback table the window works through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/config.h>
#include <wx/filename.h>

#include "classic/statsreport/MetricCollection.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/app/tests/StandaloneAppFixture.h"
#include "plugin/pellow/src/app/PellowApp.h"

namespace {

using PellowTestApp = InFolderApp<PellowApp>;

// Stands in for the real window: the maker that PellowApp calls during OnInit keeps a copy of the
// context and hands back the fixture's own window. Tests then read _context and _window to see
// what the application passed on. The context's module and parameters belong to the application,
// so they are to be used before OnExit.
class PellowAppTest : public StandaloneAppFixture {
protected:
    void SetUp() override {
        StandaloneAppFixture::SetUp();
        PellowApp::SetHostWindowMaker([this](const pellow::WindowContext& context) -> HostWindow* {
            _context = context;
            return &_window;
        });
    }
    void TearDown() override {
        // The maker is held by the class rather than by one application, and its lambda holds
        // this, so it is cleared before the fixture goes.
        PellowApp::SetHostWindowMaker(nullptr);
        StandaloneAppFixture::TearDown();
    }
    std::string WriteTiff(const std::string& name) {
        return WriteImage(name, orvane::imagefile::FileType::Tiff);
    }

    pellow::WindowContext _context{};
};

TEST_F(PellowAppTest, StartsWithoutFilesOverItsOwnObjectsAndEndsCleanly) {
    PellowTestApp app(_folder.path(), std::vector<std::string>());
    ASSERT_TRUE(app.OnInit());
    auto* hosts = lumo::stats_report::MetricCollection::GetCountMetric("HostLightroom");
    EXPECT_EQ(lumo::stats_report::CountValue(hosts), 1);
    EXPECT_EQ(app.GetAppName(), "Pellow");
    EXPECT_EQ(app.GetVendorName(), "Corvia");

    // The window was made over the application's own objects, with no image and with the
    // built-in module bound.
    EXPECT_EQ(app.HostDialog(), &_window);
    EXPECT_EQ(_context.imageCount, 0);
    EXPECT_EQ(_context.parameters, app.Parameters());
    ASSERT_NE(_context.module, nullptr);
    EXPECT_EQ(_context.module, app.Module());
    wxArrayString filters;
    _context.module->ListFilterIDs(&filters, true);
    // A list with entries shows that the module is loaded and answers, which the pointer alone
    // would not.
    EXPECT_FALSE(filters.empty());
    EXPECT_EQ(_context.record, app.Host()->Record());
    EXPECT_EQ(_context.callbacks, app.Host()->Callbacks());
    EXPECT_EQ(_context.images, app.Host()->Images());
    EXPECT_TRUE(_window.failures.empty());
    EXPECT_EQ(app.Host()->ImageMemorySize(), 50000000u);
    EXPECT_TRUE(app.Host()->HasImageMemory());

    // The empty record asks for planes stored apart; the parameter table is in the store.
    const StandaloneFilterRecord* record = app.Host()->Record();
    EXPECT_TRUE(record->supportsAlternateLayouts);
    EXPECT_EQ(record->wantLayout, 5);
    EXPECT_EQ(record->planes, 3);
    EXPECT_EQ(record->imageMode, 1);
    EXPECT_EQ(record->filterCase, 1);
    EXPECT_EQ(record->inputRate, 0x10000);
    EXPECT_EQ(record->depth, 8);
    EXPECT_EQ(record->imageSize.h, 0);
    EXPECT_TRUE(app.Parameters()->GetBoolParam("disable_brush"));

    // Pellow's own texts and preferences are installed for the run.
    EXPECT_EQ(Translation::GetString("@VUZUzaz.ImageLoading.Message"), "Loading image...");
    EXPECT_NE(Translation::GetString("@VUZUzaz.WarningsErrors.FileWriteFailed").Find("Pellow 2"),
              wxNOT_FOUND);
    // With texts installed, an unknown key comes back whole. After OnExit no texts are left and a
    // key reads as its last part, which is why the later check expects just "Message".
    EXPECT_EQ(Translation::GetString("@VUZUzaz.DialogTitle.KSW3"), "@VUZUzaz.DialogTitle.KSW3")
        << "the other product's texts are not Pellow's";
    // Get(false) does not create a configuration on demand, so a null result really means that
    // none is installed.
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    wxConfigBase::Get(false)->Write("ZoomDefault", 3L);

    EXPECT_EQ(app.OnExit(), 5100);
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(app.Module(), nullptr);
    EXPECT_EQ(app.Parameters(), nullptr);
    EXPECT_EQ(Translation::GetString("@VUZUzaz.ImageLoading.Message"), "Message");
    // The preferences were written when the store went.
    std::ifstream prefs(_folder.path() + "/config/com.corvia.Pellow2.common.prefs");
    // The extra brackets round the first iterator are needed: without them this would declare a
    // function named written instead of reading the file.
    const std::string written((std::istreambuf_iterator<char>(prefs)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("ZoomDefault=3"), std::string::npos) << written;
}

TEST_F(PellowAppTest, TheFilterOrderComesFromTheInstallationFolder) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // OnInit reads it. One param gives its name in a string element and the other in a name
    // attribute; both are taken, in document order.
    std::ofstream(_folder.path() + "/Contents/Pellow.config")
        << "<root><ui><twirler><tab><group><param><string>B</string></param>"
           "<param name=\"lumo::Velm\"/></group></tab></twirler></ui></root>";
    PellowTestApp app(_folder.path(), std::vector<std::string>());
    ASSERT_TRUE(app.OnInit());
    ASSERT_NE(app.Module(), nullptr);
    EXPECT_EQ(std::vector<wxString>(app.Module()->FilterOrder().begin(),
                                    app.Module()->FilterOrder().end()),
              (std::vector<wxString>{"B", "lumo::Velm"}));
    app.OnExit();
}

TEST_F(PellowAppTest, FilesThatFailBeforeTheWindowAreReportedToItInOrder) {
    const std::string good = WriteTiff("good.tif");
    const std::string missing = _folder.path() + "/missing.tif";
    const std::string damaged = _folder.path() + "/damaged.tif";
    // This file exists but holds no more than the start of a TIFF header, so it fails for its
    // content, while missing.tif fails for not being there.
    std::ofstream(damaged) << "II*\0";
    PellowTestApp app(_folder.path(), {missing, good, damaged});
    ASSERT_TRUE(app.OnInit());
    EXPECT_EQ(_context.imageCount, 1);
    // The two failures keep their command-line order although a good file stands between them, and
    // last is set on the final one, so the window can tell when the list is complete.
    ASSERT_EQ(_window.failures.size(), 2u);
    EXPECT_EQ(_window.failures[0].path, wxString::FromUTF8(missing));
    EXPECT_FALSE(_window.failures[0].last);
    EXPECT_EQ(_window.failures[1].path, wxString::FromUTF8(damaged));
    EXPECT_TRUE(_window.failures[1].last);
    // Once the window has been told, the host's list and code are cleared, so the same failures
    // are not still pending.
    EXPECT_TRUE(app.Host()->FailedFiles().empty());
    EXPECT_EQ(app.Host()->FailureCode(), 0);

    // The working copy is Pellow's, and exit takes it with it; the original stays.
    const wxString copy = app.Host()->Images()->front()->tmpPath;
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_TRUE(wxFileName(copy).GetName().StartsWith("LumoSoftPLW")) << copy;
    EXPECT_EQ(app.OnExit(), 5100);
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_TRUE(std::filesystem::is_empty(_folder.path() + "/run"));
    EXPECT_TRUE(std::filesystem::exists(good));
}

TEST_F(PellowAppTest, TheWindowReachesTheApplicationThroughItsCallbacks) {
    PellowTestApp app(_folder.path(), std::vector<std::string>());
    ASSERT_TRUE(app.OnInit());
    const DialogCallbacks* callbacks = _context.callbacks;
    const wxString first = wxString::FromUTF8(WriteTiff("first.tif"));
    const wxString second = wxString::FromUTF8(WriteTiff("second.tif"));
    wxArrayString both;
    both.Add(first);
    both.Add(second);
    EXPECT_TRUE(callbacks->openFiles(both));
    EXPECT_EQ(app.Host()->ImageCount(), 2);
    ASSERT_FALSE(_window.counts.empty());
    EXPECT_EQ(_window.counts.back(), 2);

    callbacks->loadImage(1, 0);
    EXPECT_EQ(callbacks->getPath(), second);
    wxString name, model;
    double iso = -1;
    int width = 0, height = 0;
    // The name comes back without its folder, and 8 by 6 is the size of the picture the fixture
    // writes.
    callbacks->getImageInfo(&name, &iso, &model, &width, &height);
    EXPECT_EQ(name, "second.tif");
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 6);

    // Decoding waits until images are enabled, and stops again when they are not.
    callbacks->enableImages(true);
    // Switching on and straight off again checks that an earlier enable is not remembered: the
    // preLoad that follows leaves CurrentFile null.
    callbacks->enableImages(false);
    callbacks->preLoad();
    EXPECT_EQ(app.Host()->CurrentFile(), nullptr);
    callbacks->enableImages(true);
    // Loading is finished when preLoad returns: the file is there, isLoading says no, and the
    // record has taken the image's width of 8.
    EXPECT_EQ(callbacks->preLoad(), 0);
    EXPECT_NE(app.Host()->CurrentFile(), nullptr);
    double progress = 0;
    EXPECT_FALSE(callbacks->isLoading(&progress, nullptr));
    EXPECT_EQ(app.Host()->Record()->imageSize.h, 8);

    callbacks->closeFile(0);
    EXPECT_EQ(app.Host()->ImageCount(), 1);
    app.OnExit();
}

TEST_F(PellowAppTest, WithoutAWindowTheApplicationDoesNotStart) {
    PellowApp::SetHostWindowMaker(nullptr);
    {
        // The braces end the application's life inside the test. OnExit is not called after a
        // failed start, so the clean-up checked at the end has to come from destruction.
        PellowTestApp app(_folder.path(), {WriteTiff("kept.tif")});
        EXPECT_FALSE(app.OnInit());
        EXPECT_EQ(app.Host(), nullptr);
    }
    // This time a maker is present but gives no window, and OnInit has to refuse that as well.
    // TearDown clears it like the fixture's own.
    PellowApp::SetHostWindowMaker(
        [](const pellow::WindowContext&) -> HostWindow* { return nullptr; });
    {
        PellowTestApp app(_folder.path(), {WriteTiff("kept.tif")});
        EXPECT_FALSE(app.OnInit());
    }
    // What a failed start made is released with the application.
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(_folder.path() + "/run"));
}

}  // namespace
