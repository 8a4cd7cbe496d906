/*
 * Builds GLSL programs through the ARB shader object calls, caches them by name and defines, and
 * sets their uniforms and textures. create gathers the source parts, compileAndLink turns them
 * into a program and discoverUniforms records its uniforms, whose positions serve as the indices
 * that the setters take. The setters remember the last values and skip calls that would change
 * nothing, while textures are only noted until bind or bindTextures attaches them. GL work belongs
 * on the GL thread; a shader destroyed elsewhere leaves its handle in a mutex-guarded list, which
 * is emptied later on that thread.
 */
#include "gpu/gl2/ShaderGL.h"

#include <cmath>
#include <mutex>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/TextureAccess.h"
#include "gpu/gl2/ShaderFiles.h"
#include "gpu/gl2/glw.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace gpu {

namespace {

// The vertex stage of every program made by create. The extension is appended there, whereas the
// include name below already carries its own.
const char kVertexProgram[] = "filters/vertex";
const char kCommonInclude[] = "filters/common.glsl";
constexpr float kEpsilon = 1.1920929e-7f;
constexpr uint64_t kShaderMemoryRelief = 524288;

// Allocated once and never deleted, so no program is destroyed during static destruction, when the
// GL context may be gone. No mutex guards the map, so it must stay on one thread; clearCache
// asserts the GL thread.
std::map<std::string, util::SharedPtr<ShaderGL>>& programCache() {
    static auto* cache = new std::map<std::string, util::SharedPtr<ShaderGL>>();
    return *cache;
}

std::mutex& pendingMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

// Handles of destroyed shaders whose GL objects still exist. pendingMutex has to be held for each
// access, since a destructor may run on any thread.
std::vector<GLhandleARB>& pendingDeletions() {
    static auto* pending = new std::vector<GLhandleARB>();
    return *pending;
}

// The caller has to hold pendingMutex and be on the GL thread.
void deletePendingLocked() {
    for (GLhandleARB handle : pendingDeletions()) {
        glDeleteObjectARB(handle);
    }
    pendingDeletions().clear();
}

std::string str(const text::FastString<char>& s) {
    return std::string(s.data(), s.length());
}

std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += part;
    }
    return text;
}

// A log longer than the buffer is cut off. The length excludes the terminating zero and stays 0 if
// the call fails, which gives an empty string.
std::string infoLog(GLhandleARB object) {
    char buffer[4096];
    GLsizei length = 0;
    glGetInfoLogARB(object, sizeof buffer, &length, buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// Creates, compiles and attaches one stage; whether it compiled.
bool compileStage(GLhandleARB program, GLenum stage, const std::string& source, std::string& log) {
    GLhandleARB shader = glCreateShaderObjectARB(stage);
    if (!shader) {
        return false;
    }
    const GLcharARB* text = source.c_str();
    glShaderSourceARB(shader, 1, &text, nullptr);
    glCompileShaderARB(shader);
    GLint compiled = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled) {
        log = infoLog(shader);
    }
    // Attached even after a failed compile, so the program is the only owner in either case.
    // Deleting an attached shader merely marks it; GL frees it together with the program, so the
    // caller has a single handle to clean up.
    glAttachObjectARB(program, shader);
    glDeleteObjectARB(shader);
    return compiled != 0;
}

// Gives GPU memory back before another attempt.
void relieveGPUMemory() {
    imaging::ImageStorageManager::instance().freeMemory(imaging::ImageStorageManager::Gpu,
                                                        kShaderMemoryRelief);
    if (util::SharedPtr<Renderer> r = renderer()) {
        r->flushTextureCache();
    }
}

ShaderGL::UniformType uniformTypeOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return ShaderGL::UniformFloat;
        case GL_FLOAT_VEC2_ARB:
            return ShaderGL::UniformVec2;
        case GL_FLOAT_VEC3_ARB:
            return ShaderGL::UniformVec3;
        case GL_FLOAT_VEC4_ARB:
            return ShaderGL::UniformVec4;
        case GL_INT:
            return ShaderGL::UniformInt;
        case GL_INT_VEC2_ARB:
            return ShaderGL::UniformIVec2;
        case GL_INT_VEC3_ARB:
            return ShaderGL::UniformIVec3;
        case GL_INT_VEC4_ARB:
            return ShaderGL::UniformIVec4;
        case GL_SAMPLER_2D_ARB:
            return ShaderGL::UniformSampler2D;
        case GL_FLOAT_MAT4_ARB:
            return ShaderGL::UniformMat4;
        // Types without a case of their own, such as a 3x3 matrix, are still recorded, but record
        // refuses them for the typed setters below.
        default:
            return ShaderGL::UniformOther;
    }
}

