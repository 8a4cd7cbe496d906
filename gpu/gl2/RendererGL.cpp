/*
 * Implements the renderer on OpenGL: it brings the context up, creates targets, textures and
 * shaders, and gives up cached GL objects on a pause. The constructor loads the GL entry points,
 * and startupImpl() goes on only if that worked, copying strings, capabilities and limits from the
 * environment into members. The creation methods consult those members, and several return null
 * where a capability is lacking. The environment exists from start-up to shutdown, so methods that
 * can run outside that span test the pointer first.
 */
#include "gpu/gl2/RendererGL.h"

#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/Md5.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/gl2/DrawerGL.h"
#include "gpu/gl2/FramebufferObject.h"
#include "gpu/gl2/RenderTargetGL.h"
#include "gpu/gl2/ShaderGL.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/TextureTarget3DGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/opengl_environment.h"
#include "imaging/ImageSource.h"
#include "platform/gl/HeadlessContext.h"

namespace lumo {
namespace gpu {

using imaging::DrawParameters;
using imaging::RawPixelFormat;
using math::Vec2i;

namespace {

Renderer* createRendererGL(const GLContextType& context) {
    return new RendererGL(context);
}

Renderer::String fromStd(const std::string& text) {
    return Renderer::String(text.c_str());
}

}  // namespace

void RendererGL::install() {
    setRendererFactory(createRendererGL, registerTextureImageFormat);
}

// A zero handle means the context that is current on the calling thread. The context is set before
// the extensions are loaded, because the entry points are looked up for it. On failure
// onConstructed() is skipped and _extensionsLoaded stays false, which startupImpl() turns into a
// refusal.
RendererGL::RendererGL(const GLContextType& ctx) {
    LUMO_LOGF(TRACE, "Entering 'RendererGL::RendererGL(GLContextType ctx)'");
    _context = ctx.handle ? ctx.handle : orvane::gl::currentContext();
    LUMO_ASSERT(_context != 0);
    glwSetContext(_context);
    const int code = glwInitExtensions();
    if (code != 0) {
        // Without the entry points no GL call may be made: start-up refuses.
        LUMO_LOGF(ERROR, "glewInit failed with code %*") % code;
        LUMO_FAIL("false");
        return;
    }
    _extensionsLoaded = true;
    onConstructed();
}

RendererGL::~RendererGL() {
    delete _environment;
}

bool RendererGL::startupImpl() {
    if (!_extensionsLoaded) {
        LUMO_LOGF(ERROR, "Cannot start the OpenGL renderer: the GL entry points are not loaded.");
        return false;
    }
    // Marks the calling thread as the render thread, which isValidRenderThread() and the assert in
    // clearShaderCache() later test against.
    glwSetRenderThread();
    _environment = static_cast<OpenGLEnvironment*>(glwCreateEnvironment());
    if (!_environment) {
        return false;
    }
    _majorVersion = _environment->majorVersion();
    _minorVersion = _environment->minorVersion();
    _vendor = fromStd(_environment->vendorString());
    _renderer = fromStd(_environment->rendererString());
    _version = fromStd(getVersionString());
    _extensions = fromStd(_environment->extensionsString());
    _shadingLanguageVersion = fromStd(_environment->shadingLanguageVersion());
    _vendorId = _environment->vendorId();
    _systemInfo = _environment->caps();
    _textureCapabilities = _environment->textureCaps();
    _maxTextureSize = Vec2i(_environment->maxTextureSize(), _environment->maxTextureSize());
    imaging::setMaxTextureSize(_maxTextureSize);
    // Stricter than the FrameBufferObjectBit test used for 3D targets: it asks for desktop GL and
    // for this extension by name.
    _supportsMutipleTextureTargets =
        !_environment->isOpenGLES() && _environment->hasExtension("GL_ARB_framebuffer_object");
    TextureGL::initializeStatics();
    updateMemoryInfo();
    LUMO_LOGF(TRACE, "Initialized OpenGL-Renderer successfully:");
    LUMO_LOGF(INFO, "Vendor: %*") % _vendor;
    LUMO_LOGF(INFO, "Renderer: %*") % _renderer;
    LUMO_LOGF(INFO, "Version: %*") % _version;
    LUMO_LOGF(TRACE, "Extensions: %*") % _extensions;
    logSystemInfo(_systemInfo, _textureCapabilities);
    return true;
}

void RendererGL::shutdownImpl() {
    TextureStorageCollector::destroy();
    if (_extensionsLoaded) {
        glwShutdown();
    }
    TextureGL::releaseStatics();
    delete _environment;
    // With the pointer null, updateMemoryInfo() does nothing, getMemoryInfo() uses its fallback,
    // and the destructor's delete has no effect.
    _environment = nullptr;
}

// Framebuffer objects go first, since their slots hold references that would keep textures alive
// through the flush further down. The dummy texture is let go before that flush for the same
// reason. glwResetState() comes last because the steps before it still use the glw layer, for
// example to unbind framebuffers.
void RendererGL::pauseImpl() {
    DrawerGL::onRendererPause();
    FramebufferObject::clearCache();
    TextureStorageCollector::collect();
    clearShaderCache();
    releaseDummyTexture();
    flushTextureCache();
    glwResetState();
}

bool RendererGL::resumeImpl() {
    return DrawerGL::onRendererResume();
}

// Hashes vendor, renderer and extension list, but not the version: a driver update that changes
// nothing else keeps the id, while one added extension changes it. The strings are filled in by
// startupImpl(), so the id means something only after that.
Renderer::String RendererGL::rendererId() {
    const std::string text =
        std::string("RendererGL_") + _vendor.c_str() + _renderer.c_str() + _extensions.c_str();
    return String(util::md5Hex(text).c_str());
}

bool RendererGL::isValidRenderThread() {
    return glwIsGLThread();
}

void RendererGL::updateMemoryInfo() {
    if (_environment) {
        _environment->updateMemoryInfo();
    }
}

util::SharedPtr<RenderTarget> RendererGL::createFramebufferTarget() {
    util::SharedPtr<RenderTarget> target(new FramebufferTargetGL());
    updateMemoryInfo();
    return target;
}

util::SharedPtr<TextureTarget> RendererGL::createTextureTarget(const Vec2i& size,
                                                               RawPixelFormat format,
                                                               const DrawParameters& params) {
    LUMO_ASSERT(size.x <= _maxTextureSize.x && size.y <= _maxTextureSize.y);
    return createTextureTarget(createTexture(size, format, params));
}

// A null texture, or one that is not a TextureGL, still yields a target; it has no texture, and
// its beginRender() throws until it is resized.
util::SharedPtr<TextureTarget> RendererGL::createTextureTarget(
    const util::SharedPtr<Texture>& texture) {
    util::SharedPtr<TextureTarget> target(
        new TextureTargetGL(texture.dynamic_cast_to<TextureGL>()));
    updateMemoryInfo();
    return target;
}

util::SharedPtr<TextureTarget> RendererGL::createTextureTarget() {
    util::SharedPtr<TextureTarget> target(new TextureTargetGL());
    updateMemoryInfo();
    return target;
}

util::SharedPtr<RenderTarget> RendererGL::createTextureTarget3D(
    const util::SharedPtr<Texture>& texture) {
    if (!(_systemInfo & FrameBufferObjectBit)) {
        return util::SharedPtr<RenderTarget>();
    }
    util::SharedPtr<RenderTarget> target =
        TextureTarget3DGL::create(texture.dynamic_cast_to<TextureGL>());
    updateMemoryInfo();
    return target;
}

util::SharedPtr<RenderTarget> RendererGL::createMultiTextureTarget(
    const std::vector<util::SharedPtr<Texture>>& textures) {
    if (!_supportsMutipleTextureTargets) {
        LUMO_FAIL("!\"ARB_framebuffer_object is not supported!\"");
        return util::SharedPtr<RenderTarget>();
    }
    // An empty list gets its own message here and then falls into the next check, which returns
    // null.
    if (textures.empty()) {
        LUMO_FAIL("!\"Can't create multi texture target with no output textures!\"");
    }
    if (textures.size() < 2) {
        LUMO_FAIL("!\"Use TextureTarget to render in a single texture!\"");
        return util::SharedPtr<RenderTarget>();
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i].dynamic_cast_to<TextureGL>()) {
            LUMO_FAIL("textures[i].dynamic_cast_to<TextureGL>()");
            return util::SharedPtr<RenderTarget>();
        }
        // Comparing neighbours is enough, as equality carries along the list: with sizes A, A, B
        // the check fails at index 2.
        if (i > 0 && !(textures[i]->size() == textures[i - 1]->size())) {
            LUMO_FAIL("!\"Textures of different sizes are not allowed\"");
            return util::SharedPtr<RenderTarget>();
        }
    }
    return util::SharedPtr<RenderTarget>(new MultiTextureTargetGL(textures));
}

