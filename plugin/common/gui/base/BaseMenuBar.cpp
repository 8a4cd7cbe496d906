/*
 * Builds two menus under a root menu handed in from outside and wires their entries to actions.
 * Construction does the whole job: an entry is added, gets a handler, and the handler's connection
 * goes into one list that the destructor empties. The entry handlers capture neither the
 * application nor the controller; they look it up on activation and do nothing if there is none.
 * The hide and show entries act on the toolkit application, the others on the application
 * controller.
 */
#include "plugin/common/gui/base/BaseMenuBar.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Menu::String;

// Meant for string literals, which live as long as the program. The Quit caption is joined from a
// temporary string, so it is made with MrmCopy instead.
String text(const char* s) {
    return String(s, text::MrmStatic);
}
String tr(const char* s) {
    return i18n::translate(text(s));
}

constexpr gui::KeyShortcut kNone{};

// Modifier bits are combined with OR: `kOption | kCommand` is 0x10 | 0x40 = 0x50.
gui::KeyShortcut key(uint32_t modifiers, char letter) {
    return gui::KeyShortcut{modifiers, static_cast<uint16_t>(letter)};
}

// Looks the controller up anew at each call and holds the pointer while the action runs. Without a
// controller the action is skipped.
template <typename Action>
void withController(Action action) {
    if (const auto controller = ApplicationController::getInstance()) {
        action(*controller);
    }
}

}  // namespace

BaseMenuBar::BaseMenuBar(gui::Menu& rootMenu) : _rootMenu(rootMenu) {
    buildApplicationMenu();
    buildFileMenu();
}

BaseMenuBar::~BaseMenuBar() {
    _connections.clear();
}

void BaseMenuBar::buildApplicationMenu() {
    const auto constants = PluginConstantsStore::Instance().lock();
    LUMO_ASSERT(constants);
    const String name = constants ? constants->PLUGINNAME() : String();

    _applicationMenu = _rootMenu.addItem(name, kNone);
    _applicationMenu->addSeparator();
    // The pattern is translated before the name goes in, so a translation can put %1 where its
    // grammar needs it. A product named "Foo" gives "Hide Foo" in English; without the constants
    // store the name is empty.
    gui::MenuItem* hide = _applicationMenu->addItem(
        text::FormatStream(tr("Hide %1").c_str()).add(name).string(), key(kCommand, 'H'));
    hide->setEnabledProvider([] { return gui::application() && gui::application()->canHide(); });
    _connections.push_back(scoped(hide->OnActivated.connect([](const gui::MenuEvent&) {
        if (gui::application()) {
            gui::application()->hide();
        }
    })));
    gui::MenuItem* hideOthers =
        _applicationMenu->addItem(tr("Hide Others"), key(kOption | kCommand, 'H'));
    hideOthers->setEnabledProvider(
        [] { return gui::application() && gui::application()->canHideOthers(); });
    _connections.push_back(scoped(hideOthers->OnActivated.connect([](const gui::MenuEvent&) {
        if (gui::application()) {
            gui::application()->hideOthers();
        }
    })));
    gui::MenuItem* showAll = _applicationMenu->addItem(tr("Show All"), kNone);
    showAll->setEnabledProvider(
        [] { return gui::application() && gui::application()->canShowAll(); });
    _connections.push_back(scoped(showAll->OnActivated.connect([](const gui::MenuEvent&) {
        if (gui::application()) {
            gui::application()->showAll();
        }
    })));
    _applicationMenu->addSeparator();
    // The product's name is all the Quit entry carries, in every language.
    gui::MenuItem* quit = _applicationMenu->addItem(
        String(("Quit " + std::string(name.c_str())).c_str(), text::MrmCopy), key(kCommand, 'Q'));
    _connections.push_back(scoped(quit->OnActivated.connect([](const gui::MenuEvent&) {
        withController([](ApplicationController& c) { c.cancel(); });
    })));
    // The handler captures the bare `hide` pointer, so the entry must exist for as long as this
    // connection does.
    if (gui::application()) {
        _connections.push_back(scoped(gui::application()->onApplicationBecomesActive().connect(
            [hide] { hide->setEnabled(true); })));
    }
}

void BaseMenuBar::buildFileMenu() {
    _fileMenu = _rootMenu.addItem(tr("File"), kNone);
    const auto appctrl = ApplicationController::getInstance();
    LUMO_ASSERT(appctrl);
    _openImagesItem = _fileMenu->addItem(tr("Open Images..."), key(kCommand, 'O'));
    _connections.push_back(scoped(_openImagesItem->OnActivated.connect([](const gui::MenuEvent&) {
        withController([](ApplicationController& c) { c.openImages(); });
    })));
    _saveImageItem = _fileMenu->addItem(tr("Save Image as..."), key(kCommand, 'S'));
    _connections.push_back(scoped(_saveImageItem->OnActivated.connect([](const gui::MenuEvent&) {
        withController([](ApplicationController& c) { c.saveImageAs(); });
    })));
    // In other builds the item pointer stays null. The caption is not translated, and the shortcut
    // differs from that of Save Image only by the Option bit.
    if (GlobalConfiguration::isDeveloperBuild()) {
        _saveFilterStateItem = _fileMenu->addItem(text("Save Filter State as XML (preset)"),
                                                  key(kOption | kCommand, 'S'));
        _connections.push_back(
            scoped(_saveFilterStateItem->OnActivated.connect([](const gui::MenuEvent&) {
                withController([](ApplicationController& c) { c.saveFilterStateAsPreset(); });
            })));
    }
}

}  // namespace lumo::plugin_common
