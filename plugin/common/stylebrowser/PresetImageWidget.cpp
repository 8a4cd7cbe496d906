/*
 * Shows one preset as a tile: the thumbnail with its frame, a footer with the name and an optional
 * favourite button, and a hover overlay of small buttons for user and imported presets. The
 * constructor does the wiring: overlay buttons lead to the dialog functions, and the preset's
 * signals lead back to the favourite button and to repaints. Painting asks for a thumbnail not yet
 * requested and also places the overlay, since the image's rectangle depends on the canvas scale.
 * A name edit goes through the checked rename, and the name is then read back from the preset.
 */
#include "plugin/common/stylebrowser/PresetImageWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/LineEditPane.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/stylebrowser/PresetDialogs.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// The thumbnail calculator clamps to the same numbers in its own copy. If the two differ, small
// thumbnails are laid out for another box than the one they were cropped to.
constexpr double kMinWidth = 103.0;
constexpr double kMaxWidth = 210.0;
constexpr double kHeight = 126.0;
// Compared for equality in `onUpdate`, so a further modifier held at the same time makes the test
// fail.
constexpr unsigned kShiftAlone = 32;

// The name editor: no application shortcut sees a Command key while a name is edited; the
// editing keys among them act on the text.
class PresetLineEdit : public gui::LineEdit {
public:
    PresetLineEdit()
        : LineEdit(String("PresetLineEdit"), String(), String("Arial10PBold"), String("DialogText"),
                   String(), false) {}

protected:
    bool handleKey(const gui::KeyEvent& event) override {
        // Only Command by itself is handled here; Command with Shift goes to the base class.
        if (event.modifiers != gui::ModCommand) {
            return LineEdit::handleKey(event);
        }
        gui::LineEditPane& edit = *pane();
        switch (event.keyCode) {
            case gui::KcBackspace:
            case gui::KcDelete:
                if (edit.canDelete()) {
                    edit.deleteSelection();
                }
                break;
            case 'A':
                if (edit.canSelectAll()) {
                    edit.selectAll();
                }
                break;
            case 'C':
                if (edit.canCopy()) {
                    edit.copy();
                }
                break;
            case 'V':
                if (edit.canPaste()) {
                    edit.paste();
                }
                break;
            default:
                break;
        }
        // True also for keys not listed above and for actions not possible now, so Command+S, for
        // example, ends here.
        return true;
    }
};

// Names are one line of visible text.
bool dropControlCharacters(String& candidate) {
    std::string kept;
    for (const char* c = candidate.c_str(); *c; ++c) {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters are negative
        // there and would be dropped as below 32. "Soft", a tab and "Glow" become "SoftGlow".
        if (static_cast<unsigned char>(*c) >= 32 && *c != 127) {
            kept.push_back(*c);
        }
    }
    candidate = String(kept.c_str());
    return true;
}

std::unique_ptr<gui::Pusher> overlayButton(const char* part, const String& toolTip,
                                           util::Signal0& clicked,
                                           std::vector<ScopedConnection>& connections) {
    std::unique_ptr<gui::Pusher> button(new gui::Button(String(), text(part), true));
    button->setMinimumSize(Vec(19, 19));
    button->setMaximumSize(Vec(19, 19));
    button->resize(Vec(19, 19));
    button->setToolTip(toolTip);
    // The lambda keeps a reference to the signal, so the signal must outlive the connection. The
    // overlay ensures this by clearing its connections first when it is destroyed.
    connections.push_back(scoped(button->OnClick.connect([&clicked](int count) {
        if (count == 1) {
            clicked.emit();
        }
    })));
    return button;
}

}  // namespace

// The tips are read by fixed position, so the array keeps the order update, delete, export
// whichever flags are set.
PresetImageOverlay::PresetImageOverlay(const String* toolTips, int flags)
    : gui::Widget(true, true) {
    setStylePart(text("FullyTransparent"));
    if (flags & Update) {
        _updateButton =
            overlayButton("PresetOverlayButtonUpdate", toolTips[0], updateClicked, _connections);
        addChild(_updateButton.get());
    }
    if (flags & Delete) {
        _deleteButton =
            overlayButton("PresetOverlayButtonX", toolTips[1], deleteClicked, _connections);
        addChild(_deleteButton.get());
    }
    if (flags & Export) {
        _exportButton =
            overlayButton("PresetOverlayButtonExport", toolTips[2], exportClicked, _connections);
        addChild(_exportButton.get());
    }
}

