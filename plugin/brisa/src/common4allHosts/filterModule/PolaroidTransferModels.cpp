/*
 * Gives the transfer effect and its two preparation stages a model each, every one over a filter
 * from its own class's create call. The controls are mirrored by name, so a renamed filter
 * parameter shows up as an exception when the model is made.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/PolaroidTransferModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PolaroidTransfer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre1.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre2.h"

namespace lumo {
namespace pluginfilter {

PolaroidTransferModel::PolaroidTransferModel()
    : FilterModel(PolaroidTransferFilter::create(true), true) {
    addMirrored(*this, {{"border", "Border"},
                        {"texture", "Texture"},
                        {"outerColor", "Outer Color"},
                        {"saturation", "Saturation"},
                        {"smear", "Smear"},
                        {"tearOff", "Tear Off"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

PolaroidTransferModel::~PolaroidTransferModel() = default;

Polaroid_Pre1Model::Polaroid_Pre1Model() : FilterModel(Polaroid_Pre1::create(true), true) {}

Polaroid_Pre1Model::~Polaroid_Pre1Model() = default;

// "border" is looked up in this stage's own filter, not in the transfer's, so the name has to
// exist in both filters for both models to be built.
Polaroid_Pre2Model::Polaroid_Pre2Model() : FilterModel(Polaroid_Pre2::create(true), true) {
    addMirrored(*this, {{"border", "Border"}});
}

Polaroid_Pre2Model::~Polaroid_Pre2Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
