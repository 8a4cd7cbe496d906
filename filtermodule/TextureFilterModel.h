#pragma once

#include <vector>

#include "filtermodule/DynamicTextureMap.h"
#include "filtermodule/FilterModel.h"

namespace lumo::filtermodule {

// The model of a filter that blends in an image texture (a `filtering::UpdateableTextureFilter`).
// The texture is no input of the module graph: the model keeps its name and inserts the
// texture from its texture map at the filter's source "texture" whenever a result is built.
// Its own parameters "TextureUseThumbnail", "TextureConvertToWorkingColorSpace" and
// "TextureType" say how the texture is fetched. Textures are loaded before the filter is
// locked, since a load may run a loop that writes the same filter.
class TextureFilterModel : public FilterModel {
public:
    // With `copySourceNames` the model's sources are the filter's other than "texture".
    TextureFilterModel(const lumo::filtering::SharedFilter& filter, bool copySourceNames);
    ~TextureFilterModel() override;

    // `sources` holds one pyramid per model source.
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    using FilterModel::createResultImagePyramid;
    // Results on record get the new texture at once; otherwise the next result loads it.
    virtual void setTexture(const String& name);
    virtual lumo::util::SharedPtr<DynamicTextureMap> textureMap() = 0;

    const String& textureName() const { return _textureName; }

protected:
    ImagePyramidPtr loadTexture();

private:
    String _textureName;
};

}  // namespace lumo::filtermodule
