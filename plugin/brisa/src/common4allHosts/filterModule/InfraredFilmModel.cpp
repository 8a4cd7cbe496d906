/*
 * Builds the model around a newly created filter, adding a grouped picture list of methods and
 * then five mirrored sliders.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/InfraredFilmModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/InfraredFilm.h"

namespace lumo {
namespace pluginfilter {

InfraredFilmModel::InfraredFilmModel() : FilterModel(InfraredFilmFilter::create(true), true) {
    // The groups differ in size: four black-and-white entries, then five in colour. Labels and
    // picture numbers both restart, so the colour entry "1" is the fifth in the list and shows
    // "InfraredFilm-PopupC1". Another black-and-white entry would move every colour entry down by
    // one.
    addChoice(*this, "colorstyle", "Method",
              {{"1", "Black and White", "InfraredFilm-PopupBW1"},
               {"2", nullptr, "InfraredFilm-PopupBW2"},
               {"3", nullptr, "InfraredFilm-PopupBW3"},
               {"4", nullptr, "InfraredFilm-PopupBW4"},
               {"1", "Color", "InfraredFilm-PopupC1"},
               {"2", nullptr, "InfraredFilm-PopupC2"},
               {"3", nullptr, "InfraredFilm-PopupC3"},
               {"4", nullptr, "InfraredFilm-PopupC4"},
               {"5", nullptr, "InfraredFilm-PopupC5"}});
    addMirrored(*this, {{"lightenHighlights", "Lighten Highlights"},
                        {"brightness", "Brightness"},
                        {"contrast", "Contrast"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

InfraredFilmModel::~InfraredFilmModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
