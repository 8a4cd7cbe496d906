/*
 * Builds the pop-up's sections once, in the constructor, and files each added entry under one of
 * them by its icon and text. The build-a-camera section is nested in the cameras section, which
 * leaves two columns side by side to measure. Sizes are worked out from the inside outwards: the
 * grid, the cameras section, the content and last the menu itself.
 */
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box_menu.h"

#include <algorithm>

#include "common/libs/stdlib/i18n/Translation.h"

namespace lumo::sorrel {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

util::SharedPtr<gui::Label> header(const char* text) {
    util::SharedPtr<gui::Label> label(
        new gui::Label(literal("Font16PBold"), gui::Label::TextColor(1, 1, 1, 1), 1, false, false));
    label->setAutoResize(true);
    label->setCaption(i18n::translate(literal(text)));
    return label;
}

bool startsWith(const String& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so this is a plain prefix
    // test.
    return std::string(text.c_str()).rfind(prefix, 0) == 0;
}

}  // namespace

const double CameraComboBoxMenu::s_menuMargins[4] = {45, 45, 45, 45};

CameraComboBoxMenu::CameraComboBoxMenu()
    : _camerasHeader(header("Tool Combinations")),
      _buildCameraHeader(header("Build a camera")),
      _toolsHeader(header("Tools ")),
      _grid(new gui::GridLayout),
      _cameras(new gui::FrameLayout),
      _buildCamera(new gui::FrameLayout),
      _tools(new gui::FrameLayout) {
    buildSections();
}

CameraComboBoxMenu::~CameraComboBoxMenu() {
    // The ids go before the sections they name. The headers are then released in the body, ahead
    // of the base class's destruction.
    _registeredIds.unregisterAll();
    _toolsHeader = {};
    _buildCameraHeader = {};
    _camerasHeader = {};
}

void CameraComboBoxMenu::buildSections() {
    _grid->setColumns(3);
    _grid->setMargin(10).setSpacing(5);
    // The casts give the list a single element type, without which the loop would not compile.
    for (gui::Widget* w :
         {static_cast<gui::Widget*>(_grid), static_cast<gui::Widget*>(_cameras),
          static_cast<gui::Widget*>(_buildCamera), static_cast<gui::Widget*>(_tools)}) {
        w->setAutoResize(true);
    }
    _cameras->addWidget(_camerasHeader.get(), gui::FrameLayout::Top, 15, 10, 10, 0, 0);
    _cameras->setOwnedClientWidget(_grid, 0, 0, 0, 0, 0);
    _registeredIds.registerWidget(_cameras, literal("SorrelCameras"));

    _buildCamera->addWidget(_buildCameraHeader.get(), gui::FrameLayout::Top, 15, 10, 20, 10, 0);
    _cameras->addOwnedWidget(_buildCamera, gui::FrameLayout::Bottom, 0, 0, 0, 0, 1);
    _registeredIds.registerWidget(_buildCamera, literal("SorrelCreateCamera"));

    _tools->addWidget(_toolsHeader.get(), gui::FrameLayout::Top, 0, 10, 10, 25, 0);

    gui::FrameLayout& content = itemColumn();
    content.setMargins(static_cast<int>(s_menuMargins[0]), static_cast<int>(s_menuMargins[2]),
                       static_cast<int>(s_menuMargins[1]), static_cast<int>(s_menuMargins[3]));
    content.setOwnedClientWidget(_cameras, 0, 0, 0, 0, 0);
    content.addOwnedWidget(_tools, gui::FrameLayout::Left, 15, 20, 0, 0, 0);
    _registeredIds.registerWidget(_tools, literal("SorrelTools"));
}

void CameraComboBoxMenu::addItemWidget(Item* item) {
    const String& icon = item->iconPart();
    // The icon is tested before the text, so an entry with a tools icon lands in the tools column
    // even if it is called "Camera Kit". The number 8 is the length of "ic-tools".
    if (icon.length() >= 8 && startsWith(icon, "ic-tools")) {
        _tools->addWidget(item, gui::FrameLayout::Top, 0, 0, 8, 0, 0);
    } else if (item->text() == i18n::translate(literal("Camera Kit"))) {
        _buildCamera->addWidget(item, gui::FrameLayout::Top, 35, 0, 0, 0, 0);
    } else {
        _grid->addChild(item);
    }
    // The cameras section comes first, because the content is measured from the sections inside
    // it.
    _cameras->resizeToPreferredSize();
    itemColumn().resizeToPreferredSize();
}

void CameraComboBoxMenu::updateLayout() {
    PluginComboBoxMenu::updateLayout();
    // The entries took their own sizes; the grid gives its cells one size again.
    _grid->resizeToPreferredSize();
    _grid->updateLayout(nullptr);
    _cameras->resizeToPreferredSize();
    // Both columns and the margins on both sides; the tools column's own margins too, so the
    // grid keeps the width its cells need.
    const Vec cameras = _cameras->preferredSize();
    const Vec tools = _tools->preferredSize();
    // Entries 0 and 2 serve for the width and the height alike, which is right only while all four
    // margins are equal. Here they add up to 90.
    const double margins = s_menuMargins[0] + s_menuMargins[2];
    gui::FrameLayout& content = itemColumn();
    const Vec fitted = content.preferredSize();
    // With cameras 400 and tools 200 wide the sum is 690. A fitted width that also counts the
    // tools column's own 15 and 20 is 725, and wins.
    const double width = std::max(cameras.x + tools.x + margins, fitted.x);
    // The columns stand side by side, so only the taller one counts: 500 and 300 give 590 with the
    // margins.
    const double height = std::max(std::max(cameras.y, tools.y) + margins, fitted.y);
    content.resizeToPreferredSize();
    // Comes after the resize to the preferred size, so the computed size has the last word, and
    // the menu takes the same one.
    content.resize(width, height);
    resize(width, height);
}

}  // namespace lumo::sorrel
