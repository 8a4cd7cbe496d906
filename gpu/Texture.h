/*
 * Declares the abstract interface through which CPU pixels reach a GPU image and come back. Region
 * uploads, read-back and the state queries are pure virtual, while the whole-image uploads are
 * ordinary members that check the image against size() and forward to the region form. Uploads
 * write level 0, so mipmaps are a separate step that follows them.
 */
#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "imaging/DrawParameters.h"
#include "imaging/Half.h"
#include "imaging/ImageData.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace gpu {

// A two-dimensional GPU image: a logical size, a pixel format and draw
// parameters, with typed upload of CPU images and typed read-back. Made only
// by the renderer and handed out in shared pointers.
class Texture {
public:
    // A shared pointer, so an image argument can be null. The channel type and count are part of
    // the type, which lets overload resolution pick the transfer at compile time.
    template <typename T, int N>
    using Image = lumo::util::SharedPtr<lumo::imaging::ImageData<T, N>>;
    using half = lumo::imaging::half;
    using Recti = lumo::math::Recti;
    using Vec2i = lumo::math::Vec2i;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    virtual void setDrawParameters(const lumo::imaging::DrawParameters& params) = 0;
    virtual const lumo::imaging::DrawParameters& getDrawParameters() const = 0;
    // The smaller levels derive from level 0, so this must run again after level 0 changes or they
    // keep showing the old image.
    virtual void generateMipmaps() = 0;
    // Tells whether `params` can be applied to this texture as it is.
    // TextureImageStorage::setDrawParameters asks this first and builds a replacement texture when
    // the answer is false.
    virtual bool compatibleDrawParameters(const lumo::imaging::DrawParameters& params) const = 0;

    // Copies `rect` of the image into level 0 at `pos` (texels of the logical image).
    virtual void upload(const Image<uint8_t, 3>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<uint16_t, 3>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<half, 3>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<float, 3>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<uint8_t, 4>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<uint16_t, 4>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<half, 4>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<float, 4>& img, const Recti& rect, const Vec2i& pos) = 0;
    // Has its own name because a BGRA image has the same C++ type as an RGBA one, so overloading
    // could not tell the two channel orders apart.
    virtual void uploadBGRA(const Image<uint8_t, 4>& img, const Recti& rect, const Vec2i& pos) = 0;
    // Single-channel images also go through upload() with the same argument types, so the name
    // alone selects the luminance form.
    virtual void uploadLuminance(const Image<uint8_t, 1>& img, const Recti& rect,
                                 const Vec2i& pos) = 0;
    virtual void uploadLuminance(const Image<uint16_t, 1>& img, const Recti& rect,
                                 const Vec2i& pos) = 0;
    virtual void uploadLuminance(const Image<half, 1>& img, const Recti& rect,
                                 const Vec2i& pos) = 0;
    virtual void uploadLuminance(const Image<float, 1>& img, const Recti& rect,
                                 const Vec2i& pos) = 0;
    virtual void upload(const Image<uint8_t, 1>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<uint16_t, 1>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<half, 1>& img, const Recti& rect, const Vec2i& pos) = 0;
    virtual void upload(const Image<float, 1>& img, const Recti& rect, const Vec2i& pos) = 0;

    // The whole image, which must have the texture's logical size, at (0, 0).
    void upload(const Image<uint8_t, 3>& img);
    // These overloads are not virtual. A derived class that overrides the region uploads hides
    // them for calls made through its own type, unless it adds a using-declaration; calls through
    // Texture are unaffected.
    void upload(const Image<uint16_t, 3>& img);
    void upload(const Image<half, 3>& img);
    void upload(const Image<float, 3>& img);
    void upload(const Image<uint8_t, 4>& img);
    void upload(const Image<uint16_t, 4>& img);
    void upload(const Image<half, 4>& img);
    void upload(const Image<float, 4>& img);
    void uploadBGRA(const Image<uint8_t, 4>& img);
    void uploadLuminance(const Image<uint8_t, 1>& img);
    void uploadLuminance(const Image<uint16_t, 1>& img);
    void uploadLuminance(const Image<half, 1>& img);
    void uploadLuminance(const Image<float, 1>& img);
    void upload(const Image<uint8_t, 1>& img);
    void upload(const Image<uint16_t, 1>& img);
    void upload(const Image<half, 1>& img);
    void upload(const Image<float, 1>& img);

    // Copies `rect` of the bound read framebuffer into level 0 at (0, 0).
    virtual void copyFromFramebuffer(const Recti& rect) = 0;

    // Level 0 as stored, border included, into the destination's rows.
    virtual void readBack(Image<uint8_t, 3>& dst) = 0;
    virtual void readBack(Image<uint16_t, 3>& dst) = 0;
    virtual void readBack(Image<half, 3>& dst) = 0;
    virtual void readBack(Image<float, 3>& dst) = 0;
    virtual void readBack(Image<uint8_t, 4>& dst) = 0;
    // As with uploadBGRA, the separate name carries the channel order, which the destination's
    // type does not show.
    virtual void readBackBGRA(Image<uint8_t, 4>& dst) = 0;
    virtual void readBackBGRA(Image<float, 4>& dst) = 0;
    virtual void readBack(Image<uint16_t, 4>& dst) = 0;
    virtual void readBack(Image<half, 4>& dst) = 0;
    virtual void readBack(Image<float, 4>& dst) = 0;
    virtual void readBack(Image<uint8_t, 1>& dst) = 0;
    virtual void readBack(Image<uint16_t, 1>& dst) = 0;
    virtual void readBack(Image<half, 1>& dst) = 0;
    virtual void readBack(Image<float, 1>& dst) = 0;

    // The logical size, which whole-image uploads must match and from which width() and height()
    // are taken.
    virtual Vec2i size() const = 0;
    virtual lumo::math::Vec2f texCoordScale() const = 0;
    // May differ from size(). TextureImageStorage copies this full extent, not the logical one,
    // when it moves a texture into a replacement.
    virtual Vec2i texSize() const = 0;
    virtual lumo::imaging::RawPixelFormat pixelFormat() const = 0;

    int32_t width() const { return size().x; }
    int32_t height() const { return size().y; }
};

}  // namespace gpu
}  // namespace lumo
