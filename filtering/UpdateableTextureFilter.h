#pragma once

#include <cstddef>

#include "filtering/Filter.h"

namespace lumo {
namespace filtering {

// A filter that blends in a texture given at its source "texture" and can swap that texture
// in the results it has handed out.
class UpdateableTextureFilter : public Filter {
public:
    using Filter::Filter;

    // Hands `texture` to every live result, which is rebuilt with it.
    virtual void updateTexture(const ImagePyramidPtr& texture) = 0;
    // How many results are on record; zero when none.
    virtual size_t resultCount() const = 0;
};

}  // namespace filtering
}  // namespace lumo
