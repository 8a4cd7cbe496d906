/*
 * Finds, reads and prepares GLSL text for the shader compiler. load asks the renderer's shader
 * source first; if that has nothing, find picks a path, read fetches the bytes and scramble
 * restores them when the file was found under its hashed name. header builds the lines that open
 * each stage. Apart from the constant key no state is kept, so results depend on the arguments,
 * the renderer and the disk.
 */
#include "gpu/gl2/ShaderFiles.h"

#include <cstdio>
#include <filesystem>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"

namespace lumo {
namespace gpu {
namespace shaderfiles {

namespace {

const char kKey[] = "Orvane-shader:q7#Lm2@Vx9!Tk4$Wp8&Zr3";
static_assert(sizeof kKey - 1 == 36, "the scrambling key has 36 characters");

// Does not follow a link in the last path component, so a link counts as existing even if its
// target is gone. Trailing slashes are cut because they would force the link to be resolved.
bool entryExists(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !error;
}

std::string str(const text::FastString<char>& s) {
    return std::string(s.data(), s.length());
}

}  // namespace

// The base name "a" gives 3392050242, and an empty name gives 0. The signed cast fixes the result
// for bytes above 127 whatever the platform's char is; a change here would leave stored files
// unfindable.
uint32_t nameHash(const std::string& base) {
    uint32_t h = 0;
    for (char c : base) {
        h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

void scramble(std::string& text) {
    for (size_t j = 0; j < text.size(); ++j) {
        text[j] = static_cast<char>(text[j] ^ kKey[j % 36]);
    }
}

Location find(const std::vector<text::FastString<char>>& searchPaths, const std::string& name) {
    const size_t slash = name.rfind('/');
    // For "filters/vertex.glsl" the directory is "filters" and the base "vertex.glsl". Only the
    // base is hashed; the directory stays readable on disk.
    const std::string directory = slash == std::string::npos ? "." : name.substr(0, slash);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const auto& path : searchPaths) {
        const std::string candidate = str(path) + "/" + directory + "/" + base;
        if (entryExists(candidate)) {
            return Location{candidate, false};
        }
    }
    const std::string hashed = std::to_string(nameHash(base));
    for (const auto& path : searchPaths) {
        const std::string candidate = str(path) + "/" + directory + "/" + hashed;
        if (entryExists(candidate)) {
            return Location{candidate, true};
        }
    }
    if (!entryExists(name)) {
        LUMO_LOGF(ERROR, "File does not exist in available search paths: %*") % name.c_str();
        LUMO_FAIL("exists(name)");
    }
    return Location{name, false};
}

std::string read(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        LUMO_LOGF(ERROR, "Failed to open shader file '%*'") % path.c_str();
        return std::string();
    }
    std::string text;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
    }
    if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        text.resize(static_cast<size_t>(size));
        // The second resize cuts the text to the bytes really read, in case the file shrank after
        // it was measured.
        text.resize(std::fread(&text[0], 1, text.size(), file));
    }
    std::fclose(file);
    if (text.empty()) {
        LUMO_LOGF(ERROR, "Error reading from file '%*'") % path.c_str();
    }
    return text;
}

std::string load(const Renderer& renderer, const std::string& name) {
    std::string text;
    util::SharedPtr<ShaderSource> source = renderer.shaderSource();
    text::FastString<char> provided;
    if (source && source->load(text::FastString<char>(name), provided)) {
        text = str(provided);
    } else {
        const Location location = find(renderer.shaderSearchPaths(), name);
        text = read(location.path);
        if (location.scrambled) {
            scramble(text);
        }
    }
    // The line feed keeps the last line of this text from running into the part joined after it.
    text += "\n";
    return text;
}

std::string header(const std::string& defines, bool fragment) {
    std::string text = "\n#version 110\n" + defines + "\n";
    // The trailing space in the search keeps names such as DEBUG_LEVEL from counting as DEBUG.
    if (defines.find("#define DEBUG ") == std::string::npos) {
        text += "#define DEBUG 0\n";
    }
    text += fragment ? "#define FRAGMENT_PROGRAM 1\n" : "#define FRAGMENT_PROGRAM 0\n";
    text += "#define STDLIB_OPENGL_1 1 \n";
    // HIGHP expands to nothing, so shader text can carry the word where desktop GLSL 1.10 has no
    // precision qualifier.
    text += "#define HIGHP\n";
    return text;
}

}  // namespace shaderfiles
}  // namespace gpu
}  // namespace lumo