PresetImageOverlay::~PresetImageOverlay() {
    // The connections go first, so no button signal arrives while the overlay is taken apart. The
    // buttons are members and leave the child list while they still exist.
    _connections.clear();
    removeAllChildren();
}

void PresetImageOverlay::onResize() {
    // Update at the bottom right, delete at the top left, export at the top right.
    if (gui::Pusher* b = _updateButton.get()) {
        // In a 210 by 126 overlay the 19 by 19 button goes to (191, 107).
        b->setGeometry(width() - b->width(), height() - b->height(), b->width(), b->height());
    }
    if (gui::Pusher* b = _deleteButton.get()) {
        b->setGeometry(0, 0, b->width(), b->height());
    }
    if (gui::Pusher* b = _exportButton.get()) {
        b->setGeometry(width() - b->width(), 0, b->width(), b->height());
    }
}

PresetImageWidget::PresetImageWidget(const Preset::Ptr& preset, const PresetWidgetTexts& texts,
                                     bool withFavoriteButton)
    : gui::Widget(true, true), _preset(preset) {
    setStylePart(text("ControlPointListBackground"));
    _titleRow.setAutoResize(true);
    if (withFavoriteButton) {
        _favoriteButton.reset(
            new gui::ToggleButton(String(), text("PresetFavoriteButton"), text("Button"), true));
        _favoriteButton->setMinimumSize(Vec(11, 11));
        _favoriteButton->setMaximumSize(Vec(11, 11));
        _favoriteButton->resize(Vec(11, 11));
        _connections.push_back(scoped(_favoriteButton->OnCheckedChanged.connect(
            [this](bool on) { favoriteToggled.emit(on); })));
        _favoriteButton->setToolTip(texts.favorite);
    }
    _toolTipFormat = texts.apply;
    const String overlayTips[] = {texts.update, texts.remove, texts.exportFile};
    // Imported presets get one flag fewer than user presets. Other types get no overlay at all,
    // which is why later uses test `_overlay`.
    if (_preset->type() == User) {
        _overlay.reset(new PresetImageOverlay(overlayTips, 7));
    } else if (_preset->type() == Imported) {
        _overlay.reset(new PresetImageOverlay(overlayTips, 6));
    }

    auto* editor = new PresetLineEdit;
    editor->setColorName(text("SubTitelColor"));
    editor->setFontName(text("Arial10PBold"));
    editor->setInputFilter(&dropControlCharacters);
    _nameLabel.reset(
        new gui::EditableLabel(new gui::StaticWidget(text("PresetSubTitel"), true, true), editor));
    _connections.push_back(
        scoped(_nameLabel->OnEditFinished.connect([this](bool) { onNameEdited(); })));
    _nameLabel->setEditOnClick(_preset->type() == User);
    if (_preset->type() == User) {
        _nameLabel->setToolTip(texts.rename);
    }

    if (_overlay) {
        addChild(_overlay.get());
        _overlay->hide();
        _connections.push_back(scoped(
            _overlay->deleteClicked.connect([this] { deletePresetWithConfirmation(_preset); })));
        _connections.push_back(
            scoped(_overlay->exportClicked.connect([this] { exportPresetWithDialog(_preset); })));
        _connections.push_back(scoped(_overlay->updateClicked.connect([this] { onUpdate(); })));
    }

    if (const auto application = ApplicationController::getInstance()) {
        // The handler is stored in the controller's own signal, so it captures a plain pointer; a
        // shared one would make the controller keep itself alive.
        ApplicationController* app = application.get();
        _connections.push_back(scoped(application->imageAvailable.changed().connect(
            [this, app] { _imageAvailable = app->imageAvailable.get(); })));
        // The signal reports changes only, so the present value is read once here.
        _imageAvailable = application->imageAvailable.get();
    }
    _connections.push_back(scoped(_preset->changed.connect([this] { syncFavoriteButton(); })));
    syncFavoriteButton();
    if (_preset->thumbnail()) {
        _connections.push_back(scoped(_preset->thumbnail()->areaChanged.connect(
            [this](const math::Recti& area) { onThumbnailChanged(area); })));
    }

    _name = _preset->name();
    // The label comes before the tool tips, which take the name from its text.
    updateNameLabel();
    updateToolTips();

    if (_favoriteButton) {
        _titleRow.addWidget(_favoriteButton.get(), gui::FrameLayout::Left, 0, 2, 0, 1, 4);
    }
    _titleRow.addWidget(_nameLabel.get(), gui::FrameLayout::Left, 0, 0, 0, 0, 0);
    _footer.addWidget(&_titleRow, gui::FrameLayout::Top, 0, 0, 2, 1, 15);
    addChild(&_footer);
}

