#pragma once

#include <utility>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/filtering/BaseTextureFilterModel.h"

namespace lumo {
namespace sorrel {

// What the film product's texture models share: a wrapped texture filter whose "inputImage"
// is the model's one input, the hidden texture settings ("TextureFileName" where the texture
// is named freely, "TextureType", "TextureConvertToWorkingColorSpace", "TextureUseThumbnail"),
// fixed filter values, and for the effects a texture chosen by number from a table. With
// control points the filter's inking switch is passed on through `inkingChanged` and the
// points' size and strength are labelled.
class TextureEffectModel : public lumo::pluginfilter::BaseTextureFilterModel {
public:
    ~TextureEffectModel() override;

    lumo::util::Signal1<bool> inkingChanged;

protected:
    enum class Naming { ByTable, ByFileName };

    TextureEffectModel(const lumo::filtering::SharedFilter& filter, bool controlPoints,
                       int textureType, Naming naming);

    // Writes the values under one lock of the filter.
    void writeFixedValues(const std::vector<std::pair<const char*, float>>& values);
    // Two hidden-caption sliders from 0.25 to 0.75, at 0.5, driving "posX" and "posY".
    void addPositionSliders(const String& xName, const String& yName);
    // The choice `name` of the textures `table` (`count` names, each completed by `suffix`),
    // shown as "1" to `count`. A stored choice outside the table shows the nearest texture,
    // with one line in the log.
    void addTextureChoice(const String& name, const String& caption, const char* const* table,
                          int count, const char* suffix);
    // "strength" as "Texture Strength", short "TS", beside the points' "Size".
    void labelControlPoints();

private:
    lumo::util::Connection _inkingConnection;
};

}  // namespace sorrel
}  // namespace lumo
