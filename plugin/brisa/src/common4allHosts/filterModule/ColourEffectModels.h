#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The models of the colour effects: each mirrors its front filter's parameters under their
// labels, in the order the effect's panel shows them.

// B/W Conversion: the three styles' sliders, the protections, the style and the tonal method.
class BWConversionModel : public lumo::filtermodule::FilterModel {
public:
    BWConversionModel();
    ~BWConversionModel() override;
};

// Bi-Color Filters: the twenty colour sets in five groups, then the gradient's sliders and the
// protections.
class BiColorFiltersModel : public lumo::filtermodule::FilterModel {
public:
    BiColorFiltersModel();
    ~BiColorFiltersModel() override;
};

// Bi-Color User: the gradient's sliders, the two colours and the protections.
class BiColorUserModel : public lumo::filtermodule::FilterModel {
public:
    BiColorUserModel();
    ~BiColorUserModel() override;
};

// Photo Stylizer: the looks' sliders, the protections, the variants and the look.
class PhotoStylizerModel : public lumo::filtermodule::FilterModel {
public:
    PhotoStylizerModel();
    ~PhotoStylizerModel() override;
};

// Color Stylizer: contrast, saturation, the colour and the protections.
class ColorStylizerModel : public lumo::filtermodule::FilterModel {
public:
    ColorStylizerModel();
    ~ColorStylizerModel() override;
};

// Skylight: its strength.
class SkylightModel : public lumo::filtermodule::FilterModel {
public:
    SkylightModel();
    ~SkylightModel() override;
};

// Remove Color Cast: the cast's colour and the strength.
class RemoveColorCastModel : public lumo::filtermodule::FilterModel {
public:
    RemoveColorCastModel();
    ~RemoveColorCastModel() override;
};

// Colorize: the method, the strength, the colour and the protections.
class ColorizeModel : public lumo::filtermodule::FilterModel {
public:
    ColorizeModel();
    ~ColorizeModel() override;
};

// Foliage: the method and how far foliage is enhanced.
class FoliageModel : public lumo::filtermodule::FilterModel {
public:
    FoliageModel();
    ~FoliageModel() override;
};

// Indian Summer: the method and how far foliage is reddened.
class IndianSummerModel : public lumo::filtermodule::FilterModel {
public:
    IndianSummerModel();
    ~IndianSummerModel() override;
};

// Polarization: the rotation, the strength and the protections.
class PolarizationModel : public lumo::filtermodule::FilterModel {
public:
    PolarizationModel();
    ~PolarizationModel() override;
};

// Brilliance/warmth: brilliance, warmth and vibrance.
class BrillianceWarmthModel : public lumo::filtermodule::FilterModel {
public:
    BrillianceWarmthModel();
    ~BrillianceWarmthModel() override;
};

// White Neutralizer: the whole-image adjustment, the neutralisation, the named white and the
// protections.
class WhiteNeutralizerModel : public lumo::filtermodule::FilterModel {
public:
    WhiteNeutralizerModel();
    ~WhiteNeutralizerModel() override;
};

// Midnight: the colour set, the blur, contrast, brightness, colour and the protections.
class MidnightModel : public lumo::filtermodule::FilterModel {
public:
    MidnightModel();
    ~MidnightModel() override;
};

// Monday Morning: the colour set, grain, brightness, smear, colour and the protections.
class MondayMorningModel : public lumo::filtermodule::FilterModel {
public:
    MondayMorningModel();
    ~MondayMorningModel() override;
};

// Pastel: the tint, diffusion, saturation, contrast and the protections.
class PastelModel : public lumo::filtermodule::FilterModel {
public:
    PastelModel();
    ~PastelModel() override;
};

// Sunshine: the final stage's light, the blur radius and the pre-filter's style, strength and
// protections.
class SunshineModel : public lumo::filtermodule::FilterModel {
public:
    SunshineModel();
    ~SunshineModel() override;
};

// Brilliance / Warmth 2: brilliance and warmth shown from -100 to 100, the perceptual
// saturation as it is (0 to 60).
class BrillianceWarmth2Model : public lumo::filtermodule::FilterModel {
public:
    BrillianceWarmth2Model();
    ~BrillianceWarmth2Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
