#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/DynamicTextureMap.h"

namespace lumo {
namespace plugin_common {

// What the texture models ask of the application controller: the application's one texture
// map, the one its image handler keeps.
class TextureMapHolder {
public:
    virtual ~TextureMapHolder() = default;
    virtual lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> textureMap() = 0;

    // The application registers itself once it exists and unregisters (null) at clean-up.
    static void install(TextureMapHolder* holder);
    static TextureMapHolder* installed();
};

}  // namespace plugin_common
}  // namespace lumo
