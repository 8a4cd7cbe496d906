/*
 * Builds four key effect models from two shared slider tables. The high and low key models of each
 * pair have the same layout, so their constructors only create the filter and pass on the texts,
 * names and limits that differ. A change to either table therefore affects both models that use
 * it.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/KeyModels.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/HighKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LowKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

namespace {

void addKeySliders(lumo::filtermodule::FilterModel& model, const char* amplifyLabel) {
    // The first four rows stop before the sixth field and take Shown's default for it, while the
    // protection rows set it to true. No row gives a range.
    const Shown sliders[] = {{"glow", "Add Glow", -1, kPercent, nullptr},
                             {"saturation", "Saturation", -1, kPercent, nullptr},
                             {"strength", "Effect Strentgh", -1, kPercent, nullptr},
                             {"amplify", amplifyLabel, -1, kPercent, nullptr},
                             {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                             {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(model, sliders);
}

// `tone` is the Blacks or Whites parameter, shown as its value from 0 to `toneTop`.
void addKey2Sliders(lumo::filtermodule::FilterModel& model, const char* standard,
                    const char* dynamic, const char* tone, const char* toneLabel, float toneTop) {
    // `standard`, `dynamic` and `toneLabel` are labels, but `tone` is a filter parameter name. All
    // four are plain strings, so the compiler will not notice if they are passed in the wrong
    // order.
    const Shown sliders[] = {{"glow", "Glow", -1, kPercent, nullptr, true},
                             {"strength_gl", standard, -1, kPercent, nullptr, true},
                             {"combo_lsc", dynamic, -1, kPercent, nullptr, true},
                             {"saturation", "Saturation", -1, kPercent, nullptr, true},
                             {tone, toneLabel, -1, kPercent, nullptr, true, 0.0f, toneTop},
                             {"contrast", "Contrast", -1, kPercent, nullptr, true, 0.0f, 100.0f},
                             {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                             {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(model, sliders);
}

}  // namespace

HighKeyModel::HighKeyModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new HighKeyFilter(true)), true) {
    // The amplify label is the only text in which this model differs from LowKeyModel; the
    // parameter behind it is "amplify" in both.
    addKeySliders(*this, "Amplify Whites");
}

HighKeyModel::~HighKeyModel() = default;

LowKeyModel::LowKeyModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new LowKeyFilter(true)), true) {
    addKeySliders(*this, "Amplify Blacks");
}

LowKeyModel::~LowKeyModel() = default;

HighKey2Model::HighKey2Model()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new brisa::HighKey2Filter(true)),
                  true) {
    // The tone slider drives "strength_bl" and is displayed from 0 to 100.
    addKey2Sliders(*this, "Standard High Key", "Dynamic High Key", "strength_bl", "Blacks", 100.0f);
}

HighKey2Model::~HighKey2Model() = default;

LowKey2Model::LowKey2Model()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new brisa::LowKey2Filter(true)), true) {
    // Here the tone slider drives "strength_wh" and its display ends at 50, half the limit used
    // for the high key.
    addKey2Sliders(*this, "Standard Low Key", "Dynamic Low Key", "strength_wh", "Whites", 50.0f);
}

LowKey2Model::~LowKey2Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