PresetImageWidget::~PresetImageWidget() {
    // Signals are cut before the parts go. The footer is a plain member, so it must leave the
    // child list before it is destroyed.
    _connections.clear();
    removeAllChildren();
}

void PresetImageWidget::setSelected(bool selected) {
    _selected = selected;
    repaint();
}

// Adds the 2 point margin on each side and room for the name: 210 by 126 gives 214 by 148. The
// footer then starts at 148 - 17 = 131, just below the frame, which ends at 130.
gui::Widget::Vec PresetImageWidget::sizeForThumbnailSize(double width, double height) {
    return Vec(width + 4, height + 22);
}

// Takes the image size in pixels and returns points. At scale 2 a 420 by 252 image gives (2, 2) to
// (212, 128). At scale 1 a 100 by 50 image is widened to 100 * 126 / 50 = 252, then limited to
// 210. The lower bound of 1 keeps the divisions from meeting a zero.
gui::Widget::Rect PresetImageWidget::thumbnailRect(const Vec& imageSize, const Vec& scale) {
    double w = std::max(imageSize.x, 1.0);
    double h = std::max(imageSize.y, 1.0);
    if (w < kMinWidth || h < kHeight) {
        // Small thumbnails cover the box, then take its width range and height.
        const Vec box(kMinWidth * scale.x, kHeight * scale.y);
        if (w / h <= box.x / box.y) {
            h = h * box.x / w;
            w = box.x;
        } else {
            w = w * box.y / h;
            h = box.y;
        }
        w = w < kMinWidth * scale.x ? kMinWidth * scale.x : std::min(kMaxWidth * scale.x, w);
        h = kHeight * scale.x;
    }
    return Rect(Vec(2, 2), Vec(2 + w / scale.x, 2 + h / scale.y));
}

void PresetImageWidget::paint(gui::Canvas& canvas) {
    // The calculator's request sets this mark before it does anything else with the preset, so
    // later paints do not ask again while the picture is being made.
    if (_imageAvailable && !_preset->isThumbnailRequested()) {
        imageNeeded.emit();
    }
    Rect border;
    const ScreenScaledImage::Ptr& thumbnail = _preset->thumbnail();
    if (thumbnail && _preset->hasThumbnail()) {
        const math::Vec2i size = thumbnail->size();
        const Rect image = thumbnailRect(Vec(size.x, size.y), canvas.transform().scale());
        if (_overlay) {
            // Keeps the overlay on the image itself, so its corner buttons sit at the picture's
            // corners and not over the footer.
            _overlay->setGeometry(image.mins.x, image.mins.y, image.maxs.x - image.mins.x,
                                  image.maxs.y - image.mins.y);
        }
        const int32_t blend = canvas.blendMode();
        canvas.setBlendMode(3);
        const gui::CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
        thumbnail->drawRect(canvas, image, gui::CornerColors{white, white, white, white}, 0,
                            gui::LogicalImage::Context());
        // The canvas goes on to draw other things, so its former blend mode is put back.
        canvas.setBlendMode(blend);
        border = Rect(image.mins - Vec(2, 2), image.maxs + Vec(2, 2));
    } else {
        // With no picture yet, an outline of the preset's expected size holds the place.
        const std::pair<int32_t, int32_t> size = _preset->thumbnailSize();
        border = Rect(Vec(2, 2), Vec(2 + size.first, 2 + size.second));
        gui::Pen pen;
        pen.width = 2.0;
        if (style()) {
            const auto c = style()->color(text("PresetBorderColor"));
            pen.color = gui::CanvasColor(c.r, c.g, c.b, c.a);
        }
        canvas.drawRect(border, pen);
    }
    // The hover part is drawn only when the preset is not selected, so the two frames never
    // overlap.
    if (style() && (_selected || _hover)) {
        style()->drawPart(canvas, border,
                          text(_selected ? "PresetImageBorderSelected" : "PresetImageBorderHover"),
                          styleState(), String());
    }
}

