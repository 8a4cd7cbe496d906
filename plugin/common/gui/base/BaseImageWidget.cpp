/*
 * Builds the widgets around the edit pane and keeps them in step with the controller, the current
 * image and the pane's zoom. A new image handler refreshes the file name and the description, and
 * both end in layoutDescription(), which places the two labels under the image or hides them. The
 * busy and idle signals of the screen images start and cancel a timer that stands between an
 * update and its badge. Connections are kept in three lists, because those to the current image
 * are dropped and rebuilt whenever the handler or the availability of the image changes.
 */
#include "plugin/common/gui/base/BaseImageWidget.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/TimerHandleObj.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LineEdit.h"
#include "imgio/ImageMetaData.h"
#include "plugin/common/base/OverlayManager.h"
#include "plugin/common/gui/BusyIndicatorWidget.h"
#include "plugin/common/gui/MouseOverlay.h"
#include "plugin/common/gui/NotificationArea.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanKeyWidget.h"
#include "plugin/common/gui/base/ImageDescription.h"
#include "plugin/common/gui/editpane/PluginEditPane.h"
#include "plugin/common/gui/overlay/OICContainer.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace lumo::plugin_common {

namespace {

using Controller = ApplicationController;
using String = text::FastString<char>;

String L(const char* text) {
    return String(text);
}

constexpr size_t kFileNameCharacters = 245;
constexpr int kTextCursor = 7;
constexpr double kDescriptionGap = 3;
constexpr double kFadeSeconds = 0.2;

// The style parts of the area, the file name and the description for each background.
struct BackgroundParts {
    const char* area;
    const char* fileName;
    const char* description;
};
// The controller's background colour is the index into this table, so the rows must follow the
// order of its values; applyBackgroundColor() accepts 0 to 2.
constexpr BackgroundParts kBackgroundParts[] = {
    {"BackgroundColorLight", "ImageDescriptionFileNameTextLight", "ImageDescriptionTextLight"},
    {"BackgroundColorMedium", "ImageDescriptionFileNameTextMedium", "ImageDescriptionTextMedium"},
    {"BackgroundColorDark", "ImageDescriptionFileNameTextDark", "ImageDescriptionTextDark"},
};

// The leaf of `path`, without its extension when asked; a leading dot is no extension.
String shownFileName(const String& path, bool withoutExtension) {
    // For example "photos/cat.jpg" gives "cat.jpg", or "cat" without the extension.
    const String leaf = filesystem::leaf(path);
    return withoutExtension ? filesystem::truncateExtension(leaf) : leaf;
}

// A missing controller and a missing image both come out as a null handler, so callers have one
// pointer to test.
BaseImageHandler::Ptr handlerOf(const util::SharedPtr<Controller>& controller) {
    return controller ? controller->imageHandler.get() : BaseImageHandler::Ptr();
}

// Absent metadata and an absent property both give an empty string; whatever a failed lookup may
// have left in `value` is dropped.
String metaDataValue(const util::SharedPtr<imgio::ImageMetaData>& metaData, const char* key) {
    String value;
    if (!metaData || !metaData->getProperty(L(key), value)) {
        return String();
    }
    return value;
}

}  // namespace

