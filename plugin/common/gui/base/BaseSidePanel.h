#pragma once

#include <memory>
#include <vector>

#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ScrollArea.h"
#include "gui/widgets/SnapPanel.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/StatefulUiElement.h"
#include "plugin/common/io/IStickyness.h"

namespace lumo::plugin_common {

class PluginTwirlerButton;
class SeparatorLine;

// The adjustment panel on the right of the product window: the current filter's name, a
// scrolled stack with one section per module of the filter stack (the first module at the
// bottom) and, at the bottom, the collapsible loupe-and-histogram section. The whole panel
// collapses and expands with the controller's `rightPanelCollapsed`; whether the loupe section
// is collapsed is remembered from run to run and in the UI state record. The product's parts
// come from the controller's `SidePanelParts`; without them the panel has no loupe section and
// no filter name. Needs a registered controller. GUI thread only.
class BaseSidePanel : public gui::SnapPanel, public IStickyness, public StatefulUiElement {
public:
    BaseSidePanel();
    ~BaseSidePanel() override;

    void loadStickyState() override;
    void saveStickyState() override;
    void applyUiState(const UiStateFlags& flags) override;
    void fillUiState(UiStateFlags& flags) override;

    // Starts following the image's availability; the window form calls it once.
    virtual void finishSetup();
    virtual void rebuildFilterSections();
    virtual void clearFilterSections();

    bool isLoupeCollapsed() const;
    gui::SnapPanel& loupeSection() { return _loupeSection; }
    PluginTwirlerButton* loupeTwirler() const { return _loupeTwirler.get(); }
    gui::Widget* loupeContent() const { return _loupeContent.get(); }
    gui::FrameLayout& scrolledLayout() { return _scrolledMainLayout; }
    gui::ScrollArea& scrollArea() { return _scrollArea; }

protected:
    // Docks `widget` on `side` of the scrolled stack with zero margins; the panel keeps it
    // until the next clear.
    void addToScrolledLayout(gui::Widget* widget, gui::FrameLayout::Side side);
    // Makes `widget` the scrolled stack's client; the panel keeps it until the next clear.
    void addToScrolledLayout(gui::Widget* widget);

private:
    void layOut();
    void onImageAvailable(bool available);
    void showLoupeCollapsed(bool collapsed);
    SeparatorLine* newSeparator(const util::SharedPtr<SeparatorLine>& line);

    std::vector<util::SharedPtr<SeparatorLine>> _separators;
    gui::ScrollArea _scrollArea;
    gui::SnapPanel _loupeSection;
    std::unique_ptr<PluginTwirlerButton> _loupeTwirler;
    std::unique_ptr<gui::Widget> _loupeContent;
    std::unique_ptr<gui::Widget> _filterNamePanel;
    gui::FrameLayout _mainLayout;
    gui::FrameLayout _scrolledMainLayout;
    // The stack's sections and rules, let go at each clear.
    std::vector<std::unique_ptr<gui::Widget>> _sections;
    std::vector<ScopedConnection> _moduleConnections;
    std::vector<ScopedConnection> _imageConnections;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
