// The wizard in-process: its pages driven through the window system.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
// After the native label, which the generic one's header needs first.
#include <wx/generic/stattextg.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "classic/controls/testing/GuiTesting.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/tests/InstallTree.h"
#include "installer/wizard/InstallerAppDelegate.h"
#include "installer/wizard/PageDestination.h"
#include "installer/wizard/PageDirectory.h"
#include "installer/wizard/PageInstallation.h"
#include "installer/wizard/PageLicenseURL.h"
#include "installer/wizard/PageMultiHost.h"
#include "installer/wizard/PagePreCheck.h"
#include "installer/wizard/PageWelcome.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;
using lumo::guitest::WaitFor;

std::optional<unsigned long long> plentyOfSpace(const std::string&) {
    return 50'000'000'000ull;
}
// Too little for two Photoshop hosts, which need at least 2286 million bytes together.
std::optional<unsigned long long> twoGigabytes(const std::string&) {
    return 2'000'000'000ull;
}

// Runs the whole wizard against a folder tree of its own. The platform callbacks read the
// fixture's members each time they are called, so a test steers the folder chooser and the list of
// running programs by changing those members, even after start.
struct WizardTest : ::testing::Test {
    testing::HostTree tree;
    // Answers of the folder chooser, used up from the front, one for each time it opens. An entry
    // without a value means cancelled, and so does an empty queue.
    std::deque<std::optional<std::string>> chosen;
    std::vector<RunningApplication> running;
    std::unique_ptr<InstallerAppDelegate> wizard;
    bool terminated = false;

    WizardTest() {
        // Version 12 passes the system check, so a test that changes nothing gets past the
        // pre-check to the welcome page.
        tree.put("/etc/os-release", "NAME=\"Debian\"\nVERSION_ID=\"12\"\n");
        tree.mkdir("/Library/Preferences");
    }
    ~WizardTest() override {
        // The wizard goes first, while the members its callbacks capture still exist.
        wizard.reset();
        lumo::guitest::Flush();
    }
    // Tests that start a second wizard reset the first one beforehand: the assignment below
    // constructs the new controller before it would destroy the old one. A failed assertion in
    // here leaves only this function, not the test that called it.
    void start(std::optional<unsigned long long> (*space)(const std::string&) = plentyOfSpace) {
        Platform platform;
        platform.chooseFolder = [this](wxWindow*, const std::string&) {
            std::optional<std::string> answer = chosen.empty() ? std::nullopt : chosen.front();
            if (!chosen.empty()) {
                chosen.pop_front();
            }
            return answer;
        };
        platform.runningApplications = [this] { return running; };
        platform.osRelease = tree.folder.path() + "/etc/os-release";
        // Only records the request, so the test process goes on and can check it.
        platform.terminate = [this] { terminated = true; };
        wizard = std::make_unique<InstallerAppDelegate>(
            std::vector<std::string>{"/Installer"},
            Environment{tree.places, "ann", tree.folder.file("tmp"), {"en"}, {"127.0.0.1:9", ""}},
            platform);
        // The probe has to be in place before launching, so that nothing the launch does asks the
        // real disk.
        wizard->getValues().setFreeSpaceProbe(space);
        wizard->applicationDidFinishLaunching();
        ASSERT_TRUE(WaitFor([&] { return wizard->getWindow()->IsShownOnScreen(); }));
    }
    // A real click in the middle of a control.
    void click(wxWindow* control, wxPoint at = wxDefaultPosition) {
        // A hidden control fails here instead of letting the click land on whatever lies at that
        // place. The point `at` is in the control's client coordinates, and leaving it out means
        // the middle.
        ASSERT_TRUE(control->IsShownOnScreen());
        const wxPoint point = control->ClientToScreen(
            at == wxDefaultPosition ? wxPoint(control->GetSize().x / 2, control->GetSize().y / 2)
                                    : at);
        wxUIActionSimulator simulator;
        simulator.MouseMove(point);
        WaitFor([&] { return wxGetMousePosition() == point; }, 2);
        simulator.MouseClick();
        lumo::guitest::Flush();
        WaitFor([] { return false; }, 0.15);
    }
    // The shown button of the current page with this caption.
    wxButton* button(const std::string& caption) const {
        // Searches only the direct children of the current page's view. Hidden buttons are passed
        // over, since pages swap buttons by hiding and showing them, as the destination page does
        // with Install.
        wxPanel* view = wizard->getPages()[wizard->getPageID()]->getView();
        for (wxWindow* child : view->GetChildren()) {
            auto* b = dynamic_cast<wxButton*>(child);
            if (b && b->IsShown() && utf8(b->GetLabel()) == caption) {
                return b;
            }
        }
        ADD_FAILURE() << "no button " << caption << " on page " << wizard->getPageID();
        return nullptr;
    }
    // When the button is missing, the failure is already recorded and nothing is clicked; the test
    // runs on and its next page check fails too.
    void press(const std::string& caption) {
        if (wxButton* b = button(caption)) {
            click(b);
        }
    }
};

