/*
 * Tests which help text is announced as the pointer moves over nested widgets, and the common
 * texts installed with the help system. The provider joins a widget and its texts through the id
 * both are registered under. The tests report entering and leaving by direct calls, and the
 * fixture records the controller's changed and cleared signals in one list. The common texts are
 * read straight from a provider, first in English, then with translations in place.
 */
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/helpsystem/common_help_content.h"
#include "plugin/common/gui/helpsystem/tests/HelpTestKit.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"

namespace user_info_provider_test {

using namespace help_test_kit;

std::string textOf(pc::UserInfoContainer* c) {
    auto* t = dynamic_cast<pc::InfoTextContainer*>(c);
    // A null container gives "?" too, since casting a null pointer yields null.
    return t ? str(t->text()) : "?";
}

class UserInfoProviderTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        provider = controller->userInfoProvider.get();
        controller->userInfoChanged.connect(
            [this](pc::UserInfoContainer* caption, pc::UserInfoContainer*) {
                shown.push_back(textOf(caption));
            });
        controller->userInfoCleared.connect([this] { shown.push_back("cleared"); });
    }
    // The id doubles as the caption, so the recorded list names the widgets. addUserInfo keeps the
    // caption's case, unlike the common texts, which are upper-cased.
    void help(gui::Widget* w, const char* id) {
        registry->registerWidget(w, L(id));
        pc::addUserInfo(provider, L(id), L(id), L("body"));
    }
    pc::UserInfoProvider* provider = nullptr;
    std::vector<std::string> shown;
};

TEST_F(UserInfoProviderTest, TheInnermostTextWinsAndLeavingFallsBack) {
    gui::Widget* panel = place(root(), 0, 0, 300, 300);
    gui::Widget* button = place(panel, 10, 10, 50, 20);
    gui::Widget* plain = place(panel, 100, 100, 50, 20);
    help(panel, "Panel");
    help(button, "Button");
    registry->registerWidget(plain, L("NoText"));
    struct Step {
        const char* what;  // "enter", "leave"
        gui::Widget* widget;
        std::vector<std::string> shown;
    };
    // Each list is the whole history so far, so an extra announcement fails just as a missing one
    // does. Nesting decides which text wins, not the order of entering: when the panel is entered
    // after its button, nothing is announced.
    const std::vector<Step> steps = {
        {"enter", panel, {"Panel"}},
        {"enter", button, {"Panel", "Button"}},
        {"leave", button, {"Panel", "Button", "Panel"}},
        {"enter", plain, {"Panel", "Button", "Panel"}},
        {"leave", plain, {"Panel", "Button", "Panel"}},
        {"leave", panel, {"Panel", "Button", "Panel", "cleared"}},
        // The viewport reports the child before the parent: the inner text stays.
        {"enter", button, {"Panel", "Button", "Panel", "cleared", "Button"}},
        {"enter", panel, {"Panel", "Button", "Panel", "cleared", "Button"}},
        // Straight out of the window: child, then parent, left.
        {"leave", button, {"Panel", "Button", "Panel", "cleared", "Button", "Panel"}},
        {"leave", panel, {"Panel", "Button", "Panel", "cleared", "Button", "Panel", "cleared"}},
    };
    for (const Step& s : steps) {
        // Compared as std::string, since == on two const char* would compare addresses.
        if (std::string(s.what) == "enter") {
            provider->onWidgetEntered(s.widget);
        } else {
            provider->onWidgetLeft(s.widget);
        }
        EXPECT_EQ(shown, s.shown) << s.what << " " << str(registry->getWidgetId(s.widget));
    }
    registry->unregisterWidget(L("Panel"));
    registry->unregisterWidget(L("Button"));
    registry->unregisterWidget(L("NoText"));
}

