#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"
#include "filtermodule/DynamicTextureMap.h"

namespace lumo::sorrel {

// Brings a texture picked by the user into the user's texture folder, the only place outside
// the shipped textures that the texture map reads, so that the choice survives the run and a
// preset only ever names a file there. The file must be a readable JPEG, TIFF or PNG of at most
// `kMaxFileBytes` whose decoded samples take at most `kMaxDecodedBytes`. A file with the same
// name and content already there is reused; another content gets a numbered name.
class TextureImport {
public:
    using String = text::FastString<char>;

    static constexpr uint64_t kMaxFileBytes = filtermodule::DynamicTextureMap::kMaxTextureFileBytes;
    static constexpr int64_t kMaxDecodedBytes = int64_t(1) << 30;

    // The copied file's full path, or empty, with a logged reason, when the file is refused or
    // cannot be copied.
    static String import(const String& picked, const String& textureFolder);
};

}  // namespace lumo::sorrel
