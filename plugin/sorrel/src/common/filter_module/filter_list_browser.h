#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtermodule/IFilterModule.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Icon.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/SpecialLayouts.h"

namespace lumo::sorrel {

// One filter of the list: the filter's icon and the check box of its membership in the
// camera; it reports clicks and the pointer coming and going.
class FilterListRow : public gui::FrameLayout {
public:
    FilterListRow(const String& id, const String& iconPart);

    util::Signal0 clicked;
    util::Signal0 entered;
    util::Signal0 left;

    const String& id() const { return _id; }
    const String& iconPart() const { return _iconPart; }
    gui::Icon& icon() { return _icon; }
    gui::Checkbox& checkbox() { return _checkbox; }

    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    void onMouseEnter(const gui::MouseEvent& event) override;
    void onMouseLeave() override;

private:
    String _id;
    String _iconPart;
    gui::Icon _icon;
    gui::Checkbox _checkbox;
};

// Where filter `id` joins `stack` to keep it in list order (`listIds`); -1 when it is in the
// stack already or has no place. A stack out of list order is reported and searched on.
int filterListInsertionIndex(const std::vector<filtermodule::String>& listIds,
                             const std::vector<filtermodule::IFilterModule::Ptr>& stack,
                             const filtermodule::String& id);

// The camera kit: every filter the product offers, in catalogue order, with a check box that
// adds it to the camera at its catalogue place or removes it. A click on a row makes its filter
// the active one, or replaces a camera's single other filter by it. The rows follow the
// camera, the active filter and the pointer. It also draws the random filter selection that
// the camera controller's Vary asks for.
class FilterListBrowser : public gui::FrameLayout {
public:
    FilterListBrowser();
    ~FilterListBrowser() override;

    const std::vector<std::unique_ptr<FilterListRow>>& rows() const { return _rows; }
    // Each offered filter joins the camera with a chance of just under one half.
    void drawRandomSelection();

private:
    void buildRows();
    void refresh(FilterListRow& row, bool hover);
    void onStackChanged(FilterListRow& row);
    void onCheckboxClicked(FilterListRow& row, bool checked);
    void onRowClicked(FilterListRow& row);
    int insertionIndex(const String& id) const;

    std::vector<std::unique_ptr<FilterListRow>> _rows;
    std::vector<std::unique_ptr<plugin_common::SeparatorLine>> _lines;
    std::unique_ptr<plugin_common::ShadowsScrollArea> _scrollArea;
    gui::FrameLayout _content;
    std::vector<String> _listIds;
    std::vector<String> _registeredNames;
    std::vector<plugin_common::ScopedConnection> _rowConnections;
    std::vector<plugin_common::ScopedConnection> _connections;
};

}  // namespace lumo::sorrel
