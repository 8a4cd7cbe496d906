/*
 * Maps raw pixel formats to the GL enums of a texture transfer and works out what the current
 * desktop GL context can do. createGLEnvironment is the entry point: it parses the version,
 * constructs the object and runs the detection that fills the capability words. Those words then
 * steer the other answers: the texture word decides supportsPixelFormat, which gates the
 * framebuffer probe in isRenderable, and the system word decides whether transferFormat widens
 * half floats. The detection, the probe and the memory query talk to GL directly, so they need a
 * current context with its extension entry points loaded.
 */
#include "gpu/gl2/opengl_environment.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/OnExit.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {

using namespace imaging;

namespace {

bool isHalfFloat(RawPixelFormat format) {
    return format == PfR16F || format == PfRGB16F || format == PfRGBA16F;
}

// PfBGRA8 belongs here although supportsPixelFormat has no case for it: it is a layout that pixel
// data may have in a transfer, while the texture itself is stored as GL_RGBA8.
bool isTransferFormat(RawPixelFormat format) {
    switch (format) {
        case PfR8:
        case PfR16:
        case PfR32F:
        case PfRGB8:
        case PfRGB16:
        case PfRGB32F:
        case PfRGBA8:
        case PfBGRA8:
        case PfRGBA16:
        case PfRGBA32F:
        case PfR16F:
        case PfRGB16F:
        case PfRGBA16F:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string OpenGLEnvironment::shadingLanguageVersion() {
    // GL_SHADING_LANGUAGE_VERSION became a core query in 2.0; asking an older context could raise
    // a GL error that a later glGetError would pick up.
    if (!GLEW_VERSION_2_0) {
        return "not supported";
    }
    const GLubyte* text = glGetString(GL_SHADING_LANGUAGE_VERSION);
    // glGetString returns null on failure, and constructing a std::string from null is undefined
    // behaviour, hence the empty string.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

GLint OpenGLEnvironment::internalFormat(RawPixelFormat format) {
    switch (format) {
        case PfR8:
            return GL_R8;
        case PfR16:
            return GL_R16;
        case PfR16F:
            return GL_R16F;
        case PfR32F:
            return GL_R32F;
        case PfRGB8:
            return GL_RGB8;
        case PfRGB16:
            return GL_RGB16;
        case PfRGB16F:
            return GL_RGB16F_ARB;
        case PfRGB32F:
            return GL_RGB32F_ARB;
        case PfRGBA8:
        // Both orders share one storage format. The BGRA order matters just for the client data
        // and is expressed by externalFormat.
        case PfBGRA8:
            return GL_RGBA8;
        case PfRGBA16:
            return GL_RGBA16;
        case PfRGBA16F:
            return GL_RGBA16F_ARB;
        case PfRGBA32F:
            return GL_RGBA32F_ARB;
        default:
            LUMO_LOGF(ERROR,
                      "Falling back to GL_RGBA/unknown internal bit depth for unhandled pixel "
                      "format: %* (internal identifier: %*)!") %
                pixelFormatToString(format) % static_cast<uint32_t>(format);
            // The legacy component count 4 asks for RGBA and leaves the bit depth to the driver,
            // so an unhandled format still gets a usable value after the log entry.
            return 4;
    }
}

GLenum OpenGLEnvironment::externalFormat(RawPixelFormat format) {
    // The mask keeps bits 15 to 20, which carry the channel layout, and ignores the data type in
    // the low bits. RGBA (0x78000) and BGRA (0x178000) differ in bit 20 alone, so a narrower mask
    // would merge them.
    switch (format & 0x1F8000u) {
        case 0x8000:
            return GL_RED;
        case 0x38000:
            return GL_RGB;
        case 0x78000:
            return GL_RGBA;
        case 0x80000:
            return GL_LUMINANCE;
        case 0x178000:
            return GL_BGRA;
        default:
            LUMO_LOGF(ERROR,
                      "Falling back to GL_RGBA for unhandled pixel format: %* (internal "
                      "identifier: %*)!") %
                pixelFormatToString(format) % static_cast<uint32_t>(format);
            return GL_RGBA;
    }
}

GLenum OpenGLEnvironment::dataType(RawPixelFormat format) {
    // The low 12 bits select the component type independently of the channels. The half-float
    // value 0x102 and the float value 0x202 lie 0x100 apart, and transferFormat relies on that
    // distance.
    switch (format & 0xFFFu) {
        case 0x081:
            return GL_UNSIGNED_BYTE;
        case 0x101:
            return GL_UNSIGNED_SHORT;
        case 0x102:
            return GL_HALF_FLOAT_ARB;
        case 0x201:
            return GL_UNSIGNED_INT;
        case 0x202:
            return GL_FLOAT;
        default:
            LUMO_LOGF(ERROR,
                      "Falling back to GL_UNSIGNED_BYTE data type for unhandled pixel pixel "
                      "format: %* (internal identifier: %*)!") %
                pixelFormatToString(format) % static_cast<uint32_t>(format);
            return GL_UNSIGNED_BYTE;
    }
}

// On failure result is left untouched, so both callers initialise it with the format they pass in.
bool OpenGLEnvironment::transferFormat(RawPixelFormat format, RawPixelFormat& result) const {
    if (!isTransferFormat(format)) {
        return false;
    }
    result = format;
    if (isHalfFloat(format) && !hasCap(Renderer::HalfFloatPixelBit)) {
        // Adding 0x100 turns low bits 0x102 into 0x202, so dataType answers GL_FLOAT instead of
        // GL_HALF_FLOAT_ARB. The sum carries nothing into bit 15 and above, so externalFormat
        // gives the same channels as before.
        result = static_cast<RawPixelFormat>(format + 0x100);
    }
    return true;
}

RawPixelFormat OpenGLEnvironment::readbackFormat(RawPixelFormat format) {
    RawPixelFormat result = format;
    if (!transferFormat(format, result)) {
        LUMO_LOGF(ERROR,
                  "Request readback format for not handled pixel format: %* (internal "
                  "identifier: %*") %
            pixelFormatToString(format) % static_cast<uint32_t>(format);
        LUMO_FAIL("false");
    }
    // If execution continues past LUMO_FAIL, this is the requested format unchanged, because
    // result started as a copy of it.
    return result;
}

RawPixelFormat OpenGLEnvironment::uploadFormat(RawPixelFormat textureFormat,
                                               RawPixelFormat dataFormat) {
    // Without the HwAccelerated bit the data must be delivered in the texture's own format;
    // dataFormat is then neither used nor checked against the transfer table.
    if (!hasCap(Renderer::HwAccelerated)) {
        return textureFormat;
    }
    RawPixelFormat result = dataFormat;
    if (!transferFormat(dataFormat, result)) {
        LUMO_LOGF(ERROR,
                  "Request upload format for not handled pixel format: %* (internal "
                  "identifier: %*") %
            pixelFormatToString(dataFormat) % static_cast<uint32_t>(dataFormat);
        LUMO_FAIL("false");
        return textureFormat;
    }
    return result;
}

uint32_t OpenGLEnvironment::detectSystemInfo() {
    if (GLEW_ARB_multisample) {
        GLint sampleBuffers = 0;
        const bool multisample = glIsEnabled(GL_MULTISAMPLE_ARB) == GL_TRUE;
        glGetIntegerv(GL_SAMPLE_BUFFERS_ARB, &sampleBuffers);
        LUMO_LOGF(INFO, "GL_MULTISAMPLE_ARB=%* GL_SAMPLE_BUFFERS_ARB=%*") % int(multisample) %
            sampleBuffers;
        // This changes context state rather than just reading it: multisampling stays off after
        // detection. The log below queries the flag again to show whether the driver obeyed.
        if (multisample) {
            glDisable(GL_MULTISAMPLE_ARB);
        }
        LUMO_LOGF(INFO, "GL_MULTISAMPLE_ARB=%*") % int(glIsEnabled(GL_MULTISAMPLE_ARB) == GL_TRUE);
    }

    // These four bits are granted to every desktop context without a query; the checks below can
    // only add to them.
    uint32_t bits = Renderer::MultipleOpenGLWindowsDefect | Renderer::UnpackSubImageBit |
                    Renderer::PackSubImageBit | Renderer::FragmentShaderHighpSupport;
    if (GLEW_VERSION_1_3) {
        bits |= Renderer::HwAccelerated;
    }
    if (GLEW_EXT_framebuffer_object) {
        bits |= Renderer::FrameBufferObjectBit | Renderer::OffscreenRenderSupport;
    }
    if (GLEW_EXT_blend_func_separate) {
        bits |= Renderer::BlendFunctionSeparateBit;
    }
    if (GLEW_ARB_vertex_shader) {
        bits |= Renderer::VertexShaderBit;
    }
    if (GLEW_ARB_fragment_shader && GLEW_VERSION_1_5) {
        bits |= Renderer::FragmentShaderBit;
    }
    if (GLEW_EXT_blend_color || GLEW_ARB_imaging) {
        bits |= Renderer::BlendColorBit;
    }
    const int32_t vendor = vendorId();
    // Version 3 is enough by itself. Below that, the extension counts just for NVIDIA and ATI, so
    // a Mesa 2.x driver that reports GL_EXT_gpu_shader4 still gets false.
    const bool floatFiltering =
        majorVersion() >= 3 ||
        ((vendor == VendorNvidia || vendor == VendorATI) && GLEW_EXT_gpu_shader4);
    // The Intel exception widens this bit alone. floatFiltering stays false, so an Intel 2.x
    // driver with half-float pixels gets float filtering but not NonPowerOfTwoTextures below.
    if (floatFiltering || (vendor == VendorIntel && GLEW_ARB_half_float_pixel)) {
        bits |= Renderer::TextureFloatFilteringBit;
    }
    if (floatFiltering && GLEW_ARB_texture_non_power_of_two) {
        bits |= Renderer::NonPowerOfTwoTextures;
    }
    if (GLEW_ARB_half_float_pixel || GLEW_NV_half_float) {
        bits |= Renderer::HalfFloatPixelBit;
    }
    // Remembered because updateMemoryInfo may query the ATI enum only where the extension exists,
    // and getMemoryInfo returns this flag as its result.
    has_ati_meminfo_ = hasExtension("GL_ATI_meminfo");
    // The framebuffer read-back and proxy-texture rules concern operating-system
    // releases that this platform is not: neither bit is ever set here.
    return bits;
}

uint32_t OpenGLEnvironment::detectTextureCapabilities() {
    // A proxy target allocates no storage; GL merely records whether it would accept such a
    // texture and with which component sizes. A refused request reads back as zeros.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA16, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    GLint sizes[4] = {0, 0, 0, 0};
    const GLenum names[4] = {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE,
                             GL_TEXTURE_ALPHA_SIZE};
    for (int i = 0; i < 4; ++i) {
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, names[i], &sizes[i]);
    }
    uint32_t bits = 0;
    if (GLEW_ARB_texture_float) {
        bits |= Renderer::TextureFloatFormat;
    }
    // A driver may accept GL_RGBA16 but store fewer bits. If it reports 8 bits per channel, 8 > 15
    // fails and the 16-bit integer formats are not claimed.
    if (sizes[0] > 15 && sizes[1] > 15 && sizes[2] > 15 && sizes[3] > 15) {
        bits |= Renderer::TextureIntegerFormat;
    }
    if (hasExtension("GL_ARB_texture_rg")) {
        bits |= Renderer::TextureRedFormat;
    }
    return bits;
}

// Reads the texture capability word, so before detection even PfR8 is refused, while PfRGB8 and
// PfRGBA8 are accepted unconditionally. Single-channel formats need the red capability on top of
// the one for their depth.
bool OpenGLEnvironment::supportsPixelFormat(RawPixelFormat format) {
    const bool red = hasTextureCap(Renderer::TextureRedFormat);
    const bool integer = hasTextureCap(Renderer::TextureIntegerFormat);
    const bool floats = hasTextureCap(Renderer::TextureFloatFormat);
    const bool half = GLEW_ARB_half_float_pixel;
    switch (format) {
        case PfR8:
            return red;
        case PfR16:
            return red && integer;
        case PfR16F:
            return half && red;
        case PfR32F:
            return red && floats;
        case PfRGB8:
        case PfRGBA8:
            return true;
        case PfRGB16:
        case PfRGBA16:
            return integer;
        case PfRGB16F:
        case PfRGBA16F:
            return half;
        case PfRGB32F:
        case PfRGBA32F:
            return floats;
        default:
            LUMO_LOGF(ERROR, "Request GPU support for unknown/unsupported pixel format: %* (%*)") %
                pixelFormatToString(format) % static_cast<uint32_t>(format);
            return false;
    }
}

bool OpenGLEnvironment::isRenderable(RawPixelFormat format) {
    if (!supportsPixelFormat(format)) {
        return false;
    }
    const GLuint texture = genTexture();
    // The guards run in reverse order of declaration: detach the texture, unbind the framebuffer,
    // delete it, unbind the texture, delete it. Keep each guard directly after the step it undoes,
    // so that an object is released from its bindings before deletion.
    OnExit deleteTex([&] { deleteTexture(texture); });
    glwBindTexture(0, GL_TEXTURE_2D, texture);
    OnExit unbindTex([] { glwBindTexture(0, GL_TEXTURE_2D, 0); });
    if (!setupTexture(texture, GL_TEXTURE_2D, GL_CLAMP_TO_EDGE, format, 1024, 1024, 0, nullptr,
                      DrawParameters(), true)) {
        // Failure is only logged here; the completeness check on the attachment below gives the
        // answer.
        LUMO_LOGF(ERROR, "Could not create texture for renderable check!");
    }
    const GLuint framebuffer = genFramebuffer();
    OnExit deleteFbo([&] { deleteFramebuffer(framebuffer); });
    bindFramebuffer(FBO_Bind_Draw, framebuffer);
    OnExit unbindFbo([&] { bindFramebuffer(FBO_Bind_Draw, 0); });
    OnExit detach([&] { attachTexture(FBO_Bind_Draw, 0, GL_TEXTURE_2D, 0, false); });
    // The result is computed before the guards run, so the check still sees the texture attached.
    return attachTexture(FBO_Bind_Draw, texture, GL_TEXTURE_2D, 0, true);
}

// Makes no GL call: the figures are those of the last updateMemoryInfo, and zero before the first
// one. If either pointer is null, neither output is written.
bool OpenGLEnvironment::getMemoryInfo(int64_t* freeBytes, int64_t* largestBlock) const {
    if (freeBytes && largestBlock) {
        *freeBytes = free_texture_memory_;
        *largestBlock = largest_free_block_;
    }
    return has_ati_meminfo_;
}

void OpenGLEnvironment::updateMemoryInfo() {
    if (!has_ati_meminfo_) {
        return;
    }
    GLint info[4] = {0, 0, 0, 0};
    // The extension fills four integers in kilobytes: total free and largest block of the main
    // pool, then the same pair for auxiliary memory.
    glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, info);
    // Widening comes before the arithmetic because 3 GB is 3145728 KB, and multiplying that by
    // 1024 would overflow 32 bits.
    free_texture_memory_ = (int64_t(info[0]) + int64_t(info[2])) * 1024;
    // The totals add up, but one block cannot span both pools, so the larger wins: blocks of 4096
    // and 1024 KB give 4194304 bytes.
    largest_free_block_ = int64_t(info[1] > info[3] ? info[1] : info[3]) * 1024;
}

OpenGLEnvironment* createGLEnvironment() {
    const uint64_t version = parseGLVersion(getVersionString().c_str());
    // The parsed version holds the major number in the low 32 bits and the minor in the high ones,
    // so 4.5 arrives as (5 << 32) | 4.
    auto* environment = new OpenGLEnvironment(static_cast<int32_t>(version & 0xFFFFFFFFu),
                                              static_cast<int32_t>(version >> 32));
    // Detection needs the finished object: during a base class constructor, virtual calls would
    // not reach the overrides in this class.
    environment->detectCaps();
    return environment;
}

}  // namespace gpu
}  // namespace lumo
