#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "gpu/RenderTarget.h"
#include "gpu/Texture.h"

namespace lumo {
namespace gpu {

// A render target that draws into one texture; it also reads rectangles of
// its texture back into CPU images and copies between textures.
class TextureTarget : public RenderTarget {
public:
    template <typename T, int N>
    using Image = Texture::Image<T, N>;
    using half = lumo::imaging::half;
    using Recti = lumo::math::Recti;
    using Vec2i = lumo::math::Vec2i;

    virtual lumo::util::SharedPtr<Texture> texture() const = 0;
    virtual void setDrawParameters(const lumo::imaging::DrawParameters& params) = 0;
    virtual const lumo::imaging::DrawParameters& getDrawParameters() const = 0;

    // `subrect` of the texture (allocated texel coordinates) into (0, 0) of `dst`.
    virtual void readBack(const Image<uint8_t, 4>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<half, 4>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<float, 4>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<uint16_t, 4>& dst, const Recti& subrect) = 0;
    virtual void readBackBGRA(const Image<uint8_t, 4>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<uint8_t, 3>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<half, 3>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<float, 3>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<uint16_t, 3>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<uint8_t, 1>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<uint16_t, 1>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<half, 1>& dst, const Recti& subrect) = 0;
    virtual void readBack(const Image<float, 1>& dst, const Recti& subrect) = 0;

    // Where the target draws in the window's back buffer without framebuffer objects.
    virtual void setOrigin(const Vec2i& origin) = 0;
    // `srcrect` of `source` into this target's texture at `dstPos`.
    virtual void copyFromTexture(const lumo::util::SharedPtr<Texture>& source, const Recti& srcrect,
                                 const Vec2i& dstPos) = 0;
    // `srcrect` of this target's texture into `destination` at `dstPos`.
    virtual void copyToTexture(const lumo::util::SharedPtr<Texture>& destination,
                               const Recti& srcrect, const Vec2i& dstPos) = 0;
};

}  // namespace gpu
}  // namespace lumo
