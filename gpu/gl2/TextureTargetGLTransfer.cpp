/*
 * Moves pixels between a render target's texture, CPU images and other textures. Each operation
 * first tries a route through a framebuffer object and, if that is unsuitable or raises a
 * rendering error, reads the whole texture into the thread's scratch memory and continues from
 * there. GL errors become exceptions after each step, which is what triggers the fallback; running
 * out of memory has a different type and goes straight to the caller. Scope guards undo the read
 * binding before a fallback starts, and a draw binding found on entry to copyFromTexture is put
 * back before its fallback.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/DrawerGL.h"
#include "gpu/gl2/FramebufferObject.h"
#include "gpu/gl2/RenderTargetGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/util.h"
#include "imaging/ImageDataOps.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {

using imaging::ImageData;
using imaging::ImagingException;
using imaging::RawPixelFormat;
using math::Recti;
using math::Vec2i;

namespace {

// A power of two shares no bits with its predecessor: 64 & 63 is 0, but 96 & 95 is 64. Zero and
// negative values are ruled out first.
bool isPowerOfTwo(int32_t v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Reads the GL error state after a transfer: out of memory throws
// std::bad_alloc, any other error a rendering error naming the step.
void throwOnGLError(const char* step) {
    // glGetError also clears the error it returns. An error left over from earlier calls would be
    // blamed on this step, so each step needs its own check right after it.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return;
    }
    if (error == GL_OUT_OF_MEMORY) {
        LUMO_LOGF(ERROR, "OpenGL error: %*(%*)") % glwErrorString(error) %
            static_cast<uint32_t>(error);
        LUMO_LOGF(ERROR, "std::bad_alloc()");
        // The fallbacks below catch only ImagingException, so this one passes them by and no
        // second, more memory-hungry attempt is made.
        throw std::bad_alloc();
    }
    const std::string text = std::string(step) + " failed: " + glwErrorString(error);
    throw ImagingException(ImagingException::RenderingError, text, "");
}

// Saves all GL state while another framebuffer object stays bound for drawing.
class AttribGuard {
public:
    // With nothing else bound for drawing, the guard does nothing. The drawer is told after the
    // push and before the pop, so the two calls must stay paired with them.
    explicit AttribGuard(bool active) : _active(active) {
        if (_active) {
            glwPushAttrib();
            DrawerGL::afterStatePush();
        }
    }
    ~AttribGuard() {
        if (_active) {
            DrawerGL::beforeStatePop();
            glwPopAttrib();
        }
    }
    AttribGuard(const AttribGuard&) = delete;
    AttribGuard& operator=(const AttribGuard&) = delete;

private:
    bool _active;
};

// Binds a texture for reading for a scope, saving the GL state while another
// object stays bound for drawing; at the end the texture is detached and the
// read binding released. Throws what bindTargets throws.
class ReadFramebuffer {
public:
    explicit ReadFramebuffer(const util::SharedPtr<TextureGL>& texture) {
        LUMO_ASSERT(!FramebufferObject::getBoundFBO(FBO_Bind_Read));
        // Asked before the new object is bound, so that the answer describes the caller's state.
        const bool drawBound = static_cast<bool>(FramebufferObject::getBoundFBO(FBO_Bind_Draw));
        // If this throws, the destructor does not run, and no state has been pushed yet that would
        // need popping.
        _object = FramebufferObject::bindTargets({texture}, FBO_Bind_Read);
        _attribs.reset(new AttribGuard(drawBound));
    }
    ~ReadFramebuffer() {
        // Undone in reverse order: the state was pushed after the object was bound, so it is
        // popped while the object is still bound.
        _attribs.reset();
        if (_object) {
            _object->detach(0);
        }
        FramebufferObject::unbind(FBO_Bind_Read);
    }
    ReadFramebuffer(const ReadFramebuffer&) = delete;
    ReadFramebuffer& operator=(const ReadFramebuffer&) = delete;

private:
    FramebufferObject::Ptr _object;
    std::unique_ptr<AttribGuard> _attribs;
};

// The texture of a copy's other side, or null (reported) when there is none;
// rectangles outside either texture are reported.
util::SharedPtr<TextureGL> copyPartner(const util::SharedPtr<Texture>& other,
                                       const util::SharedPtr<TextureGL>& own, const Recti& srcrect,
                                       const Vec2i& dstPos, bool ownIsSource) {
    // Yields null both for a null texture and for one of another class, and the caller then gives
    // up without copying.
    util::SharedPtr<TextureGL> partner = other.dynamic_cast_to<TextureGL>();
    if (!partner || !own) {
        LUMO_FAIL("tex && _texture");
        return util::SharedPtr<TextureGL>();
    }
    // Each rectangle is checked against the texture it addresses, and which one that is depends on
    // the direction of the copy.
    const TextureGL& source = ownIsSource ? *own : *partner;
    const TextureGL& destination = ownIsSource ? *partner : *own;
    const Recti rect(dstPos, dstPos + srcrect.size());
    // A rectangle lies inside another exactly when clipping leaves it unchanged. A 20 by 10 source
    // placed at (10, 10) needs the destination to reach at least (30, 20).
    LUMO_ASSERT((rect & Recti(destination.texSize())) == rect);
    LUMO_ASSERT((srcrect & Recti(source.texSize())) == srcrect);
    return partner;
}

template <typename T, int C>
using Image = lumo::util::SharedPtr<ImageData<T, C>>;

// An image over the calling thread's scratch buffer; it must not outlive the call.
template <typename T, int C>
Image<T, C> scratchImage(int32_t width, int32_t height, bool skipAligned) {
    const uint64_t stride = ImageData<T, C>::rowStride(width);
    // The 32 spare bytes are requested in both cases, so that shifting the start below still
    // leaves room for every row. Another request on the same thread may reuse this memory, so only
    // one such image should be in use at a time.
    uint8_t* buffer = static_cast<uint8_t*>(
        lumo::thread::globalScratchPad()->getBuffer(stride * height * sizeof(T) + 32));
    // Moves a start that is a multiple of 64 to one that is not: 128 becomes 160, which leaves 32
    // when divided by 64. That is the condition tooAligned tests.
    if (skipAligned) {
        buffer += 32;
    }
    return ImageData<T, C>::create(width, height, reinterpret_cast<T*>(buffer), stride, false);
}

// All four conditions must hold. On a renderer with the defect, RGB data at address 128 for a
// texture 100 wide is affected, but not at address 160, nor with a width of 128.
bool tooAligned(int channels, uint32_t bits, const void* first, int32_t texWidth) {
    return channels == 3 && (bits & Renderer::TooAlignedMemoryDefect) &&
           reinterpret_cast<uintptr_t>(first) % 64 == 0 && !isPowerOfTwo(texWidth);
}

template <typename T, int C>
void readWhole(TextureGL& texture, Image<T, C>& image, RawPixelFormat format) {
    if (format == imaging::PfBGRA8 || format == imaging::PfBGRA32F) {
        // The branch must be decided at compile time, since the template is also built for pixel
        // types that readBackBGRA may not accept. Otherwise the overload is picked by T and C
        // alone and the format plays no part.
        if constexpr (C == 4 &&
                      (std::is_same<T, uint8_t>::value || std::is_same<T, float>::value)) {
            texture.readBackBGRA(image);
            return;
        }
    }
    texture.readBack(image);
}

template <typename T, int C>
void uploadRect(TextureGL& texture, const Image<T, C>& image, const Recti& rect, const Vec2i& pos,
                RawPixelFormat format) {
    // Narrower than the test in readWhole: uploadBGRA takes 8-bit images only. copyThroughCPU
    // requests BGRA only with 8-bit pixels, so both directions of a copy use the same channel
    // order.
    if constexpr (C == 4 && std::is_same<T, uint8_t>::value) {
        if (format == imaging::PfBGRA8) {
            texture.uploadBGRA(image, rect, pos);
            return;
        }
    }
    texture.upload(image, rect, pos);
}

template <typename T, int C>
void copyVia(TextureGL& source, const Recti& srcrect, TextureGL& destination, const Vec2i& dstPos,
             RawPixelFormat transfer) {
    const int32_t b = source.border();
    const Vec2i texSize = source.texSize();
    // Reading a texture back delivers the whole level with its border, so the image needs room on
    // both sides: 64 by 64 with a border of 1 takes 66 by 66.
    Image<T, C> temporary = scratchImage<T, C>(texSize.x + 2 * b, texSize.y + 2 * b, false);
    readWhole(source, temporary, transfer);
    // Checked before the upload, so that a failed read does not put stale scratch memory into the
    // destination.
    throwOnGLError("Reading back the source texture");
    if (b != 0) {
        // srcrect counts from the first texel inside the border. Cropping to (1, 1) to (65, 65) in
        // the 64 by 64 case makes its coordinates valid for the image.
        temporary->crop(Recti(Vec2i(b, b), Vec2i(b, b) + texSize));
    }
    uploadRect(destination, temporary, srcrect, dstPos, transfer);
    throwOnGLError("Uploading into the destination texture");
}

}  // namespace

void TextureTargetGL::copyThroughCPU(TextureGL& source, const Recti& srcrect,
                                     TextureGL& destination, const Vec2i& dstPos,
                                     RawPixelFormat format) {
    using namespace imaging;
    // Both callers pass the format of this target's own texture, which is the destination in
    // copyFromTexture and the source in copyToTexture. Three-channel formats travel with four
    // channels, so tooAligned, which concerns only three, needs no test on this route. Half floats
    // travel as 32-bit floats, which hold each half value exactly.
    switch (format) {
        case PfRGB8:
        case PfRGBA8:
            copyVia<uint8_t, 4>(source, srcrect, destination, dstPos, PfRGBA8);
            return;
        case PfRGB16:
        case PfRGBA16:
            copyVia<uint16_t, 4>(source, srcrect, destination, dstPos, PfRGBA16);
            return;
        case PfRGB16F:
        case PfRGB32F:
        case PfRGBA16F:
        case PfRGBA32F:
            copyVia<float, 4>(source, srcrect, destination, dstPos, PfRGBA32F);
            return;
        case PfBGRA8:
            copyVia<uint8_t, 4>(source, srcrect, destination, dstPos, PfBGRA8);
            return;
        case PfR8:
            copyVia<uint8_t, 1>(source, srcrect, destination, dstPos, PfR8);
            return;
        case PfR16:
            copyVia<uint16_t, 1>(source, srcrect, destination, dstPos, PfR16);
            return;
        case PfR16F:
        case PfR32F:
            copyVia<float, 1>(source, srcrect, destination, dstPos, PfR32F);
            return;
        // Formats without a case, such as PfL8 or PfBGRA32F, end here. No further fallback exists,
        // so the error goes to the caller.
        default: {
            const std::string text = std::string("Cannot copy textures of pixel format ") +
                                     pixelFormatToString(format).c_str() + " through the CPU";
            LUMO_LOGF(ERROR, "%*") % text.c_str();
            throw ImagingException(ImagingException::RenderingError, text, "");
        }
    }
}

// Copies a rectangle of the texture to the first row and column of dst, whatever its position in
// the texture. The framebuffer route reads just the rectangle; the other reads the whole level and
// cuts the rectangle out.
template <typename T, int C>
void TextureTargetGL::readBackRect(const Image<T, C>& dst, const Recti& requested,
                                   RawPixelFormat format) {
    TextureGL* texture = _texture.get();
    if (!texture) {
        LUMO_FAIL("tex");
        return;
    }
    if (!dst) {
        LUMO_FAIL("dst");
        return;
    }
    const Vec2i texSize = texture->texSize();
    const Recti whole(texSize);
    Recti subrect = requested;
    // A rectangle reaching outside is reported and then clipped, so the part inside is still
    // delivered.
    if (!((requested & whole) == requested)) {
        LUMO_FAIL("(subrect & Recti(tex->texSize())) == subrect");
        subrect = requested & whole;
    }
    if (subrect.empty()) {
        return;
    }
    if (dst->width() < subrect.width() || dst->height() < subrect.height()) {
        // Reading on would write past the destination's rows.
        LUMO_FAIL("dst->width() >= subrect.width() && dst->height() >= subrect.height()");
        return;
    }
    // The framebuffer route needs a renderable format and a renderer that supports such reads
    // without the known defect. Any one failing condition selects the slower route.
    const uint32_t bits = renderer()->getSystemInfo();
    const int32_t border = texture->border();
    const bool skipFBO = tooAligned(C, bits, dst->data(), texSize.x) ||
                         renderer()->testSystemInfo(Renderer::ReadPixelsDefect) ||
                         !renderer()->isRenderableFormat(texture->pixelFormat()) ||
                         !(bits & Renderer::FBOReadback);
    if (!skipFBO) {
        try {
            ReadFramebuffer reading(_texture);
            const GLenum glformat = glFormat(format);
            const GLenum gltype = glDataType(format);
            // Positions in the attached texture count the border: with a border of 1, (0, 0) to
            // (10, 10) is read from (1, 1) to (11, 11).
            const Recti rect = subrect + Vec2i(border, border);
            // A row length in pixels cannot express a stride that is not a
            // whole number of pixels; such rows go through a packed temporary.
            if ((bits & Renderer::PackSubImageBit) && dst->stride() % C == 0) {
                // Makes GL step by the destination's own stride, so rows land directly in an image
                // wider than the rectangle and the pixels beyond it stay untouched.
                glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(dst->stride() / C));
                glPixelStorei(GL_PACK_ALIGNMENT, (dst->stride() * sizeof(T)) % 4 == 0 ? 4 : 1);
                glwReadPixels(rect.mins.x, rect.mins.y, rect.width(), rect.height(), glformat,
                              gltype, dst->data());
                // Back to GL's defaults, which the packed branch and other transfers count on.
                glPixelStorei(GL_PACK_ROW_LENGTH, 0);
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
            } else {
                // Matches the rows GL writes by default, rounded up to 4 bytes: 5 RGB pixels of 16
                // bits take 30 bytes and occupy 32, a stride of 16 elements.
                const size_t packed = (static_cast<size_t>(rect.width()) * C * sizeof(T) + 3) &
                                      ~static_cast<size_t>(3);
                T* memory = static_cast<T*>(
                    lumo::thread::globalScratchPad()->getBuffer(packed * rect.height()));
                Image<T, C> temporary = ImageData<T, C>::create(rect.width(), rect.height(), memory,
                                                                packed / sizeof(T), false);
                glwReadPixels(rect.mins.x, rect.mins.y, rect.width(), rect.height(), glformat,
                              gltype, memory);
                // Checked before the copy, so that dst keeps its contents if the read failed.
                throwOnGLError("Reading pixels from the framebuffer object");
                imaging::copyImageRegion<T, C>(dst, temporary, Recti(rect.size()), Vec2i(0, 0), 0);
            }
            throwOnGLError("Reading pixels from the framebuffer object");
            // The guard's destructor releases the read binding here, and likewise when an
            // exception leaves the block, so the fallback below starts without it.
            return;
        } catch (const ImagingException& e) {
            LUMO_LOGF(ERROR, "Falling back to GPU -> CPU path. Failed reading back: %*.  ") %
                e.what();
        }
    }
    Image<T, C> target = dst;
    // Reading straight into dst is possible only if it has exactly the level's shape. With a
    // border, or for a partial rectangle, GL would write more than was asked for.
    if (dst->width() == texSize.x && dst->height() == texSize.y && border == 0 &&
        subrect == whole) {
        readWhole(*texture, target, format);
        throwOnGLError("Reading back the texture");
        return;
    }
    // The level is read whole and only the rectangle asked for is cut out of it.
    const int32_t w = texSize.x + 2 * border;
    const int32_t h = texSize.y + 2 * border;
    Image<T, C> temporary = scratchImage<T, C>(w, h, false);
    // The same memory is requested again with its start shifted by 32 bytes. Nothing has been read
    // yet, so no pixels are lost.
    if (tooAligned(C, bits, temporary->data(), w)) {
        temporary = scratchImage<T, C>(w, h, true);
    }
    readWhole(*texture, temporary, format);
    throwOnGLError("Reading back the texture");
    // The temporary includes the border, so the rectangle is shifted by it to find the same
    // texels.
    imaging::copyImageRegion<T, C>(dst, temporary, subrect + Vec2i(border, border), Vec2i(0, 0), 0);
}

// Each use defines one overload and fixes the transfer format for its pixel type; 8-bit BGRA has a
// separate name because its image type equals that of RGBA.
#define LUMO_TARGET_READBACK(method, T, N, format)                               \
    void TextureTargetGL::method(const Image<T, N>& dst, const Recti& subrect) { \
        readBackRect<T, N>(dst, subrect, format);                                \
    }

LUMO_TARGET_READBACK(readBack, uint8_t, 4, imaging::PfRGBA8)
LUMO_TARGET_READBACK(readBack, half, 4, imaging::PfRGBA16F)
LUMO_TARGET_READBACK(readBack, float, 4, imaging::PfRGBA32F)
LUMO_TARGET_READBACK(readBack, uint16_t, 4, imaging::PfRGBA16)
LUMO_TARGET_READBACK(readBackBGRA, uint8_t, 4, imaging::PfBGRA8)
LUMO_TARGET_READBACK(readBack, uint8_t, 3, imaging::PfRGB8)
LUMO_TARGET_READBACK(readBack, half, 3, imaging::PfRGB16F)
LUMO_TARGET_READBACK(readBack, float, 3, imaging::PfRGB32F)
LUMO_TARGET_READBACK(readBack, uint16_t, 3, imaging::PfRGB16)
LUMO_TARGET_READBACK(readBack, uint8_t, 1, imaging::PfR8)
LUMO_TARGET_READBACK(readBack, uint16_t, 1, imaging::PfR16)
LUMO_TARGET_READBACK(readBack, half, 1, imaging::PfR16F)
LUMO_TARGET_READBACK(readBack, float, 1, imaging::PfR32F)

#undef LUMO_TARGET_READBACK

void TextureTargetGL::copyFromTexture(const util::SharedPtr<Texture>& source, const Recti& srcrect,
                                      const Vec2i& dstPos) {
    util::SharedPtr<TextureGL> src = copyPartner(source, _texture, srcrect, dstPos, false);
    if (!src) {
        return;
    }
    const Recti rect(dstPos, dstPos + srcrect.size());
    bool fallBack = true;
    // While this target is itself being rendered to, its drawer is in use, so the copy goes
    // through the CPU.
    if (renderer()->isRenderableFormat(_texture->pixelFormat()) && !_isRendering) {
        // The bound draw object and its first texture are noted now, because the copy changes the
        // binding and may change the attachment; both are put back further down.
        FramebufferObject::Ptr prev = FramebufferObject::getBoundFBO(FBO_Bind_Draw);
        util::SharedPtr<TextureGL> oldTexture =
            prev ? prev->getAttachment(0) : util::SharedPtr<TextureGL>();
        try {
            FramebufferObject::Ptr object =
                FramebufferObject::bindTargets({_texture}, FBO_Bind_Draw);
            if (object) {
                AttribGuard attribs(static_cast<bool>(prev));
                if (prev) {
                    // The GL attribute stack does not hold the matrices themselves, so the
                    // caller's are pushed separately before setOrtho replaces them.
                    glMatrixMode(GL_MODELVIEW);
                    glPushMatrix();
                    glMatrixMode(GL_PROJECTION);
                    glPushMatrix();
                }
                const Vec2i size = srcrect.size();
                _drawer->beginDraw();
                // The viewport is the destination rectangle and the projection spans the source's
                // size, so each texel maps to one pixel. A 32 by 16 source placed at (100, 50)
                // fills (100, 50) to (132, 66), and the scissor keeps everything else untouched.
                _drawer->setViewport(rect);
                _drawer->setScissor(rect);
                _drawer->setOrtho(0.0f, static_cast<float>(size.x), 0.0f,
                                  static_cast<float>(size.y), -10.0f, 10.0f);
                _drawer->drawTexture(
                    math::GuiRect(0.0, 0.0, size.x, size.y), src, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f),
                    math::GuiRect(srcrect.mins.x, srcrect.mins.y, size.x, size.y), 1);
                _drawer->endDraw();
                if (prev) {
                    glMatrixMode(GL_MODELVIEW);
                    glPopMatrix();
                    glMatrixMode(GL_PROJECTION);
                    glPopMatrix();
                }
                // Must come before fallBack is cleared: an error here jumps to the handler with
                // the flag still set, and the copy is repeated through the CPU. A null object
                // leaves the flag set as well.
                throwOnGLError("Drawing the source texture");
                object->detach(0);
                fallBack = false;
            }
        } catch (const ImagingException& e) {
            LUMO_LOGF(ERROR,
                      "Falling back to GPU -> CPU -> GPU path. Failed copying texture through FBO "
                      "(the draw method): %*.  ") %
                e.what();
            FramebufferObject::Ptr current = FramebufferObject::getBoundFBO(FBO_Bind_Draw);
            // A failure can leave the copy's own object bound with the texture attached. The
            // previous object is left out, since it gets its old texture back below.
            if (current && current != prev) {
                current->detach(0);
            }
        }
        if (prev) {
            prev->bind();
            if (oldTexture) {
                prev->attach(oldTexture, 0);
                // If the old attachment is refused, the caller's drawing cannot continue, so the
                // object is unbound. This throw lies outside the try block, so it reaches the
                // caller even when the copy itself has succeeded.
                if (!prev->checkStatus()) {
                    const lumo::text::FastString<char> text =
                        (lumo::text::FormatStream(
                             "TextureTargetGL::copyFromTexture() could not bind old texture to FBO "
                             "{%*@(%*,%*)}!") %
                         imaging::pixelFormatToString(oldTexture->pixelFormat()) %
                         oldTexture->size().x % oldTexture->size().y)
                            .string();
                    LUMO_LOGF(CRITICAL, "%*") % text;
                    prev->detach(0);
                    FramebufferObject::unbind(prev->bindType());
                    throw ImagingException(ImagingException::RenderingError, text.c_str(), "");
                }
            }
        } else {
            FramebufferObject::unbind(FBO_Bind_Draw);
        }
    }
    // Runs only once the draw binding is restored, so the CPU route works with the caller's
    // framebuffer state.
    if (fallBack) {
        copyThroughCPU(*src, srcrect, *_texture, dstPos, _texture->pixelFormat());
    }
}

void TextureTargetGL::copyToTexture(const util::SharedPtr<Texture>& destination,
                                    const Recti& srcrect, const Vec2i& dstPos) {
    util::SharedPtr<TextureGL> dst = copyPartner(destination, _texture, srcrect, dstPos, true);
    if (!dst) {
        return;
    }
    const uint32_t bits = renderer()->getSystemInfo();
    if (renderer()->isRenderableFormat(_texture->pixelFormat()) && (bits & Renderer::FBOReadback)) {
        try {
            // Makes this target's texture the read source for the copy below; the guard releases
            // it on success and on an exception alike.
            ReadFramebuffer reading(_texture);
            // glCopyTexSubImage2D writes to the texture currently bound to the target, so the
            // destination must be bound first.
            dst->bind(0);
            _drawer->setViewport(srcrect);
            glCopyTexSubImage2D(dst->target(), 0, dstPos.x, dstPos.y, srcrect.mins.x,
                                srcrect.mins.y, srcrect.width(), srcrect.height());
            glwBindTexture(0, dst->target(), 0);
            // Any GL error from the copy surfaces here and leads to the CPU route, which writes
            // the same rectangle again.
            throwOnGLError("Copying the framebuffer into the texture");
            return;
        } catch (const ImagingException& e) {
            LUMO_LOGF(ERROR,
                      "Falling back to GPU -> CPU -> GPU path. Failed copying texture through FBO "
                      "(the draw method): %*.  ") %
                e.what();
        }
    }
    copyThroughCPU(*_texture, srcrect, *dst, dstPos, _texture->pixelFormat());
}

}  // namespace gpu
}  // namespace lumo