// Turns "weights[0]" into "weights", the key under which discoverUniforms files the first element
// of an array.
std::string withoutArraySuffix(const std::string& name) {
    if (name.find("[0]") != std::string::npos) {
        return name.substr(0, name.size() - 3);
    }
    return name;
}

}  // namespace

util::SharedPtr<ShaderGL> ShaderGL::create(const Renderer& renderer, const String& name,
                                           const String& defines) {
    // The static initializer runs the extension checks once, on the first call, before any program
    // is built.
    static const bool supported = [] {
        LUMO_ASSERT(GLEW_ARB_shader_objects);
        LUMO_ASSERT(GLEW_ARB_vertex_shader);
        return true;
    }();
    (void)supported;

    // The defines are part of the key, so one fragment file with two sets of defines gives two
    // programs. "filters/blur" with "#define N 2" becomes "filters/blur$$$$#define N 2".
    const std::string key = str(name) + "$$$$" + str(defines);
    auto cached = programCache().find(key);
    if (cached != programCache().end()) {
        return cached->second;
    }
    const std::string fragment = shaderfiles::load(renderer, str(name) + ".glsl");
    const std::string vertex = shaderfiles::load(renderer, std::string(kVertexProgram) + ".glsl");
    const std::string definesText = str(defines);
    // The order matters: the header holds the #version line, which GLSL accepts only before other
    // code, and the stage text may use what the common include declares.
    const std::vector<std::string> fragmentParts = {shaderfiles::header(definesText, true),
                                                    shaderfiles::load(renderer, kCommonInclude),
                                                    fragment};
    const std::vector<std::string> vertexParts = {shaderfiles::header(definesText, false),
                                                  shaderfiles::load(renderer, kCommonInclude),
                                                  vertex};
    util::SharedPtr<ShaderGL> program = compileAndLink(fragmentParts, vertexParts, name);
    // A failed build is stored too, as a null pointer, so later calls with the same key return
    // null without compiling again until clearCache runs.
    programCache()[key] = program;
    return program;
}

