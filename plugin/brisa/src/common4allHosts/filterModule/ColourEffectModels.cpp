/*
 * Describes the controls of the colour effects, one model class per effect. A constructor first
 * hands a newly made filter to the FilterModel base, because the calls in its body add parameters
 * to a model that must already own its filter. Sliders go in through addMirrored as pairs of
 * parameter name and label, lists through addChoice, and the last model uses addShown to give
 * display ranges as well. The order of the calls and of the rows is the order of registration. The
 * classes share no state, so a change to one constructor leaves the other effects alone.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/ColourEffectModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BWConversion.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorUser.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColorStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Colorize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Foliage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IndianSummer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Midnight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/MondayMorning.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Pastel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PhotoStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polarization.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/RemoveColorCast.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Skylight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Sunshine.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/WhiteNeutralizer.h"

namespace lumo {
namespace pluginfilter {

BWConversionModel::BWConversionModel() : FilterModel(BWConversionFilter::create(true), true) {
    // The labels repeat across the three styles, with Strength, Brightness and Filter Color
    // appearing three times, so a control can be told apart by its parameter name but not by its
    // label. The first style's names have no suffix, while the later ones are marked by _1, _TE,
    // _2 or _DC.
    addMirrored(*this, {{"hue", "Filter Color"},
                        {"strength", "Strength"},
                        {"brightness", "Brightness"},
                        {"contrast", "Contrast"},
                        {"hue_1", "Filter Color"},
                        {"strength_TE", "Strength"},
                        {"brightness_TE", "Brightness"},
                        {"hue_2", "Filter Color"},
                        {"strength_DC", "Strength"},
                        {"brightness_DC", "Brightness"},
                        {"contrast_DC", "Contrast Enhancer"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
    // This list picks the style itself. Rows with words as their text set the fourth member to
    // true, here and in the other lists of this kind, while rows with bare digits leave it out.
    addChoice(*this, "stylepopup", "",
              {{"B/W Conversion", nullptr, "", true},
               {"Tonal Enhancer", nullptr, "", true},
               {"Dynamic Contrast", nullptr, "", true}});
    // The method has its own parameter, apart from the style, so changing one does not overwrite
    // the other. The third member differs per row because the texts are mere digits.
    addChoice(
        *this, "method_TE", "Method",
        {{"1", nullptr, "BW-Popup1"}, {"2", nullptr, "BW-Popup2"}, {"3", nullptr, "BW-Popup3"}});
}

BWConversionModel::~BWConversionModel() = default;

BiColorFiltersModel::BiColorFiltersModel() : FilterModel(BiColorFiltersFilter::create(true), true) {
    // Twenty rows form five groups of four, read across and then down. The heading stands in the
    // first row of a group and null continues it, so a row moved across a group boundary changes
    // its heading. Counting from zero, a row's position is four times the group plus the digit
    // minus one: Moss 3 is in group 3, so it sits at 4 * 3 + 2 = 14. The digits restart in each
    // group and do not identify a set without it.
    addChoice(*this, "colorSet", "Color Set",
              {{"1", "Brown", "BI-PopupB1"},        {"2", nullptr, "BI-PopupB2"},
               {"3", nullptr, "BI-PopupB3"},        {"4", nullptr, "BI-PopupB4"},
               {"1", "Cool/Warm", "BI-PopupCW1"},   {"2", nullptr, "BI-PopupCW2"},
               {"3", nullptr, "BI-PopupCW3"},       {"4", nullptr, "BI-PopupCW4"},
               {"1", "Green/Brown", "BI-PopupGB1"}, {"2", nullptr, "BI-PopupGB2"},
               {"3", nullptr, "BI-PopupGB3"},       {"4", nullptr, "BI-PopupGB4"},
               {"1", "Moss", "BI-PopupM1"},         {"2", nullptr, "BI-PopupM2"},
               {"3", nullptr, "BI-PopupM3"},        {"4", nullptr, "BI-PopupM4"},
               {"1", "Violet/Pink", "BI-PopupVP1"}, {"2", nullptr, "BI-PopupVP2"},
               {"3", nullptr, "BI-PopupVP3"},       {"4", nullptr, "BI-PopupVP4"}});
    // The first four rows have the same names and labels as in BiColorUserModel, but they belong
    // to a different filter object, so the values are independent.
    addMirrored(*this, {{"opacity", "Opacity"},
                        {"blend", "Blend"},
                        {"vshift", "Vertical Shift"},
                        {"rotation", "Rotation"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

BiColorFiltersModel::~BiColorFiltersModel() = default;

BiColorUserModel::BiColorUserModel() : FilterModel(BiColorUserFilter::create(true), true) {
    // Two colours are given as red, green and blue triples. The second triple adds a 2 to the
    // parameter names but keeps the labels, so the order of the rows is what tells a reader of the
    // labels which colour is meant. The colour rows carry a third member, true, which the plain
    // sliders omit.
    addMirrored(*this, {{"opacity", "Opacity"},
                        {"blend", "Blend"},
                        {"vshift", "Vertical Shift"},
                        {"rotation", "Rotation"},
                        {"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"advancedColor_Red2", "Red Color", true},
                        {"advancedColor_Green2", "Green Color", true},
                        {"advancedColor_Blue2", "Blue Color", true},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

BiColorUserModel::~BiColorUserModel() = default;

PhotoStylizerModel::PhotoStylizerModel() : FilterModel(PhotoStylizerFilter::create(true), true) {
    // Four of these sliders are labelled Strength, and the suffix of the parameter name keeps them
    // apart. The two protection sliders have no suffix and occur once for the whole effect.
    addMirrored(*this, {{"strength_V", "Strength"},
                        {"brightness_CI", "Brightness"},
                        {"strength_CS", "Strength"},
                        {"warmth_C", "Warmth"},
                        {"strength_C", "Strength"},
                        {"strength_R", "Strength"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
    // This and the next three lists are all labelled Style and hold the variants of single looks.
    // They have seven, three, four and three rows, and the third member names the list's suffix as
    // well as the digit, so the digit 1 of one list is not confused with that of another.
    addChoice(*this, "style_V", "Style",
              {{"1", nullptr, "Photostylizer-V-Popup1"},
               {"2", nullptr, "Photostylizer-V-Popup2"},
               {"3", nullptr, "Photostylizer-V-Popup3"},
               {"4", nullptr, "Photostylizer-V-Popup4"},
               {"5", nullptr, "Photostylizer-V-Popup5"},
               {"6", nullptr, "Photostylizer-V-Popup6"},
               {"7", nullptr, "Photostylizer-V-Popup7"}});
    addChoice(*this, "style_CI", "Style",
              {{"1", nullptr, "Photostylizer-CI-Popup1"},
               {"2", nullptr, "Photostylizer-CI-Popup2"},
               {"3", nullptr, "Photostylizer-CI-Popup3"}});
    addChoice(*this, "style_R", "Style",
              {{"1", nullptr, "Photostylizer-R-Popup1"},
               {"2", nullptr, "Photostylizer-R-Popup2"},
               {"3", nullptr, "Photostylizer-R-Popup3"},
               {"4", nullptr, "Photostylizer-R-Popup4"}});
    addChoice(*this, "style_CS", "Style",
              {{"1", nullptr, "Photostylizer-CS-Popup1"},
               {"2", nullptr, "Photostylizer-CS-Popup2"},
               {"3", nullptr, "Photostylizer-CS-Popup3"}});
    // The look itself comes after the variant lists and has an empty label. There are five looks
    // but four variant lists: no list exists with the suffix _C, although two sliders have it.
    addChoice(*this, "style", "",
              {{"Varitone", nullptr, "", true},
               {"Cool Ice", nullptr, "", true},
               {"Cool Silver", nullptr, "", true},
               {"Copper", nullptr, "", true},
               {"Russet", nullptr, "", true}});
}

PhotoStylizerModel::~PhotoStylizerModel() = default;

ColorStylizerModel::ColorStylizerModel() : FilterModel(ColorStylizerFilter::create(true), true) {
    // There is one colour here, so its three channel names need no number, unlike the pair in
    // BiColorUserModel.
    addMirrored(*this, {{"contrast", "Contrast"},
                        {"saturation", "Saturation"},
                        {"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

ColorStylizerModel::~ColorStylizerModel() = default;

SkylightModel::SkylightModel() : FilterModel(SkylightFilter::create(true), true) {
    // The helper takes a list of rows, hence the double braces around a single slider.
    addMirrored(*this, {{"strength_sky", "Strength"}});
}

SkylightModel::~SkylightModel() = default;

RemoveColorCastModel::RemoveColorCastModel()
    : FilterModel(RemoveColorCastFilter::create(true), true) {
    // The parameter is a hue, though the label says Color. The filter is addressed by the first
    // string, so a label can be reworded without touching the filter.
    addMirrored(*this, {{"hue", "Color"}, {"strength", "Strength"}});
}

RemoveColorCastModel::~RemoveColorCastModel() = default;

ColorizeModel::ColorizeModel() : FilterModel(ColorizeFilter::create(true), true) {
    // The first row has a null heading too, so the six methods form one list without groups.
    addChoice(*this, "method", "Method",
              {{"1", nullptr, "Col-Popup1"},
               {"2", nullptr, "Col-Popup2"},
               {"3", nullptr, "Col-Popup3"},
               {"4", nullptr, "Col-Popup4"},
               {"5", nullptr, "Col-Popup5"},
               {"6", nullptr, "Col-Popup6"}});
    // The strength and the colour apply next to the method chosen above; they are separate
    // parameters, not part of a method's row.
    addMirrored(*this, {{"strength", "Strength"},
                        {"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

ColorizeModel::~ColorizeModel() = default;

FoliageModel::FoliageModel() : FilterModel(FoliageFilter::create(true), true) {
    // Three methods without headings, registered ahead of the slider so that the list comes first.
    addChoice(*this, "method", "Method",
              {{"1", nullptr, "Foliage-Popup1"},
               {"2", nullptr, "Foliage-Popup2"},
               {"3", nullptr, "Foliage-Popup3"}});
    addMirrored(*this, {{"enhance", "Enhance Foliage"}});
}

FoliageModel::~FoliageModel() = default;

IndianSummerModel::IndianSummerModel() : FilterModel(IndianSummerFilter::create(true), true) {
    // Four methods here against three in FoliageModel, with their own set of names in the third
    // member.
    addChoice(*this, "method", "Method",
              {{"1", nullptr, "Indian-Popup1"},
               {"2", nullptr, "Indian-Popup2"},
               {"3", nullptr, "Indian-Popup3"},
               {"4", nullptr, "Indian-Popup4"}});
    // The name and the label equal those in FoliageModel. They do not clash, since a parameter
    // belongs to the model and filter it was added to.
    addMirrored(*this, {{"enhance", "Enhance Foliage"}});
}

IndianSummerModel::~IndianSummerModel() = default;

PolarizationModel::PolarizationModel() : FilterModel(PolarizationFilter::create(true), true) {
    // The label is Rotate, while the two-colour models show a parameter of the same name as
    // Rotation.
    addMirrored(*this, {{"rotation", "Rotate"},
                        {"strength", "Strength"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

PolarizationModel::~PolarizationModel() = default;

BrillianceWarmthModel::BrillianceWarmthModel()
    : FilterModel(BrillianceWarmthFilter::create(true), true) {
    // The saturation parameter appears as Brilliance here. BrillianceWarmth2Model labels a
    // parameter of that name Saturation, so search by parameter name when following a value into
    // the filter.
    addMirrored(*this,
                {{"saturation", "Brilliance"}, {"warmth", "Warmth"}, {"vibrance", "Vibrance"}});
}

BrillianceWarmthModel::~BrillianceWarmthModel() = default;

WhiteNeutralizerModel::WhiteNeutralizerModel()
    : FilterModel(WhiteNeutralizerFilter::create(true), true) {
    // The three channels together name one colour, so they stay next to each other and in the
    // order red, green, blue, as in the other models with a colour.
    addMirrored(*this, {{"adjust", "Adjust Whole Image"},
                        {"neutralize", "Neutralize Whites"},
                        {"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

WhiteNeutralizerModel::~WhiteNeutralizerModel() = default;

MidnightModel::MidnightModel() : FilterModel(MidnightFilter::create(true), true) {
    // The colour sets are identified by words, not digits, and the third member is therefore
    // empty.
    addChoice(*this, "colorstyle", "Color Set",
              {{"Neutral", nullptr, "", true},
               {"Blue", nullptr, "", true},
               {"Green", nullptr, "", true},
               {"Sepia", nullptr, "", true},
               {"Violet", nullptr, "", true}});
    // The labels hide two parameter names: Blur stands for blurRadius and Color for saturation.
    addMirrored(*this, {{"blurRadius", "Blur"},
                        {"contrast", "Contrast"},
                        {"brightness", "Brightness"},
                        {"saturation", "Color"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

MidnightModel::~MidnightModel() = default;

MondayMorningModel::MondayMorningModel() : FilterModel(MondayMorningFilter::create(true), true) {
    // The same five sets in the same order as in MidnightModel, but written out separately; a
    // change to one list does not reach the other.
    addChoice(*this, "colorstyle", "Color Set",
              {{"Neutral", nullptr, "", true},
               {"Blue", nullptr, "", true},
               {"Green", nullptr, "", true},
               {"Sepia", nullptr, "", true},
               {"Violet", nullptr, "", true}});
    // The blurRadius parameter is labelled Smear here and Blur in MidnightModel. The brightness
    // parameter has a name of its own, brightness_monday, so rows cannot simply be copied between
    // the two models.
    addMirrored(*this, {{"grain", "Grain"},
                        {"brightness_monday", "Brightness"},
                        {"blurRadius", "Smear"},
                        {"saturation", "Color"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

MondayMorningModel::~MondayMorningModel() = default;

PastelModel::PastelModel() : FilterModel(PastelFilter::create(true), true) {
    // The three methods come first and the sliders after them, the usual order for an effect with
    // one method list.
    addChoice(*this, "method", "Method",
              {{"1", nullptr, "Pastel-Popup1"},
               {"2", nullptr, "Pastel-Popup2"},
               {"3", nullptr, "Pastel-Popup3"}});
    addMirrored(*this, {{"diffusion", "Diffusion"},
                        {"saturation", "Saturation"},
                        {"contrast", "Contrast"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

PastelModel::~PastelModel() = default;

SunshineModel::SunshineModel() : FilterModel(SunshineFilter::create(true), true) {
    // Sliders and lists alternate in this constructor, so the calls are split to keep the order.
    // Merging the three addMirrored calls would move the sliders away from the lists they follow.
    addMirrored(*this, {{"saturation_correction", "Saturation Correction"},
                        {"cold_color_reduction", "Cold Color Reduction"}});
    // The list has an empty label, and its rows are told apart by letters a to d in the third
    // member, whereas the prefilter list below uses the digits 1 to 8.
    addChoice(*this, "light", "",
              {{"1", nullptr, "Sunshine-Popupa"},
               {"2", nullptr, "Sunshine-Popupb"},
               {"3", nullptr, "Sunshine-Popupc"},
               {"4", nullptr, "Sunshine-Popupd"}});
    addMirrored(*this, {{"light_intensity", "Light Intensity"}, {"blurRadius", "Radius"}});
    addChoice(*this, "prefilter", "",
              {{"1", nullptr, "Sunshine-Popup1"},
               {"2", nullptr, "Sunshine-Popup2"},
               {"3", nullptr, "Sunshine-Popup3"},
               {"4", nullptr, "Sunshine-Popup4"},
               {"5", nullptr, "Sunshine-Popup5"},
               {"6", nullptr, "Sunshine-Popup6"},
               {"7", nullptr, "Sunshine-Popup7"},
               {"8", nullptr, "Sunshine-Popup8"}});
    // The prefilter's strength directly follows its list of eight styles, and the two protection
    // sliders close the set.
    addMirrored(*this, {{"prefilter_strength", "Prefilter Strength"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

SunshineModel::~SunshineModel() = default;

BrillianceWarmth2Model::BrillianceWarmth2Model()
    : FilterModel(
          lumo::filtering::Filter::makeSharedFilter(new lumo::brisa::BrillianceWarmth2Filter(true)),
          true) {
    // Display ranges are given here, which the name and label rows of addMirrored do not do. The
    // first two sliders are scaled as percentages and run from -100 to 100; the third is unscaled,
    // so a position of 60 means the value 60 in the filter.
    const Shown sliders[] = {
        {"saturation", "Saturation", -1, kPercent, nullptr, true, -100.0f, 100.0f},
        {"warmth", "Warmth", -1, kPercent, nullptr, true, -100.0f, 100.0f},
        {"totalStrength", "Perceptual Saturation", -1, kUnscaled, nullptr, true, 0.0f, 60.0f}};
    addShown(*this, sliders);
}

BrillianceWarmth2Model::~BrillianceWarmth2Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
