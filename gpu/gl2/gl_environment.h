#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "imaging/DrawParameters.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace gpu {

// What the current GL context can do: API kind and version, vendor, extension
// set, the system and texture capability words (the bits of Renderer), the
// largest texture size, and which pixel formats can be textures and render
// targets. Created on the GL thread with the context current; detectCaps runs
// the whole detection once. The derived class supplies the per-format GL
// tables and the rules that turn extensions, version and vendor into bits.
class GLEnvironment {
public:
    enum Vendor : int32_t {
        VendorUnknown = 0,
        VendorNvidia = 1,
        VendorATI = 2,
        VendorIntel = 3,
        VendorChromium = 4,
        VendorMesa = 5,
    };

    GLEnvironment(int32_t api, int32_t major, int32_t minor);
    virtual ~GLEnvironment();
    GLEnvironment(const GLEnvironment&) = delete;
    GLEnvironment& operator=(const GLEnvironment&) = delete;

    virtual std::string extensionsString();
    virtual std::string rendererString();
    virtual std::string shadingLanguageVersion();
    virtual std::string vendorString();

    virtual GLint internalFormat(imaging::RawPixelFormat format) = 0;
    virtual GLenum externalFormat(imaging::RawPixelFormat format) = 0;
    virtual GLenum dataType(imaging::RawPixelFormat format) = 0;
    // The format in which a texture of `format` is read back.
    virtual imaging::RawPixelFormat readbackFormat(imaging::RawPixelFormat format) = 0;
    // The format in which data held in `dataFormat` is handed over for a texture
    // of `textureFormat`.
    virtual imaging::RawPixelFormat uploadFormat(imaging::RawPixelFormat textureFormat,
                                                 imaging::RawPixelFormat dataFormat) = 0;
    virtual uint32_t detectSystemInfo() = 0;
    // The texture word without the render-target bits.
    virtual uint32_t detectTextureCapabilities() = 0;
    // Whether the capability words allow textures of `format` at all.
    virtual bool supportsPixelFormat(imaging::RawPixelFormat format) = 0;
    // Whether a 1024 x 1024 texture of `format` can be allocated.
    virtual bool canCreateTexture(imaging::RawPixelFormat format);
    // Whether a texture of `format` gives a complete framebuffer.
    virtual bool isRenderable(imaging::RawPixelFormat format) = 0;

    // The whole detection; run once, right after construction.
    void detectCaps();

    int32_t api() const { return api_; }
    bool isOpenGLES() const { return api_ != 0; }
    int32_t majorVersion() const { return major_version_; }
    int32_t minorVersion() const { return minor_version_; }
    uint32_t caps() const { return caps_; }
    uint32_t textureCaps() const { return texture_caps_; }
    int32_t vendorId() const { return vendor_id_; }
    int32_t maxTextureSize() const { return max_texture_size_; }
    const std::set<std::string>& extensions() const { return extensions_; }

    bool hasCap(uint32_t mask) const { return (caps_ & mask) != 0; }
    bool hasTextureCap(uint32_t mask) const { return (texture_caps_ & mask) != 0; }
    // Exact and case-sensitive, with the GL_ prefix.
    bool hasExtension(const std::string& name) const { return extensions_.count(name) != 0; }

    // Probes cached per format, negative answers included.
    bool isFormatSupported(imaging::RawPixelFormat format);
    bool isFormatRenderable(imaging::RawPixelFormat format);

    // Defines level 0 of `texture` with the given sampling; with `checkErrors`,
    // false when GL reports an error.
    bool setupTexture(GLuint texture, GLenum target, GLint wrap, imaging::RawPixelFormat format,
                      GLsizei width, GLsizei height, GLint border, const void* pixels,
                      const imaging::DrawParameters& params, bool checkErrors);
    GLuint genTexture();
    void deleteTexture(GLuint texture);
    GLuint genFramebuffer();
    void deleteFramebuffer(GLuint framebuffer);
    void bindFramebuffer(int bindType, GLuint framebuffer);
    // Attaches a texture level as colour attachment 0; with `checkStatus`, false
    // unless the framebuffer is complete.
    bool attachTexture(int bindType, GLuint texture, GLenum textureTarget, GLint level,
                       bool checkStatus);

    void setCaps(uint32_t caps) { caps_ = caps; }
    void setTextureCaps(uint32_t caps) { texture_caps_ = caps; }

    // The GL minification filter for draw parameters.
    static GLint minFilter(const imaging::DrawParameters& params);

private:
    void detectVendor();
    void parseExtensions();
    uint32_t detectRenderTargets();
    uint16_t checkTextureFormat(imaging::RawPixelFormat format);

    int32_t api_;
    int32_t major_version_;
    int32_t minor_version_;
    uint32_t caps_ = 0;
    uint32_t texture_caps_ = 0;
    std::map<imaging::RawPixelFormat, bool> supported_formats_;
    std::map<imaging::RawPixelFormat, bool> renderable_formats_;
    std::set<std::string> extensions_;
    int32_t vendor_id_ = VendorUnknown;
    int32_t max_texture_size_ = 0;
};

// GL_VERSION of the current context.
std::string getVersionString();

}  // namespace gpu
}  // namespace lumo