// Retries up to kMaxAttempts times when memory ran out or the uniforms could not be read. A
// compile or link failure returns null at once, because the same source would fail again.
util::SharedPtr<ShaderGL> ShaderGL::compileAndLink(const std::vector<std::string>& fragmentParts,
                                                   const std::vector<std::string>& vertexParts,
                                                   const String& name) {
    const std::string vertexSource = join(vertexParts);
    const std::string fragmentSource = join(fragmentParts);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Discards an error left by earlier GL code, so that the check after linking does not
        // blame this program for it.
        glGetError();
        GLhandleARB program = glCreateProgramObjectARB();
        std::string vertexLog, fragmentLog;
        const bool vertexOk = compileStage(program, GL_VERTEX_SHADER_ARB, vertexSource, vertexLog);
        const bool fragmentOk =
            compileStage(program, GL_FRAGMENT_SHADER_ARB, fragmentSource, fragmentLog);
        glLinkProgramARB(program);
        GLint linked = 0;
        glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        const GLenum error = glGetError();

        // Tested before the compile and link results, since lack of memory can make those fail as
        // well. The half-built program is deleted first, so its memory is also available to the
        // next attempt.
        if (error == GL_OUT_OF_MEMORY) {
            LUMO_LOGF(ERROR, "GL_OUT_OF_MEMORY while compiling shader '%*'.") % name;
            glDeleteObjectARB(program);
            relieveGPUMemory();
            continue;
        }
        if (!vertexOk || !fragmentOk || !linked || error != GL_NO_ERROR) {
            if (!vertexOk) {
                LUMO_LOGF(ERROR, "Vertex program for '%*': \n%*") % name % vertexLog.c_str();
            }
            if (!fragmentOk) {
                LUMO_LOGF(ERROR, "Fragment program for '%*': \n%*") % name % fragmentLog.c_str();
            }
            if (!linked) {
                LUMO_LOGF(ERROR, "Linker log for '%*': \n%*") % name % infoLog(program).c_str();
            }
            if (error != GL_NO_ERROR) {
                LUMO_LOGF(ERROR, "OpenGL error '%*' after linking") % glwErrorString(error);
            }
            glDeleteObjectARB(program);
            LUMO_FAIL("program linked");
            return util::SharedPtr<ShaderGL>();
        }
        // The new object owns the handle from here on. If discoverUniforms fails, leaving the
        // scope destroys the object and its destructor disposes of the program, so there is no
        // explicit delete on this path.
        util::SharedPtr<ShaderGL> shader(new ShaderGL(program, name));
        if (shader->discoverUniforms()) {
            return shader;
        }
        LUMO_LOGF(ERROR, "Failed to initialize shader: %*") % name;
    }
    LUMO_LOGF(CRITICAL, "FAILED TO CREATE SHADER: %*") % name;
    return util::SharedPtr<ShaderGL>();
}

void ShaderGL::clearCache() {
    LUMO_ASSERT(glwIsGLThread());
    // Has to happen before the lock is taken: dropping the last reference runs the destructor,
    // which locks the same non-recursive mutex and would deadlock. Programs still referenced
    // elsewhere survive and merely leave the cache.
    programCache().clear();
    std::lock_guard<std::mutex> lock(pendingMutex());
    // Also deletes the handles that other threads have queued, even if the cache itself was empty.
    deletePendingLocked();
}

ShaderGL::ShaderGL(GLhandleARB program, const String& name) : _name(name), _program(program) {}

// Queues the handle on every thread but calls GL only on the GL thread, where the whole queue is
// emptied, including handles left by other threads.
ShaderGL::~ShaderGL() {
    std::lock_guard<std::mutex> lock(pendingMutex());
    pendingDeletions().push_back(_program);
    if (glwIsGLThread()) {
        deletePendingLocked();
    }
}

// Rebuilds both tables from the linked program. Indices handed out earlier are positions in the
// old list, so they must not be used after another run.
bool ShaderGL::discoverUniforms() {
    _uniformIndex.clear();
    _uniforms.clear();
    GLint maxLength = 0, count = 0;
    glGetObjectParameterivARB(_program, GL_OBJECT_ACTIVE_UNIFORM_MAX_LENGTH_ARB, &maxLength);
    glGetObjectParameterivARB(_program, GL_OBJECT_ACTIVE_UNIFORMS_ARB, &count);
    // The extra byte keeps the buffer non-empty, and its pointer usable, when the program has no
    // active uniforms.
    std::vector<GLcharARB> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 0) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum glType = 0;
        glGetActiveUniformARB(_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()),
                              &length, &size, &glType, buffer.data());
        const std::string name(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
        // Built-in state such as gl_ModelViewMatrix is listed as active too, but has no location
        // that could be set.
        if (name.size() >= 3 && name.compare(0, 3, "gl_") == 0) {
            continue;
        }
        if (size < 1) {
            LUMO_LOGF(ERROR, "Size of uniform %* is %*, should be > 0.") % name.c_str() % size;
            LUMO_FAIL("size > 0");
            return false;
        }
        const UniformType type = uniformTypeOf(glType);
        const std::string base = withoutArraySuffix(name);
        // GL reports an array as one entry, while the table gets one record per element.
        // "weights[0]" with size 3 yields "weights", "weights[1]" and "weights[2]", each with its
        // own location and cached values.
        for (GLint e = 0; e < size; ++e) {
            const std::string element = e == 0 ? base : base + "[" + std::to_string(e) + "]";
            if (element.find('.') != std::string::npos) {
                LUMO_LOGF(WARNING, "Found a struct identifier, this is currently not tested");
                LUMO_FAIL("no struct uniforms");
            }
            // The cached values start at zero because GL sets uniforms to zero when a program
            // links; the setters can therefore skip a first value of zero.
            Uniform uniform{glGetUniformLocationARB(_program, element.c_str()),
                            type,
                            {0.0f, 0.0f, 0.0f, 0.0f},
                            util::WeakSharedPtr<Texture>()};
            _uniforms.push_back(uniform);
            _uniformIndex[element] = static_cast<int32_t>(_uniforms.size() - 1);
        }
    }
    return true;
}

