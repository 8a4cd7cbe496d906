/*
 * Builds the whole-image uploads of Texture on top of the region uploads that a concrete texture
 * supplies. A generated member passes its image and a lambda to uploadWhole, which checks the
 * image and then runs the lambda. The lambda's extra rectangle and position arguments select the
 * virtual region overload, so the call does not come back to the member it started from.
 */
#include "gpu/Texture.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace gpu {

namespace {

// Asserts the size and forwards to the region form; a null or mismatched
// image is refused, so nothing outside the image is read.
template <typename Img, typename Upload>
void uploadWhole(const Texture& texture, const Img& img, Upload upload) {
    if (!img) {
        LUMO_FAIL("img");
        return;
    }
    const lumo::math::Vec2i imageSize(img->width(), img->height());
    // The sizes must match exactly: a 64x32 image for a 64x64 texture is refused, not placed in a
    // corner.
    if (!(imageSize == texture.size())) {
        LUMO_FAIL("img->size() == size()");
        return;
    }
    upload(lumo::math::Recti(imageSize), lumo::math::Vec2i(0, 0));
}

}  // namespace

// `T` and `N` must repeat a whole-image declaration in the class, since a member cannot be defined
// without one.
#define LUMO_WHOLE_UPLOAD(method, T, N)                                                    \
    void Texture::method(const Image<T, N>& img) {                                         \
        uploadWhole(*this, img,                                                            \
                    [&](const Recti& rect, const Vec2i& pos) { method(img, rect, pos); }); \
    }

LUMO_WHOLE_UPLOAD(upload, uint8_t, 3)
LUMO_WHOLE_UPLOAD(upload, uint16_t, 3)
LUMO_WHOLE_UPLOAD(upload, half, 3)
LUMO_WHOLE_UPLOAD(upload, float, 3)
LUMO_WHOLE_UPLOAD(upload, uint8_t, 4)
LUMO_WHOLE_UPLOAD(upload, uint16_t, 4)
LUMO_WHOLE_UPLOAD(upload, half, 4)
LUMO_WHOLE_UPLOAD(upload, float, 4)
LUMO_WHOLE_UPLOAD(uploadBGRA, uint8_t, 4)
LUMO_WHOLE_UPLOAD(uploadLuminance, uint8_t, 1)
LUMO_WHOLE_UPLOAD(uploadLuminance, uint16_t, 1)
LUMO_WHOLE_UPLOAD(uploadLuminance, half, 1)
LUMO_WHOLE_UPLOAD(uploadLuminance, float, 1)
LUMO_WHOLE_UPLOAD(upload, uint8_t, 1)
LUMO_WHOLE_UPLOAD(upload, uint16_t, 1)
LUMO_WHOLE_UPLOAD(upload, half, 1)
LUMO_WHOLE_UPLOAD(upload, float, 1)

#undef LUMO_WHOLE_UPLOAD

}  // namespace gpu
}  // namespace lumo
