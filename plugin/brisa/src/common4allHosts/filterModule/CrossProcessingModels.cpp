/*
 * Sets up the controls of two cross processing effects, both by handing a new filter to the base
 * class and then registering parameters by name and label. The newer one spells out its presets
 * row by row, while the older one mirrors its method like a slider.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/CrossProcessingModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing2.h"

namespace lumo {
namespace pluginfilter {

CrossProcessing2Model::CrossProcessing2Model()
    : FilterModel(lumo::brisa::CrossProcessing2Filter::create(true), true) {
    // Thirteen rows stand under the first heading and six under the second, so counting from zero
    // the second group starts at position 13 with C01. The third member repeats the group and the
    // preset, and a new row must match the heading it falls under.
    addChoice(*this, "Method", "Method",
              {{"B01", "C41 to E6", "C41toE6-B01"},
               {"B02", nullptr, "C41toE6-B02"},
               {"B04", nullptr, "C41toE6-B04"},
               {"B05", nullptr, "C41toE6-B05"},
               {"B10", nullptr, "C41toE6-B10"},
               {"C04", nullptr, "C41toE6-C04"},
               {"G05", nullptr, "C41toE6-G05"},
               {"L02", nullptr, "C41toE6-L02"},
               {"L03", nullptr, "C41toE6-L03"},
               {"L08", nullptr, "C41toE6-L08"},
               {"LB04", nullptr, "C41toE6-LB04"},
               {"LT04", nullptr, "C41toE6-LT04"},
               {"T04", nullptr, "C41toE6-T04"},
               {"C01", "E6 to C41", "E6toC41-C01"},
               {"L05", nullptr, "E6toC41-L05"},
               {"L07", nullptr, "E6toC41-L07"},
               {"T01", nullptr, "E6toC41-T01"},
               {"Y02", nullptr, "E6toC41-Y02"},
               {"Y06", nullptr, "E6toC41-Y06"}});
    addMirrored(*this, {{"CrossProcessingStrength", "Strength"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

CrossProcessing2Model::~CrossProcessing2Model() = default;

CrossProcessingModel::CrossProcessingModel()
    : FilterModel(CrossProcessingFilter::create(true), true) {
    // The method gets just a label here, and its name is in lower case, unlike Method above.
    addMirrored(*this, {{"strength", "Strength"},
                        {"method", "Method"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

CrossProcessingModel::~CrossProcessingModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
