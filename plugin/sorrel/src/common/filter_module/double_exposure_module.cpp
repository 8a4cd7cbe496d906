/*
 * Sets up a filter module whose second exposure is either the picture's own blur or an added
 * image. The parameter TextureFileName decides which: empty means blur, anything else means an
 * image. A click on the image button only writes that parameter; the change signal of the
 * parameter then refreshes button, sliders and on-image controls. The controls are bound to model
 * parameters by name, so the model has to be set before a control is created. Two overlay lists,
 * one for each case, are pushed once and afterwards only brought to the front.
 */
#include "plugin/sorrel/src/common/filter_module/double_exposure_module.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/common/gui/overlay/DoubleExposureBlurOverlay.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/drag_to_rotate_overlay.h"
#include "plugin/common/gui/overlay/move_and_scale_overlay.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/sorrel/src/common/filter_module/image_button.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/DoubleExposureModel.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using plugin_common::DoubleExposureBlurOverlay;
using plugin_common::DragToRotateOverlay;
using plugin_common::MoveAndScaleOverlay;

const char* const kBlurControl = "double_exposure_blur_overlay";
const char* const kFileName = "TextureFileName";
// The order is shared with the signals array in createBlurControl, which pairs the two by index.
const char* const kBlurValues[] = {"protectCenter", "zoomStrength", "rotateStrength"};

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// The picture the button shows without a file: the image handler's preset image.
ImageButton::ImagePtr presetImage(bool& available) {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    available = false;
    if (!controller) {
        LUMO_FAIL("apctrl");
        return ImageButton::ImagePtr();
    }
    const util::SharedPtr<plugin_common::BaseImageHandler> handler = controller->imageHandler.get();
    // Nothing is reported here; createImageButton reports the missing handler through the flag,
    // while updateImageButton just keeps the picture it has.
    if (!handler) {
        return ImageButton::ImagePtr();
    }
    // True means that a handler was there to ask, not that the image it returned is non-null.
    available = true;
    return handler->presetImage();
}

// Gives null when there is no controller, so callers test the result before use.
plugin_common::OverlayManager* overlayManager() {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    return controller ? controller->overlayManager.get() : nullptr;
}

}  // namespace

filtermodule::IFilterModule::Ptr createDoubleExposureModule(const String& id) {
    util::SharedPtr<DoubleExposureModule> module(new DoubleExposureModule);
    // Construction alone leaves the module without its model and its blur control factory;
    // initialize supplies both.
    module->initialize(id);
    return module;
}

DoubleExposureModule::~DoubleExposureModule() {
    if (plugin_common::OverlayManager* overlays = overlayManager()) {
        // The lists were pushed with raw pointers to the controls, so they are taken out of the
        // manager before the controls are destroyed below. An id of 0 marks a list that was not
        // pushed.
        for (plugin_common::OverlayManager::Id* id :
             {&_blurOverlayListId, &_moveRotateScaleOverlayListId}) {
            if (*id != 0) {
                overlays->removeOverlayList(*id);
                *id = 0;
            }
        }
    }
    _dragToRotateControl.reset();
    _moveAndScaleControl.reset();
}

void DoubleExposureModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    // Set ahead of the registration because createBlurControl binds its overlay to model().
    setModel(util::SharedPtr<filtermodule::FilterModel>(new DoubleExposureModel));
    // Only the factory is handed over here. The same name is used later in onImageControl to get
    // the control.
    registerOnImageControl(literal(kBlurControl), [this] { return createBlurControl(); });
}

