/*
 * Ties the parameters of several blur vectors to their views, to the selection and to undo. Vector
 * 0 is fixed and vector k + 1 is entry k of the switchable list, whose on/off parameter decides
 * through onOnOffChanged whether its view is present. Adding places a temporary click view that
 * writes an origin and the on/off value; removing resets the parameters and writes 0, so both end
 * in the same handler. Ranges are worked out from the image size, and those of the transition
 * follow the protected centre.
 */
#include "plugin/common/gui/overlay/multi_directional_blur_overlay.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/GenericViewport.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

namespace {

// Null when there is no application controller; removeSelectedVector then does its work without an
// undo group.
util::SharedPtr<util::CommandManager> commandManager() {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    return controller ? controller->commandManager.get() : util::SharedPtr<util::CommandManager>();
}

}  // namespace

MultiDirectionalBlurOverlay::MultiDirectionalBlurOverlay(
    const P2& protectCenter, const P2& transition, const P1& rotation, const VectorParams& first,
    const std::vector<SwitchableVector>& switchable, const SelectFirst& selectFirst,
    const ConnectFirstSelected& connectFirstSelected)
    : protect_center_xy_(protectCenter),
      transition_xy_(transition),
      _transitionScalar(new OnImageParameter<1>),
      rotation_(rotation),
      first_vector(first),
      _switchable(switchable),
      _selectFirst(selectFirst) {
    LUMO_ASSERT(protect_center_xy_);
    LUMO_ASSERT(transition_xy_);
    LUMO_ASSERT(rotation_);
    LUMO_ASSERT(first_vector.vector_center);
    LUMO_ASSERT(first_vector.vector_angle);
    LUMO_ASSERT(first_vector.vector_length);
    for (size_t i = 0; i < TotalNumVectors(); ++i) {
        // Created even for a vector that lacks an angle or a length, so that indices here stay
        // equal to vector indices.
        vector_angle_length_.push_back(P2(new OnImageParameter<2>));
        const VectorParams v = vectorAt(i);
        if (!v.vector_angle || !v.vector_length) {
            continue;
        }
        // Both parameters feed the same combined value, and their start and finish are forwarded
        // so that its listeners see the drag too.
        for (const P1& p : {v.vector_angle, v.vector_length}) {
            p->ConnectValueChanged(0, [this, i](float) { onAngleLengthChanged(i); });
            p->ConnectValueChangeStarted(
                [this, i] { vector_angle_length_[i]->StartValueChange(); });
            p->ConnectValueChangeFinished(
                [this, i](const float&) { vector_angle_length_[i]->FinishValueChange(); });
        }
    }
    connectFirstSelected([this] { selectVector(0); });
    for (size_t k = 0; k < _switchable.size(); ++k) {
        const SwitchableVector& s = _switchable[k];
        if (s.view) {
            // Entry k of the list is vector k + 1, because vector 0 is the fixed one.
            s.view->connectSelected([this, k] { selectVector(k + 1); });
        } else {
            LUMO_FAIL("view");
        }
        if (s.onoff) {
            s.onoff->SetAbsoluteRange(0, 1);
            // Written before the handler is connected, so this initial 0 does not run
            // onOnOffChanged.
            s.onoff->SetAbsoluteValue(0);
            s.onoff->ConnectValueChanged(0, [this, k](float) { onOnOffChanged(k); });
        } else {
            LUMO_FAIL("onoff_param");
        }
    }
    if (protect_center_xy_) {
        // The transition's range is a multiple of the protected centre's value, so it has to be
        // worked out again when either component moves.
        protect_center_xy_->ConnectValueChanged(0, [this](float) { updateRanges(); });
        protect_center_xy_->ConnectValueChanged(1, [this](float) { updateRanges(); });
    }
    if (transition_xy_) {
        transition_xy_->ConnectValueChangeStarted(
            [this] { _transitionScalar->StartValueChange(); });
        transition_xy_->ConnectValueChangeFinished(
            [this](const Vecf&) { _transitionScalar->FinishValueChange(); });
        // Watching x is enough for the scalar: setTransition writes the same percentage to both
        // components.
        transition_xy_->ConnectValueChanged(0, [this](float) {
            _transitionScalar->SetPercentage(transition_xy_->GetPercentage().x);
        });
    }
    // Matches the initial selected_vector_index_ of 0.
    _selectFirst(true);
}