TEST_F(WizardTest, PagesFollowContinueAndBackWithTheStepList) {
    start();
    // The pre-check passed unseen: the welcome page is the first shown.
    EXPECT_EQ(wizard->getPageID(), 1);
    std::vector<std::string> entries;
    // Entries have the same indices as pages, which is why the pre-check keeps a hidden entry at 0
    // and Summary sits at 6.
    for (wxStaticText* entry : wizard->getDirectory()->entries()) {
        entries.push_back(entry->IsShown() ? utf8(entry->GetLabel()) : "(hidden)");
    }
    EXPECT_EQ(entries,
              (std::vector<std::string>{"(hidden)", "Introduction", "License", "Compatible Host",
                                        "Destination Select", "Installation", "Summary"}));
    wxPanel* welcome = wizard->getPages()[1]->getView();
    // Each pair is a caption to press and the page it must lead to. Going back and forth again
    // shows that returning to a page does not build it anew.
    const std::pair<const char*, int> walk[] = {
        {"Continue", 2}, {"Back", 1}, {"Continue", 2}, {"Accept", 3},
        {"Continue", 4}, {"Back", 3}, {"Continue", 4},
    };
    for (const auto& [caption, page] : walk) {
        press(caption);
        EXPECT_EQ(wizard->getPageID(), page) << caption;
        EXPECT_EQ(wizard->getDirectory()->activeEntry(), page);
        // Just one page may be visible at a time. Pages not reached yet may have no view at all,
        // hence the null check.
        for (std::size_t i = 0; i < wizard->getPages().size(); ++i) {
            wxPanel* view = wizard->getPages()[i]->getView();
            EXPECT_EQ(view && view->IsShown(), int(i) == page) << caption << " page " << i;
        }
    }
    // Pages are built once: the welcome page is the same view.
    EXPECT_EQ(wizard->getPages()[1]->getView(), welcome);
    // Steps reached stay in normal type, those ahead dimmed.
    EXPECT_TRUE(wizard->getDirectory()->entries()[4]->IsEnabled());
    EXPECT_FALSE(wizard->getDirectory()->entries()[5]->IsEnabled());
    // Two steps back lead from page 4 by way of 3 to the licence on page 2, where Decline ends the
    // application.
    press("Back");
    press("Back");
    press("Decline");
    EXPECT_TRUE(terminated);
}

