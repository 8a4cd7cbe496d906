// The dialog's message boxes and the screens it opens besides its main window:
// what a not-again choice suppresses, the agreement before the about screen,
// the title after it, and the view section's state kept in the preferences.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/LicenseDialog.h"
#include "classic/panels/SplashScreen.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"

namespace rinmoor_dialog_screens_test {

using namespace rinmoor_dialog_testing;

// Whether a box offers the not-again check box.
bool OffersNotAgain(wxWindow& box) {
    for (wxWindow* child : box.GetChildren()) {
        if (auto* panel = dynamic_cast<DialogButtonPanel*>(child)) {
            return panel->GetCheckBox() != nullptr;
        }
    }
    return false;
}

// The suite configuration with the given agreement versions (a null one is
// left out).
void WriteAgreement(Environment& env, const char* installed, const char* accepted) {
    std::string eula = "<group name=\"EULA\">";
    if (installed) {
        eula +=
            std::string("<key name=\"Installed\" type=\"string\" value=\"") + installed + "\"/>";
    }
    if (accepted) {
        eula += std::string("<key name=\"Accepted\" type=\"string\" value=\"") + accepted + "\"/>";
    }
    std::ofstream(env.folder.file("user/Corvia/Orvane/Orvane.cfg"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
           "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
           "type=\"bool\" value=\"0\"/></group>"
        << eula << "</group>\n</configuration>\n";
}

std::string AcceptedVersion() {
    const lumo::plugin_common::SharedConfigFile suite(
        lumo::plugin_common::SharedConfigFile::ReadOnly);
    return suite.getPropertyAsString("EULA", "Accepted", "").str();
}

TEST(Rinmoor2DialogScreens, WarningsAndQuestionsByTheirKeyAndTheUsersChoice) {
    enum Box { Warning, Question };
    struct Case {
        Box box;
        const char* key;
        const char* preference;  // preference lines
        bool show;
        int answer;
        int expected;
        bool opens;
        bool notAgainOffered;
        bool suppressedAfter;  // the key holds false afterwards
    };
    const Case cases[] = {
        {Warning, "K", "", true, 5101, 5101, true, true, false},
        {Warning, "K", "", true, 5100, 5100, true, true, false},
        {Warning, "", "", true, 5101, 5101, true, false, false},
        {Warning, "K", "K=0\n", true, 5101, 5100, false, false, true},
        {Warning, "K", "", false, 5101, 5100, false, false, false},
        {Warning, "K", "", true, 5113, 5100, true, true, true},
        {Question, "K", "", true, 5104, 5104, true, true, false},
        {Question, "", "", true, 5104, 5104, true, false, false},
        {Question, "K", "K=0\n", true, 5104, 5103, false, false, true},
        {Question, "K", "", false, 5104, 5103, false, false, false},
        {Question, "K", "", true, 5113, 5103, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.box == Warning ? "warning" : "question") << " key '"
                                        << c.key << "' show " << c.show << " answer " << c.answer);
        Environment env(std::string("AutoLoad=0\n") + c.preference);
        Session run;
        auto dialog = run.Open();
        bool offered = false, openWhileShown = false;
        ModalAnswerer<MessageDialog> answer([&](MessageDialog& box) {
            offered = OffersNotAgain(box);
            openWhileShown = dialog->hasOpenDialog();
            box.EndModal(c.answer);
        });
        const int result = c.box == Warning ? dialog->ShowWarningDialog("text", c.key, c.show)
                                            : dialog->ShowQuestionDialog("text", c.key, c.show);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(answer.answered, c.opens ? 1 : 0);
        EXPECT_EQ(offered, c.notAgainOffered);
        EXPECT_EQ(openWhileShown, c.opens) << "the dialog knows a box of its own is open";
        EXPECT_FALSE(dialog->hasOpenDialog());
        if (*c.key) {
            EXPECT_EQ(env.config->ReadBool(c.key, true), !c.suppressedAfter);
        }
        if (c.suppressedAfter) {
            // Chosen away: the box stays closed from now on.
            const int again = c.box == Warning ? dialog->ShowWarningDialog("text", c.key)
                                               : dialog->ShowQuestionDialog("text", c.key);
            EXPECT_EQ(again, c.box == Warning ? 5100 : 5103);
            EXPECT_EQ(answer.answered, c.opens ? 1 : 0);
        }
    }
}

TEST(Rinmoor2DialogScreens, ErrorBoxHasOnlyOK) {
    Environment env("AutoLoad=0\n");
    Session run;
    auto dialog = run.Open();
    bool offered = true, openWhileShown = false;
    ModalAnswerer<MessageDialog> answer([&](MessageDialog& box) {
        offered = OffersNotAgain(box);
        openWhileShown = dialog->hasOpenDialog();
        box.EndModal(5100);
    });
    dialog->ShowErrorDialog("broken");
    EXPECT_EQ(answer.answered, 1);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(dialog->hasOpenDialog());
}

// The about screen comes only after an accepted agreement; the agreement is
// asked for only while the installed version is newer than the accepted one,
// and what it stored decides, not its answer.
TEST(Rinmoor2DialogScreens, AgreementBeforeTheAboutScreen) {
    enum Agreement { Accept, Decline, DeclineAfterStoring };
    struct Case {
        const char* installed;
        const char* accepted;
        Agreement agreement;
        int aboutAnswer;
        bool expected;
        bool agreementShown;
        bool aboutShown;
        const char* title;
        const char* acceptedAfter;
    };
    const Case cases[] = {
        // Accepted already: the about screen at once; cancelling it keeps the title.
        {"1", "1", Accept, 5101, false, false, true, "Elsewhere", "1"},
        {"1", "1", Accept, 5100, true, false, true, "Rinmoor 2", "1"},
        // Negative and missing versions count as 0.
        {"-4", nullptr, Accept, 5100, true, false, true, "Rinmoor 2", ""},
        // A newer agreement: ACCEPT records it and the about screen follows.
        {"2", "1", Accept, 5100, true, true, true, "Rinmoor 2", "2"},
        {"3", nullptr, Accept, 5100, true, true, true, "Rinmoor 2", "3"},
        // DECLINE stores nothing: no about screen.
        {"2", "1", Decline, 5100, false, true, false, "Elsewhere", "1"},
        // The stored versions decide, not the agreement's answer.
        {"2", "1", DeclineAfterStoring, 5100, true, true, true, "Rinmoor 2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "installed " << c.installed << " accepted "
                                        << (c.accepted ? c.accepted : "none") << " agreement "
                                        << c.agreement << " about " << c.aboutAnswer);
        Environment env("AutoLoad=0\n");
        WriteAgreement(env, c.installed, c.accepted);
        Session run;
        auto dialog = run.Open();
        dialog->SetTitle("Elsewhere");
        bool openWhileAgreement = false, openWhileAbout = false;
        ModalAnswerer<LicenseDialog> agreement([&](LicenseDialog& box) {
            openWhileAgreement = dialog->hasOpenDialog();
            if (c.agreement == Decline) {
                box.EndModal(5101);
                return;
            }
            if (c.agreement == DeclineAfterStoring) {
                // Another process accepted meanwhile; this dialog answers 5101.
                {
                    lumo::plugin_common::SharedConfigFile suite(
                        lumo::plugin_common::SharedConfigFile::ReadWrite);
                    suite.setProperty("EULA", "Accepted",
                                      lumo::plugin_common::Configuration::String("2"), false);
                }
                box.EndModal(5101);
                return;
            }
            wxCommandEvent accept(wxEVT_COMMAND_BUTTON_CLICKED, 5100);
            accept.SetEventObject(&box);
            box.GetEventHandler()->ProcessEvent(accept);
        });
        ModalAnswerer<SplashScreen> about([&](SplashScreen& screen) {
            openWhileAbout = dialog->hasOpenDialog();
            EXPECT_EQ(screen.KeyPrefix(), "@Rinmoor2.");
            screen.EndModal(c.aboutAnswer);
        });
        EXPECT_EQ(dialog->ShowAboutScreen(SplashScreen::SplashDialog), c.expected);
        EXPECT_EQ(agreement.answered, c.agreementShown ? 1 : 0);
        EXPECT_EQ(about.answered, c.aboutShown ? 1 : 0);
        EXPECT_EQ(openWhileAgreement, c.agreementShown);
        EXPECT_EQ(openWhileAbout, c.aboutShown);
        EXPECT_FALSE(dialog->hasOpenDialog());
        EXPECT_EQ(dialog->GetTitle(), c.title);
        EXPECT_EQ(AcceptedVersion(), c.acceptedAfter);
    }
}

TEST(Rinmoor2DialogScreens, ProductHeaderOpensTheAboutScreen) {
    Environment env("AutoLoad=0\n");
    Session run;
    auto dialog = run.Open();
    ModalAnswerer<SplashScreen> about([](SplashScreen& screen) { screen.EndModal(5101); });
    Click(*dialog, wxID_ABOUT);
    EXPECT_EQ(about.answered, 1);
    EXPECT_FALSE(dialog->hasOpenDialog());
}

// The view section opens as the preferences left it; OK stores its state,
// Cancel does not.
TEST(Rinmoor2DialogScreens, ViewSectionStateIsAPreference) {
    struct Case {
        const char* preference;
        bool open;
        int button;
        bool stored;  // "ShowLoupe" afterwards
    };
    const Case cases[] = {
        {"", true, Rinmoor2Dialog::ResultApply, false},
        {"ShowLoupe=0\n", false, Rinmoor2Dialog::ResultApply, true},
        {"ShowLoupe=1\n", true, Rinmoor2Dialog::ResultCancel, true},
        {"ShowLoupe=0\n", false, Rinmoor2Dialog::ResultCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        Environment env(std::string("AutoLoad=0\n") + c.preference);
        Session run;
        auto dialog = run.Open();
        ASSERT_NE(dialog->GetViewPanel(), nullptr);
        EXPECT_EQ(dialog->GetViewPanel()->GetState(), c.open);
        // The user folds the section, or opens it, then closes the dialog.
        dialog->GetViewPanel()->SetState(!c.open);
        RunModal(*dialog, [&] { Click(*dialog, c.button); });
        EXPECT_EQ(env.config->ReadBool("ShowLoupe", true), c.stored);
    }
}

}  // namespace rinmoor_dialog_screens_test