MultiDirectionalBlurOverlay::~MultiDirectionalBlurOverlay() {
    releaseGrab();
    // Takes a pending placement view out of the overlay, since its clicked handler captures this
    // object.
    cancelAddVector();
    vector_angle_length_.clear();
}

// Index 0 is the fixed vector and index 3 is _switchable[2]. Past the end the result is a default
// set, which callers that loop over the vectors test for null members.
MultiDirectionalBlurOverlay::VectorParams MultiDirectionalBlurOverlay::vectorAt(
    size_t index) const {
    if (index == 0) {
        return first_vector;
    }
    return index <= _switchable.size() ? _switchable[index - 1].params : VectorParams();
}

bool MultiDirectionalBlurOverlay::validVector(size_t i) const {
    if (i >= TotalNumVectors()) {
        LUMO_FAIL("vector_index < TotalNumVectors()");
        return false;
    }
    return true;
}

MultiDirectionalBlurOverlay::P1 MultiDirectionalBlurOverlay::onOffAt(size_t k) const {
    if (k >= _switchable.size() || !_switchable[k].onoff) {
        LUMO_FAIL("param_at_index");
        return P1();
    }
    return _switchable[k].onoff;
}

// Clears the selection of the other views but does not touch the chosen one; the constructor calls
// this from the views' own selected signals. The first vector has no view in the list, so it is
// deselected through _selectFirst.
void MultiDirectionalBlurOverlay::selectVector(size_t index) {
    if (!validVector(index)) {
        return;
    }
    selected_vector_index_ = index;
    if (index != 0) {
        _selectFirst(false);
    }
    for (size_t k = 0; k < _switchable.size(); ++k) {
        if (k + 1 == index) {
            continue;
        }
        if (_switchable[k].view) {
            _switchable[k].view->setSelected(false);
        } else {
            LUMO_FAIL("view");
        }
    }
}

void MultiDirectionalBlurOverlay::onAngleLengthChanged(size_t i) {
    if (i >= vector_angle_length_.size()) {
        LUMO_FAIL("vector_index < vector_angle_length_.size()");
        return;
    }
    const VectorParams v = vectorAt(i);
    // The combined value holds the angle's percentage in x and the length's in y, the order
    // setVectorAngleLength expects.
    vector_angle_length_[i]->SetPercentage(
        Vecf(v.vector_angle->GetPercentage(), v.vector_length->GetPercentage()));
}

void MultiDirectionalBlurOverlay::onOnOffChanged(size_t k) {
    if (k >= _switchable.size()) {
        LUMO_FAIL("vector_index < num_vectors");
        return;
    }
    const SwitchableVector& s = _switchable[k];
    if (!s.onoff) {
        LUMO_FAIL("onoff_parameter");
        return;
    }
    if (!s.view) {
        LUMO_FAIL("vector_view");
        return;
    }
    // The on/off parameter is the single source for the view's presence, so a click, a setter and
    // a removal take the same path.
    if (s.onoff->GetPercentage() != 0.0f) {
        addView(s.view);
        // A vector switched on by beginAddVector becomes the selected one; one switched on by
        // other means, such as setVectorOnOff, leaves the selection alone.
        if (_adding) {
            _selectFirst(false);
            for (const SwitchableVector& other : _switchable) {
                if (other.view) {
                    other.view->setSelected(false);
                }
            }
            s.view->setSelected(true);
            _adding = false;
        }
    } else {
        removeView(s.view);
        // Hands the selection to the first vector, which cannot be switched off and so is there to
        // take it.
        _selectFirst(true);
    }
}

