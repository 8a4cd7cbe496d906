#pragma once

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesData.h"

namespace lumo {
namespace brisa {

// One tone curve of a built-in look: its lower end (lx, ly), its upper end (ux, uy) and `n`
// nodes (x, y) in the order they are added.
struct PresetCurve {
    float lx, ly, ux, uy;
    int n;
    float nodes[8];

    lumo::filtering::LevelsAndCurvesData data() const;
};

// A look of the film-types stage followed by a curves stage: the six sensitivities and the six
// saturations (red, yellow, green, cyan, blue, magenta) of the film-types filter, its brightness
// and contrast at 0, and the curves of the channels "RGB", "R", "G" and "B".
struct FilmLook {
    float sensitivity[6];
    float saturation[6];
    PresetCurve curves[4];
};

// Writes `look` under the write locks of both stages, taken film types first and held across
// every write, so that no computation sees half of one look and half of another.
void applyFilmLook(const lumo::filtering::SharedFilter& filmTypes,
                   const lumo::filtering::SharedFilter& curves, const FilmLook& look);

// The preset number that a stored value `v` selects among 0 to `last`: its integer part,
// values outside the table taking its nearest end and a value that is not a number the first.
int presetIndex(float v, int last);

}  // namespace brisa
}  // namespace lumo
