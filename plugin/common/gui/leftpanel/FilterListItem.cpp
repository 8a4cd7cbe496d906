#include "plugin/common/gui/leftpanel/FilterListItem.h"

#include "gui/widgets/Button.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/stylebrowser/PresetDataController.h"

namespace lumo::plugin_common {

namespace {

using String = FilterListItem::String;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

PresetDataController* presetData() {
    const auto application = ApplicationController::getInstance();
    return application ? application->presetDataController.get() : nullptr;
}

}  // namespace

FilterListItem::FilterListItem(const Names& names, bool hasFavouriteButton, bool hasPreviewButton,
                               const String& captionStylePart)
    : gui::FrameLayout(false, true),
      favouriteChanged(gui::AutoSignal<util::Signal1<bool>>::Queued),
      _hasFavouriteButton(hasFavouriteButton),
      _hasPreviewButton(hasPreviewButton),
      _captionButton(new gui::Button(String(), text("PresetFont11PBold"), true)),
      _identifier(names.first),
      _displayName(names.second),
      _innerFrame(false, true),
      _favouriteButton(
          new gui::ToggleButton(String(), text("PresetFavoriteButton"), text("Button"), true)),
      _captionStylePart(captionStylePart) {
    _captionButton->setCaption(_displayName);
    _captionButton->setStylePart(_captionStylePart);
    _connections.push_back(scoped(_captionButton->OnPress.connect([this](int) { select(); })));

    _favouriteButton->setMinimumSize(Vec(15, 15));
    _favouriteButton->setMaximumSize(Vec(15, 15));
    if (_hasFavouriteButton) {
        _innerFrame.addWidget(_favouriteButton.get(), Left, 10, 0, 0, 0, 15);
    }
    _connections.push_back(scoped(
        _favouriteButton->OnCheckedChanged.connect([this](bool on) { updateFavourite(on); })));

    _innerFrame.setClientWidget(_captionButton.get(), 3, 0, 0, 0, 0);

    if (_hasPreviewButton) {
        _previewButton.reset(new gui::Button(String(), text("ShowPresetlistPreviewButton"), true));
        _previewButton->setMinimumSize(Vec(14, 11));
        _previewButton->setMaximumSize(Vec(14, 11));
        _innerFrame.addWidget(_previewButton.get(), Right, 2, 5, 0, 0, 15);
        _connections.push_back(
            scoped(_previewButton->OnClick.connect([this](int) { previewRequested.emit(); })));
        if (PresetDataController* data = presetData()) {
            _presetsConnection =
                scoped(data->presetsChanged.connect([this] { refreshPreviewButton(); }));
        }
        refreshPreviewButton();
    }

    setClientWidget(&_innerFrame, 0, 0, 0, 0, 0);
    _connections.push_back(scoped(clicked.connect([this] { select(); })));
}

FilterListItem::~FilterListItem() {
    _presetsConnection = ScopedConnection();
    _tagConnection = ScopedConnection();
    _connections.clear();
    _innerFrame.removeAllChildren();
    removeAllChildren();
}

util::SharedPtr<FilterListItem> FilterListItem::create(const Names& names, bool hasFavouriteButton,
                                                       bool hasPreviewButton,
                                                       const String& captionStylePart) {
    return util::SharedPtr<FilterListItem>(
        new FilterListItem(names, hasFavouriteButton, hasPreviewButton, captionStylePart));
}

void FilterListItem::setPreviewButtonVisible(bool visible) {
    if (_previewButton) {
        _previewButton->setVisible(visible);
    }
}

void FilterListItem::setCaptionStyleState(const String& state) {
    // A forced state survives the button's own hover and focus updates.
    _captionButton->setForcedState(state);
    repaint();
}

void FilterListItem::onMouseEnter(const gui::MouseEvent&) {
    if (_previewButton) {
        _previewButton->setForcedState(text("normal.hover"));
    }
    hoverEntered.emit();
}

void FilterListItem::onMouseLeave() {
    if (_previewButton) {
        _previewButton->setForcedState(text("normal"));
    }
    hoverLeft.emit();
}

bool FilterListItem::onMouseDown(const gui::MouseButtonEvent& event) {
    return handleMouseDown(event);
}

bool FilterListItem::onMouseUp(const gui::MouseButtonEvent& event) {
    return handleMouseUp(event);
}

void FilterListItem::onFocusIn() {
    if (_captionButton && _captionButton->isEnabledInHierarchy() && !_captionButton->hasFocus()) {
        _captionButton->setFocus();
    }
}

math::GenRect<double> FilterListItem::clickableArea() const {
    return math::GenRect<double>(0, 0, width(), height());
}

void FilterListItem::select() {
    _captionButton->setFocus();
    ListViewItem::select();
    selected.emit();
}

void FilterListItem::updateFavourite(bool checked) {
    if (checked == _favourite) {
        return;
    }
    _favourite = checked;
    _favouriteButton->setChecked(checked);
    favouriteChanged.emit(checked);
}

void FilterListItem::refreshPreviewButton() {
    PresetDataController* data = presetData();
    const PresetTag::Ptr tag =
        data ? data->tagByName(text("filter_") + _identifier) : PresetTag::Ptr();
    if (!tag) {
        _tagConnection = ScopedConnection();
        setPreviewButtonVisible(false);
        return;
    }
    _tagConnection = scoped(tag->presetCountChanged.connect(
        [this](int count) { setPreviewButtonVisible(count != 0); }));
    setPreviewButtonVisible(tag->presetCount() != 0);
}

}  // namespace lumo::plugin_common
