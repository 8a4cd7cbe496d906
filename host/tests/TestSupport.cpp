#include "host/tests/TestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace orvane::host::test {

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/orvane-host-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

HostRun runHost(const std::vector<std::string>& arguments) {
    TempDir dir;
    const std::string out = dir.path("stdout"), err = dir.path("stderr");
    std::vector<std::string> words{ORVANE_HOST_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    HostRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

std::string bundlePath(const std::string& name) {
    return std::string(ORVANE_TEST_BUNDLES) + "/" + name + ".plugin";
}

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

ImageFile patternImage(FileType type, ColorMode mode, int bits, bool alpha, std::int32_t width,
                       std::int32_t height) {
    ImageFile image;
    image.type = type;
    image.mode = mode;
    image.bitsPerSample = bits;
    image.colorChannels = mode == ColorMode::Grey ? 1 : mode == ColorMode::CMYK ? 4 : 3;
    image.alpha = alpha;
    image.width = width;
    image.height = height;
    image.samples.resize(image.rowBytes() * height);
    const std::int64_t count = std::int64_t(width) * height * image.channels();
    std::uint32_t state = 12345;
    for (std::int64_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;  // fixed-seed pattern with every low bit
        const std::uint32_t value = (state >> 8) ^ static_cast<std::uint32_t>(i);
        if (bits == 8) {
            image.samples[i] = static_cast<std::uint8_t>(value);
        } else {
            reinterpret_cast<std::uint16_t*>(image.samples.data())[i] =
                static_cast<std::uint16_t>(value);
        }
    }
    return image;
}

std::uint16_t sampleAt(const ImageFile& image, std::int64_t index) {
    return image.bitsPerSample == 8
               ? image.samples[index]
               : reinterpret_cast<const std::uint16_t*>(image.samples.data())[index];
}

std::uint32_t toHost16(std::uint32_t v) {
    return (v * 32768 + 32767) / 65535;
}
std::uint32_t toFile16(std::uint32_t h) {
    return (h * 65535 + 16384) / 32768;
}

std::uint16_t invertedSample(const ImageFile& image, int channel, std::uint16_t v) {
    if (channel >= image.colorChannels) {  // the transparency is not inverted
        return image.bitsPerSample == 8 ? v : static_cast<std::uint16_t>(toFile16(toHost16(v)));
    }
    // Inverting host value h gives max - h whatever the host's CMYK encoding.
    if (image.bitsPerSample == 8) {
        return static_cast<std::uint16_t>(255 - v);
    }
    return static_cast<std::uint16_t>(toFile16(32768 - toHost16(v)));
}

}  // namespace orvane::host::test
