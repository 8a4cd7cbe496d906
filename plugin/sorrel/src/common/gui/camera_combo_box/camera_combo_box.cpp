/*
 * Fills the camera selector's menu and turns the choice of a filter entry into a filter stack of
 * that one module. Camera entries come from the preset tags, filter entries from the product's
 * catalogue, and both end up in the same menu under one running index. Cameras go in first, then
 * the kit, whose index is remembered, then the filters. Choosing a filter goes through the shared
 * application controller, which is looked up anew at each use and may be absent.
 */
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/FilterModuleManager.h"
#include "gui/Style.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box_menu.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_items.h"

namespace lumo::sorrel {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// The icons of a camera entry, by the stem of their names.
struct CameraIcons {
    String hover;
    String active;
    String small;
};

// The stem "film" gives "cameraicon-film-hover", "cameraicon-film-active" and
// "cameraicon-film-small".
CameraIcons cameraIcons(const char* stem) {
    const std::string base = std::string("cameraicon-") + stem;
    return {String(base + "-hover"), String(base + "-active"), String(base + "-small")};
}

// Runs parallel to s_cameraNames: the stem at an index belongs to the name at that index, as
// "wetplate" and "Wet Plate" at 4. A name added without its stem would make addCameraItems() read
// past the end.
const char* const kCameraIconStems[] = {"film",     "bw",          "subtlecolor", "motion",
                                        "wetplate", "subtlebokeh", "double",      "toycamera",
                                        "vintage",  "multilens"};

// Tags that are never cameras, also with the developer options.
bool isReservedTag(const String& name) {
    for (const char* reserved :
         {"All", "Custom", "Imported", "Favorites", "RecentlyUsed", "Sample Recipes"}) {
        if (name == String(reserved)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// These are the untranslated tag names, since they are compared with the tags as stored;
// translation happens only for the entry's text.
const std::vector<String> CameraComboBox::s_cameraNames = {
    String("Classic Camera"),  String("Black and White"), String("Color Cast"),
    String("Motion"),          String("Wet Plate"),       String("Subtle Bokeh"),
    String("Double Exposure"), String("Toy Camera"),      String("Vintage Camera"),
    String("Multilens")};

CameraComboBox::CameraComboBox()
    : PluginComboBox(literal("OrComboBoxDarkBig"), literal("Button")),
      _cameraMenu(new CameraComboBoxMenu) {
    _cameraMenu->setStylePart(literal("CameraComboBoxMenuBackground"));
    setMenu(_cameraMenu);
}

CameraComboBox::~CameraComboBox() {
    // Done in the destructor body, while _cameraMenu still holds the menu whose entries the ids
    // name.
    _registeredIds.unregisterAll();
}

String CameraComboBox::pulldownItemId(const String& moduleId) {
    return String(std::string(moduleId.c_str()) + "_pulldown_item");
}

void CameraComboBox::addCameraItems() {
    // The sorter learns the names in table order, which is how the tags come back in that order
    // whatever order they were created in.
    plugin_common::TagNameSorter sorter;
    for (const String& name : s_cameraNames) {
        sorter.addName(name);
    }
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    // Without a controller or preset data no camera is added, but the kit entry below still is.
    if (controller && controller->presetDataController) {
        const bool developer = plugin_common::GlobalConfiguration::isDeveloperBuild();
        for (const plugin_common::PresetTag::Ptr& tag :
             controller->presetDataController->sortedTags(sorter)) {
            const String name = tag->name();
            const auto camera = std::find(s_cameraNames.begin(), s_cameraNames.end(), name);
            if (camera != s_cameraNames.end()) {
                // The position in the name table picks the stem: "Motion" is at 3, and so is
                // "motion".
                const CameraIcons icons =
                    cameraIcons(kCameraIconStems[camera - s_cameraNames.begin()]);
                addCameraItem(i18n::translate(name), icons.hover, icons.active, icons.small);
            } else if (developer && !isReservedTag(name)) {
                // A tag outside the table has neither icons nor a translation of its own, so it
                // borrows the vintage icons and shows its raw name.
                const CameraIcons icons = cameraIcons("vintage");
                addCameraItem(name, icons.hover, icons.active, icons.small);
            }
        }
    }
    const CameraIcons kit = cameraIcons("kit");
    // Kept because the index depends on how many cameras were found: after three cameras in an
    // empty menu it is 3.
    _cameraKitIndex =
        addCameraItem(i18n::translate(literal("Camera Kit")), kit.hover, kit.active, kit.small);
}

uint64_t CameraComboBox::addCameraItem(const String& name, const String& hoverIcon,
                                       const String& activeIcon, const String& smallIcon) {
    // The kit entry is recognised by its translated text, so callers must pass the name already
    // translated. The menu applies the same test when it places the entry.
    const bool kit = name == i18n::translate(literal("Camera Kit"));
    _cameraMenu->appendItem(
        new CameraItem(_cameraMenu.get(), name, hoverIcon, activeIcon, smallIcon, kit));
    return itemCount() - 1;
}

void CameraComboBox::addFilterItems() {
    for (const FilterItemNameStore::ItemWithIcon& entry :
         FilterItemNameStore::filterNamesWithIcons()) {
        // A hidden filter gets neither an entry nor a help id.
        if (entry.first->isHidden()) {
            continue;
        }
        // "ic-tools-basicadjustments" becomes "ic-tools-basicadjustments-active". The "ic-tools"
        // prefix has to survive, as the menu uses it to put the entry in the tools column.
        addFilterItem(entry.first->name(), entry.first->uiName(),
                      String(std::string(entry.second.c_str()) + "-active"));
    }
}

uint64_t CameraComboBox::addFilterItem(const String& moduleId, const String& displayName,
                                       const String& activeIcon) {
    FilterItem* item = new FilterItem(_cameraMenu.get(), displayName, activeIcon);
    // Connected before the menu's own slot, so the stack changes before the entry is checked
    // and the selection reported.
    item->onChosen.connect([this, moduleId] { onFilterItemActivated(moduleId); });
    _cameraMenu->appendItem(item);
    _registeredIds.registerWidget(item, pulldownItemId(moduleId));
    return itemCount() - 1;
}

void CameraComboBox::onFilterItemActivated(const String& moduleId) {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    // With no image or a missing manager the stack stays as it is. The menu's own slot still runs,
    // so the entry is checked and reported all the same.
    if (!controller || !controller->imageAvailable.get() || !controller->filterModuleManager ||
        !controller->filterModuleListController) {
        return;
    }
    const plugin_common::ApplicationController::ModuleList single{
        controller->filterModuleManager->createModule(moduleId)};
    // An id for which no module can be made leaves the current stack untouched, instead of
    // replacing it with a null module.
    if (!single.front()) {
        LUMO_LOGF(WARNING, "Can not create filter module '%*'!") % moduleId;
        return;
    }
    controller->filterModuleListController->setFilterModules(single);
}

void CameraComboBox::paint(gui::Canvas& canvas) {
    const util::SharedPtr<gui::Style>& s = style();
    if (!s) {
        return;
    }
    s->drawPart(canvas, Rect(Vec(0, 0), size()), stylePart(), styleState(), caption());
    // A negative index means no current entry. It is tested before the cast, which would turn it
    // into a huge unsigned number.
    const int64_t current = currentIndex();
    const String icon = current >= 0 && static_cast<uint64_t>(current) < itemCount()
                            ? itemIconPart(current)
                            : String();
    // The background and the caption are already drawn, so the face is complete but for the icon.
    if (icon.length() == 0) {
        return;
    }
    const math::GenVec<int, 2> medal = s->iconSize(literal("iconbg-metal-standard"));
    const math::GenVec<int, 2> image = s->iconSize(icon);
    if (medal.x <= 0 || medal.y <= 0) {
        LUMO_FAIL("medal");
    }
    if (image.x <= 0 || image.y <= 0) {
        LUMO_FAIL("image");
        return;
    }
    // Centres the icon on a medal that starts 12 units in, and vertically on the face. A 60 by 40
    // icon with a 50 wide medal on a 60 high face goes to x = (50 - 60) / 2 + 12 = 7 and y = 10.
    const Vec at((medal.x - image.x) / 2.0 + 12, (height() - image.y) / 2.0);
    s->drawIcon(canvas, Rect(at, at + Vec(image.x, image.y)), icon);
}

bool CameraComboBox::onKeyDown(const gui::KeyEvent& event) {
    const bool used = PluginComboBox::onKeyDown(event);
    if (used) {
        // The entries read the highlight and the checked state while painting, so a key that
        // changed either shows only after a repaint.
        _cameraMenu->repaint();
    }
    return used;
}

void CameraComboBox::userChecked() {
    PluginComboBox::userChecked();
    // Tested after the base class has handled the click. An open menu is moved to the selector's
    // right edge, overlapping it by 5 units: a width of 300 gives (295, 5).
    if (_cameraMenu->visible()) {
        _cameraMenu->setTransform(gui::GuiTransform::fromTranslation(Vec(width() - 5, 5)));
    }
}

}  // namespace lumo::sorrel
