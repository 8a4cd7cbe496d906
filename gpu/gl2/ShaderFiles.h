#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace gpu {

class Renderer;

// Shader files: GLSL text stored plain under its own name, or scrambled (every
// byte XOR-ed with a 36-character key that restarts at each file) under the
// decimal one-at-a-time hash of its base name. The plain form is looked for in
// every search path before any scrambled one.
namespace shaderfiles {

// Jenkins' one-at-a-time hash over the bytes taken as signed 8-bit values.
uint32_t nameHash(const std::string& base);
// Scrambles plain text and unscrambles scrambled text (the same XOR).
void scramble(std::string& text);

struct Location {
    std::string path;
    bool scrambled = false;
};
// Where `name` (directory parts and extension included) is found over `searchPaths`.
Location find(const std::vector<text::FastString<char>>& searchPaths, const std::string& name);
// The whole file, empty after a logged error.
std::string read(const std::string& path);
// The text of a shader file for `renderer`: its shader source first, then the
// search paths; unscrambled, with a line feed appended.
std::string load(const Renderer& renderer, const std::string& name);

// The header of one stage, put before the shared include and the stage text.
std::string header(const std::string& defines, bool fragment);

}  // namespace shaderfiles
}  // namespace gpu
}  // namespace lumo
