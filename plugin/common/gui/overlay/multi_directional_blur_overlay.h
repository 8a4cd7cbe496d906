#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"
#include "plugin/common/gui/overlay/mouse_click_view.h"
#include "plugin/common/gui/overlay/selectable_view.h"

namespace lumo::plugin_common {

// The multi-directional blur on the image: a protected centre and a transition around the
// first vector's origin, their rotation, and blur vectors (origin, angle, length). The first
// vector always exists; the others are switched on by a click after `beginAddVector` and off by
// Backspace or Delete on the selected one, each as one undo step. Exactly one vector is
// selected. Per vector the angle and the length are also offered as one two-component value.
class MultiDirectionalBlurOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;
    using String = text::FastString<char>;

    struct VectorParams {
        P2 vector_center;
        P1 vector_angle;
        P1 vector_length;
    };
    struct SwitchableVector {
        VectorParams params;
        P1 onoff;
        util::SharedPtr<SmallSelectableVectorView> view;
    };
    using SelectFirst = util::Function1<void, bool>;
    using ConnectFirstSelected = util::Function1<util::Connection, util::Function0<void>>;

    MultiDirectionalBlurOverlay(const P2& protectCenter, const P2& transition, const P1& rotation,
                                const VectorParams& first,
                                const std::vector<SwitchableVector>& switchable,
                                const SelectFirst& selectFirst,
                                const ConnectFirstSelected& connectFirstSelected);
    ~MultiDirectionalBlurOverlay() override;

    size_t TotalNumVectors() const { return _switchable.size() + 1; }
    VectorParams vectorAt(size_t index) const;
    size_t selectedVector() const { return selected_vector_index_; }
    bool isAddingVector() const { return _adding; }

    // An index at or past the vector count is refused.
    void selectVector(size_t index);
    bool beginAddVector();
    void cancelAddVector();
    bool removeSelectedVector();
    void setUndoTexts(const String& added, const String& removed);

    OverlayParameterSignals<2> protectCenterConnector() { return signalsOf(protect_center_xy_); }
    OverlayParameterSignals<1> transitionConnector() { return signalsOf(_transitionScalar); }
    OverlayParameterSignals<1> rotationConnector() { return signalsOf(rotation_); }
    OverlayParameterSignals<2> vectorCenterConnector(size_t i);
    OverlayParameterSignals<2> vectorAngleLengthConnector(size_t i);
    OverlayParameterSignals<1> vectorOnOffConnector(size_t k);

    void setProtectCenter(const Vecf& percentage);
    void setProtectCenterDefault(const Vecf& percentage);
    void setTransition(float percentage);
    void setTransitionDefault(float percentage);
    void setRotation(float percentage);
    void setRotationDefault(float percentage);
    void setVectorCenter(const Vecf& percentage, size_t i);
    void setVectorCenterDefault(const Vecf& percentage, size_t i);
    void setVectorAngleLength(const Vecf& percentage, size_t i);
    void setVectorAngleLengthDefault(const Vecf& percentage, size_t i);
    void setVectorOnOff(float percentage, size_t k);
    void setVectorOnOffDefault(float percentage, size_t k);

    void updateFromImage() override;
    void layoutChanged() override { updateRanges(); }
    void viewportChanged(gui::GenericViewport* viewport) override;

private:
    void updateRanges();
    void onAngleLengthChanged(size_t i);
    void onOnOffChanged(size_t k);
    bool validVector(size_t i) const;
    // The on/off parameter of switchable vector k, or null (reported).
    P1 onOffAt(size_t k) const;
    void onUnhandledKey(const gui::KeyEvent& event);

    P2 protect_center_xy_;
    P2 transition_xy_;
    P1 _transitionScalar;
    P1 rotation_;
    VectorParams first_vector;
    std::vector<SwitchableVector> _switchable;
    std::vector<P2> vector_angle_length_;
    size_t selected_vector_index_ = 0;
    SelectFirst _selectFirst;
    ScopedConnection _keys;
    util::SharedPtr<SetEnableAndPositionView> _placement;
    bool _adding = false;
    String _addedText;
    String _removedText;
};

}  // namespace lumo::plugin_common
