/*
 * Runs the help button: a click refreshes a prepared pop-up menu and opens it, or goes straight to
 * the web help when there is no menu to show. buildMenu creates the entries after initialize has
 * supplied the tour manager, and the menu lives in the viewport's overlay rather than inside the
 * button. The button still owns it, so each replacement or destruction must first take it out of
 * the overlay. Entry states and the instant help text are brought up to date on each click, not
 * when they change.
 */
#include "plugin/common/gui/helpsystem/help_menu_button.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/GenericViewport.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/style_class_values.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

String L(const char* text) {
    return String(text);
}

// Names the action the entry will perform, so it is the reverse of the current state; without a
// controller it offers to open.
String instantHelpText() {
    const auto apctrl = ApplicationController::getInstance();
    const bool open = apctrl && apctrl->instantHelpOpen.get();
    return i18n::translate(L(open ? "Close Instant Help" : "Open Instant Help"));
}

void openWebHelpOfController() {
    if (const auto apctrl = ApplicationController::getInstance()) {
        apctrl->showHelp();
    }
}

}  // namespace

HelpMenuButton::HelpMenuButton(const String& styleClass)
    : Pusher(L(""), L(""), styleClass, false), _styleClass(styleClass) {
    setCaption(text::upcase(i18n::translate(L("HELP"))));
    setToolTip(i18n::translate(L("Open the help menu")));
    setAutoResize(true);
}

HelpMenuButton::~HelpMenuButton() {
    // The overlay would otherwise keep a child that the unique_ptr is about to destroy.
    if (_menu) {
        _menu->close();
        if (_menu->parent()) {
            _menu->parent()->removeChild(_menu.get());
        }
    }
}

// A null manager is refused before any state changes, so an earlier set-up stays usable. Calling
// it again with another manager rebuilds the menu.
bool HelpMenuButton::initialize(HelpTourManager* manager) {
    if (!manager) {
        LUMO_LOGF(ERROR,
                  "Can not initialize HelpMenuButton: null reference to help tour manager given.");
        return false;
    }
    _helptourManager = manager;
    buildMenu();
    _initialized = true;
    return true;
}

void HelpMenuButton::setInstantHelpEntryShown(bool shown) {
    if (shown == _instantHelpEntryShown) {
        return;
    }
    _instantHelpEntryShown = shown;
    // Before initialize the flag is only stored, because buildMenu needs the manager; initialize
    // then picks it up.
    if (_initialized) {
        buildMenu();
    }
}

// Builds a complete new menu and swaps it in at the end.
void HelpMenuButton::buildMenu() {
    auto menu = std::make_unique<filtermodule::PluginComboBoxMenu>();
    // These raw pointers refer to items of the menu about to be replaced, so they are dropped
    // before the new items are recorded.
    _tourItems.clear();
    _helppanelItem = nullptr;
    // The menu owns its items, so the slots go with it.
    auto* web = static_cast<Item*>(menu->addItem(i18n::translate(L("Web Help"))));
    web->onChosen.connect([] { openWebHelpOfController(); });
    HelpTourManager* manager = _helptourManager;
    for (size_t i = 0; i < manager->tourCount(); ++i) {
        const String id = manager->tourId(i);
        auto* item = static_cast<Item*>(menu->addItem(manager->tourTitle(id)));
        // Captures the manager and a copy of the id by value, so the slot needs neither the button
        // nor the loop variable.
        item->onChosen.connect([manager, id] { manager->startTour(id); });
        _tourItems.emplace_back(item, id);
    }
    if (_instantHelpEntryShown) {
        _helppanelItem = static_cast<Item*>(menu->addItem(instantHelpText()));
        _helppanelItem->onChosen.connect([] {
            if (const auto apctrl = ApplicationController::getInstance()) {
                // Reads the state when chosen, not when built, so the entry toggles correctly even
                // if instant help was closed elsewhere.
                apctrl->instantHelpOpen.set(!apctrl->instantHelpOpen.get());
            }
        });
    }
    menu->hide();
    if (_menu) {
        // The old menu is closed and detached before the move assignment below destroys it.
        _menu->close();
        if (_menu->parent()) {
            _menu->parent()->removeChild(_menu.get());
        }
    }
    _menu = std::move(menu);
    // Does nothing while the button has no viewport; viewportChanged or the next click attaches
    // the menu then.
    moveMenuInto(viewport());
}

void HelpMenuButton::updateEntries() {
    if (_instantHelpEntryShown) {
        LUMO_ASSERT(_helppanelItem);
        if (_helppanelItem) {
            _helppanelItem->setText(instantHelpText());
        }
    }
    LUMO_ASSERT(_helptourManager);
    if (!_helptourManager) {
        return;
    }
    for (const auto& entry : _tourItems) {
        // Asked anew each time the menu opens, since whether a tour can start may change between
        // clicks.
        if (_helptourManager->isTourPossible(entry.second)) {
            entry.first->enable();
        } else {
            entry.first->disable();
        }
    }
}

void HelpMenuButton::moveMenuInto(gui::GenericViewport* v) {
    // The parent test avoids adding the menu twice and moves it when the button has changed to
    // another viewport.
    if (_menu && v && _menu->parent() != v->overlayWidget()) {
        v->overlayWidget()->addChild(_menu.get());
    }
}

// Replaces the click signal.
void HelpMenuButton::click(int) {
    gui::GenericViewport* v = viewport();
    LUMO_ASSERT(v);
    if (!v) {
        return;
    }
    if (!_menuEnabled || !_menu) {
        openWebHelpOfController();
        return;
    }
    moveMenuInto(v);
    updateEntries();
    const double scale = transform().scale().y;
    // Converts the window height into the button's scale, with 1 standing in for a zero scale. A
    // height of 800 at scale 2 gives h = 400; a menu 100 high then gets y = 400 - 100 - 22 = 278,
    // so it ends 22 above the bottom.
    const double h = v->rootWidget()->height() / (scale != 0 ? scale : 1.0);
    _menu->popup(0, h);
    // Replaces the position given to popup, and reads the menu's height only after it has opened.
    _menu->setTransform(gui::GuiTransform::fromTranslation(Vec(30, h - _menu->height() - 22)));
}

void HelpMenuButton::viewportChanged(gui::GenericViewport* v) {
    Pusher::viewportChanged(v);
    if (_menuEnabled) {
        moveMenuInto(v);
    }
}

void HelpMenuButton::styleChanged() {
    const StyleClassValues v(style(), _styleClass);
    Widget::setStylePart(v.text("ButtonDrawPart"));
    const String icon = v.text("IconPart");
    // An icon is set only together with a caption part; with the icon alone the error is logged
    // and the button keeps its plain caption.
    if (!icon.empty()) {
        const String caption = v.text("CaptionPart");
        if (caption.empty()) {
            LUMO_LOGF(ERROR,
                      "HelpMenuButton: no caption part given, can not add icon  '%*' to  "
                      "button. If icon part is specified, a caption part must always be "
                      "given, too!") %
                icon.c_str();
        } else {
            setIcon(icon, IconRight, static_cast<int>(v.number("IconMargin")));
            setCaptionPart(caption);
        }
    }
    Pusher::styleChanged();
}

}  // namespace lumo::plugin_common