// Creates the blur overlay and ties it to five parameters: the centre pair, protectCenter as inner
// radius, zoomStrength as outer radius and rotateStrength as angle. Returns null when the overlay
// can't be created.
plugin_common::OICInterface* DoubleExposureModule::createBlurControl() {
    std::unique_ptr<DoubleExposureBlurOverlay> control =
        createModuleControl<DoubleExposureBlurOverlay>("DoubleExposureBlurControl");
    if (!control) {
        return nullptr;
    }
    DoubleExposureBlurOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    // The cast gives null for a missing model as well as for one of another type, so both end in
    // the report.
    if (auto* exposure = dynamic_cast<DoubleExposureModel*>(m)) {
        // The callback holds the model by raw pointer, so the model has to outlive this
        // connection.
        o->connectShowResultChanged([exposure](bool show) { exposure->setInputOrResult(show); });
    } else {
        LUMO_FAIL_MSG("concrete_model",
                      "Model of DoubleExposureModule must be of type DoubleExposureModel");
    }
    plugin_common::bindParameterPairToOverlay(
        literal("centerX"), literal("centerY"), o,
        [o](plugin_common::Percentage2 v) { o->setCenterPosition(v); },
        [o](plugin_common::Percentage2 v) { o->setCenterPositionDefault(v); },
        o->centerPositionSignals(), m,
        plugin_common::onImageControlCommandName(name(),
                                                 i18n::translate(literal("Center Position"))),
        false);
    // Kept in an array because each set of signals is needed twice: for the binding and again for
    // the notification loop. The order must match kBlurValues.
    const plugin_common::OverlayParameterSignals<1> signals[] = {
        o->innerRadiusSignals(), o->outerRadiusSignals(), o->rotateAngleSignals()};
    plugin_common::bindParameterToOverlay<float>(
        literal(kBlurValues[0]), o, [o](float v) { o->setInnerRadius(v); },
        [o](float v) { o->setInnerRadiusDefault(v); }, signals[0], m, false);
    plugin_common::bindParameterToOverlay<float>(
        literal(kBlurValues[1]), o, [o](float v) { o->setOuterRadius(v); },
        [o](float v) { o->setOuterRadiusDefault(v); }, signals[1], m, false);
    plugin_common::bindParameterToOverlay<float>(
        literal(kBlurValues[2]), o, [o](float v) { o->setRotateAngle(v); },
        [o](float v) { o->setRotateAngleDefault(v); }, signals[2], m, false);
    // Index i picks the name and its signals together: for i = 1 that is zoomStrength with the
    // outer radius. Reordering just one of the arrays would announce the wrong parameter.
    for (size_t i = 0; i < 3; ++i) {
        plugin_common::showParameterChangeNotification(literal(kBlurValues[i]), m,
                                                       connectorsOf(signals[i]));
    }
    plugin_common::showDebugParameterNotification(literal("centerX"), literal("centerY"), m,
                                                  connectorsOf(o->centerPositionSignals()));
    // Ownership leaves with the raw pointer. The module keeps no member for this control and asks
    // for it by name when it needs it.
    return control.release();
}

// Creates the two controls on first use and hands out non-owning pointers. While either one is
// missing, each call tries again, and the pair may then hold null, which callers have to check.
DoubleExposureModule::Pair DoubleExposureModule::moveRotateScaleControls() {
    if (!_moveAndScaleControl || !_dragToRotateControl) {
        createMoveRotateScaleControls();
    }
    return {_moveAndScaleControl.get(), _dragToRotateControl.get()};
}

// Takes a combined control apart into its two halves, which the module owns from then on, and
// binds posX, posY and scaleFactor to the first and angle to the second.
void DoubleExposureModule::createMoveRotateScaleControls() {
    std::unique_ptr<plugin_common::on_image_control::MoveRotateScaleControl> combined =
        plugin_common::createCombinedOnImageControl<
            plugin_common::on_image_control::MoveRotateScaleControl>(
            literal("MoveRotateScaleCombinedControl"));
    if (!combined) {
        return;
    }
    _moveAndScaleControl = combined->takeMoveAndScale();
    _dragToRotateControl = combined->takeDragToRotate();
    MoveAndScaleOverlay* move = _moveAndScaleControl.get();
    DragToRotateOverlay* rotate = _dragToRotateControl.get();
    // With one half missing nothing is bound. The next call of moveRotateScaleControls then starts
    // over and replaces both halves, so a bound pair is a complete one.
    if (!move || !rotate) {
        return;
    }
    filtermodule::FilterModel* m = model().get();
    plugin_common::bindParameterPairToOverlay(
        literal("posX"), literal("posY"), move,
        [move](plugin_common::Percentage2 v) { move->setRectCenter(v); },
        [move](plugin_common::Percentage2 v) { move->setRectCenterDefault(v); },
        move->rectCenterSignals(), m,
        plugin_common::onImageControlCommandName(name(),
                                                 i18n::translate(literal("Exposure Position"))),
        false);
    plugin_common::bindParameterToOverlay<float>(
        literal("scaleFactor"), move, [move](float v) { move->setScale(v); },
        [move](float v) { move->setScaleDefault(v); }, move->scaleSignals(), m, false);
    plugin_common::bindParameterToOverlay<float>(
        literal("angle"), rotate, [rotate](float v) { rotate->setRotation(v); },
        [rotate](float v) { rotate->setRotationDefault(v); }, rotate->rotationSignals(), m, false);
    plugin_common::showParameterChangeNotification(literal("scaleFactor"), m,
                                                   connectorsOf(move->scaleSignals()));
    plugin_common::showDebugParameterNotification(literal("posX"), literal("posY"), m,
                                                  connectorsOf(move->rectCenterSignals()));
    plugin_common::showDebugParameterNotification(literal("angle"), m,
                                                  connectorsOf(rotate->rotationSignals()));
}

