/*
 * Turns an image logged with % into text by stepping down from image to tile to raw storage to
 * RGBA8 pixels, which the hook finally renders. Each step tests the hook first, so that without
 * one no tile is made and no pixels are converted; the stream then comes back as it was.
 */
#include "imaging/ImageLogText.h"

#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {

using lumo::text::FormatStream;
using lumo::util::SharedPtr;

namespace {

ImageToTextHook& hook() {
    static ImageToTextHook s_imageToTextHook;
    return s_imageToTextHook;
}

}  // namespace

void setImageToTextHook(const ImageToTextHook& h) {
    hook() = h;
}

FormatStream operator%(const FormatStream& stream, const SharedPtr<ImageData<uint8_t, 4>>& data) {
    const ImageToTextHook h = hook();
    if (!h || !data) {
        return stream;
    }
    return stream.add(h(data));
}

FormatStream operator%(const FormatStream& stream, RawImageStorage& storage) {
    if (!hook()) {
        return stream;
    }
    return stream % storage.getDataRGBA8();
}

FormatStream operator%(const FormatStream& stream, const SharedPtr<const ImageTile>& tile) {
    if (!hook() || !tile) {
        return stream;
    }
    const SharedPtr<RawImageStorage> raw = tile->getStorage<RawImageStorage>();
    // A tile that yields no raw storage adds nothing to the message.
    return raw ? stream % *raw : stream;
}

FormatStream operator%(const FormatStream& stream, const SharedPtr<Image>& image) {
    if (!hook() || !image) {
        return stream;
    }
    return stream % image->createTileFromRegion(Recti(image->size()), false, HandleCallback());
}

}  // namespace imaging
}  // namespace lumo