// Each case sets up system version, running programs and recorded version, then starts a new
// wizard. Together they fix the order of the checks: the system first, then running programs, then
// a newer installation. The old system is reported although Elements runs and 1.2.12 is recorded,
// and the running host is reported although 1.2.12 is recorded.
TEST_F(WizardTest, PreCheckRefusesAsksOrPasses) {
    struct Case {
        const char* name;
        std::string system;
        std::vector<RunningApplication> running;
        std::string installed;  // the recorded version, empty for none
        std::string message;
        std::vector<std::string> actions;
    };
    const RunningApplication elements{"Adobe Photoshop Elements 11", "",
                                      "/Applications/Adobe Photoshop Elements 11.app"};
    // Photoshop CS6 does not hold the installation up: in the case of the newer version it runs
    // too, yet the question is about the version and not about closing it.
    const RunningApplication cs6{"Adobe Photoshop CS6", "",
                                 "/Applications/Adobe Photoshop CS6.app"};
    // Two programs with the same name: the one with the installer's own identifier is ignored, the
    // other counts as another installer.
    const RunningApplication own{"Installer", "com.corvia.orvane.installer", "/x/Installer.app"};
    const RunningApplication other{"Installer", "com.other.installer", "/x/Other.app"};
    const std::string os =
        "This Version of Orvane requires Mac OS 10.7 or newer in order to "
        "proceed with the installation process. The installer will now quit.";
    const std::string close = "Please close the following application:";
    const std::string newer =
        "A newer version of Orvane is already installed. Are you sure you want to install?";
    // Versions are compared number by number. As text, 10.10.5 would come before 10.7, and 1.2.9
    // would come after 1.2.11. The lowest system accepted is 10.7 itself, and an equal installed
    // version raises no question.
    const Case cases[] = {
        {"current system", "12", {}, "", "", {}},
        {"10.7 exactly", "10.7.0", {}, "", "", {}},
        {"minor as a number", "10.10.5", {}, "", "", {}},
        {"old system", "10.6.8", {elements}, "1.2.12", os, {"okClicked:"}},
        {"a running host",
         "12",
         {cs6, elements, own},
         "1.2.12",
         close,
         {"retryClicked:", "closeClicked:"}},
        {"another installer", "12", {other}, "", close, {"retryClicked:", "closeClicked:"}},
        {"newer installed", "12", {cs6}, "1.2.12", newer, {"yesClicked:", "noClicked:"}},
        {"same version", "12", {}, "1.2.11", "", {}},
        {"older version", "12", {}, "1.2.9", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.put("/etc/os-release", "VERSION_ID=" + c.system + "\n");
        running = c.running;
        // The tree is shared by all cases, so the record of the case before has to go, or its
        // version would count in this one.
        fs::remove(tree.places.system("/Library/Preferences/Orvane.plist"));
        if (!c.installed.empty()) {
            SuitePreferenceList list;
            list.set("Version", c.installed);
            list.set("InstDir", tree.mkdir("/Applications/Orvane"));
            list.save(tree.places.system("/Library/Preferences/Orvane.plist"));
        }
        start();
        PagePreCheck* check = wizard->getPreCheck();
        EXPECT_EQ(check->getMessage(), c.message);
        EXPECT_EQ(check->getActions(), c.actions);
        // Without a message the wizard moves on to page 1; with one it stays on page 0, the
        // pre-check.
        EXPECT_EQ(wizard->getPageID(), c.message.empty() ? 1 : 0);
        if (c.message == close) {
            // Of the three programs in the running host case only Elements is listed, 3 - 2 = 1;
            // the case with another installer lists its single program.
            EXPECT_EQ(check->getRows().size(), c.running.size() - (c.running.size() == 3 ? 2 : 0));
        }
        wizard.reset();
    }
}

TEST_F(WizardTest, RetryRunsTheChecksAgainAndYesGoesOn) {
    running = {{"Adobe Bridge CS6", "", "/Applications/Adobe Bridge CS6/Adobe Bridge CS6.app"}};
    start();
    ASSERT_EQ(wizard->getPageID(), 0);
    EXPECT_EQ(wizard->getPreCheck()->getRows().front().nsStrHostname, "Adobe Bridge CS6");
    // Kept only to compare addresses. Retry replaces the pre-check page, so this pointer must not
    // be used after the click.
    PagePreCheck* first = wizard->getPreCheck();
    // Button numbers follow the order of the actions: 0 is Retry here, and Yes when the question
    // is about a newer version.
    click(first->getButton(0));  // Retry, the host still running
    EXPECT_NE(wizard->getPreCheck(), first);
    EXPECT_EQ(wizard->getPageID(), 0);
    // The running programs are asked for again at each check, so clearing the list is enough for
    // the next Retry to pass.
    running.clear();
    click(wizard->getPreCheck()->getButton(0));  // Retry
    EXPECT_EQ(wizard->getPageID(), 1);

    wizard.reset();
    SuitePreferenceList list;
    list.set("Version", "2.0");
    list.set("InstDir", tree.mkdir("/Applications/Orvane"));
    list.save(tree.places.system("/Library/Preferences/Orvane.plist"));
    start();
    click(wizard->getPreCheck()->getButton(0));  // Yes
    EXPECT_EQ(wizard->getPageID(), 1);
}

TEST_F(WizardTest, CustomFoldersAreAddedRefusedTwiceAndRemoved) {
    tree.app("/Applications/Adobe Photoshop CS6/Adobe Photoshop CS6.app",
             {{"CFBundleShortVersionString", "13.0"}});
    const std::string cs6 = tree.mkdir("/Applications/Adobe Photoshop CS6/Plug-ins");
    // The preference names the folder with a slash at its end; together with the application above
    // it gives the page a host that was found rather than added.
    tree.preference("Adobe Photoshop CS6 Paths", cs6 + "/");
    const std::string first = tree.mkdir("/Custom/First");
    const std::string second = tree.mkdir("/Custom/Second/Plug-ins");
    tree.mkdir("/Custom/Second/Plug-ins/Corvia");
    start();
    press("Continue");
    press("Accept");
    PageMultiHost* hosts = wizard->getHostPage();
    // Reads the rows afresh at each call, because adding and removing hosts changes them.
    const auto names = [&] {
        std::vector<std::string> list;
        for (const DataObject& row : hosts->getRows()) {
            list.push_back(row.nsStrHostname);
        }
        return list;
    };
    // How many hosts are found is not fixed, so later checks count from here: custom hosts follow
    // the found ones, and the first of them has the index `found`.
    const std::size_t found = hosts->getRows().size();
    ASSERT_GE(found, 1u);
    EXPECT_FALSE(hosts->getRemoveButton()->IsEnabled());
    // Cancelled, added, the same again (refused), then the maker folder inside a second one.
    chosen = {std::nullopt, first, first, second + "/Corvia"};
    // The cancelled chooser must leave the list as it was.
    click(hosts->getAddButton());
    EXPECT_EQ(hosts->getRows().size(), found);
    click(hosts->getAddButton());
    EXPECT_EQ(names().back(), "Adobe Photoshop Custom 1");
    EXPECT_TRUE(hosts->getRemoveButton()->IsEnabled());
    // A refused folder shows the message in place of the table, and the table comes back with OK.
    // The list still holds just the one custom host.
    click(hosts->getAddButton());
    EXPECT_TRUE(hosts->getErrorMessage()->IsShown());
    EXPECT_FALSE(hosts->getTable()->IsShown());
    EXPECT_EQ(utf8(hosts->getErrorMessage()->GetLabel()),
              "The selected folder has already been added.");
    click(hosts->getOkButton());
    EXPECT_TRUE(hosts->getTable()->IsShown());
    EXPECT_EQ(hosts->getRows().size(), found + 1);
    click(hosts->getAddButton());
    // The chosen folder was the maker's own inside Plug-ins; the path stored is the Plug-ins
    // folder above it.
    EXPECT_EQ(hosts->getPaths().back(), second);
    EXPECT_EQ(wizard->getValues().getPhotoshop().getCustomList().size(), 2u);

    // A click on a found host disables "-"; on a custom host it enables it and selects it.
    TableView* table = hosts->getTable();
    // Rows are 62 high, so 31 is the middle of the first visible row.
    click(table, wxPoint(200, 31));
    EXPECT_FALSE(hosts->getRemoveButton()->IsEnabled());
    EXPECT_EQ(table->GetSelection(), wxNOT_FOUND);
    // The custom rows may lie below the visible part, and a click can only reach a visible row.
    table->ScrollToRow(found);
    lumo::guitest::Flush();
    // With found at 3 and row 1 at the top this gives (3 - 1) * 62 + 31 = 155, the middle of the
    // wanted row.
    const int firstCustomY = (int(found) - int(table->GetVisibleRowsBegin())) * 62 + 31;
    click(table, wxPoint(200, firstCustomY));
    EXPECT_TRUE(hosts->getRemoveButton()->IsEnabled());
    EXPECT_EQ(table->GetSelection(), int(found));
    click(hosts->getRemoveButton());
    // The remaining host keeps its number instead of becoming Custom 1. It moves up to the index
    // `found`, and the selection stays there, so a second press on the button removes it.
    EXPECT_EQ(names().back(), "Adobe Photoshop Custom 2");
    EXPECT_EQ(hosts->getPaths().back(), second);
    EXPECT_EQ(table->GetSelection(), int(found));
    EXPECT_EQ(wizard->getValues().getPhotoshop().getCustomList().size(), 1u);
    click(hosts->getRemoveButton());
    EXPECT_EQ(hosts->getRows().size(), found);
    EXPECT_FALSE(hosts->getRemoveButton()->IsEnabled());
    // With the last custom host gone there is nothing left to remove, so the selection is cleared
    // and the button disabled.
    EXPECT_EQ(table->GetSelection(), wxNOT_FOUND);
    // Arrow keys stay inside the rows.
    table->SetFocus();
    WaitFor([&] { return table->HasFocus(); }, 2);
    wxUIActionSimulator keys;
    keys.Char(WXK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return table->GetSelection() == wxNOT_FOUND; }, 1) ||
                table->GetSelection() == wxNOT_FOUND);
    // Targets outside the rows are drawn to the nearest end: -1 becomes 0, and with four rows 4 +
    // 3 = 7 becomes 3.
    EXPECT_EQ(table->moveSelectedRowTo(-1), 0);
    EXPECT_EQ(table->moveSelectedRowTo(int(found) + 3), int(found) - 1);
}