// The order matters. The zoom-and-pan control is created around the edit pane, and
// connectToController() already uses the pane, the badge, the description label and the file-name
// text, so these must exist before it is called.
BaseImageWidget::BaseImageWidget() : gui::Widget(false, true) {
    _editPane = util::SharedPtr<PluginEditPane>(new PluginEditPane);
    _descriptionLabel.reset(new gui::Label(L("ImageDescriptionFont"),
                                           gui::Label::TextColor(0, 0, 0, 1), 0, false, true));
    _zoomAndPanControl = ZoomAndPanControlInterface::create(_editPane);
    _busyIndicator.reset(new BusyIndicatorWidget(i18n::translate(L("Calculating")), 70, 26));
    _notificationArea.reset(NotificationArea::create());
    // Kept as a plain pointer for later style changes; the file-name label made below takes it
    // over.
    _fileNameText = new gui::StaticWidget(L("ImageDescriptionFileNameTextMedium"), false, true);

    _busyIndicator->hide();
    _busyIndicator->setAutoResize(true);
    addChild(_busyIndicator.get());

    // The medium background until the controller's colour is applied, so that the first
    // picture already shows the colour the controller holds.
    _editPane->setStylePart(L("BackgroundColorMedium"));
    setStylePart(L("BackgroundColorMedium"));
    // A virtual call made in a constructor runs this class's version, so an override in a derived
    // class takes no part here.
    connectToController();

    // The navigator wraps the edit pane, so the pane itself is not added as a child.
    _navigator = _zoomAndPanControl->navigator();
    addChild(_navigator.get());
    addChild(_zoomAndPanControl->keyWidget().get());

    auto* lineEdit = new gui::LineEdit(L("LineEdit"), String(), L("ImageDescriptionFileNameFont"),
                                       L("DialogTextColor"), String(), false);
    lineEdit->setColorName(L("DialogTextColor"));
    lineEdit->setCursorId(kTextCursor);
    _fileNameLabel.reset(new gui::SizeCappedEditableLabel(_fileNameText, lineEdit));
    _fileNameLabel->setValidator([](const String& text) { return isValidFileName(text); });
    _connections.push_back(scoped(_fileNameLabel->OnEditFinished.connect(
        [this](bool changed) { renameImageFile(changed); })));
    // The label grows and shrinks with the typed text while its right edge belongs at the image's
    // edge, so it has to be placed again on each change.
    _connections.push_back(
        scoped(_fileNameLabel->OnEditTextChanged.connect([this] { layoutDescription(); })));
    _fileNameLabel->setMaxLength(kFileNameCharacters);
    _fileNameLabel->setAutoResize(true);
    // Editing stays off until setFileNameEditable() allows it.
    _fileNameLabel->setEditOnClick(false);

    _descriptionLabel->setAutoResize(true);
    addChild(_fileNameLabel.get());
    addChild(_descriptionLabel.get());
    addChild(_notificationArea.get());
    // onResize() gives the notification area the full size of this widget, so it belongs behind
    // the other children.
    _notificationArea->sendToBack();

    _editPane->setOnImageControlContainer(std::make_unique<OICContainer>());

    _connections.push_back(
        scoped(_editPane->imageAreasChanged.connect([this] { layoutDescription(); })));
    _connections.push_back(
        scoped(_editPane->mouseButtonReleased.connect([this](int button) { togglePin(button); })));
    _connections.push_back(
        scoped(_zoomAndPanControl->overlayEnabledChanged.connect([this] { switchOverlay(); })));
}

// The timer and the connections call back into this object, so they are stopped before any widget
// goes. The children are owned by members, which are destroyed before the base class, so they are
// detached here while they still exist. The badge is hidden without a fade, since nothing would be
// left to run it on.
BaseImageWidget::~BaseImageWidget() {
    if (_pendingBusyShow) {
        _pendingBusyShow->cancel();
        _pendingBusyShow = util::SharedPtr<gui::TimerHandleObj>();
    }
    _busyIndicator->hide();
    _controllerConnections.clear();
    _imageConnections.clear();
    _connections.clear();
    removeAllChildren();
    _busyIndicator.reset();
}

