#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/StackedLayout.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

// A tab of the tab control: checking it selects its page. Exactly one tab of a control stays
// checked: a click on the checked tab leaves it checked and shows no other page.
class SpecialTabControlButton : public gui::ToggleButton {
public:
    explicit SpecialTabControlButton(gui::Widget* page);

    util::Signal1<gui::Widget*> pageSelected;

    gui::Widget* page() const { return _page; }

protected:
    void checkedChanged() override;

private:
    gui::Widget* _page;
};

// Pages that share one area, switched by a row of tabs along the top (the side panel's loupe
// and histogram). The tab strip and the band behind it fade in while the pointer is over the
// control and out when it leaves. The pages stay the caller's.
class SpecialTabControl : public gui::Widget {
public:
    SpecialTabControl();
    ~SpecialTabControl() override;

    // Adds a tab for `page`; the first tab's page is the current one.
    void addPage(gui::Widget* page, const String& caption);
    // Shows page `pageNumber` and checks its tab; a number past the tabs changes nothing.
    void showPage(size_t pageNumber);
    // Shows `page` and unchecks every tab; the tab that asked checks itself again.
    virtual void showPage(gui::Widget* page);
    // Places the tabs in a row at the top and sizes the band behind them.
    virtual void layoutTabs();

    gui::StackedLayout& pages() { return *_pages; }
    gui::Widget& overlay() { return *_overlay; }
    const std::vector<util::SharedPtr<SpecialTabControlButton>>& tabs() const {
        return _tabControls;
    }
    // The height of the tab strip: the first tab's, 0 without tabs.
    double tabBarHeight() const;

    void onResize() override;
    void styleChanged() override;
    void onHoverEnter() override;
    void onHoverLeave() override;

protected:
    // Places the tabs from `x` on, one after the other.
    void placeTabsFrom(double x);
    // Shows or hides `w` with the strip's fade.
    static void fade(gui::Widget& w, bool visible);

private:
    std::unique_ptr<gui::StackedLayout> _pages;
    std::unique_ptr<gui::Widget> _overlay;
    std::vector<util::SharedPtr<SpecialTabControlButton>> _tabControls;
    WidgetIdContainer _helpIds;
};

}  // namespace lumo::plugin_common