OrlenFilterModule::UserInterface DoubleExposureModule::createUserInterface() {
    // Fetched before the panel is built, because the panel's sliders are linked to the blur
    // control.
    const Pair pair = moveRotateScaleControls();
    plugin_common::OICInterface* blur = onImageControl(literal(kBlurControl));
    UserInterface ui;
    // The order, rotation first and blur last, is the same as in the overlay lists. Controls that
    // could not be created are left out, so the result holds no null entries.
    for (plugin_common::OICInterface* c :
         {static_cast<plugin_common::OICInterface*>(pair.second),
          static_cast<plugin_common::OICInterface*>(pair.first), blur}) {
        if (c) {
            ui.controls.push_back(c);
        }
    }
    // Building the panel also ends in updateImageButton, so the fitting overlay list is already in
    // front when this returns.
    ui.panel = createPanel(blur);
    return ui;
}

// Builds the caption row with the image button and the four sliders below it. Child widgets go to
// their parents through the "owned" calls; the local pointers are only borrowed afterwards. A null
// blurControl just leaves the sliders unlinked.
gui::Widget* DoubleExposureModule::createPanel(plugin_common::OICInterface* blurControl) {
    auto* panel = asModulePanel(new plugin_common::KeyboardFocusChangeLayout(false, true));
    auto* row = new gui::FrameLayout(false, true);
    row->setAutoResize(true);
    auto* caption = new gui::Label;
    caption->setCaption(i18n::translate(literal("Second Exposure")));
    caption->setFontName(literal("BrSliderLabelFont"));
    row->setOwnedClientWidget(caption, 0, 2, 0, 0, 13);
    ImageButton* button = createImageButton();
    row->addOwnedWidget(button, gui::FrameLayout::Right, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 10, 10, 0);

    filtermodule::FilterModel* m = model().get();
    addModuleSlider("exposure", m, panel, 0, 0);
    addModuleSlider("exposure_balance", m, panel, 0, 0);
    // Collects the sliders that matter only for the blur; updateImageButton hides them while an
    // image is set.
    std::vector<gui::Widget*> dependent;
    for (const auto& [name, top] : {std::pair<const char*, int>{"zoomStrength", 19},
                                    std::pair<const char*, int>{"rotateStrength", 0}}) {
        // A slider that was not created stays out of the list, so updateImageButton can use each
        // entry without a null check.
        if (gui::Widget* slider = addModuleSlider(name, m, panel, top, 0)) {
            if (blurControl) {
                plugin_common::linkSliderToOnImageControl(blurControl, slider);
            }
            dependent.push_back(slider);
        }
    }
    if (auto* file = m ? m->getValue<String>(literal(kFileName)) : nullptr) {
        // Listening to the value instead of the click covers every change of the file name,
        // whoever makes it. The button holds the connection, and the lambda keeps its own copy of
        // the slider list, since the local one ends with this method.
        button->addConnection(plugin_common::scoped(file->afterChange().connect(
            [this, button, dependent] { updateImageButton(button, dependent); })));
    }
    // The signal tells only of later changes, so the starting state is applied by hand.
    updateImageButton(button, dependent);
    return panel;
}

ImageButton* DoubleExposureModule::createImageButton() {
    bool available = false;
    const ImageButton::ImagePtr preset = presetImage(available);
    if (!available) {
        LUMO_FAIL("apctrl->imageHandler.get()");
    }
    auto* button = new ImageButton(preset);
    button->setAutoResize(false);
    // Equal minimum and maximum sizes, with auto resize off, hold the button at 50 by 50 whatever
    // the size of the picture shown.
    button->setMinimumSize(gui::Widget::Vec(50, 50));
    button->setMaximumSize(gui::Widget::Vec(50, 50));
    // The click changes only the parameter; the new look of the button arrives through the
    // connection made in createPanel.
    button->addConnection(plugin_common::scoped(
        button->OnClick.connect([this, button](const int&) { onImageButtonClicked(button); })));
    button->setToolTip(i18n::translate(literal("Click to select an image to set as 2nd exposure")));
    return button;
}

// Looks only at the stored name, not at whether the file exists or can be loaded. A missing model
// or parameter counts as no image.
bool DoubleExposureModule::hasSecondExposureImage() {
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    const auto* file = m ? m->getValue<String>(literal(kFileName)) : nullptr;
    return file && !file->get().empty();
}