TEST_F(WizardTest, SpaceNeededAgainstFreeSpaceAndUnwritableFolders) {
    // Creates hosts for 2014 and 2015, each with an application, a Plug-ins folder and a
    // preference naming that folder.
    for (int i = 0; i < 2; ++i) {
        const std::string folder = tree.mkdir("/Applications/Adobe Photoshop CC 201" +
                                              std::to_string(4 + i) + "/Plug-ins");
        tree.app("/Applications/Adobe Photoshop CC 201" + std::to_string(4 + i) +
                 "/Adobe Photoshop CC 201" + std::to_string(4 + i) + ".app");
        tree.preference("Adobe Photoshop CC 201" + std::to_string(4 + i) + " Paths", folder + "/");
    }
    start(twoGigabytes);
    press("Continue");
    press("Accept");
    press("Continue");
    PageDestination* destination = wizard->getDestinationPage();
    ASSERT_EQ(wizard->getPageID(), 4);
    // Two Photoshop hosts and the Lightroom and Dezoraza places that discovery always lists.
    const double required = destination->getRequired();
    // At least 2 * 1143 = 2286 is needed and 2,000,000,000 bytes count as 2000, so Install must be
    // disabled and the space error shown.
    EXPECT_GE(required, 2 * 1143.0);
    EXPECT_EQ(destination->getAvailable(), 2000);
    EXPECT_FALSE(destination->getInstallButton()->IsEnabled());
    EXPECT_TRUE(destination->getSpaceError()->IsShown());
    EXPECT_EQ(utf8(destination->getSpaceAvailable()->GetLabel()), "Space available: 2.00 GB");
    // A roomier place, then one nobody can write to.
    wizard->getValues().setFreeSpaceProbe(plentyOfSpace);
    const std::string roomy = tree.mkdir("/Volumes/Roomy");
    // The second answer lies below a regular file, so no folder can be created there whatever
    // rights the test runs with.
    chosen = {roomy, tree.put("/Volumes/file", "a file") + "/Orvane"};
    // The new probe shows its effect with this change of folder, when the space is judged again:
    // Install is enabled and the error goes.
    click(destination->getChangeButton());
    EXPECT_TRUE(destination->getInstallButton()->IsEnabled());
    EXPECT_FALSE(destination->getSpaceError()->IsShown());
    EXPECT_EQ(wizard->getValues().getDestination(), roomy);
    click(destination->getChangeButton());
    EXPECT_TRUE(destination->getDestinationError()->IsShown());
    // The error takes the place of the Install button until OK is pressed, so the installation
    // cannot start meanwhile.
    EXPECT_FALSE(destination->getInstallButton()->IsShown());
    click(destination->getOkButton());
    EXPECT_TRUE(destination->getInstallButton()->IsShown());
    EXPECT_EQ(
        utf8(destination->getDestinationLabel()->GetLabel()).find("Roomy") != std::string::npos,
        true);
    // The refused folder was never stored; the roomy one chosen before is still the destination.
    EXPECT_EQ(wizard->getValues().getDestination(), roomy);
}

