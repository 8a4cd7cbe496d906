/*
 * Switches between pages that share one area while keeping one tab checked. A newly checked tab
 * emits its page, showPage brings it up and unchecks every tab, and the tab then restores its own
 * mark. A flag common to all tabs marks this step, so the nested check changes emit and repaint
 * but start no step of their own. Hovering only fades the strip and its band.
 */
#include "plugin/common/gui/panels/SpecialTabControl.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/LinearFadeAnimation.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;

constexpr double kFadeSeconds = 0.3;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// One step for all tabs: the check and uncheck calls a step makes do not start another.
bool& inTabStep() {
    static bool flag = false;
    return flag;
}

}  // namespace

SpecialTabControlButton::SpecialTabControlButton(gui::Widget* page)
    : ToggleButton(String(), text("ToggleButton"), text("Button"), false), _page(page) {}

void SpecialTabControlButton::checkedChanged() {
    OnCheckedChanged.emit(isChecked());
    bool& inStep = inTabStep();
    if (!inStep) {
        inStep = true;
        if (isChecked()) {
            pageSelected.emit(_page);
            // The pageSelected handler has just unchecked this tab along with the others, so its
            // mark is put back here.
            setCheckedFlag(true);
            updateState();
        } else {
            // Unchecked outside a step, as by a click on the current tab: the mark returns and no
            // page is selected.
            setChecked(true);
        }
        inStep = false;
    }
    repaint();
}

SpecialTabControl::SpecialTabControl()
    : Widget(false, true), _pages(new gui::StackedLayout), _overlay(new gui::Widget(false, true)) {
    _overlay->setStylePart(text("LoupeHistogramOverlayWidget"));
    _overlay->hide();
    addChild(_pages.get());
    addChild(_overlay.get());
}

SpecialTabControl::~SpecialTabControl() {
    _helpIds.unregisterAll();
    _tabControls.clear();
    _overlay.reset();
    _pages.reset();
}

void SpecialTabControl::addPage(gui::Widget* page, const String& caption) {
    util::SharedPtr<SpecialTabControlButton> tab(new SpecialTabControlButton(page));
    tab->setCaption(caption);
    tab->setStylePart(text("LoupeButton"));
    _pages->addChild(page);
    tab->pageSelected.connect([this](gui::Widget* p) { showPage(p); });
    addChild(tab.get());
    _tabControls.push_back(tab);
    layoutTabs();
    tab->hide();
    // The comparison is with translated text, so the caption must arrive translated; other
    // captions get no help name.
    if (caption == i18n::translate(text("Loupe"))) {
        _helpIds.registerWidget(tab.get(), text("CommonLoupeButton"));
    } else if (caption == i18n::translate(text("Histogram"))) {
        _helpIds.registerWidget(tab.get(), text("CommonHistogramButton"));
    }
    _pages->setCurrentWidget(_tabControls.front()->page(), nullptr);
    // Adding a page returns the control to the first one, even if another was selected.
    _tabControls.front()->setChecked(true);
}

void SpecialTabControl::showPage(gui::Widget* page) {
    _pages->setCurrentWidget(page, nullptr);
    for (const auto& tab : _tabControls) {
        tab->setChecked(false);
    }
}

void SpecialTabControl::showPage(size_t pageNumber) {
    if (pageNumber >= _tabControls.size()) {
        return;
    }
    const util::SharedPtr<SpecialTabControlButton> tab = _tabControls[pageNumber];
    showPage(tab->page());
    // Outside a step, showPage's uncheck makes the tab that was checked check itself again. This
    // call then starts a step that clears it: going from tab 0 to tab 1 ends with only tab 1
    // checked.
    tab->setChecked(true);
}

double SpecialTabControl::tabBarHeight() const {
    return _tabControls.empty() ? 0.0 : _tabControls.front()->height();
}

void SpecialTabControl::placeTabsFrom(double x) {
    for (const auto& tab : _tabControls) {
        tab->setTransform(gui::GuiTransform::fromTranslation(Vec(x, 0.0)));
        x += tab->width();
    }
    _overlay->resize(width(), tabBarHeight());
}

void SpecialTabControl::layoutTabs() {
    if (_tabControls.empty()) {
        return;
    }
    placeTabsFrom(0.0);
}

void SpecialTabControl::onResize() {
    // The pages get the full height; the tabs lie over their top edge.
    _pages->resize(size());
    layoutTabs();
}

void SpecialTabControl::styleChanged() {
    layoutTabs();
}

void SpecialTabControl::fade(gui::Widget& w, bool visible) {
    w.setVisible(visible, new gui::LinearFadeAnimation(kFadeSeconds));
}

void SpecialTabControl::onHoverEnter() {
    fade(*_overlay, true);
    for (const auto& tab : _tabControls) {
        fade(*tab, true);
    }
    repaint();
}

void SpecialTabControl::onHoverLeave() {
    fade(*_overlay, false);
    for (const auto& tab : _tabControls) {
        fade(*tab, false);
    }
    repaint();
}

}  // namespace lumo::plugin_common