// Subscribes to the controller and takes over its present background colour. Without a controller
// the widget keeps the medium background and follows nothing.
void BaseImageWidget::connectToController() {
    const util::SharedPtr<Controller> controller = Controller::getInstance();
    LUMO_ASSERT(controller);
    if (!controller) {
        return;
    }
    auto& c = _controllerConnections;
    c.push_back(scoped(controller->backgroundColor.valueChanged().connect(
        [this](Controller::BackgroundColor color) { applyBackgroundColor(color); })));
    c.push_back(scoped(controller->imageHandler.valueChanged().connect(
        [this](const BaseImageHandler::Ptr&) { updateFileName(); })));
    c.push_back(scoped(controller->imageHandler.valueChanged().connect(
        [this](const BaseImageHandler::Ptr&) { updateDescription(); })));
    if (controller->overlayManager) {
        c.push_back(scoped(controller->overlayManager->connectFrontListChanged(
            [this](const OverlayManager::ControlList& controls) {
                _editPane->addOnImageControls(controls);
                repaint();
            })));
    }
    // The signal reports later changes alone, so the current colour is applied by hand.
    applyBackgroundColor(controller->backgroundColor.get());
    // This connection belongs to the edit pane's signal. The weak pointer keeps the pane from
    // holding the controller alive, and a release that comes after the controller has gone is
    // ignored.
    _connections.push_back(scoped(_editPane->mouseButtonReleased.connect(
        [controller = util::WeakSharedPtr<Controller>(controller)](int button) {
            if (const auto live = controller.lock()) {
                live->releasedMouseButton.set(button);
            }
        })));
    placeBusyIndicator();
    // The handler and the availability flag may change in either order. Both lead to
    // watchImageUpdates(), so the later of the two finds both values in place.
    c.push_back(scoped(controller->imageHandler.valueChanged().connect(
        [this](const BaseImageHandler::Ptr&) { watchImageUpdates(); })));
    c.push_back(scoped(
        controller->imageAvailable.valueChanged().connect([this](bool) { watchImageUpdates(); })));
}

// The name is refreshed because the flag decides whether its extension shows: "cat.jpg" turns into
// "cat" once editing is on.
void BaseImageWidget::setFileNameEditable(bool editable) {
    _fileNameEditable = editable;
    _fileNameLabel->setEditOnClick(editable);
    updateFileName();
}

bool BaseImageWidget::isZoomedBeyondFit() const {
    return _editPane->currentZoom() > _editPane->fitZoom();
}

bool BaseImageWidget::isBusyShowPending() const {
    return _pendingBusyShow && _pendingBusyShow->isActive();
}

// A value outside the table leaves all style parts as they are and merely repaints.
void BaseImageWidget::applyBackgroundColor(int color) {
    LUMO_ASSERT(gui::isGuiThread());
    if (color >= 0 && color < 3) {
        const BackgroundParts& parts = kBackgroundParts[color];
        setStylePart(L(parts.area));
        _editPane->setStylePart(L(parts.area));
        _fileNameText->setStylePart(L(parts.fileName));
        _descriptionLabel->setStylePart(L(parts.description));
    }
    repaint();
}

// Without an image the label becomes empty. An unchanged name is not set again, but size and
// position are brought up to date in either case.
void BaseImageWidget::updateFileName() {
    const util::SharedPtr<Controller> controller = Controller::getInstance();
    LUMO_ASSERT(controller);
    const BaseImageHandler::Ptr handler = handlerOf(controller);
    const String name = handler ? shownFileName(handler->fileName(), _fileNameEditable) : String();
    if (name != _fileNameLabel->text()) {
        _fileNameLabel->setText(name, false);
    }
    // The layout below reads the label's width to align it on the right, so the label takes its
    // new size first.
    _fileNameLabel->resizeToPreferredSize();
    layoutDescription();
}

// Size, ISO value and camera model make up the line. Values missing from the metadata are passed
// on as empty strings, and without an image the line itself is empty.
void BaseImageWidget::updateDescription() {
    const util::SharedPtr<Controller> controller = Controller::getInstance();
    LUMO_ASSERT(controller);
    const BaseImageHandler::Ptr handler = handlerOf(controller);
    String line;
    if (handler) {
        const math::Vec2i size = handler->originalSize();
        const auto metaData = handler->metaData();
        line = imageDescriptionLine(size.x, size.y, metaDataValue(metaData, "exif:ISOSpeedRatings"),
                                    metaDataValue(metaData, "tiff:Model"));
    }
    _descriptionLabel->setCaption(line);
    _descriptionLabel->resizeToPreferredSize();
    layoutDescription();
}