// Accepts "weights" and "weights[0]" alike. Gives -1 for a name that is not active, for example a
// uniform the GLSL compiler removed as unused; the setters ignore that index, so callers need no
// check.
int32_t ShaderGL::uniformIndex(const String& name) const {
    auto it = _uniformIndex.find(withoutArraySuffix(str(name)));
    return it == _uniformIndex.end() ? -1 : it->second;
}

// The gate in front of each setter. A negative index or a location of -1 gives null quietly, while
// an index past the end or a wrong type is reported. The pointer leads into _uniforms and holds
// only until discoverUniforms runs again.
ShaderGL::Uniform* ShaderGL::record(int32_t index, UniformType type) {
    if (index < 0) {
        return nullptr;
    }
    if (static_cast<size_t>(index) >= _uniforms.size()) {
        LUMO_FAIL("index < _uniforms.size()");
        return nullptr;
    }
    Uniform& uniform = _uniforms[static_cast<size_t>(index)];
    if (uniform.type != type) {
        LUMO_LOGF(ERROR, "Uniform type is not of the specified type %*.") % static_cast<int>(type);
        LUMO_FAIL("uniform.type == type");
        return nullptr;
    }
    return uniform.location == -1 ? nullptr : &uniform;
}

// count has to match the type and lie between 1 and 4, the size of the cached value array.
void ShaderGL::setFloats(int32_t index, UniformType type, int count, const float* values) {
    Uniform* uniform = record(index, type);
    if (!uniform) {
        return;
    }
    bool same = true;
    for (int i = 0; i < count; ++i) {
        // Compares with the last uploaded values, not the last requested ones, so a series of tiny
        // changes is sent once their sum reaches kEpsilon. With (1, 2) stored, setting (1, 3)
        // uploads both components.
        same = same && std::fabs(values[i] - uniform->values[i]) < kEpsilon;
    }
    if (same) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        uniform->values[i] = values[i];
    }
    // The uniform calls act on the program in use, so this one has to be made current first, and
    // it stays current afterwards.
    glwUseProgram(_program);
    const float* v = uniform->values;
    const GLint location = uniform->location;
    // Relies on the integer types lying next to each other in the enum, from UniformInt to
    // UniformIVec4; a float type placed between them would be sent through the integer calls.
    const bool integer = type >= UniformInt && type <= UniformIVec4;
    auto i = [v](int k) { return static_cast<GLint>(v[k]); };
    switch (count) {
        case 1:
            integer ? glUniform1iARB(location, i(0)) : glUniform1fARB(location, v[0]);
            break;
        case 2:
            integer ? glUniform2iARB(location, i(0), i(1)) : glUniform2fARB(location, v[0], v[1]);
            break;
        case 3:
            integer ? glUniform3iARB(location, i(0), i(1), i(2))
                    : glUniform3fARB(location, v[0], v[1], v[2]);
            break;
        default:
            integer ? glUniform4iARB(location, i(0), i(1), i(2), i(3))
                    : glUniform4fARB(location, v[0], v[1], v[2], v[3]);
            break;
    }
}