TEST_F(WizardTest, TermsLanguageAndConsent) {
    // The file says no to sending statistics, while the box on the page must still start ticked.
    tree.put(
        "/Library/Preferences/Corvia/Orvane/Orvane.cfg",
        "<configuration>\n<group name=\"Instrumentation\">\n"
        "<key name=\"AllowSending\" type=\"bool\" value=\"0\"/>\n</group>\n</configuration>\n");
    start();
    press("Continue");
    PageLicenseURL* terms = wizard->getLicensePage();
    Values& v = wizard->getValues();
    // The file can confirm a consent, never withdraw it.
    EXPECT_TRUE(terms->getUsageButton()->GetValue());
    EXPECT_TRUE(v.getUsageStatistics());
    EXPECT_EQ(terms->getRegion()->GetCount(), 17u);
    EXPECT_EQ(utf8(terms->getRegion()->GetStringSelection()), "English (United States)");
    EXPECT_EQ(terms->getTermsAddress(), "https://www.corvia.com/policies/terms/");
    struct Choice {
        const char* title;
        const char* key;
        const char* terms;
        const char* accept;
    };
    // The key stored as the language and the one in the address can differ: Portuguese is stored
    // as pt, but its terms lie under pt-BR. US English, checked above, has no intl part in its
    // address.
    const Choice choices[] = {
        {"Português (Brasil)", "pt", "https://www.corvia.com/intl/pt-BR/policies/terms/",
         "Aceitar"},
        {"Deutsch", "de", "https://www.corvia.com/intl/de/policies/terms/", "Akzeptieren"},
        {"English (United Kingdom)", "en-GB", "https://www.corvia.com/intl/en-GB/policies/terms/",
         "Accept"},
    };
    for (const Choice& c : choices) {
        terms->getRegion()->SetStringSelection(text(c.title));
        // The list does not report a selection made from code, so the choice event is sent by hand
        // to run the page's handler.
        wxCommandEvent chosenEvent(wxEVT_CHOICE, terms->getRegion()->GetId());
        chosenEvent.SetEventObject(terms->getRegion());
        terms->getRegion()->ProcessWindowEvent(chosenEvent);
        EXPECT_EQ(v.getLanguage(), c.key);
        EXPECT_EQ(terms->getTermsAddress(), c.terms);
        EXPECT_EQ(utf8(terms->getAcceptButton()->GetLabel()), c.accept);
        // The wizard's own texts keep the start language.
        EXPECT_EQ(v.getLanguageOnStart(), "en");
    }
    // The box and its label toggle the consent alike.
    click(terms->getUsageButton());
    EXPECT_FALSE(terms->getUsageButton()->GetValue());
    EXPECT_FALSE(v.getUsageStatistics());
    // The consent goes from on to off with the box, on again with the label and off again with the
    // label, and box and stored value are compared on the way.
    click(terms->getUsageLabel(), wxPoint(20, 8));
    EXPECT_TRUE(terms->getUsageButton()->GetValue());
    EXPECT_TRUE(v.getUsageStatistics());
    click(terms->getUsageLabel(), wxPoint(20, 8));
    EXPECT_FALSE(v.getUsageStatistics());
}