util::SharedPtr<Texture> RendererGL::createTexture(const Vec2i& size, RawPixelFormat format,
                                                   const DrawParameters& params) {
    LUMO_ASSERT(size.x <= _maxTextureSize.x && size.y <= _maxTextureSize.y);
    // textureFormat() picks the format and parameters actually used, so the texture can differ
    // from what was asked for. Callers should read both back from the texture.
    DrawParameters resolved;
    const RawPixelFormat actual = textureFormat(format, params, resolved);
    util::SharedPtr<Texture> texture(new TextureGL(size, actual, resolved));
    updateMemoryInfo();
    return texture;
}

// Uses the environment directly, so it may be called only between a successful start-up and
// shutdown.
RawPixelFormat RendererGL::readbackFormat(RawPixelFormat format) {
    return _environment->readbackFormat(format);
}

RawPixelFormat RendererGL::uploadFormat(RawPixelFormat dataFormat, RawPixelFormat textureFormat) {
    return _environment->uploadFormat(textureFormat, dataFormat);
}

void RendererGL::copyTexture(const util::SharedPtr<TextureTarget>& destination,
                             const util::SharedPtr<TextureTarget>& source, const math::Recti& rect,
                             const Vec2i& position) {
    if (!destination || !source || !source->texture()) {
        LUMO_FAIL("destination && source && source->texture()");
        return;
    }
    // The source does the copy when its format can be rendered to and framebuffer readback is
    // available. Otherwise the destination fetches the pixels from the source's texture.
    if (isRenderableFormat(source->texture()->pixelFormat()) && (_systemInfo & FBOReadback)) {
        source->copyToTexture(destination->texture(), rect, position);
    } else {
        destination->copyFromTexture(source->texture(), rect, position);
    }
}