TEST_F(UserInfoProviderTest, AHoveredWidgetThatGoesIsForgotten) {
    ASSERT_TRUE(provider->initialize(viewport.get()));
    gui::Widget* panel = place(root(), 0, 0, 300, 300);
    // Not made with place(), because owned would then delete it a second time after the delete
    // below.
    auto* row = new gui::Widget(false, true);
    panel->addChild(row);
    help(panel, "Panel");
    help(row, "Row");
    provider->onWidgetEntered(panel);
    provider->onWidgetEntered(row);
    delete row;  // the panel rebuilds its rows
    // No onWidgetLeft call was made for the row: its destruction alone takes it off the hovered
    // list and brings back the panel's text.
    EXPECT_EQ(shown.back(), "Panel");
    EXPECT_EQ(provider->hovered().size(), 1u);
    EXPECT_EQ(provider->currentWidget(), panel);
    provider->onWidgetLeft(panel);
    EXPECT_EQ(shown.back(), "cleared");
    registry->unregisterWidget(L("Panel"));
    LogCapture log;
    EXPECT_FALSE(provider->initialize(nullptr));
    EXPECT_TRUE(log.contains("viewport is a nullptr"));
}

TEST_F(UserInfoProviderTest, CommonTextsAreTranslatedUpperCasedAndNamed) {
    // The installed provider already holds the texts in English.
    const auto caption = [&](pc::UserInfoProvider& p, const char* id) {
        return textOf(p.content(L(id)).caption);
    };
    const auto body = [&](pc::UserInfoProvider& p, const char* id) {
        return textOf(p.content(L(id)).body);
    };
    EXPECT_EQ(caption(*provider, "CommonCompareButton"), "COMPARE BUTTON (SHORTCUT P)");
    EXPECT_EQ(body(*provider, "CommonInstantHelpPanel"),
              "Use the cursor to explore the functionality of Marlow 2 by hovering over "
              "selected features.");
    EXPECT_EQ(caption(*provider, "CommonPanelDisplayLeft"),
              caption(*provider, "CommonPanelDisplayRight"));
    EXPECT_EQ(body(*provider, "CommonLoupeArea"), body(*provider, "CommonLoupeButton"));
    EXPECT_EQ(caption(*provider, "CommonHistogramArea"),
              caption(*provider, "CommonHistogramButton"));
    EXPECT_TRUE(provider->hasContent(L("CommonSidBySideOrientation")));

    // With a catalogue everything but the zoom-and-pan row is translated.
    lumo::i18n::addTranslation(L("Zoom and Pan"), String(), L("Zoomen"));
    // Must be in place before addCommonHelpContent, which translates as it adds. Upper-casing
    // follows translation, so "Hilfe" ends as "HILFE", and %1 is filled into the translated
    // sentence.
    lumo::i18n::addTranslation(L("Help Button"), String(), L("Hilfe"));
    lumo::i18n::addTranslation(
        L("Access the Getting Started tour, Instant Help, or online Help Center to learn more "
          "about %1."),
        String(), L("Mehr über %1."));
    // A new provider is needed, because the installed one already holds these ids and would keep
    // its first texts.
    pc::UserInfoProvider translated;
    pc::addCommonHelpContent(&translated);
    // The catalogue does have an entry for "Zoom and Pan", yet this caption stays English.
    EXPECT_EQ(caption(translated, "CommonZoomPanControl"), "ZOOM AND PAN");
    EXPECT_EQ(caption(translated, "CommonHelpButton"), "HILFE");
    EXPECT_EQ(body(translated, "CommonHelpButton"), "Mehr über Marlow 2.");
    // The catalogue is shared beyond this test, so it is emptied here. The caption checked
    // afterwards is still "HILFE", as the provider keeps the translated text itself.
    lumo::i18n::releaseTranslations();

    // The first texts of an id stay.
    pc::addUserInfo(&translated, L("CommonHelpButton"), L("other"), L("other"));
    EXPECT_EQ(caption(translated, "CommonHelpButton"), "HILFE");
}

}  // namespace user_info_provider_test