void ShaderGL::setUniform1f(int32_t index, float x) {
    const float v[] = {x};
    setFloats(index, UniformFloat, 1, v);
}
void ShaderGL::setUniform2f(int32_t index, float x, float y) {
    const float v[] = {x, y};
    setFloats(index, UniformVec2, 2, v);
}
void ShaderGL::setUniform3f(int32_t index, float x, float y, float z) {
    const float v[] = {x, y, z};
    setFloats(index, UniformVec3, 3, v);
}
void ShaderGL::setUniform4f(int32_t index, float x, float y, float z, float w) {
    const float v[] = {x, y, z, w};
    setFloats(index, UniformVec4, 4, v);
}
// Integers pass through the float cache and are cast back on upload, which is exact for magnitudes
// up to 16777216.
void ShaderGL::setUniform1i(int32_t index, int32_t x) {
    const float v[] = {float(x)};
    setFloats(index, UniformInt, 1, v);
}
void ShaderGL::setUniform2i(int32_t index, int32_t x, int32_t y) {
    const float v[] = {float(x), float(y)};
    setFloats(index, UniformIVec2, 2, v);
}
void ShaderGL::setUniform3i(int32_t index, int32_t x, int32_t y, int32_t z) {
    const float v[] = {float(x), float(y), float(z)};
    setFloats(index, UniformIVec3, 3, v);
}
void ShaderGL::setUniform4i(int32_t index, int32_t x, int32_t y, int32_t z, int32_t w) {
    const float v[] = {float(x), float(y), float(z), float(w)};
    setFloats(index, UniformIVec4, 4, v);
}

// Notes the texture for its sampler without binding it, so a change after bind takes effect with
// the next bind or bindTextures.
void ShaderGL::setTexture(int32_t index, const util::SharedPtr<Texture>& texture) {
    Uniform* uniform = record(index, UniformSampler2D);
    if (!uniform) {
        return;
    }
    if (!uniform->texture.isNull() && uniform->texture.lock().get() == texture.get()) {
        return;
    }
    // Takes the slot that already belongs to this sampler, or else the first free one. Samplers at
    // locations 3 and 7, set in that order, get units 0 and 1. Slots fill from the front and are
    // not freed here, so a free slot means that no later one is in use.
    for (int unit = 0; unit < kMaxUnits; ++unit) {
        Unit& slot = _units[unit];
        if (slot.location == uniform->location) {
            slot.texture = texture;
        } else if (slot.location == -1) {
            slot.location = uniform->location;
            slot.texture = texture;
            // The sampler learns its unit number once, when the slot is claimed; a later texture
            // for the same sampler changes just the slot.
            glwUseProgram(_program);
            glUniform1iARB(uniform->location, unit);
        } else {
            continue;
        }
        uniform->texture = texture;
        return;
    }
}

void ShaderGL::bind() {
    glwUseProgram(_program);
    bindTextures();
}

void ShaderGL::bindTextures() {
    // Stops at the first free slot, which relies on setTexture filling them without gaps.
    for (int unit = 0; unit < kMaxUnits && _units[unit].location != -1; ++unit) {
        if (!_units[unit].texture || !bindTexture(*_units[unit].texture, unit)) {
            // A missing texture, or one that fails to bind, clears the unit; otherwise the sampler
            // would read whatever was bound there before.
            glwBindTexture(unit, GL_TEXTURE_2D, 0);
        }
    }
}

// Releases just the program; the textures stay bound to their units.
void ShaderGL::unbind() {
    glwUseProgram(0);
}

}  // namespace gpu
}  // namespace lumo