// Limits both labels to the width of the image, then right-aligns them below its lower right
// corner, the name first and the description under it. They show while the image is at fit and are
// hidden at any other zoom.
void BaseImageWidget::layoutDescription() {
    const double w = width();
    if (w > 0) {
        // The margin is cut to whole units, so the limit can exceed the image by a fraction: a
        // width of 1000 and an image 800.4 wide give a margin of 199 and a limit of 801.
        const int margin = int(w - _editPane->displayedImageSize().x);
        for (gui::Widget* label : {static_cast<gui::Widget*>(_fileNameLabel.get()),
                                   static_cast<gui::Widget*>(_descriptionLabel.get())}) {
            const double maxWidth = w - margin;
            label->setMaximumSize(Vec(maxWidth, label->preferredSizeFor(Vec(maxWidth, 0)).y));
        }
    }
    if (!_editPane->isZoomedToFit()) {
        _fileNameLabel->hide();
        _descriptionLabel->hide();
        return;
    }
    // With this corner at (900, 600), a name label 120 wide and 18 high goes to (780, 603), and
    // the description starts at y = 621.
    const Vec corner = _editPane->imageAreaOrigin() + _editPane->displayedImageSize();
    _fileNameLabel->show();
    _fileNameLabel->setTransform(gui::GuiTransform::fromTranslation(
        Vec(corner.x - _fileNameLabel->width(), corner.y + kDescriptionGap)));
    _descriptionLabel->show();
    _descriptionLabel->setTransform(gui::GuiTransform::fromTranslation(
        Vec(corner.x - _descriptionLabel->width(),
            corner.y + _fileNameLabel->height() + kDescriptionGap)));
}

// Puts the badge in the lower left corner: in an area 600 high, a badge 30 high starts at y = 570.
// Beyond fit it is drawn boxed and one unit further left. Both depend on zoom and height, so this
// runs again when either changes.
void BaseImageWidget::placeBusyIndicator() {
    const bool beyondFit = isZoomedBeyondFit();
    _busyIndicator->setBoxed(beyondFit);
    _busyIndicator->setTransform(gui::GuiTransform::fromTranslation(
        Vec(beyondFit ? 1 : 2, height() - _busyIndicator->height())));
}

// Moves the image connections to the current handler. The old ones are cleared before any early
// return, so the images of a previous handler can no longer drive the badge.
void BaseImageWidget::watchImageUpdates() {
    _imageConnections.clear();
    const util::SharedPtr<Controller> controller = Controller::getInstance();
    if (!controller || !controller->imageAvailable.get()) {
        return;
    }
    _imageConnections.push_back(
        scoped(_editPane->zoomChanged.connect([this] { placeBusyIndicator(); })));
    const BaseImageHandler::Ptr handler = controller->imageHandler.get();
    if (!handler) {
        return;
    }
    for (const ScreenScaledImage::Ptr& image :
         {handler->screenScaledImage(), handler->comparisonScreenScaledImage()}) {
        // Either of the two screen images may be absent; the other is still watched.
        if (!image) {
            continue;
        }
        _imageConnections.push_back(
            scoped(image->busy.connect([this] { scheduleBusyIndicator(); })));
        _imageConnections.push_back(
            scoped(image->idle.connect([this] { onImageUpdateFinished(); })));
    }
}

// Further busy signals during the wait start no second timer, so the delay counts from the first:
// busy at 0 and again at 0.3 seconds shows the badge at 0.5. An update that ends at 0.4 shows
// none. Without a viewport there is nothing to run the timer, and the signal is passed over.
void BaseImageWidget::scheduleBusyIndicator() {
    if (isBusyShowPending() || !viewport()) {
        return;
    }
    _pendingBusyShow = viewport()->startTimer([this] { showBusyIndicator(); }, kBusyDelay);
}

