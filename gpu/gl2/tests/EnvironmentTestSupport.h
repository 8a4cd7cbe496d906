#pragma once

#include <string>

#include "GLTestSupport.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/opengl_environment.h"

namespace lumo {
namespace gpu {

// An environment on the test's context that reports the vendor and extension
// texts it is given, and counts its render probes.
class ScriptedEnvironment : public OpenGLEnvironment {
public:
    ScriptedEnvironment(int32_t major, const std::string& vendor, const std::string& extensions)
        : OpenGLEnvironment(major, 0), _vendor(vendor), _extensions(extensions) {}

    std::string vendorString() override { return _vendor; }
    std::string extensionsString() override { return _extensions; }
    bool isRenderable(imaging::RawPixelFormat format) override {
        ++renderProbes;
        return OpenGLEnvironment::isRenderable(format);
    }

    int renderProbes = 0;

private:
    std::string _vendor;
    std::string _extensions;
};

// Sets one of GLEW's flags for the life of the object.
class GlewFlag {
public:
    GlewFlag(GLboolean& flag, bool value) : _flag(flag), _saved(flag) {
        _flag = value ? GL_TRUE : GL_FALSE;
    }
    ~GlewFlag() { _flag = _saved; }

private:
    GLboolean& _flag;
    GLboolean _saved;
};

}  // namespace gpu
}  // namespace lumo
