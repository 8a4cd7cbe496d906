/*
 * Decides which pixel format a texture really gets, and whether a format can be rendered to, from
 * two words of capability bits. resolveTextureFormat goes from the requested format through its
 * fallbacks down to 8 bits per channel, then adapts the sampling parameters to the format it ended
 * with. supportsRenderTarget checks the framebuffer bit and then the bit of the format. Both are
 * static and keep no state; textureFormat and isRenderableFormat feed them the renderer's words,
 * which each of the two reads once and keeps for the life of the process.
 */
#include "common/libs/stdlib/debug/Log.h"
#include "gpu/gl2/RendererGL.h"
#include "gpu/gl2/texture_cache.h"

namespace lumo {
namespace gpu {

using imaging::DrawParameters;
using imaging::RawPixelFormat;

namespace {

// Requires every bit, unlike a plain non-zero test: word 0b0110 against bits 0b0101 shares one bit
// and still fails. The fallbacks depend on this, since a format has to be both available as a
// texture and usable as a target.
bool all(uint32_t word, uint32_t bits) {
    return (word & bits) == bits;
}

// Decides whether the float filtering rule at the end of resolveTextureFormat applies, so a new
// float format has to be listed here as well.
bool isFloatFormat(RawPixelFormat format) {
    switch (format) {
        case imaging::PfR16F:
        case imaging::PfR32F:
        case imaging::PfRGB16F:
        case imaging::PfRGB32F:
        case imaging::PfRGBA16F:
        case imaging::PfRGBA32F:
            return true;
        default:
            return false;
    }
}

// Reads the input before it writes the output, so both references may name the same object. The
// warning is set only if mipmaps were requested and are now dropped.
void noMipmaps(const DrawParameters& in, DrawParameters& out, bool& warn) {
    warn = in.isMipmapped();
    out.mipmap = DrawParameters::MM_OFF;
}

}  // namespace

// Each case picks the first candidate whose bits are all present. For PfR16F that is PfR16F
// itself, then PfRGB16F, then PfRGB8, so a single-channel request may come back with more channels
// and less depth. paramsOut starts as a copy of params, and only its mipmap and filter settings
// are changed afterwards.
RawPixelFormat RendererGL::resolveTextureFormat(uint32_t systemInfo, uint32_t caps,
                                                RawPixelFormat format, const DrawParameters& params,
                                                DrawParameters& paramsOut) {
    using namespace imaging;
    paramsOut = params;
    RawPixelFormat result = PfRGBA8;
    bool mipmapWarning = false;
    switch (format) {
        case PfR8:
            if (all(caps, TextureRedFormat | Red8_RenderTarget)) {
                result = PfR8;
                noMipmaps(params, paramsOut, mipmapWarning);
                if (mipmapWarning) {
                    LUMO_FAIL("R8 mipmapped textures are not supported.");
                }
            } else {
                // The fallback keeps the requested mipmaps; they are switched off only when the
                // real single-channel format is chosen.
                result = PfRGB8;
            }
            break;
        case PfR16:
            if (all(caps, TextureRedFormat | Red16_RenderTarget)) {
                result = PfR16;
                noMipmaps(params, paramsOut, mipmapWarning);
                if (mipmapWarning) {
                    LUMO_FAIL("R16 mipmapped textures are not supported.");
                }
            } else if (all(caps, TextureIntegerFormat | RGBA16U_RenderTarget)) {
                result = PfRGBA16;
            } else {
                result = PfRGB8;
            }
            break;
        case PfR16F:
            result = all(caps, TextureRedFormat | Red16F_RenderTarget)     ? PfR16F
                     : all(caps, TextureFloatFormat | RGB16F_RenderTarget) ? PfRGB16F
                                                                           : PfRGB8;
            break;
        case PfR32F:
            result = all(caps, TextureRedFormat | Red32F_RenderTarget)     ? PfR32F
                     : all(caps, TextureFloatFormat | RGB32F_RenderTarget) ? PfRGB32F
                                                                           : PfRGB8;
            break;
        case PfRGB8:
        case PfRGBA8:
        case PfBGRA8:
            // The plain 8-bit formats are taken as given, without a capability test, which is why
            // the other cases can end on them.
            result = format;
            break;
        case PfRGB16:
            // Integer storage comes first and half float second. With only the float bits present,
            // PfRGB16 turns into PfRGB16F and then falls under the float filtering rule below.
            result = all(caps, TextureIntegerFormat | RGB16U_RenderTarget) ? PfRGB16
                     : all(caps, TextureFloatFormat | RGB16F_RenderTarget) ? PfRGB16F
                                                                           : PfRGB8;
            break;
        case PfRGB16F:
            result = all(caps, TextureFloatFormat | RGB16F_RenderTarget) ? PfRGB16F : PfRGB8;
            break;
        case PfRGB32F:
            result = all(caps, TextureFloatFormat | RGB32F_RenderTarget) ? PfRGB32F : PfRGB8;
            break;
        case PfRGBA16:
            // The last resort here is PfRGBA8, not PfRGB8, so a request with alpha keeps its alpha
            // channel.
            result = all(caps, TextureIntegerFormat | RGBA16U_RenderTarget) ? PfRGBA16
                     : all(caps, TextureFloatFormat | RGBA16F_RenderTarget) ? PfRGBA16F
                                                                            : PfRGBA8;
            break;
        case PfRGBA16F:
            result = all(caps, TextureFloatFormat | RGBA16F_RenderTarget) ? PfRGBA16F : PfRGBA8;
            break;
        case PfRGBA32F:
            result = all(caps, TextureFloatFormat | RGBA32F_RenderTarget) ? PfRGBA32F : PfRGBA8;
            break;
        case PfRGB32:
        case PfRGBA32:
            LUMO_FAIL("RGB[A]32 format not supported for GPU filtering for the moment.");
            result = format == PfRGB32 ? PfRGB8 : PfRGBA8;
            noMipmaps(params, paramsOut, mipmapWarning);
            if (mipmapWarning) {
                LUMO_FAIL("RGB[A]32 mipmapped textures are not supported.");
            }
            break;
        default:
            LUMO_FAIL("false");
            // Returns at once with the parameters as copied; the filtering rule below is not
            // reached.
            return PfRGBA8;
    }
    // Judges the resolved format, not the requested one: a PfR32F request that ended as PfRGB8
    // keeps its linear filtering, while a PfRGB16 request that became PfRGB16F loses it.
    if (isFloatFormat(result) && !(systemInfo & TextureFloatFilteringBit)) {
        // Linear filtering of float textures may fall back to software rendering.
        if (paramsOut.mag != DrawParameters::IM_NEAREST ||
            paramsOut.min != DrawParameters::IM_NEAREST ||
            paramsOut.mipmap == DrawParameters::MM_LINEAR) {
            LUMO_FAIL("!\"linear interpolation of float textures is not supported\"");
        }
        paramsOut.mag = DrawParameters::IM_NEAREST;
        paramsOut.min = DrawParameters::IM_NEAREST;
        // The mipmap levels stay in use and only blending between them is given up: MM_LINEAR
        // becomes MM_NEAREST, while MM_OFF stays off.
        if (paramsOut.mipmap == DrawParameters::MM_LINEAR) {
            paramsOut.mipmap = DrawParameters::MM_NEAREST;
        }
    }
    return result;
}

bool RendererGL::supportsRenderTarget(uint32_t systemInfo, uint32_t caps, RawPixelFormat format) {
    using namespace imaging;
    // Without framebuffer objects nothing can be rendered to, not even the 8-bit formats that are
    // accepted unconditionally below.
    if (!(systemInfo & FrameBufferObjectBit)) {
        return false;
    }
    switch (format) {
        case PfRGB8:
        case PfRGBA8:
        case PfBGRA8:
            return true;
        case PfR8:
            return (caps & Red8_RenderTarget) != 0;
        case PfR16:
            return (caps & Red16_RenderTarget) != 0;
        // Only the render-target bit counts here. resolveTextureFormat also asks for the matching
        // texture bit, so a true answer does not mean that it would choose this format.
        case PfR16F:
            return (caps & Red16F_RenderTarget) != 0;
        case PfR32F:
            return (caps & Red32F_RenderTarget) != 0;
        case PfRGB16:
            return (caps & RGB16U_RenderTarget) != 0;
        case PfRGB16F:
            return (caps & RGB16F_RenderTarget) != 0;
        case PfRGB32F:
            return (caps & RGB32F_RenderTarget) != 0;
        case PfRGBA16:
            return (caps & RGBA16U_RenderTarget) != 0;
        case PfRGBA16F:
            return (caps & RGBA16F_RenderTarget) != 0;
        case PfRGBA32F:
            return (caps & RGBA32F_RenderTarget) != 0;
        case PfRGB32:
        case PfRGBA32:
            LUMO_FAIL("RGB[A]32 format not supported for GPU filtering for the moment.");
            return false;
        default:
            LUMO_FAIL("false");
            return false;
    }
}

RawPixelFormat RendererGL::textureFormat(RawPixelFormat format, const DrawParameters& params,
                                         DrawParameters& paramsOut) {
    // Both words are read at the first call and kept for the whole process, so that call has to
    // come after start-up has filled them in.
    static const uint32_t systemInfo = getSystemInfo();
    static const uint32_t caps = getTextureCapabilities();
    return resolveTextureFormat(systemInfo, caps, format, params, paramsOut);
}

bool RendererGL::isRenderableFormat(RawPixelFormat format) {
    // These copies are separate from the ones in textureFormat and are taken at this method's own
    // first call, under the same rule.
    static const uint32_t systemInfo = getSystemInfo();
    static const uint32_t caps = getTextureCapabilities();
    return supportsRenderTarget(systemInfo, caps, format);
}

uint64_t RendererGL::textureMemorySize(const math::Vec2i& size, RawPixelFormat format,
                                       bool mipmapped) {
    // The figure is the texture cache's own and uses no state of the renderer.
    return TextureCache::textureMemorySize(size, format, mipmapped);
}

}  // namespace gpu
}  // namespace lumo