void BaseImageWidget::showBusyIndicator() {
    // The timer has fired, so its handle is dropped; cancelBusyShow() then finds nothing to stop,
    // and a later busy signal can start a new wait.
    _pendingBusyShow = util::SharedPtr<gui::TimerHandleObj>();
    placeBusyIndicator();
    _busyIndicator->show(new gui::LinearFadeAnimation(kFadeSeconds));
    _busyIndicator->bringToFront();
}

void BaseImageWidget::onImageUpdateFinished() {
    LUMO_LOGF(TRACE, "Displayed Image update finished");
    // The waiting timer goes first. Left running after a short update, it would show the badge
    // with no idle signal to come that hides it.
    cancelBusyShow();
    _busyIndicator->hide(new gui::LinearFadeAnimation(kFadeSeconds));
    placeBusyIndicator();
}

// The timer was started by the viewport and is stopped there. If the widget has since lost its
// viewport, the handle cancels itself instead.
void BaseImageWidget::cancelBusyShow() {
    if (!_pendingBusyShow) {
        return;
    }
    if (viewport()) {
        viewport()->stopTimer(_pendingBusyShow);
    } else {
        _pendingBusyShow->cancel();
    }
    _pendingBusyShow = util::SharedPtr<gui::TimerHandleObj>();
}

void BaseImageWidget::onResize() {
    // The navigator holds the pane, and the layout below reads the pane's image area, so the
    // navigator gets its new size before the labels are placed.
    _navigator->resize(size());
    layoutDescription();
    placeBusyIndicator();
    _notificationArea->resize(size());
}

bool BaseImageWidget::onMouseMove(const gui::MouseEvent&) {
    return true;
}

// A right-button release over either image view pins or unpins; other buttons and other places are
// ignored.
void BaseImageWidget::togglePin(int button) {
    const util::SharedPtr<Controller> controller = Controller::getInstance();
    if (!controller || button != gui::MbRight) {
        return;
    }
    const Controller::MouseOverState over = controller->mouseOverState.get();
    if (over != Controller::OverSecondImageView && over != Controller::OverFirstImageView) {
        return;
    }
    // Any state but Pinned becomes Pinned, and Pinned goes back to FollowMouse.
    controller->pinToolState.set(controller->pinToolState.get() != Controller::Pinned
                                     ? Controller::Pinned
                                     : Controller::FollowMouse);
}

// Takes the hand tool's overlay when there is one and none is held, and lets it go when the
// control no longer offers one. If another arrives while one is held, the held one stays. With
// none held, the pane gets the default overlay.
void BaseImageWidget::switchOverlay() {
    const util::SharedPtr<SharedMouseOverlay> handTool = _zoomAndPanControl->mouseOverlay();
    if (!_handToolOverlay) {
        _handToolOverlay = handTool;
    } else if (!handTool) {
        _handToolOverlay = util::SharedPtr<Overlay>();
    }
    _editPane->setOverlay(_handToolOverlay ? _handToolOverlay : _defaultOverlay);
    repaint();
}

void BaseImageWidget::renameImageFile(bool changed) {
    if (!changed) {
        return;
    }
    const util::SharedPtr<Controller> controller = Controller::getInstance();
    const BaseImageHandler::Ptr handler = handlerOf(controller);
    // A handler can come from nowhere but an existing controller, so `controller` needs no test of
    // its own inside.
    if (handler) {
        // Refused names (empty, "." or "..", or one that would leave the folder) rename nothing.
        const String path = renamedImagePath(handler->fileName(), _fileNameLabel->text());
        if (!path.empty()) {
            // The name is kept in two places, the handler and the controller's entry for the
            // current index, and both must change together.
            handler->setFileName(path);
            controller->setImageFileName(controller->currentImageIndex.get(), path);
        }
    }
    // This runs after a refused name as well, so the label returns to the name the handler really
    // has.
    updateFileName();
}

}  // namespace lumo::plugin_common
