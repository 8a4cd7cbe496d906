#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/AutoSignal.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/Clickable.h"
#include "plugin/common/gui/ListView.h"

namespace lumo::gui {
class Button;
class ToggleButton;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// One row of a product's filter list: the filter's name on a caption button, optionally a
// favourite star on the left and a button on the right that asks for the filter's preset
// preview, shown only while the filter has presets. A click anywhere on the row selects it.
class FilterListItem : public gui::FrameLayout, public ListViewItem, public Clickable {
public:
    using String = text::FastString<char>;
    using Names = std::pair<String, String>;

    // `names` holds the filter's identifier and its shown name.
    FilterListItem(const Names& names, bool hasFavouriteButton, bool hasPreviewButton,
                   const String& captionStylePart);
    ~FilterListItem() override;

    static util::SharedPtr<FilterListItem> create(const Names& names, bool hasFavouriteButton,
                                                  bool hasPreviewButton,
                                                  const String& captionStylePart);

    util::Signal0 previewRequested;
    // The star's new state, always delivered later on the GUI thread.
    gui::AutoSignal<util::Signal1<bool>> favouriteChanged;
    util::Signal0 selected;
    util::Signal0 hoverEntered;
    util::Signal0 hoverLeft;

    const String& identifier() const { return _identifier; }
    const String& displayName() const { return _displayName; }
    bool isFavourite() const { return _favourite; }
    // Nothing without a preview button.
    void setPreviewButtonVisible(bool visible);
    void setCaptionStyleState(const String& state);

    gui::Button& captionButton() { return *_captionButton; }
    gui::ToggleButton& favouriteButton() { return *_favouriteButton; }
    gui::Button* previewButton() const { return _previewButton.get(); }

    void onMouseEnter(const gui::MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    void onFocusIn() override;

    gui::Widget* widget() override { return this; }
    math::GenRect<double> clickableArea() const override;
    // Focuses the caption button, selects the row in its list, then announces it.
    void select() override;
    void deselect() override {}

private:
    void updateFavourite(bool checked);
    void refreshPreviewButton();

    bool _favourite = false;
    bool _hasFavouriteButton;
    bool _hasPreviewButton;
    std::unique_ptr<gui::Button> _captionButton;
    String _identifier;
    String _displayName;
    gui::FrameLayout _innerFrame;
    std::unique_ptr<gui::ToggleButton> _favouriteButton;
    std::unique_ptr<gui::Button> _previewButton;
    String _captionStylePart;
    std::vector<ScopedConnection> _connections;
    ScopedConnection _tagConnection;
    ScopedConnection _presetsConnection;
};

}  // namespace lumo::plugin_common
