/*
 * Builds the control list of a two-lane contrast engine in one constructor run. Lane settings come
 * in pairs whose engine names end in 0 and 1, and both lanes of a pair share one list of choices.
 * Settings that the engine counts from 1 go through a callback that shifts the position, those
 * counted from 0 are bound to the filter parameter directly, and the sliders come from tables
 * handed to addShown. All of them act on the one filter created in the constructor's initialiser.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/LscAndSinterModel.h"

#include <initializer_list>

#include "common/libs/stdlib/text/FormatStream.h"
#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

namespace {

// Entries carry a label only, with empty texts and a zero for the rest, so a choice is known by
// its place in the list. Reordering the labels changes what each one writes.
ParameterDescription choices(std::initializer_list<String> labels) {
    ParameterDescription list;
    for (const String& label : labels) {
        list.entries.push_back(ParameterDescription::Entry(label, String(), String(), 0.0f));
    }
    return list;
}

ParameterDescription tileSizes() {
    ParameterDescription list;
    // The sizes are not in rising order, and the position is what reaches the engine: "0.2" writes
    // 3, while the smaller 0.01 writes 4 and 0.005 writes 5. Sorting the list would make each
    // position stand for another size.
    for (const float size : {0.02f, 0.05f, 0.1f, 0.2f, 0.01f, 0.005f}) {
        const String label = (lumo::text::FormatStream("%*") % size).string();
        list.entries.push_back(ParameterDescription::Entry(label, String(), String(), 0.0f));
    }
    return list;
}

}  // namespace

LscAndSinterModel::LscAndSinterModel() : FilterModel(LscAndSinterFilter::create(true), true) {
    // A choice of position v sets the engine's `name` to v + 1.
    const auto ownChoice = [this](const char* model, const char* engine,
                                  const ParameterDescription& list) {
        // The callback keeps its own copy of the shared filter handle but only the bare pointer to
        // the engine name, so `engine` must outlive the model, as the string literals below do.
        // Picking "Structure split", position 6, stores 7.0.
        const lumo::filtering::SharedFilter filter = getFilter();
        addIntParameter(String(model), lumo::util::Function1<void, int>([filter, engine](int v) {
                            filter->writeLock()->setParameter(String(engine), float(v + 1));
                        }),
                        0, list);
    };
    const ParameterDescription modes =
        choices({String("Sinter"), String("Structure"), String("Lsc"), String("Soft Contrast"),
                 String("Tonal Contrast"), String("Sinter split"), String("Structure split")});
    // The trailing underscore keeps the model's own parameter apart from the engine parameter it
    // drives, since the two hold values that differ by 1.
    ownChoice("sinterStrucLscMode0_", "sinterStrucLscMode0", modes);
    ownChoice("sinterStrucLscMode1_", "sinterStrucLscMode1", modes);
    const ParameterDescription sizes = tileSizes();
    addIntFilterParameter(String("tileSizeLevel0"), sizes);
    addIntFilterParameter(String("tileSizeLevel1"), sizes);
    // The entry labelled "Cr" writes 2, which the engine reads as the blue difference, and "Cb"
    // 3, the red difference: stored recipes rely on these positions.
    const ParameterDescription channels =
        choices({String("Lum"), String("Cr"), String("Cb"), String("Sat")});
    ownChoice("selectedChannel0_", "selectedChannel0", channels);
    ownChoice("selectedChannel1_", "selectedChannel1", channels);

    const Shown spreads[] = {{"sigma20", "Sigma^2 0", -1, kUnscaled, nullptr},
                             {"sigma21", "Sigma^2 1", -1, kUnscaled, nullptr}};
    addShown(*this, spreads);
    const ParameterDescription limiters =
        choices({String("Limiter"), String("Hikey"), String("Lowkey")});
    // No shift here: "Limiter" writes 0, "Hikey" 1 and "Lowkey" 2.
    addIntFilterParameter(String("lemmingType0"), limiters);
    addIntFilterParameter(String("lemmingType1"), limiters);

    const Shown sliders[] = {
        {"maxDeriv0", "maxDeriv 0", -1, kUnscaled, nullptr},
        {"maxDeriv1", "maxDeriv 1", -1, kUnscaled, nullptr},
        {"strength0", "STR 0", -1, kUnscaled, nullptr},
        {"strength0_hi", "<hi>", -1, kUnscaled, nullptr},
        {"strength0_med", "<med>", -1, kUnscaled, nullptr},
        {"strength0_low", "<lo>", -1, kUnscaled, nullptr},
        {"strength1", "STR 1", -1, kUnscaled, nullptr},
        {"strength1_hi", "<hi>", -1, kUnscaled, nullptr},
        {"strength1_med", "<med>", -1, kUnscaled, nullptr},
        {"strength1_low", "<lo>", -1, kUnscaled, nullptr},
        {"strengthFactor", "STR Factor", -1, kUnscaled, nullptr},
        {"totalStrength", "Total STR", -1, kUnscaled, nullptr},
        {"brightness", "Brightness", -1, kUnscaled, nullptr, true},
        {"contrast", "Contrast", -1, kUnscaled, nullptr, true},
        {"saturation", "Saturation", -1, kUnscaled, nullptr, true},
        {"csStrength", "CS Strength", -1, kPercent, nullptr},
        {"deltaT", "delta T", -1, kUnscaled, nullptr},
        {"numberOfTimesteps", "Nr. of steps", -1, kUnscaled, nullptr},
        {"modifier_A", "Modifier A", 2, kUnscaled, ""},
        {"modifier_B", "Modifier B", 0, kUnscaled, ""},
        {"modifier_C", "Modifier C", 2, kUnscaled, ""},
        {"modifier_D", "Modifier D", 0, kUnscaled, ""},
        {"protectShadows", "Shadows", 0, kUnscaled, nullptr, true},
        {"protectHighlights", "Highlights", 0, kUnscaled, nullptr, true},
        {"boostShadows", "Boost Shadows", 0, kUnscaled, nullptr},
        {"boostHighlights", "Boost Highlights", 0, kUnscaled, nullptr},
    };
    addShown(*this, sliders);
    // Set straight on the filter under its write lock, so the model offers no control for it.
    getFilter()->writeLock()->setParameter(String("histogramWidth"), 64.0f);
}

LscAndSinterModel::~LscAndSinterModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
