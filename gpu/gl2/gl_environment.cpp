/*
 * Finds out what the current GL context can do and offers the small texture and framebuffer
 * operations that the probing is built on. Detection reads the vendor and extension strings, lets
 * the derived class turn them into capability bits, then tries out candidate formats and adds the
 * render-target bits. Format answers are kept in maps, so each question about a format is probed
 * once per object. Texture and framebuffer binds go through the glw wrapper, which needs a context
 * set on the calling thread.
 */
#include "gpu/gl2/gl_environment.h"

#include <strings.h>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/OnExit.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {

namespace {

// glGetString gives null on an error, and building a std::string from null is undefined, so that
// case becomes an empty string.
std::string glString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Splits at every blank; doubled and trailing blanks give empty pieces.
template <class F>
void forEachWord(const std::string& text, F&& visit) {
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find(' ', begin);
        visit(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) {
            return;
        }
        // After a trailing blank, begin equals text.size(); substr still accepts that position and
        // yields the last, empty piece. So "a b " visits "a", "b" and "", and an empty text visits
        // one empty piece.
        begin = end + 1;
    }
}

GLenum bindingPoint(int bindType) {
    switch (bindType) {
        case FBO_Bind_Draw:
            return GL_FRAMEBUFFER_EXT;
        case FBO_Bind_Read:
            return GL_READ_FRAMEBUFFER_EXT;
        default:
            LUMO_FAIL("Invalid FBO bind type!");
            return 0;
    }
}

// The probe formats of the render-target bits, in probing order.
const struct {
    imaging::RawPixelFormat format;
    uint32_t bit;
} kRenderTargetProbes[] = {
    {imaging::PfRGBA16F, Renderer::RGBA16F_RenderTarget},
    {imaging::PfRGB16F, Renderer::RGB16F_RenderTarget},
    {imaging::PfR16F, Renderer::Red16F_RenderTarget},
    {imaging::PfRGBA32F, Renderer::RGBA32F_RenderTarget},
    {imaging::PfRGB32F, Renderer::RGB32F_RenderTarget},
    {imaging::PfRGBA16, Renderer::RGBA16U_RenderTarget},
    {imaging::PfRGB16, Renderer::RGB16U_RenderTarget},
    {imaging::PfR32F, Renderer::Red32F_RenderTarget},
    {imaging::PfR8, Renderer::Red8_RenderTarget},
    {imaging::PfR16, Renderer::Red16_RenderTarget},
};

}  // namespace

GLEnvironment::GLEnvironment(int32_t api, int32_t major, int32_t minor)
    : api_(api), major_version_(major), minor_version_(minor) {}

GLEnvironment::~GLEnvironment() = default;

std::string GLEnvironment::extensionsString() {
    return glString(GL_EXTENSIONS);
}
std::string GLEnvironment::rendererString() {
    return glString(GL_RENDERER);
}
std::string GLEnvironment::shadingLanguageVersion() {
    return std::string();
}
std::string GLEnvironment::vendorString() {
    return glString(GL_VENDOR);
}

// Needs the derived object to be complete, because the detection steps are virtual calls. The
// order matters: vendor and extensions come first as raw material for the derived class, and the
// capability words are stored before the formats are probed.
void GLEnvironment::detectCaps() {
    detectVendor();
    parseExtensions();
    LUMO_LOGF(TRACE, "Detecting caps for %* %*.%* vendor: '%*' (internal id: %*).") %
        (isOpenGLES() ? "OpenGL ES" : "OpenGL") % major_version_ % minor_version_ %
        vendorString().c_str() % vendor_id_;
    caps_ = detectSystemInfo();
    texture_caps_ = detectTextureCapabilities();
    // The probing asks supportsPixelFormat, which judges by the capability words, so texture_caps_
    // must already hold the other texture bits; the render-target bits are then added to them.
    texture_caps_ |= detectRenderTargets();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    LUMO_ASSERT(max_texture_size_ > 0);
}

void GLEnvironment::detectVendor() {
    vendor_id_ = VendorUnknown;
    static const struct {
        const char* word;
        Vendor id;
    } kVendors[] = {{"intel", VendorIntel},
                    {"nvidia", VendorNvidia},
                    {"ati", VendorATI},
                    {"chromium", VendorChromium},
                    {"mesa", VendorMesa}};
    // Compares whole words without regard to case, so "NVIDIA Corporation" gives VendorNvidia,
    // while a name glued to other characters is not found. The break leaves only the table loop; a
    // later matching word replaces an earlier one.
    forEachWord(vendorString(), [this](const std::string& word) {
        for (const auto& v : kVendors) {
            if (strcasecmp(word.c_str(), v.word) == 0) {
                vendor_id_ = v.id;
                break;
            }
        }
    });
}

void GLEnvironment::parseExtensions() {
    forEachWord(extensionsString(), [this](const std::string& word) { extensions_.insert(word); });
}

uint32_t GLEnvironment::detectRenderTargets() {
    uint32_t bits = 0;
    for (const auto& probe : kRenderTargetProbes) {
        // 0x100 is the renderable bit of checkTextureFormat: the answer 0x101 adds the format's
        // bit to the word, 0x001 and 0 do not.
        if (checkTextureFormat(probe.format) & 0x100) {
            bits |= probe.bit;
        }
    }
    return bits;
}