TEST_F(WizardTest, InstallRunsOnItsThreadAndTheSummaryTellsTheOutcome) {
    // The order of the rounds matters: the first installs, so the second, which lacks an archive,
    // has an existing installation that it must leave untouched.
    for (const bool archivesThere : {true, false}) {
        SCOPED_TRACE(archivesThere ? "installed" : "missing archive");
        // The archives are packed anew for each round before one of them is taken away.
        testing::packResources(tree);
        if (!archivesThere) {
            fs::remove(tree.places.resources + "/Pellow2.tar.gz");
        }
        start();
        press("Continue");
        press("Accept");
        press("Continue");
        ASSERT_EQ(wizard->getPageID(), 4);
        // Logs and temporary files are left out, because a run writes them even when it fails.
        const auto before = testing::snapshot(tree.places.root, {"Installer Logs", "/tmp"});
        press("Install");
        // The installation works on a thread of its own, so the press returns early; the wait goes
        // on until the summary, page 6, is shown or the limit of 60 runs out.
        ASSERT_TRUE(WaitFor([&] { return wizard->getPageID() == 6; }, 60));
        // The close button was hidden for the run and is back.
        const std::string log = [&] {
            std::ifstream in(wizard->getValues().getLog().getFileName());
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Positions in the log stand for the order of events: the close button is disabled, then
        // enabled again, and only after that is the installation reported as finished.
        const std::size_t hidden = log.find("function=\"disableCloseButton\"");
        EXPECT_NE(hidden, std::string::npos);
        EXPECT_LT(hidden, log.find("function=\"enableCloseButton\""));
        EXPECT_LT(log.find("function=\"enableCloseButton\""),
                  log.find("function=\"installFinished\""));
        EXPECT_TRUE(wizard->getCloseButton()->IsShown());
        PageFinish* finish = wizard->getFinishPage();
        EXPECT_EQ(finish->showsSuccess(), archivesThere);
        std::string status = utf8(finish->getStatusText()->GetLabel());
        // Wrapping to the label's width puts line breaks into the text; they become spaces so that
        // the sentence can be compared whole.
        std::replace(status.begin(), status.end(), '\n', ' ');
        const std::string sub = utf8(finish->getStatusSubText()->GetLabel());
        if (archivesThere) {
            EXPECT_EQ(status, "The installation was successful.");
            // The bar ends at 1000 while its label counts in percent, so a full bar reads 100 %.
            EXPECT_EQ(wizard->getInstallationPage()->getProgressBar()->GetValue(), 1000);
            EXPECT_EQ(utf8(wizard->getInstallationPage()->getProgressStatusLabel()->GetLabel()),
                      "100 %");
        } else {
            EXPECT_EQ(status, "An error occured during installation process.");
            // On failure the text below the status must name the step that failed, the archive
            // concerned and the log file to look into.
            EXPECT_NE(sub.find("\"extractArchive\""), std::string::npos) << sub;
            EXPECT_NE(sub.find("Pellow2.tar.gz"), std::string::npos) << sub;
            EXPECT_NE(sub.find(wizard->getValues().getLog().getFileName()), std::string::npos);
            // Nothing was changed: the installation of the first round is as it was.
            EXPECT_EQ(testing::differences(
                          before, testing::snapshot(tree.places.root, {"Installer Logs", "/tmp"})),
                      std::vector<std::string>{});
        }
        press("Close");
        EXPECT_TRUE(terminated);
        // Cleared so that the second round proves its own Close, and the wizard is released before
        // start builds the next one.
        terminated = false;
        wizard.reset();
    }
}

}  // namespace
}  // namespace orvane::installer
