#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The parameter models of the blend, the blur and the fast blur effects: each makes its filter
// and declares the parameters the user edits, their labels stored untranslated. The widgets
// follow from the parameters' types and descriptions.

// "blending" ("Blending", 0 to 100 %) over a caching blend.
class BlendModel : public lumo::filtermodule::FilterModel {
public:
    BlendModel();
    ~BlendModel() override;
};

// "blurRadius" ("Radius Relative", shown as a hundred times the fraction of the diagonal with
// the unit "Radius"), "blending" ("Blending") and "absoluteRadius" ("Radius Absolute Sigma",
// 0 to 3000; 1 or more takes over from the radius) over a blur and blend.
class BlurModel : public lumo::filtermodule::FilterModel {
public:
    BlurModel();
    ~BlurModel() override;
};

// "blurRadius" (three decimals, "%", unscaled) and "absoluteRadius" (one decimal, no unit) over
// a 16-bit fast blur without tile caching.
class FastBlurModel : public lumo::filtermodule::FilterModel {
public:
    FastBlurModel();
    ~FastBlurModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