// Low byte: a texture can be created; high byte: it can be rendered into.
uint16_t GLEnvironment::checkTextureFormat(imaging::RawPixelFormat format) {
    if (!isFormatSupported(format)) {
        LUMO_LOGF(INFO, "Cannot create texture of format: %*.") %
            imaging::pixelFormatToString(format);
        return 0;
    }
    if (isFormatRenderable(format)) {
        return 0x101;
    }
    LUMO_LOGF(INFO, "Texture format %* is not renderable.") % imaging::pixelFormatToString(format);
    return 0x001;
}

bool GLEnvironment::isFormatSupported(imaging::RawPixelFormat format) {
    auto it = supported_formats_.find(format);
    if (it != supported_formats_.end()) {
        return it->second;
    }
    // The test on the capability words runs first, so a format that it rules out is spared the
    // creation of a 1024 x 1024 texture.
    const bool answer = supportsPixelFormat(format) && canCreateTexture(format);
    supported_formats_[format] = answer;
    return answer;
}

bool GLEnvironment::isFormatRenderable(imaging::RawPixelFormat format) {
    auto it = renderable_formats_.find(format);
    if (it != renderable_formats_.end()) {
        return it->second;
    }
    const bool answer = isRenderable(format);
    renderable_formats_[format] = answer;
    return answer;
}

bool GLEnvironment::canCreateTexture(imaging::RawPixelFormat format) {
    const GLuint texture = genTexture();
    // The guards run in reverse order, so the unbind comes before the delete. That keeps the
    // wrapper's cache from holding a deleted name, which GL may hand out again and whose next bind
    // would then be skipped as redundant.
    OnExit deleteIt([&] { deleteTexture(texture); });
    glwBindTexture(0, GL_TEXTURE_2D, texture);
    OnExit unbind([] { glwBindTexture(0, GL_TEXTURE_2D, 0); });
    return setupTexture(texture, GL_TEXTURE_2D, GL_CLAMP_TO_EDGE, format, 1024, 1024, 0, nullptr,
                        imaging::DrawParameters(), true);
}

GLint GLEnvironment::minFilter(const imaging::DrawParameters& params) {
    const bool linear = params.min == imaging::DrawParameters::IM_LINEAR;
    switch (params.mipmap) {
        case imaging::DrawParameters::MM_OFF:
            // Without mipmaps only level 0 is sampled, so a texture that has just the level
            // defined by setupTexture is complete.
            return linear ? GL_LINEAR : GL_NEAREST;
        case imaging::DrawParameters::MM_LINEAR:
            return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        case imaging::DrawParameters::MM_NEAREST:
            return linear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        default:
            LUMO_FAIL("params.mipmap <= MM_NEAREST");
            return GL_NEAREST;
    }
}

bool GLEnvironment::setupTexture(GLuint texture, GLenum target, GLint wrap,
                                 imaging::RawPixelFormat format, GLsizei width, GLsizei height,
                                 GLint border, const void* pixels,
                                 const imaging::DrawParameters& params, bool checkErrors) {
    const GLint internal = internalFormat(format);
    const GLenum external = externalFormat(format);
    const GLenum type = dataType(format);
    glwBindTexture(0, target, texture);
    // Leaves texture 0 bound to this target on unit 0, so a caller that wants to draw with the
    // texture must bind it again.
    OnExit unbind([target] { glwBindTexture(0, target, 0); });
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter(params));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER,
                    params.mag == imaging::DrawParameters::IM_LINEAR ? GL_LINEAR : GL_NEAREST);
    // Null pixels allocate storage without defined contents, which is all that canCreateTexture
    // needs.
    glwTexImage2D(target, 0, internal, width, height, border, external, type, pixels);
    return !checkErrors || glGetError() == GL_NO_ERROR;
}

GLuint GLEnvironment::genTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    return texture;
}

void GLEnvironment::deleteTexture(GLuint texture) {
    // Goes to GL directly, so the wrapper's cache does not learn of it; unbind the texture through
    // the wrapper first.
    glDeleteTextures(1, &texture);
}

GLuint GLEnvironment::genFramebuffer() {
    GLuint framebuffer = 0;
    glGenFramebuffersEXT(1, &framebuffer);
    return framebuffer;
}

void GLEnvironment::deleteFramebuffer(GLuint framebuffer) {
    glDeleteFramebuffersEXT(1, &framebuffer);
}

void GLEnvironment::bindFramebuffer(int bindType, GLuint framebuffer) {
    glwBindFramebuffer(framebuffer, bindType);
}

bool GLEnvironment::attachTexture(int bindType, GLuint texture, GLenum textureTarget, GLint level,
                                  bool checkStatus) {
    const GLenum point = bindingPoint(bindType);
    if (!point) {
        return false;
    }
    // Acts on the framebuffer currently bound to this point, so bindFramebuffer must come first
    // with the same bind type.
    glFramebufferTexture2DEXT(point, GL_COLOR_ATTACHMENT0_EXT, textureTarget, texture, level);
    if (!checkStatus) {
        return true;
    }
    const GLenum status = glCheckFramebufferStatusEXT(point);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
        LUMO_LOGF(DEBUG, "Check framebuffer status returned: %*.") % framebufferStatusName(status);
        return false;
    }
    return true;
}

std::string getVersionString() {
    return glString(GL_VERSION);
}

}  // namespace gpu
}  // namespace lumo
