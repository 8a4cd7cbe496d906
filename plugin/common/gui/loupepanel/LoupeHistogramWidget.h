#pragma once

#include <memory>
#include <vector>

#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/StatefulUiElement.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/io/IStickyness.h"

namespace lumo::plugin_common {

class HistogramControl;
class HistogramWidget;
class LoupeBase;
class SpecialTabControl;

// The side panel's loupe-and-histogram element: the loupe and a histogram of the current
// result as two pages behind a tab control. The open page and the histogram's channel are
// remembered from run to run ("Sticky UI States") and within a run (the controller's UI state
// record); a change of the pin tool brings the loupe page forward. The loupe and the tab
// control are the controller's `LoupePanelParts`. Needs a registered controller. GUI thread
// only.
class LoupeHistogramWidget : public gui::Widget, public IStickyness, public StatefulUiElement {
public:
    enum Page : int { LoupePage = 0, HistogramPage = 1 };

    LoupeHistogramWidget();
    ~LoupeHistogramWidget() override;

    void loadStickyState() override;
    void saveStickyState() override;
    void applyUiState(const UiStateFlags& flags) override;
    void fillUiState(UiStateFlags& flags) override;

    void onResize() override;

    // The open page: 0 the loupe, 1 the histogram.
    int currentPage() const;
    // Pages other than the two, and channels other than the histogram's five, are reported
    // and not applied.
    void showPage(int page);
    void showChannel(int channel);

    LoupeBase* loupe() const { return _loupe.get(); }
    HistogramWidget& histogramWidget() const { return *_histogramWidget; }
    SpecialTabControl* tabControl() const { return _tabControl.get(); }
    HistogramControl* histogramControl() const { return _histogramControl.get(); }

private:
    void buildHistogramPage();

    std::unique_ptr<LoupeBase> _loupe;
    gui::FrameLayout _histogramFrame;
    std::unique_ptr<HistogramWidget> _histogramWidget;
    std::unique_ptr<SpecialTabControl> _tabControl;
    std::shared_ptr<HistogramControl> _histogramControl;
    WidgetIdContainer _widgetIds;
    std::vector<ScopedConnection> _connections;
};

// Lets `BaseFactory::createLoupeHistogramWidget` make a `LoupeHistogramWidget`, so that the
// side panel of the real controller shows the section. The start-up calls it before the
// window is made; calling it again changes nothing.
void registerLoupeHistogramWidget();

}  // namespace lumo::plugin_common