// Takes the first vector that is off and waits for a click to place it. Returns false while
// another placement is pending or when none is off. With on/off values 1, 0, 0 the entry found is
// 1, which is vector 2.
bool MultiDirectionalBlurOverlay::beginAddVector() {
    if (_adding) {
        return false;
    }
    // The list's size stands for "none found".
    size_t found = _switchable.size();
    for (size_t k = 0; k < _switchable.size(); ++k) {
        if (!_switchable[k].onoff) {
            LUMO_FAIL("onoff_param");
            continue;
        }
        if (_switchable[k].onoff->GetAbsoluteValue() == 0.0f) {
            found = k;
            break;
        }
    }
    if (found == _switchable.size()) {
        return false;
    }
    const SwitchableVector& s = _switchable[found];
    _placement = util::SharedPtr<SetEnableAndPositionView>(
        new SetEnableAndPositionView(s.params.vector_center, s.onoff));
    // The value 1 is the top of the on/off range set in the constructor, so the click runs the
    // switching-on branch of onOnOffChanged.
    _placement->setEnableValue(1.0f);
    _placement->setUndoContext(util::WeakSharedPtr<util::CommandManager>(commandManager()),
                               _addedText);
    // cancelAddVector clears _adding, so onOnOffChanged selects the new vector only if the enable
    // value is written before clicked fires.
    _placement->clicked.connect([this] { cancelAddVector(); });
    addView(_placement);
    // Kept above the vector views so that they do not take the placement press first.
    setTopmostView(_placement);
    // The placement click goes to the views of the active control only.
    requestActivation();
    _adding = true;
    return true;
}

// With no placement pending this only clears _adding. The pointer is dropped only after the view
// was removed, so a failed removal can be tried again.
void MultiDirectionalBlurOverlay::cancelAddVector() {
    if (_placement) {
        if (removeView(_placement)) {
            _placement = {};
        } else {
            LUMO_FAIL("view_removed");
        }
    }
    _adding = false;
}

bool MultiDirectionalBlurOverlay::removeSelectedVector() {
    // The first vector is refused because it has no on/off parameter.
    if (!validVector(selected_vector_index_) || selected_vector_index_ == 0) {
        return false;
    }
    // Taken before the writes below, since switching the vector off moves the selection back to
    // the first one.
    const size_t k = selected_vector_index_ - 1;
    const util::SharedPtr<util::CommandManager> manager = commandManager();
    // The three resets and the switching off form one group, so a single undo brings the vector
    // back. The same manager pointer is used to open and to close it.
    if (manager) {
        manager->beginCommandGroup();
    }
    const VectorParams& v = _switchable[k].params;
    v.vector_center->ResetToDefault();
    v.vector_angle->ResetToDefault();
    v.vector_length->ResetToDefault();
    if (_switchable[k].onoff) {
        _switchable[k].onoff->SetAbsoluteValue(0);
    } else {
        LUMO_FAIL("onoff_param");
    }
    if (manager) {
        manager->endCommandGroup(_removedText);
    }
    return true;
}

void MultiDirectionalBlurOverlay::setUndoTexts(const String& added, const String& removed) {
    _addedText = added;
    _removedText = removed;
}

OverlayParameterSignals<2> MultiDirectionalBlurOverlay::vectorCenterConnector(size_t i) {
    if (!validVector(i)) {
        return {};
    }
    return signalsOf(vectorAt(i).vector_center);
}

OverlayParameterSignals<2> MultiDirectionalBlurOverlay::vectorAngleLengthConnector(size_t i) {
    // Unlike vectorCenterConnector, this answers an index past the end with empty signals and does
    // not report it.
    if (i >= vector_angle_length_.size()) {
        return {};
    }
    return signalsOf(vector_angle_length_[i]);
}

OverlayParameterSignals<1> MultiDirectionalBlurOverlay::vectorOnOffConnector(size_t k) {
    // Here k counts the switchable vectors only, so 0 means vector 1; the same holds for
    // setVectorOnOff and its default.
    const P1 p = k < _switchable.size() ? _switchable[k].onoff : P1();
    if (!p) {
        return {};
    }
    return signalsOf(p);
}

