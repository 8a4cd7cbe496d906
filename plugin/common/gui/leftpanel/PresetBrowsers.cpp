/*
 * Builds the widgets that fill the left panel's sections. The constructors settle one calculator
 * and one list style; the calculator then goes to the library and to each list section, while the
 * history browser is made without either. Each create call hands a new object to the caller, which
 * owns it. List sections reach the panel through an adapter that forwards its calls to a preset
 * list browser.
 */
#include "plugin/common/gui/leftpanel/PresetBrowsers.h"

#include "plugin/common/historybrowser/HistoryBrowser.h"
#include "plugin/common/stylebrowser/BasePresetImageProvider.h"
#include "plugin/common/stylebrowser/CombinedPresetBrowser.h"
#include "plugin/common/stylebrowser/PresetListBrowser.h"

namespace lumo::plugin_common {

namespace {

// One list section's browser.
class ListSection : public LeftPanelBrowsers::PresetList {
public:
    ListSection(const PresetImageCalculator::Ptr& calculator,
                const PresetBrowsers::ListStyle& style)
        : _browser(
              PresetListBrowser::create(calculator, style.recipeWording, style.favoriteButtons)) {
        // Mode 0 is set only when the style turns the caption off; otherwise the browser keeps the
        // mode it was created with.
        if (!style.searchCaption) {
            _browser->setMode(0);
        }
    }

    // Borrowed pointer: the section keeps ownership, so the widget must not be used after the
    // section is destroyed.
    gui::Widget* widget() override { return _browser.get(); }
    void showTag(const PresetTag::Ptr& tag) override { _browser->showTag(tag); }
    void setScrollShadows(int size) override { _browser->setShadowFlags(size); }
    void exportAllPresets() override { _browser->exportShownPresets(); }

private:
    std::unique_ptr<PresetListBrowser> _browser;
};

}  // namespace

// Delegates to the constructor below with a fresh calculator, so two objects made this way do not
// share one.
PresetBrowsers::PresetBrowsers(const ListStyle& listStyle)
    : PresetBrowsers(PresetImageCalculator::Ptr(new PresetImageCalculator(
                         util::SharedPtr<IPresetImageProvider>(new BasePresetImageProvider))),
                     listStyle) {}

PresetBrowsers::PresetBrowsers(const PresetImageCalculator::Ptr& calculator,
                               const ListStyle& listStyle)
    : _calculator(calculator), _listStyle(listStyle) {}

PresetBrowsers::~PresetBrowsers() = default;

std::unique_ptr<gui::Widget> PresetBrowsers::createPresetLibrary(
    const util::SharedPtr<PresetTagList>& tagList) {
    return std::unique_ptr<gui::Widget>(new CombinedPresetBrowser(_calculator, tagList));
}

std::unique_ptr<LeftPanelBrowsers::PresetList> PresetBrowsers::createPresetList() {
    return std::unique_ptr<PresetList>(new ListSection(_calculator, _listStyle));
}

std::unique_ptr<gui::Widget> PresetBrowsers::createHistoryBrowser() {
    return std::unique_ptr<gui::Widget>(new HistoryBrowser);
}

}  // namespace lumo::plugin_common
