#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/Clickable.h"
#include "plugin/common/stylebrowser/Preset.h"

namespace lumo::gui {
class EditableLabel;
class Pusher;
class ToggleButton;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The tool tips of a preset entry: the apply format ("%*" takes the name), then those of the
// favourite star and of the rename, update, delete and export controls.
struct PresetWidgetTexts {
    text::FastString<char> apply;
    text::FastString<char> favorite;
    text::FastString<char> rename;
    text::FastString<char> update;
    text::FastString<char> remove;
    text::FastString<char> exportFile;
};

// The update, delete and export buttons over a preset's thumbnail. Flags: 1 update, 2 delete,
// 4 export. A double click on a button does nothing.
class PresetImageOverlay : public gui::Widget {
public:
    enum Flags : int { Update = 1, Delete = 2, Export = 4 };

    // `toolTips`: the update, delete and export tips.
    PresetImageOverlay(const String* toolTips, int flags);
    ~PresetImageOverlay() override;

    util::Signal0 deleteClicked;
    util::Signal0 exportClicked;
    util::Signal0 updateClicked;

    gui::Pusher* updateButton() const { return _updateButton.get(); }
    gui::Pusher* deleteButton() const { return _deleteButton.get(); }
    gui::Pusher* exportButton() const { return _exportButton.get(); }

    void onResize() override;

private:
    std::unique_ptr<gui::Pusher> _updateButton;
    std::unique_ptr<gui::Pusher> _deleteButton;
    std::unique_ptr<gui::Pusher> _exportButton;
    std::vector<ScopedConnection> _connections;
};

// One preset as a list shows it: the thumbnail in a thin border, the favourite star and the
// name (renamable in place for user presets) under it, and for user and imported presets the
// button overlay that fades in while the pointer is over the entry. Painting without a
// thumbnail asks for one through `imageNeeded` once an image is loaded. GUI thread only.
class PresetImageWidget : public gui::Widget, public Clickable {
public:
    PresetImageWidget(const Preset::Ptr& preset, const PresetWidgetTexts& texts,
                      bool withFavoriteButton);
    ~PresetImageWidget() override;

    util::Signal0 imageNeeded;
    util::Signal1<bool> favoriteToggled;

    Preset::Ptr preset() const { return _preset; }
    void setSelected(bool selected);
    bool isHighlighted() const { return _selected; }
    static Vec sizeForThumbnailSize(double width, double height);
    // The rectangle a thumbnail of `imageSize` pixels is drawn into at the canvas scale.
    static Rect thumbnailRect(const Vec& imageSize, const Vec& scale);

    void paint(gui::Canvas& canvas) override;
    void onResize() override;
    void onHoverEnter() override;
    void onHoverLeave() override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    void styleChanged() override;
    virtual math::GenRect<double> clickArea() const;
    math::GenRect<double> clickableArea() const override { return clickArea(); }

    PresetImageOverlay* overlay() const { return _overlay.get(); }
    gui::EditableLabel& nameLabel() const { return *_nameLabel; }
    gui::ToggleButton* favoriteButton() const { return _favoriteButton.get(); }
    bool isHovered() const { return _hover; }

private:
    void syncFavoriteButton();
    void onNameEdited();
    void updateNameLabel();
    void updateToolTips();
    void onUpdate();
    void onThumbnailChanged(const math::Recti& changed);

    Preset::Ptr _preset;
    std::unique_ptr<gui::EditableLabel> _nameLabel;
    std::unique_ptr<PresetImageOverlay> _overlay;
    gui::FrameLayout _footer{false, true};
    gui::FrameLayout _titleRow{false, true};
    std::unique_ptr<gui::ToggleButton> _favoriteButton;
    bool _hover = false;
    bool _selected = false;
    bool _imageAvailable = false;
    String _name;
    String _toolTipFormat;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
