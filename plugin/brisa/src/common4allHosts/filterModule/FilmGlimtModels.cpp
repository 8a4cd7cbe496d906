/*
 * Builds three film effect models, each around its own newly created filter. Every constructor
 * passes the filter to the base class and then adds parameters in groups, choosing the helper by
 * how a value is to be displayed: addShown for sliders with a stated range or scale, addMirrored
 * for the rest, and addNumberedList for the film type. The two small functions at the top only
 * fill in table rows, so that the tables show just what differs between sliders.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/FilmGlimtModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/FilmModelParameters.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypeNostalgic.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesStaleAndFaded2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesVintage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

namespace {

// A slider showing its filter range mapped onto (minimum, maximum).
constexpr Shown ranged(const char* name, const char* label, float minimum, float maximum) {
    // With 0 and 100, as for "Haze", the lowest filter value reads 0 and the highest reads 100,
    // whatever numbers the filter itself works with.
    return Shown{name, label, -1, kPercent, nullptr, true, minimum, maximum};
}

// A slider showing the value itself.
constexpr Shown unscaled(const char* name, const char* label) {
    // No range is given here, so the one in Shown's defaults stays in force.
    return Shown{name, label, -1, kUnscaled, nullptr, true};
}

}  // namespace

FilmTypesStaleAndFaded2Model::FilmTypesStaleAndFaded2Model()
    : FilterModel(lumo::brisa::FilmtypesStaleAndFaded2Filter::create(true), true) {
    // The display ranges are set slider by slider and need not be symmetric or start at zero: the
    // vignette runs from -40 to 50 and the grain from 1 to 500.
    const Shown sliders[] = {ranged("brightness", "Brightness", -100, 100),
                             ranged("contrast", "Contrast", -100, 100),
                             ranged("saturation", "Saturation", -100, 100),
                             ranged("blending", "Haze", 0, 100),
                             ranged("vigStrength", "Vignette", -40, 50),
                             ranged("grainSliderStrength", "Grain per pixel", 1, 500),
                             ranged("strength", "Film Strength", 0, 100)};
    addShown(*this, sliders);
    // Twelve entries cover the values 0 to 11.
    addNumberedList(*this, "lacCurves", "Film Type", 12);
    addMirrored(*this, {{"protect_shadows", "Shadows"}, {"protect_hilights", "Highlights"}});
}

FilmTypesStaleAndFaded2Model::~FilmTypesStaleAndFaded2Model() = default;

FilmTypesVintageModel::FilmTypesVintageModel()
    : FilterModel(lumo::brisa::FilmtypesVintageFilter::create(true), true) {
    const Shown sliders[] = {ranged("saturation", "Saturation", -100, 100),
                             ranged("warmth", "Warmth", -100, 100),
                             ranged("vigStrength", "Vignette", -100, 100),
                             ranged("brightness", "Brightness", -100, 100),
                             ranged("grainSliderStrength", "Grain per pixel", 100, 500),
                             ranged("strength", "Film Strength", 0, 100)};
    addShown(*this, sliders);
    // The entry labelled "28" stands for the value 27, which is why type 28 of the filter cannot
    // be picked from this list.
    addNumberedList(*this, "lacCurves", "Film Type", 28);
}

FilmTypesVintageModel::~FilmTypesVintageModel() = default;

FilmTypeNostalgicModel::FilmTypeNostalgicModel()
    : FilterModel(lumo::brisa::FilmTypeNostalgicFilter::create(true), true) {
    // The helpers alternate because the glow, a mirrored parameter, sits between sliders that need
    // addShown. Merging the calls by helper would change the order in which the parameters are
    // added.
    addMirrored(*this, {{"brightness", "Brightness"}});
    const Shown saturation[] = {unscaled("totalStrength", "Perceptual Saturation")};
    addShown(*this, saturation);
    addMirrored(*this, {{"diffuseStrength", "Glow"}});
    const Shown sliders[] = {ranged("vigStrength", "Vignette", 0, 100),
                             unscaled("grainSliderStrength", "Grain per pixel"),
                             unscaled("strength_f5", "Film Strength")};
    addShown(*this, sliders);
    addNumberedList(*this, "lacCurves", "Film Type", 12);
    addMirrored(*this, {{"protect_shadows", "Shadows"}, {"protect_hilights", "Highlights"}});
}

FilmTypeNostalgicModel::~FilmTypeNostalgicModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
