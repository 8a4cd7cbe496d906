/*
 * Sets up the tonal-contrast controls on a new filter in three steps: the band sliders, the
 * contrast type list, then the protection sliders. The slider tables are split so that the list is
 * added between them.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/TonalContrast3Model.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/TonalContrast3.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

TonalContrast3Model::TonalContrast3Model()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new brisa::TonalContrast3Filter(true)),
                  true) {
    // "Shadows" and "Highlights" occur in both tables but drive different parameters. Here they
    // are band strengths, shown unscaled, and further down they are the protection, shown in
    // percent.
    const Shown bands[] = {{"strength0_hi", "Highlights", -1, kUnscaled, nullptr, true},
                           {"strength0_med", "Midtones", -1, kUnscaled, nullptr, true},
                           {"strength0_low", "Shadows", -1, kUnscaled, nullptr, true},
                           {"saturation", "Saturation", -1, kUnscaled, nullptr, true}};
    addShown(*this, bands);
    ParameterDescription types;
    types.label = lumo::i18n::translate(String("Contrast Type"));
    // The order fixes the positions, from "Standard" at 0 to "Strong" at 4.
    for (const char* entry : {"Standard", "High Pass", "Fine", "Balanced", "Strong"}) {
        types.entries.push_back(ParameterDescription::Entry(lumo::i18n::translate(String(entry)),
                                                            String(), String(), 0.0f));
    }
    addIntFilterParameter(String("TCTypeCombo"), types);
    const Shown protection[] = {{"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                                {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, protection);
    // Starts the model on position 0, "Standard". The parameter is found by name, so this has to
    // come after the list was added.
    setValue<int>(String("TCTypeCombo"), 0);
}

TonalContrast3Model::~TonalContrast3Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
