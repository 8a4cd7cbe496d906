#pragma once

#include "filtering/LevelsAndCurvesData.h"
#include "filtermodule/FilterModel.h"
#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"

namespace lumo {
namespace pluginfilter {

// The film-type look: one of the 57 built-in film types ("filmTypePresets", a preset index),
// its "strength" and "fade", and the grain ("grainSliderStrength", "grainSliderSoftness"),
// over a `FilmTypeFilter`. Choosing a film type writes its four curves, 24 band shifts,
// overall saturation and grain into the filter under one write lock, so a render sees the old
// look or the new one, never a mix; strength and fade stay the user's. With the developer
// switch on when the model is made, every curve and colour value is a parameter of its own
// too ("lacdataRGB" ..., "delta_hue_r" ..., "saturation"), kept equal to what the filter holds.
class NewFilmTypeModel : public lumo::filtermodule::FilterModel {
public:
    NewFilmTypeModel();
    ~NewFilmTypeModel() override;

    // Writes preset `index`; an index outside 0 to 56 is logged as "Combobox out of bound" and
    // changes nothing.
    void applyFilmTypePreset(int index);
    // Writes one curve channel (0 "RGB", 1 "R", 2 "G", 3 "B", 4 "SmartBrightness") into the
    // filter under one lock.
    void applyChannelCurve(int channel, const lumo::filtering::LevelsAndCurvesData& data);

    bool hasDeveloperParameters() const { return _developer; }

private:
    void addDeveloperParameters();
    void onCurveParameterChanged(int channel, const lumo::filtermodule::String& name);
    // The preset's values into the model's parameters that show them; the filter already
    // holds them.
    void showPreset(const FilmTypePreset& preset,
                    const lumo::filtering::LevelsAndCurvesData (&curves)[kFilmTypeCurveChannels]);

    bool _developer = false;
};

}  // namespace pluginfilter
}  // namespace lumo
