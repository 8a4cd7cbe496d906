/*
 * Declares the renderer that runs on OpenGL: creation of textures, targets and shaders, format
 * decisions and capability queries behind the Renderer interface. Two words of bits tie it
 * together: _systemInfo for features such as framebuffer objects and float filtering, and
 * _textureCapabilities for pixel formats; both are zero until start-up. A requested format passes
 * through textureFormat, which may swap it and adjust the sampling parameters, so callers have to
 * continue with what it hands back. The decisions themselves are static functions of the two
 * words.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "gpu/Renderer.h"
#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {

// A forward declaration suffices because the class holds just a pointer to it; a member by value
// would need the full type here.
class OpenGLEnvironment;

// The OpenGL implementation of the renderer: bound to one platform context,
// it loads the GL entry points, measures the GPU through its environment and
// makes every texture, render target and shader program of the system.
class RendererGL : public Renderer, public GLEnvironmentProvider {
public:
    explicit RendererGL(const GLContextType& ctx);
    ~RendererGL() override;

    // Registers this class as the renderer that loadRenderer creates.
    static void install();

    String rendererId() override;
    bool isValidRenderThread() override;

    util::SharedPtr<RenderTarget> createFramebufferTarget() override;
    util::SharedPtr<TextureTarget> createTextureTarget(
        const math::Vec2i& size, imaging::RawPixelFormat format,
        const imaging::DrawParameters& params) override;
    util::SharedPtr<TextureTarget> createTextureTarget(
        const util::SharedPtr<Texture>& texture) override;
    util::SharedPtr<TextureTarget> createTextureTarget() override;
    util::SharedPtr<RenderTarget> createTextureTarget3D(
        const util::SharedPtr<Texture>& texture) override;
    util::SharedPtr<RenderTarget> createMultiTextureTarget(
        const std::vector<util::SharedPtr<Texture>>& textures) override;

    util::SharedPtr<Texture> createTexture(const math::Vec2i& size, imaging::RawPixelFormat format,
                                           const imaging::DrawParameters& params) override;
    // The returned format and paramsOut belong together: on a GPU without float filtering a float
    // format comes back with nearest sampling, while the original params could still ask for
    // linear.
    imaging::RawPixelFormat textureFormat(imaging::RawPixelFormat format,
                                          const imaging::DrawParameters& params,
                                          imaging::DrawParameters& paramsOut) override;
    imaging::RawPixelFormat readbackFormat(imaging::RawPixelFormat format) override;
    imaging::RawPixelFormat uploadFormat(imaging::RawPixelFormat dataFormat,
                                         imaging::RawPixelFormat textureFormat) override;
    void copyTexture(const util::SharedPtr<TextureTarget>& destination,
                     const util::SharedPtr<TextureTarget>& source, const math::Recti& rect,
                     const math::Vec2i& position) override;
    util::SharedPtr<Texture> dummyTexture() override;
    bool getMemoryInfo(int64_t* freeBytes, int64_t* largestBlock) override;

    util::SharedPtr<Shader> createShader(const String& name, const String& defines) override;
    util::SharedPtr<Shader> createShader(const std::vector<String>& fragmentParts,
                                         const std::vector<String>& vertexParts) override;
    void clearShaderCache() override;
    void flushTextureCache() override;
    void releaseDummyTexture() override;
    uint64_t textureMemorySize(const math::Vec2i& size, imaging::RawPixelFormat format,
                               bool mipmapped) override;
    math::Vec2i maxTextureSize() override { return _maxTextureSize; }

    uint32_t getSystemInfo() override { return _systemInfo; }
    // True when at least one of the bits is set: with _systemInfo 0b0100, asking for 0b0110 gives
    // true. A caller that needs all of several bits has to compare the masked word itself.
    bool testSystemInfo(uint32_t bits) override { return (_systemInfo & bits) != 0; }
    bool setSystemInfoBits(uint32_t bits, bool on) override;
    uint32_t getTextureCapabilities() override { return _textureCapabilities; }
    bool isRenderableFormat(imaging::RawPixelFormat format) override;
    std::vector<String> descriptionStrings() override;

    // The texture format decision for given capability words; textureFormat
    // applies it with this renderer's words.
    static imaging::RawPixelFormat resolveTextureFormat(uint32_t systemInfo,
                                                        uint32_t textureCapabilities,
                                                        imaging::RawPixelFormat format,
                                                        const imaging::DrawParameters& params,
                                                        imaging::DrawParameters& paramsOut);
    // Answers from the two words alone, so the result for some other set of capabilities can be
    // worked out without a context; isRenderableFormat passes this renderer's words.
    static bool supportsRenderTarget(uint32_t systemInfo, uint32_t textureCapabilities,
                                     imaging::RawPixelFormat format);

    bool extensionsLoaded() const { return _extensionsLoaded; }
    GLEnvironment* glEnvironment() const override;

protected:
    bool startupImpl() override;
    void shutdownImpl() override;
    void pauseImpl() override;
    bool resumeImpl() override;

private:
    void updateMemoryInfo();

    void* _context = nullptr;
    bool _extensionsLoaded = false;
    bool _supportsMutipleTextureTargets = false;
    math::Vec2i _maxTextureSize;
    util::SharedPtr<Texture> _dummyTexture;
    int32_t _vendorId = 0;
    int32_t _majorVersion = 1;
    int32_t _minorVersion = 1;
    // Nothing is known of the GPU before start-up, so no capability is claimed.
    uint32_t _systemInfo = 0;
    // Carries two kinds of bit: texture support such as TextureFloatFormat, and render-target
    // support such as RGB16F_RenderTarget. resolveTextureFormat wants both kinds for a format
    // beyond the plain 8-bit ones, supportsRenderTarget just the second.
    uint32_t _textureCapabilities = 0;
    String _vendor;
    String _renderer;
    String _version;
    String _shadingLanguageVersion;
    String _extensions;
    // A raw pointer, null until set: destroying this member deletes nothing, so the object needs
    // an explicit release.
    OpenGLEnvironment* _environment = nullptr;
};

}  // namespace gpu
}  // namespace lumo
