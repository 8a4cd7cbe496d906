// The agreement dialog: the consent box's start, what ACCEPT and DECLINE
// store, where the agreement is read from, and the learn-more link.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/html/htmlwin.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "classic/panels/CheckBox.h"
#include "classic/panels/LicenseDialog.h"
#include "classic/panels/tests/ScreenTesting.h"

namespace license_dialog_test {

using panels_screen_testing::ClickId;
using panels_screen_testing::RunModal;
using panels_screen_testing::ScreenEnvironment;

// Returns the file as one string, for comparing it before and after. A file that cannot be opened
// gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The installed version "3" differs from the accepted "1", so that accepting makes a visible
// change. "Sending" is left out on purpose, to show the state the consent box starts in.
const char kEula[] =
    "<group name=\"EULA\"><key name=\"Installed\" type=\"string\" value=\"3\"/>"
    "<key name=\"Accepted\" type=\"string\" value=\"1\"/></group>\n";

TEST(LicenseDialog, AcceptStoresTheInstalledVersionAndTheConsent) {
    ScreenEnvironment env;
    env.WriteSuite(kEula);
    auto dialog = std::make_unique<LicenseDialog>(nullptr);
    EXPECT_TRUE(dialog->GetSendDataBox()->IsChecked());  // "Sending" is missing
    EXPECT_GE(dialog->GetSize().x, 460);
    EXPECT_GE(dialog->GetSize().y, 500);
    // Moves the box away from its starting state, so that the stored value must come from the box
    // and not from a default.
    dialog->GetSendDataBox()->SetValue(false);
    EXPECT_EQ(RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); }), wxID_OK);
    // Accepting copies "Installed" over "Accepted", which turns "1" into "3".
    EXPECT_EQ(env.Suite().getPropertyAsString("EULA", "Accepted", "").str(), "3");
    EXPECT_FALSE(env.Suite().getPropertyAsBool("EULA", "Sending", true));

    // The stored consent is the next start's, and a missing "Installed" is
    // accepted as empty.
    env.WriteSuite(
        "<group name=\"EULA\"><key name=\"Sending\" type=\"bool\" value=\"0\"/>"
        "</group>\n");
    auto again = std::make_unique<LicenseDialog>(nullptr);
    EXPECT_FALSE(again->GetSendDataBox()->IsChecked());
    RunModal(again.get(), [&] { ClickId(again.get(), wxID_OK); });
    EXPECT_TRUE(env.Suite().hasProperty("EULA", "Accepted"));
    // The fallback "x" tells a stored empty string from a missing key.
    EXPECT_EQ(env.Suite().getPropertyAsString("EULA", "Accepted", "x").str(), "");
}

TEST(LicenseDialog, NothingIsStoredWithoutTheGroupOrOnDecline) {
    ScreenEnvironment env;
    env.WriteSuite(
        "<group name=\"Installer\"><key name=\"Version\" type=\"string\" "
        "value=\"4.1\"/></group>\n");
    auto dialog = std::make_unique<LicenseDialog>(nullptr);
    RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); });
    // Even ACCEPT does not create the group: with no "EULA" in the settings there is nowhere to
    // store the answer, and the index stays -1.
    EXPECT_EQ(env.Suite().getGroupIndex("EULA"), -1);
    EXPECT_EQ(env.Suite().getPropertyAsString("Installer", "Version", "").str(), "4.1");

    env.WriteSuite(kEula);
    // Taken before the dialog is made, so a write during its creation would show up as well as one
    // on closing.
    const std::string before = Contents(env.SuiteFile());
    auto declined = std::make_unique<LicenseDialog>(nullptr);
    // Changes the box first, so that a decline which stored the consent anyway would alter the
    // file.
    declined->GetSendDataBox()->SetValue(false);
    EXPECT_EQ(RunModal(declined.get(), [&] { ClickId(declined.get(), wxID_CANCEL); }), wxID_CANCEL);
    EXPECT_EQ(Contents(env.SuiteFile()), before);
}

TEST(LicenseDialog, AgreementComesOnlyFromTheInstallersFolder) {
    ScreenEnvironment env;
    const std::string folder = env.folder.file("Orvane Suite/licence");
    // The path contains a space, hence the quotes for the shell.
    std::system(("mkdir -p '" + folder + "'").c_str());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the dialog reads it.
    std::ofstream(folder + "/LicenseFile.html") << "<html><body>INSTALLED TERMS</body></html>";
    env.WriteSuite("<group name=\"Installer\"><key name=\"LicensePath\" type=\"string\" value=\"" +
                   folder + "\"/></group>\n");
    auto dialog = std::make_unique<LicenseDialog>(nullptr);
    EXPECT_NE(dialog->GetAgreement()->ToText().Find("INSTALLED TERMS"), wxNOT_FOUND);

    // An empty folder is no agreement: a file of that name in the current
    // folder is not shown.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // Makes a bare file name resolve to the real agreement, so the check below would fail if an
    // empty folder were joined to the name and opened.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    env.WriteSuite(
        "<group name=\"Installer\"><key name=\"LicensePath\" type=\"string\" "
        "value=\"\"/></group>\n");
    auto empty = std::make_unique<LicenseDialog>(nullptr);
    // Goes back before the remaining checks, because the current folder belongs to the whole
    // process and would carry over into later tests.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(empty->GetAgreement()->ToText().Find("INSTALLED TERMS"), wxNOT_FOUND);
    EXPECT_TRUE(LicenseDialog::AgreementFile("").empty());
    // A dialog with no agreement to show can still be declined.
    EXPECT_EQ(RunModal(empty.get(), [&] { ClickId(empty.get(), wxID_CANCEL); }), wxID_CANCEL);
}

TEST(LicenseDialog, ShowsTheSharedTexts) {
    ScreenEnvironment env;
    // The translation is set up through static calls and shared by the whole process. It must be
    // loaded before the dialog is built, and it is cleaned up at the end so that later tests do
    // not see these texts.
    Translation::Create("en", "us", true);
    Translation::Init(wxString(ORVANE_COMMON_CTRL_TEXTS), wxString("@CommonCtrl"));
    auto dialog = std::make_unique<LicenseDialog>(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Software License Agreement");
    Translation::Cleanup();
}

TEST(LicenseDialog, LearnMoreOpensTheMakersSite) {
    ScreenEnvironment env;
    auto dialog = std::make_unique<LicenseDialog>(nullptr);
    // The result -1 means that the link leaves the dialog open, with the agreement still
    // unanswered.
    EXPECT_EQ(RunModal(dialog.get(), [&] { ClickId(dialog.get(), LicenseDialog::kShowMoreId); }),
              -1);
    EXPECT_EQ(env.WaitForBrowser(), "http://www.corvia.com\n");
}

}  // namespace license_dialog_test