// Made on first use and again after a pause has released it. The image is 2 by 2 with four bytes
// per pixel, so each row clears 8 bytes; all channels end up 0, alpha included.
util::SharedPtr<Texture> RendererGL::dummyTexture() {
    if (!_dummyTexture) {
        _dummyTexture =
            createTexture(Vec2i(2, 2), imaging::PfRGBA8,
                          DrawParameters(DrawParameters::MM_OFF, DrawParameters::IM_NEAREST,
                                         DrawParameters::IM_NEAREST));
        auto image = imaging::ImageData<uint8_t, 4>::create(2, 2);
        std::memset(image->line(0), 0, 2 * 4);
        std::memset(image->line(1), 0, 2 * 4);
        _dummyTexture->upload(image, math::Recti(Vec2i(2, 2)), Vec2i(0, 0));
    }
    return _dummyTexture;
}

void RendererGL::releaseDummyTexture() {
    _dummyTexture = util::SharedPtr<Texture>();
}

GLEnvironment* RendererGL::glEnvironment() const {
    return _environment;
}

bool RendererGL::getMemoryInfo(int64_t* freeBytes, int64_t* largestBlock) {
    if (_environment && _environment->getMemoryInfo(freeBytes, largestBlock)) {
        return true;
    }
    // Where GL has no memory query the configured video memory stands in.
    const int64_t configured = orvane::gl::configuredVideoMemory();
    // Nothing is written unless both pointers are given, yet the method returns true either way.
    // Both values are then the same configured figure, not a measurement.
    if (freeBytes && largestBlock) {
        *freeBytes = configured;
        *largestBlock = configured;
    }
    return true;
}

util::SharedPtr<Shader> RendererGL::createShader(const String& name, const String& defines) {
    util::SharedPtr<Shader> shader = ShaderGL::create(*this, name, defines);
    // A failed creation is announced through the error signal as well as by the null result. The
    // overload that takes source parts returns its result without a signal.
    if (!shader) {
        errorSignal().emit(1);
        return shader;
    }
    updateMemoryInfo();
    return shader;
}

util::SharedPtr<Shader> RendererGL::createShader(const std::vector<String>& fragmentParts,
                                                 const std::vector<String>& vertexParts) {
    std::vector<std::string> fragment;
    std::vector<std::string> vertex;
    for (const String& part : fragmentParts) {
        fragment.emplace_back(part.c_str());
    }
    for (const String& part : vertexParts) {
        vertex.emplace_back(part.c_str());
    }
    util::SharedPtr<Shader> shader = ShaderGL::compileAndLink(fragment, vertex, String("unnamed"));
    updateMemoryInfo();
    return shader;
}

void RendererGL::clearShaderCache() {
    LUMO_ASSERT(glwIsGLThread());
    ShaderGL::clearCache();
    updateMemoryInfo();
}

void RendererGL::flushTextureCache() {
    TextureGL::flushTextureCache();
    updateMemoryInfo();
}

// Returns whether at least one of the bits was set before, not whether all were. With _systemInfo
// at binary 0101 and bits at 0011, switching off leaves 0100 and switching on gives 0111, and both
// return true. The result can therefore restore the old state exactly only when a single bit is
// passed.
bool RendererGL::setSystemInfoBits(uint32_t bits, bool on) {
    const bool wasSet = (_systemInfo & bits) != 0;
    if (on) {
        _systemInfo |= bits;
    } else if (wasSet) {
        _systemInfo &= ~bits;
    }
    return wasSet;
}

std::vector<Renderer::String> RendererGL::descriptionStrings() {
    return {_vendor, _renderer, _version, _extensions, _shadingLanguageVersion};
}

}  // namespace gpu
}  // namespace lumo
