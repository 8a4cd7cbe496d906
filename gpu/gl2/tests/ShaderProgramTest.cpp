/*
 * Exercises compiled shader programs on a real GL context: building them from files or from source
 * strings, sharing them through a cache, looking up and setting uniforms, and deleting them. Many
 * checks read values straight from GL, or write them there without telling the ShaderGL object, to
 * see which calls the object really makes. Failures are observed through captured log lines and an
 * empty pointer. Programs have to be released, and the cache cleared, while the context still
 * exists.
 */
#include <filesystem>
#include <thread>

#include "GLTestSupport.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "gpu/gl2/ShaderGL.h"
#include "gpu/tests/StubRenderer.h"

namespace lumo {
namespace gpu {
namespace {

using String = text::FastString<char>;

// Every uniform feeds the output colour, since a GLSL compiler may drop unused uniforms and they
// would then be missing from the program's table.
const char kUniformShader[] =
    "uniform float f;\n"
    "uniform vec2 v2;\n"
    "uniform int n;\n"
    "uniform ivec2 iv;\n"
    "uniform float w[3];\n"
    "void main() {\n"
    "    gl_FragColor = vec4(f + v2.x + w[0] + w[1] + w[2], float(n + iv.x + iv.y), v2.y, 1.0);\n"
    "}\n";
const char kVertex[] = "void main() { gl_Position = ftransform(); }\n";

class ShaderTest : public GlwTest {
protected:
    // The cache is cleared before the base class tears down, because deleting programs needs the
    // GL context. Without a context there is nothing to clear and no GL call may be made.
    void TearDown() override {
        if (_context) {
            ShaderGL::clearCache();
        }
        GlwTest::TearDown();
    }

    // Compiles straight from strings, with no search path or renderer involved. The name "test" is
    // what error messages quote.
    util::SharedPtr<ShaderGL> fromSource(const char* fragment) {
        return ShaderGL::compileAndLink({"#version 110\n", fragment}, {kVertex},
                                        String("test", text::MrmCopy));
    }