// Brings button, blur sliders and on-image controls in line with the file name. It reads the state
// afresh, so it can be called at any time and repeated.
void DoubleExposureModule::updateImageButton(ImageButton* button,
                                             const std::vector<gui::Widget*>& sliders) {
    const bool withFile = hasSecondExposureImage();
    if (withFile) {
        if (auto* exposure = dynamic_cast<DoubleExposureModel*>(model().get())) {
            // Without a thumbnail the button keeps its previous picture, but the tool tip and the
            // remove icon below still change.
            if (const ImageButton::ImagePtr thumbnail = exposure->texturePreview()) {
                button->setImage(thumbnail);
            }
        }
        button->setToolTip(
            i18n::translate(literal("Click to remove custom image as 2nd exposure")));
        button->setShowRemoveIcon(true);
    } else {
        // The icon and tool tip tell what a click does even without a preset picture.
        bool available = false;
        const ImageButton::ImagePtr preset = presetImage(available);
        if (available) {
            button->setImage(preset);
        }
        button->setToolTip(
            i18n::translate(literal("Click to select an image to set as 2nd exposure")));
        button->setShowRemoveIcon(false);
    }
    for (gui::Widget* slider : sliders) {
        // Zoom and rotation strength shape the blur, so their sliders show only while no image is
        // set.
        slider->setVisible(!withFile);
    }
    showExposureControls();
}

void DoubleExposureModule::showStandardOnImageControls() {
    showExposureControls();
}

// The one place that chooses between the two overlay lists, used both for a changed file name and
// for a request from outside.
void DoubleExposureModule::showExposureControls() {
    if (hasSecondExposureImage()) {
        showMoveRotateScaleControls();
    } else {
        showBlurControls();
    }
}

void DoubleExposureModule::showMoveRotateScaleControls() {
    const Pair pair = moveRotateScaleControls();
    plugin_common::OverlayManager* overlays = overlayManager();
    // Leaving here keeps the list id at 0, so a later call can still push the list once manager
    // and controls exist.
    if (!overlays || !pair.first || !pair.second) {
        return;
    }
    // The first call pushes the list and stores its id; later calls find a non-zero id and only
    // move that list forward. Pushing each time would pile up lists, of which the destructor could
    // remove only the last.
    if (_moveRotateScaleOverlayListId == 0) {
        _moveRotateScaleOverlayListId = overlays->pushOverlayList({pair.second, pair.first});
    } else {
        overlays->pushOverlayListToFront(_moveRotateScaleOverlayListId);
    }
    pair.first->setActive(true);
    pair.second->setActive(true);
}

// Works like showMoveRotateScaleControls, with the blur control as an optional third member:
// without it the other two are still shown.
void DoubleExposureModule::showBlurControls() {
    const Pair pair = moveRotateScaleControls();
    plugin_common::OICInterface* blur = onImageControl(literal(kBlurControl));
    plugin_common::OverlayManager* overlays = overlayManager();
    if (!overlays || !pair.first || !pair.second) {
        return;
    }
    if (_blurOverlayListId == 0) {
        // The contents are settled at the first push, since later calls only reorder the existing
        // list.
        plugin_common::OverlayManager::ControlList list{pair.second, pair.first};
        if (blur) {
            list.push_back(blur);
        }
        _blurOverlayListId = overlays->pushOverlayList(list);
    } else {
        overlays->pushOverlayListToFront(_blurOverlayListId);
    }
    pair.first->setActive(true);
    pair.second->setActive(true);
    // The blur control is in the list but starts inactive, leaving the other two as the active
    // ones.
    if (blur) {
        blur->setActive(false);
    }
}

// Works as a toggle: with an image set a click removes it, otherwise it asks for one. The button
// argument is unused because the parameter's change signal updates the button.
void DoubleExposureModule::onImageButtonClicked(ImageButton*) {
    if (hasSecondExposureImage()) {
        // Storing an empty name is what switches the module back to the blur.
        setTextWithUndo(this, literal(kFileName), String(),
                        i18n::translate(literal("Remove Second Exposure")));
        return;
    }
    // The picture is copied into the user's texture folder, the one place a stored name is
    // looked up in next time, so that presets and the sticky state keep it.
    const String stored = pickTextureFile();
    // An empty name means that nothing was picked; the parameter is then left alone and no undo
    // step is requested.
    if (!stored.empty()) {
        setTextWithUndo(this, literal(kFileName), stored,
                        i18n::translate(literal("Add Second Exposure")));
    }
}

void DoubleExposureModule::randomize(bool, float amount) {
    // The file name is not in the list, so randomizing keeps the added image, or its absence, and
    // with it the current set of controls. The first argument has no effect here.
    randomizeFloatParameters(
        {literal("rotateStrength"), literal("zoomStrength"), literal("centerX"), literal("centerY"),
         literal("protectCenter"), literal("scaleFactor"), literal("angle"), literal("posX"),
         literal("posY"), literal("exposure"), literal("exposure_balance")},
        amount);
}

}  // namespace lumo::sorrel
