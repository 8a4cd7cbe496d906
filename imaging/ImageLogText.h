#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"

// Images as arguments of log messages. The pixels are handed, as RGBA8 data, to a process-wide
// hook that renders them as text; without a hook (the default) nothing is appended.
namespace lumo {
namespace imaging {

class Image;
class ImageTile;
class RawImageStorage;

using ImageToTextHook =
    lumo::util::Function1<lumo::text::FastString<char>, lumo::util::SharedPtr<ImageData<uint8_t, 4>>>;

void setImageToTextHook(const ImageToTextHook& hook);

lumo::text::FormatStream operator%(const lumo::text::FormatStream& stream,
                                   const lumo::util::SharedPtr<ImageData<uint8_t, 4>>& data);
lumo::text::FormatStream operator%(const lumo::text::FormatStream& stream,
                                   RawImageStorage& storage);
lumo::text::FormatStream operator%(const lumo::text::FormatStream& stream,
                                   const lumo::util::SharedPtr<const ImageTile>& tile);
lumo::text::FormatStream operator%(const lumo::text::FormatStream& stream,
                                   const lumo::util::SharedPtr<Image>& image);

}  // namespace imaging
}  // namespace lumo