void MultiDirectionalBlurOverlay::setProtectCenter(const Vecf& percentage) {
    setPercentageAndRepaint(*protect_center_xy_, percentage);
}
void MultiDirectionalBlurOverlay::setProtectCenterDefault(const Vecf& percentage) {
    protect_center_xy_->SetDefaultPercentage(percentage);
}
void MultiDirectionalBlurOverlay::setTransition(float percentage) {
    // Both components get the same percentage, which lets the scalar be read back from x alone.
    setPercentageAndRepaint(*transition_xy_, uniformf(percentage));
}
void MultiDirectionalBlurOverlay::setTransitionDefault(float percentage) {
    transition_xy_->SetDefaultPercentage(uniformf(percentage));
}
void MultiDirectionalBlurOverlay::setRotation(float percentage) {
    setPercentageAndRepaint(*rotation_, percentage);
}
void MultiDirectionalBlurOverlay::setRotationDefault(float percentage) {
    rotation_->SetDefaultPercentage(percentage);
}
void MultiDirectionalBlurOverlay::setVectorCenter(const Vecf& percentage, size_t i) {
    if (validVector(i)) {
        vectorAt(i).vector_center->SetPercentage(percentage);
        repaint();
    }
}
void MultiDirectionalBlurOverlay::setVectorCenterDefault(const Vecf& percentage, size_t i) {
    if (validVector(i)) {
        vectorAt(i).vector_center->SetDefaultPercentage(percentage);
    }
}
void MultiDirectionalBlurOverlay::setVectorAngleLength(const Vecf& percentage, size_t i) {
    if (validVector(i)) {
        const VectorParams v = vectorAt(i);
        // These are two separate writes, so a listener of the combined value can see the new angle
        // with the old length in between.
        v.vector_angle->SetPercentage(percentage.x);
        v.vector_length->SetPercentage(percentage.y);
        repaint();
    }
}
void MultiDirectionalBlurOverlay::setVectorAngleLengthDefault(const Vecf& percentage, size_t i) {
    if (validVector(i)) {
        const VectorParams v = vectorAt(i);
        v.vector_angle->SetDefaultPercentage(percentage.x);
        v.vector_length->SetDefaultPercentage(percentage.y);
    }
}
void MultiDirectionalBlurOverlay::setVectorOnOff(float percentage, size_t k) {
    if (const P1 p = onOffAt(k)) {
        setPercentageAndRepaint(*p, percentage);
    }
}
void MultiDirectionalBlurOverlay::setVectorOnOffDefault(float percentage, size_t k) {
    if (const P1 p = onOffAt(k)) {
        p->SetDefaultPercentage(percentage);
    }
}

// Derives ranges from the image diagonal d and the view scale s. For a 3000 by 4000 image d is
// 5000; with s at 0.5 the protected centre runs from 50 + 7 = 57 to 2500, the first vector's
// length from 35 to 1250 and the other lengths from 20 to 1250. An empty image leaves the ranges
// as they were.
void MultiDirectionalBlurOverlay::updateRanges() {
    ImageVec size;
    if (!nonEmptyImageSize(this, size)) {
        return;
    }
    const double s = controlPixelsPerImagePixel(this).x;
    const double d = std::sqrt(size.x * size.x + size.y * size.y);
    const float m = float(d * double(0.02f) * 0.5 + s * 14);
    const float M = float(d * 0.5);
    protect_center_xy_->SetAbsoluteRange(uniformf(m), uniformf(M));
    // Read after the new range is set, because the transition's limits are multiples of this
    // value: a component of 200 gives a transition from 300 to 1000.
    const Vecf p = protect_center_xy_->GetAbsoluteValue();
    transition_xy_->SetAbsoluteRange(Vecf(p.x * 1.5f, p.y * 1.5f), Vecf(p.x * 5.0f, p.y * 5.0f));
    for (size_t i = 0; i < TotalNumVectors(); ++i) {
        if (const P1 length = vectorAt(i).vector_length) {
            length->SetAbsoluteRange(float(s * (i == 0 ? 70 : 40)), float(d * 0.25));
        }
    }
}

void MultiDirectionalBlurOverlay::updateFromImage() {
    ImageVec size;
    if (!imageSizeForRanges(this, size, "OnImageControl must return a valid oic-container")) {
        return;
    }
    for (size_t i = 0; i < TotalNumVectors(); ++i) {
        // An origin may lie anywhere on the image; a vector without a centre is skipped.
        if (const P2 centre = vectorAt(i).vector_center) {
            centre->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
        }
    }
    updateRanges();
}

void MultiDirectionalBlurOverlay::viewportChanged(gui::GenericViewport* viewport) {
    OnImageControl::viewportChanged(viewport);
    if (viewport) {
        // Held in a scoped connection because the handler captures this object.
        _keys = scoped(
            viewport->OnKeyDown.connect([this](const gui::KeyEvent& e) { onUnhandledKey(e); }));
    }
}

void MultiDirectionalBlurOverlay::onUnhandledKey(const gui::KeyEvent& event) {
    if (event.keyCode == gui::KcBackspace || event.keyCode == gui::KcDelete) {
        // With the first vector selected the call returns false and the key has no effect.
        removeSelectedVector();
    }
}

}  // namespace lumo::plugin_common
