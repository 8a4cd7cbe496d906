/*
 * Builds the controls for an image border filter and passes the chosen border kind on to it. The
 * constructor creates the filter, adds a chooser with a callback into setBorderKind, and then adds
 * sliders bound to the filter's own parameters. Only the chooser needs the callback, because its
 * index starts at 0 while the filter counts kinds from 1.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ImageBorderModel.h"

#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "filters/ImageBorderFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

ImageBorderModel::ImageBorderModel()
    : FilterModel(lumo::filtering::createImageBorderFilter(true, false), true) {
    ParameterDescription kinds;
    for (int i = 1; i <= 14; ++i) {
        const std::string label = "Type " + std::to_string(i);
        // label is destroyed at the end of each pass, so the string has to take its own copy of
        // the characters.
        kinds.entries.emplace_back(
            lumo::i18n::translate(String(label.c_str(), lumo::text::MrmCopy)), String(), String(),
            0.0f);
    }
    // The trailing underscore keeps this index apart from the filter's own "borderType". The
    // callback captures this, so it must not be called once the model is gone.
    addIntParameter(String("borderType_"),
                    lumo::util::Function1<void, int>([this](int index) { setBorderKind(index); }),
                    0, kinds);
    const struct {
        const char* name;
        const char* label;
        const char* unit;
    } sliders[] = {{"borderSize", "Size", "%"},
                   {"borderSpread", "Spread", "%"},
                   {"borderGrunge", "Grunge", "%"},
                   {"borderRandom", "Vary Border", ""}};
    for (const auto& slider : sliders) {
        lumo::filtermodule::ParameterBase* parameter = addFilterParameter(
            String(slider.name), lumo::i18n::translate(String(slider.label)), String());
        // A slider whose parameter could not be added is skipped, and the remaining ones are still
        // set up.
        if (!parameter) {
            continue;
        }
        ParameterDescription& description = parameter->uiinfo();
        description.decimals = 0;
        description.displayScale = 1.0f;
        description.unit = String(slider.unit);
        if (std::string(slider.name) == "borderGrunge") {
            description.leftLabel = lumo::i18n::translate(String("Clean"));
            description.rightLabel = lumo::i18n::translate(String("Rough"));
        }
    }
}

ImageBorderModel::~ImageBorderModel() = default;

// Index 0, the chooser's initial entry "Type 1", is written as 1, and index 13 as 14.
void ImageBorderModel::setBorderKind(int index) {
    getFilter()->writeLock()->setParameter(String("borderType"), float(index + 1));
}

}  // namespace pluginfilter
}  // namespace lumo
