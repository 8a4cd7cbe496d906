/*
 * Builds the two blur models: each constructor wraps a new filter and adds the parameters that
 * drive it. The table rows go through addSliders, while the on/off switches of the
 * multi-directional blur are connected by hand, with a callback that copies the control's value
 * into the filter. Parameter keys carry the link, so a key here has to match the name the filter
 * knows.
 */
#include "plugin/sorrel/src/common/filtering/BlurModels.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/convert.h"
#include "filters/DirectionalBlurFronts.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;

namespace {

const SliderRow kZoomRotateSliders[] = {
    {"centerX", "", "", "", nullptr, 0, 100, 50},
    {"centerY", "", "", "", nullptr, 0, 100, 50},
    {"protectCenter", "Protect Center", "Protect Center", "", nullptr, 0, 100, 15},
    {"zoomStrength", "Zoom Strength", "Zoom Strength", "", nullptr, 0, 100, 50},
    {"rotateStrength", "Rotate Strength", "Rotate Strength", "", kDegreeUnit, -360, 360, 0},
};

}  // namespace

// multiDirectionalBlurKey("angle", 0) gives "angle0"; vector 0 carries its number too.
String multiDirectionalBlurKey(const char* base, int vector) {
    return String(base) + lumo::text::itostr(vector, 10);
}

MotionblurZoomrotateModel::MotionblurZoomrotateModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(
                      new lumo::filtering::DirectionalBlurByParameters(true)),
                  true) {
    addSliders(*this, kZoomRotateSliders,
               sizeof(kZoomRotateSliders) / sizeof(kZoomRotateSliders[0]));
}

MultiDirectionalBlurModel::MultiDirectionalBlurModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(
                      new lumo::filtering::DirectionalBlurByVectors(true)),
                  true) {
    const SliderRow global[] = {
        {"radius", "radius", "Blur Strength", "", nullptr, 0, 100, 50},
        {"alpha", "Rotation", "Rotation", "", kDegreeUnit, 0, 360, 0},
        {"innerRadiusX", "innerRadiusX", "", "", nullptr, 0, 100, 40},
        {"innerRadiusY", "innerRadiusY", "", "", nullptr, 0, 100, 20},
        {"outerRadiusFactor", "Transition", "Transition", "", nullptr, 0, 100, 15},
    };
    addSliders(*this, global, sizeof(global) / sizeof(global[0]));
    const lumo::filtering::SharedFilter filter = getFilter();
    for (int n = 0; n < kVectorCount; ++n) {
        // Vector 0 has no switch; for n = 1 the order is onoff1, angle1, length1, centerX1,
        // centerY1.
        if (n > 0) {
            const String key = multiDirectionalBlurKey("onoff", n);
            auto* combo = new lumo::filtermodule::ComboBoxControlInfo();
            combo->applyOnHighlight = true;
            // Off comes first and On second, matching the 0 and 1 sent to the filter; the initial
            // value 0 is Off.
            combo->items.push_back({lumo::i18n::translate(String("Off")), String(), String()});
            combo->items.push_back({lumo::i18n::translate(String("On")), String(), String()});
            auto* onoff = new lumo::filtermodule::Parameter<int>(key, combo, 0);
            // The index is looked up once and captured; this read lock ends with the statement,
            // before a callback can ask for the write lock.
            const int32_t index = filter->readLock()->parameterIndex(key);
            onoff->value()->changed().connect(lumo::util::Function0<void>([onoff, filter, index] {
                const float v = float(onoff->value()->get());
                filter->writeLock()->setParameter(index, 1, &v);
            }));
            onoff->uiinfo().defaultValueAsString = String("0");
            addParameter(onoff);
        }
        // The rows below keep only pointers from c_str(), so both strings need names and must
        // outlive the addSliders call.
        const String angle = multiDirectionalBlurKey("angle", n);
        const String length = multiDirectionalBlurKey("length", n);
        const SliderRow vector[] = {
            {angle.c_str(), angle.c_str(), angle.c_str(), "", kDegreeUnit, 0, 360, 45},
            {length.c_str(), length.c_str(), length.c_str(), "", nullptr, 0, 100, 50},
        };
        addSliders(*this, vector, 2);
        addPlainSliderParameter(*this, multiDirectionalBlurKey("centerX", n));
        addPlainSliderParameter(*this, multiDirectionalBlurKey("centerY", n));
    }
}

}  // namespace sorrel
}  // namespace lumo