    // Asks the program object itself, which need not be current. The -1 survives if GL rejects the
    // query, for example for an unknown name, so a failed lookup does not pass for a 0.
    float uniformValue(const ShaderGL& shader, const char* name) {
        float value = -1.0f;
        glGetUniformfvARB(shader.program(), glGetUniformLocationARB(shader.program(), name),
                          &value);
        return value;
    }
};

// Both calls use the same name and empty definitions, so the second has to be answered from the
// remembered failure. The search message names the file with ".glsl" added to the program name.
TEST_F(ShaderTest, AFailedProgramIsRememberedWithoutReadingAgain) {
    StubRenderer renderer;
    renderer.addShaderSearchPath(String(ORVANE_SHADER_DIR, text::MrmCopy));
    LogCapture capture;
    util::SharedPtr<ShaderGL> missing =
        ShaderGL::create(renderer, String("filters/none", text::MrmCopy), String());
    util::SharedPtr<ShaderGL> again =
        ShaderGL::create(renderer, String("filters/none", text::MrmCopy), String());
    EXPECT_FALSE(missing);
    EXPECT_FALSE(again);
    // The failure is remembered: the missing file is looked for once.
    EXPECT_EQ(countContaining(capture,
                              "File does not exist in available search paths: "
                              "filters/none.glsl"),
              1);
    EXPECT_GE(countContaining(capture, " for 'filters/none': "), 1);
}

TEST_F(ShaderTest, ProgramFromFilesCompilesWithHeaderAndInclude) {
    const TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string dir = folder.file("filters");
    // The shader sits in the same "filters" folder that the program name carries, below the first
    // search path.
    ASSERT_TRUE(std::filesystem::create_directories(dir));
    {
        FILE* f = std::fopen((dir + "/Solid.glsl").c_str(), "wb");
        ASSERT_TRUE(f);
        // Uses the shared include and the header's definitions.
        std::fputs(
            "void main() {\n"
            "#if FRAGMENT_PROGRAM && STDLIB_OPENGL_1 && !DEBUG\n"
            "    gl_FragColor = vec4(luminance(vec3(1.0)), COLOR_G, 0.0, 1.0);\n"
            "#endif\n"
            "}\n",
            f);
        std::fclose(f);
    }
    StubRenderer renderer;
    renderer.addShaderSearchPath(String(folder.path().c_str(), text::MrmCopy));
    // The second path supplies what the temporary folder lacks, such as the luminance() function
    // that Solid.glsl calls.
    renderer.addShaderSearchPath(String(ORVANE_SHADER_DIR, text::MrmCopy));
    const String name("filters/Solid", text::MrmCopy);
    // Name and definitions together select the cached program: a and b agree in both and share one
    // object, while c differs only in the value of COLOR_G and gets its own.
    util::SharedPtr<ShaderGL> a =
        ShaderGL::create(renderer, name, String("#define COLOR_G 0.5", text::MrmCopy));
    util::SharedPtr<ShaderGL> b =
        ShaderGL::create(renderer, name, String("#define COLOR_G 0.5", text::MrmCopy));
    util::SharedPtr<ShaderGL> c =
        ShaderGL::create(renderer, name, String("#define COLOR_G 0.25", text::MrmCopy));
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    ASSERT_TRUE(c);
    EXPECT_NE(a.get(), c.get());
    EXPECT_TRUE(a->name() == "filters/Solid");
}

// An array takes consecutive indices, one for each element, and the bare name means element 0.
// With three elements, w[2] is w + 2 and w[3] is unknown. Built-in gl_ uniforms answer -1 just
// like absent names, although ftransform() in the vertex shader depends on such a matrix.
TEST_F(ShaderTest, UniformTableNamesArrayElementsAndSkipsBuiltins) {
    util::SharedPtr<ShaderGL> s = fromSource(kUniformShader);
    ASSERT_TRUE(s);
    const int32_t w = s->uniformIndex(String("w", text::MrmCopy));
    ASSERT_GE(w, 0);
    EXPECT_EQ(s->uniformIndex(String("w[0]", text::MrmCopy)), w);
    EXPECT_EQ(s->uniformIndex(String("w[1]", text::MrmCopy)), w + 1);
    EXPECT_EQ(s->uniformIndex(String("w[2]", text::MrmCopy)), w + 2);
    EXPECT_EQ(s->uniformIndex(String("w[3]", text::MrmCopy)), -1);
    EXPECT_EQ(s->uniformIndex(String("gl_ModelViewProjectionMatrix", text::MrmCopy)), -1);
    EXPECT_EQ(s->uniformIndex(String("absent", text::MrmCopy)), -1);

    // The test has not made the program current, yet the value must still arrive in element 2.
    s->setUniform1f(w + 2, 0.75f);
    EXPECT_FLOAT_EQ(uniformValue(*s, "w[2]"), 0.75f);
}

TEST_F(ShaderTest, SettersSkipUnchangedValuesAndCheckTypes) {
    util::SharedPtr<ShaderGL> s = fromSource(kUniformShader);
    ASSERT_TRUE(s);
    const int32_t f = s->uniformIndex(String("f", text::MrmCopy));
    // glUniform1fARB writes to the current program, so the program must be bound before values can
    // be planted in it directly.
    glUseProgramObjectARB(s->program());
    const GLint location = glGetUniformLocationARB(s->program(), "f");
    // Values set behind the program's back show which calls it skips.
    glUniform1fARB(location, 5.0f);
    s->setUniform1f(f, 0.0f);  // equal to the cached 0: skipped
    EXPECT_FLOAT_EQ(uniformValue(*s, "f"), 5.0f);
    s->setUniform1f(f, 2.0f);
    EXPECT_FLOAT_EQ(uniformValue(*s, "f"), 2.0f);
    glUniform1fARB(location, 5.0f);
    // Neighbouring floats near 2 are about 2.4e-7 apart, so adding 1e-8 gives exactly 2 again.
    // That equals the cached value, no call is made and the planted 5 stays.
    s->setUniform1f(f, 2.0f + 1e-8f);
    EXPECT_FLOAT_EQ(uniformValue(*s, "f"), 5.0f);

    const int32_t iv = s->uniformIndex(String("iv", text::MrmCopy));
    s->setUniform2i(iv, 3, -4);
    GLint ints[2] = {0, 0};
    glGetUniformivARB(s->program(), glGetUniformLocationARB(s->program(), "iv"), ints);
    EXPECT_EQ(ints[0], 3);
    EXPECT_EQ(ints[1], -4);

    LogCapture capture;
    const int32_t n = s->uniformIndex(String("n", text::MrmCopy));
    // The uniform n is a single int, so a two-component setter is refused with an error in the
    // log.
    s->setUniform2i(n, 1, 2);
    EXPECT_TRUE(
        loggedContaining(capture, debug::ERROR, "Uniform type is not of the specified type 5."));
    s->setUniform1f(1000, 1.0f);
    EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "index < _uniforms.size()"));
    const size_t lines = capture.lines.size();
    // An index of -1, as uniformIndex() returns for an absent name, is ignored without a log line,
    // whereas an index past the table is reported as critical. Callers can therefore pass on a
    // failed lookup unchecked.
    s->setUniform1f(-1, 1.0f);
    EXPECT_EQ(capture.lines.size(), lines);
    // A float holds 24 significant bits, so 16777217 becomes 16777216.
    s->setUniform1i(n, (1 << 24) + 1);  // sent after rounding through a float
    GLint sent = 0;
    glGetUniformivARB(s->program(), glGetUniformLocationARB(s->program(), "n"), &sent);
    EXPECT_EQ(sent, 1 << 24);
    // The program was bound with raw GL calls, so the binding is undone and the glw state reset
    // before other code runs.
    glUseProgramObjectARB(0);
    glwResetState();
}

TEST_F(ShaderTest, BrokenSourcesLogAndGiveNothing) {
    LogCapture capture;
    EXPECT_FALSE(fromSource("void main() { gl_FragColor = undefined; }\n"));
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR, "Fragment program for 'test': \n"));
}

// A program may lose its last reference on a thread without the GL context, where it cannot be
// deleted. It then lives on until clearCache() runs on the GL thread. Released on the GL thread
// itself, as in the second half, it is gone at once.
TEST_F(ShaderTest, ProgramsReleasedElsewhereAreDeletedOnTheGLThread) {
    util::SharedPtr<ShaderGL> s = fromSource(kUniformShader);
    ASSERT_TRUE(s);
    const GLhandleARB program = s->program();
    // Moving s into the lambda leaves the worker with the only reference, and the assignment drops
    // it inside the thread. The join makes sure that has happened before the program is queried.
    std::thread([held = std::move(s)]() mutable { held = util::SharedPtr<ShaderGL>(); }).join();
    EXPECT_TRUE(glIsProgram(program));
    ShaderGL::clearCache();
    EXPECT_FALSE(glIsProgram(program));

    util::SharedPtr<ShaderGL> t = fromSource(kUniformShader);
    ASSERT_TRUE(t);
    const GLhandleARB second = t->program();
    t = util::SharedPtr<ShaderGL>();
    EXPECT_FALSE(glIsProgram(second));
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
