/*
 * Builds the loupe and histogram pages and keeps page, channel and histogram data in step with the
 * controller. Painting pulls the histogram data: an image change only asks for a repaint, the
 * paint hook then requests an update, and the finished histogram comes back through a signal. Page
 * and channel reach the widget from the stored configuration or the UI state record, both through
 * the same range checks. Without a controller the constructor stops early, so the methods that use
 * the tab control test it first.
 */
#include "plugin/common/gui/loupepanel/LoupeHistogramWidget.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/base/app/HistogramControl.h"
#include "plugin/common/gui/loupe/LoupeBase.h"
#include "plugin/common/gui/loupe/LoupePanelParts.h"
#include "plugin/common/gui/loupepanel/HistogramWidget.h"
#include "plugin/common/gui/panels/SpecialTabControl.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using HistogramColor = guiext::HistogramWidget::Color;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// Loading and saving share this one name, so what one writes the other finds; it is built on the
// first call.
const String& stickyGroup() {
    static const String group = text("Sticky UI States");
    return group;
}

}  // namespace

LoupeHistogramWidget::LoupeHistogramWidget()
    : gui::Widget(false, true),
      _histogramWidget(new HistogramWidget),
      _histogramControl(new HistogramControl) {
    // Computed only when the histogram is about to be painted and the image has changed.
    HistogramControl* control = _histogramControl.get();
    // The hook holds a plain pointer, so it does not keep the control alive and must not run once
    // the control is gone.
    _histogramWidget->_paintHook = [control] { control->requestUpdate(); };

    const auto appCtrl = ApplicationController::getInstance();
    LUMO_ASSERT(appCtrl);
    // `_loupe` and `_tabControl` stay null in this case, while the histogram widget and its
    // control already exist.
    if (!appCtrl) {
        return;
    }
    LoupePanelParts& parts = LoupePanelParts::of(appCtrl.get());
    _loupe.reset(parts.createLoupe());
    _tabControl.reset(parts.createSideTabControl());

    _widgetIds.registerWidget(_loupe.get(), text("CommonLoupeArea"));
    _widgetIds.registerWidget(_histogramWidget.get(), text("CommonHistogramArea"));

    _loupe->setAutoResize(true);
    // The order of the two `addPage` calls fixes the page indices: the loupe must come first to be
    // `LoupePage` (0).
    _tabControl->addPage(_loupe.get(), i18n::translate(text("Loupe")));
    buildHistogramPage();
    _tabControl->addPage(&_histogramFrame, i18n::translate(text("Histogram")));
    addChild(_tabControl.get());

    _connections.push_back(
        scoped(appCtrl->pinToolState.changed().connect([this] { showPage(LoupePage); })));
    _connections.push_back(scoped(control->histogramChanged.connect(
        [this, control] { _histogramWidget->setHistogram(control->histogram()); })));
    _connections.push_back(
        scoped(control->imageChanged.connect([this] { _histogramWidget->repaint(); })));
    appCtrl->registerStatefulUiElement(this);
}

LoupeHistogramWidget::~LoupeHistogramWidget() {
    if (const auto controller = ApplicationController::getInstance()) {
        controller->unregisterStatefulUiElement(this);
    }
    // The slots use `this` and the raw control pointer, so they are cut before the control is
    // released.
    _connections.clear();
    _widgetIds.unregisterAll();
    _histogramControl.reset();
    // Goes before the loupe and the histogram frame, its two pages, which are members destroyed
    // after this body.
    _tabControl.reset();
}

void LoupeHistogramWidget::buildHistogramPage() {
    _histogramFrame.resize(256.0, 150.0);
    _histogramFrame.setMargins(8, 8, 8, 8);
    _histogramFrame.setStylePart(text("HistogramFrame"));
    _histogramFrame.setClientWidget(_histogramWidget.get(), 0, 0, 0, 0, 0);

    HistogramWidget& h = *_histogramWidget;
    h.resize(256.0, 100.0);
    h.setStylePart(text("ControlPointListBackground"));
    h.setUseRGBOverlay(true);
    h.setShading(true, 0.35f, 0.9f);
    h.setUseLuminance(true, true, false, 0.0f, -1.0f, -1.0f, 0.995f);
    const HistogramColor red(1.0f, 0.0f, 0.0f, 0.6f);
    const HistogramColor green(0.0f, 1.0f, 0.0f, 0.6f);
    h.setZoneColors(red, red, green, green);
    h.setScaling(guiext::HistogramWidget::Stretched);
}

void LoupeHistogramWidget::onResize() {
    if (_tabControl) {
        _tabControl->resize(size());
    }
}

int LoupeHistogramWidget::currentPage() const {
    return _tabControl ? static_cast<int>(_tabControl->pages().currentIndex()) : LoupePage;
}

void LoupeHistogramWidget::showPage(int page) {
    // The check comes before the cast to `size_t`, which would turn -1 into a huge index.
    if (page != LoupePage && page != HistogramPage) {
        // A stored page from a damaged or foreign configuration.
        LUMO_LOGF(WARNING, "Loupe panel: no page %*, the open page stays") % page;
        return;
    }
    if (_tabControl) {
        _tabControl->showPage(static_cast<size_t>(page));
    }
}

void LoupeHistogramWidget::showChannel(int channel) {
    // Both ends are included: `Red` is 0 and `RgbOverlay` is 4, so 3 is applied while -2 and 9
    // leave the mode alone.
    if (channel < guiext::HistogramWidget::Red || channel > guiext::HistogramWidget::RgbOverlay) {
        LUMO_LOGF(WARNING, "Loupe panel: no histogram channel %*, the shown one stays") % channel;
        return;
    }
    _histogramWidget->setMode(channel);
}

void LoupeHistogramWidget::loadStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    // With no stored group the page and channel stay as they are; the defaults below serve a group
    // that lacks one of the keys.
    if (configuration.isNull() || configuration->getGroupIndex(stickyGroup()) < 0) {
        return;
    }
    showPage(configuration->getPropertyAsInt(stickyGroup(), text("ShowLoupeOrHistogram"), 0));
    showChannel(configuration->getPropertyAsInt(stickyGroup(), text("ShowHistogramChannel"),
                                                guiext::HistogramWidget::RgbOverlay));
}

void LoupeHistogramWidget::saveStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    configuration->setProperty(stickyGroup(), text("ShowLoupeOrHistogram"), currentPage(), true);
    configuration->setProperty(stickyGroup(), text("ShowHistogramChannel"),
                               static_cast<int>(_histogramWidget->mode()), true);
}

void LoupeHistogramWidget::applyUiState(const UiStateFlags& flags) {
    // Page and channel are checked apart, so a rejected page does not keep a valid channel from
    // being applied.
    showPage(static_cast<int>(flags.loupeOrHistogramMode));
    showChannel(flags.activeHistogramChannel);
}

void LoupeHistogramWidget::fillUiState(UiStateFlags& flags) {
    flags.activeHistogramChannel = _histogramWidget->mode();
    flags.loupeOrHistogramMode = currentPage();
}

void registerLoupeHistogramWidget() {
    BaseFactory::setLoupeHistogramWidgetMaker(
        []() -> gui::Widget* { return new LoupeHistogramWidget; });
}

}  // namespace lumo::plugin_common