void PresetImageWidget::onResize() {
    const double w = width(), h = height();
    _titleRow.setMaximumSize(Vec(w, 20));
    // The 14 points are set aside beside the name even when there is no favourite button.
    _nameLabel->setMaximumSize(Vec(w - 14, 20));
    // A width of 14 or less would give a negative number, which does not convert to a usable
    // size_t, so the length becomes 0.
    _nameLabel->setMaxLength(w > 14 ? size_t(w - 14) : 0);
    _footer.setGeometry(0, h - 17, w, 17);
}

void PresetImageWidget::styleChanged() {
    if (style()) {
        onResize();
    }
}

void PresetImageWidget::onHoverEnter() {
    _hover = true;
    if (_overlay) {
        _overlay->show(new gui::LinearFadeAnimation(0.2), gui::WamMerge);
    }
    repaint();
}

void PresetImageWidget::onHoverLeave() {
    _hover = false;
    if (_overlay) {
        // Fades out over the same 0.2 as the fade in; both pass `WamMerge`, so leaving soon after
        // entering meets a matching animation.
        _overlay->hide(new gui::LinearFadeAnimation(0.2), gui::WamMerge);
    }
    repaint();
}

bool PresetImageWidget::onMouseDown(const gui::MouseButtonEvent& event) {
    return handleMouseDown(event);
}

bool PresetImageWidget::onMouseUp(const gui::MouseButtonEvent& event) {
    return handleMouseUp(event);
}

// The whole widget takes clicks, the footer with the name included.
math::GenRect<double> PresetImageWidget::clickArea() const {
    return math::GenRect<double>(Vec(0, 0), Vec(width(), height()));
}

void PresetImageWidget::syncFavoriteButton() {
    // The preset is the source of the state; the button only follows it, at construction and on
    // each `changed`.
    if (_favoriteButton) {
        _favoriteButton->setChecked(_preset->isFavorite());
    }
}

void PresetImageWidget::onNameEdited() {
    const String entered = _nameLabel->text();
    // An empty name is not passed to the rename; the label goes back to the last known name.
    if (entered.empty()) {
        updateNameLabel();
        return;
    }
    renamePresetChecked(entered, _preset);
    // Read back from the preset instead of taken from the entry, so the stored name is the one the
    // preset has after the call.
    _name = _preset->name();
    updateToolTips();
}

void PresetImageWidget::updateNameLabel() {
    // Built-in names are translated for display only; `_name` keeps the untranslated text, and
    // names of other presets are shown as they are.
    _nameLabel->setText(_preset->type() == BuiltIn ? i18n::translate(_name) : _name, true);
}

void PresetImageWidget::updateToolTips() {
    const std::string format = _toolTipFormat.c_str();
    const std::string name = _nameLabel->text().c_str();
    const size_t at = format.find("%*");
    // Replaces the first "%*" only: "Apply %*" with the name "Soft" gives "Apply Soft". A format
    // without it is used unchanged.
    const std::string tip =
        at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
    setToolTip(String(tip.c_str()));
    if (_overlay) {
        // The overlay covers the thumbnail while the pointer is over it, so it carries the same
        // tip.
        _overlay->setToolTip(String(tip.c_str()));
    }
}

void PresetImageWidget::onUpdate() {
    // The modifiers are read when the button is clicked. Without a viewport the update is made
    // without control points.
    const bool withControlPoints = viewport() && viewport()->currentModifiers() == kShiftAlone;
    updatePresetWithConfirmation(_preset, recipeReplaceQuestion(), withControlPoints);
}

void PresetImageWidget::onThumbnailChanged(const math::Recti& changed) {
    const ScreenScaledImage::Ptr& thumbnail = _preset->thumbnail();
    if (!thumbnail) {
        return;
    }
    const math::Vec2i size = thumbnail->size();
    const double sx = width() / std::max(size.x, 1), sy = height() / std::max(size.y, 1);
    // Scales the changed area from thumbnail pixels to the widget and rounds outward, so partly
    // covered points are repainted too. With a 420 by 252 thumbnail in a 214 by 148 widget, (100,
    // 50) to (200, 100) becomes (50, 29) to (102, 59).
    repaint(Rect(Vec(std::floor(changed.mins.x * sx), std::floor(changed.mins.y * sy)),
                 Vec(std::ceil(changed.maxs.x * sx), std::ceil(changed.maxs.y * sy))));
}

}  // namespace lumo::plugin_common
