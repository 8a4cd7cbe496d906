#include "host/tests/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace orvane::host::test {

HostRun runHost(const std::vector<std::string>& arguments, const HostSetup& setup) {
    TempDir dir;
    const std::string out = dir.path("stdout"), err = dir.path("stderr");
    std::vector<std::string> words{ORVANE_HOST_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string variable = *v;
        const bool replaced =
            std::any_of(setup.environment.begin(), setup.environment.end(), [&](const auto& e) {
                return variable.compare(0, e.find('=') + 1, e, 0, e.find('=') + 1) == 0;
            });
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    variables.insert(variables.end(), setup.environment.begin(), setup.environment.end());
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    // Everything the child needs is prepared above: between fork and exec it only makes
    // system calls.
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
            _exit(126);
        }
        if (setup.inChild) {
            if (const int status = setup.inChild()) {
                _exit(status);
            }
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    HostRun run;
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

void expectFailure(const std::vector<std::string>& arguments, const std::string& message,
                   const HostSetup& setup) {
    const HostRun run = runHost(arguments, setup);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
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

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Bytes& Bytes::u16(std::uint16_t v) {
    b += char(v & 255);
    b += char(v >> 8);
    return *this;
}

Bytes& Bytes::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b += char(v >> (8 * i));
    }
    return *this;
}

Bytes& Bytes::entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                    std::uint32_t value) {
    return u16(tag).u16(type).u32(count).u32(value);
}

Bytes& Bytes::text(const std::string& t) {
    b += t;
    return *this;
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

const char* extensionOf(FileType type) {
    return type == FileType::Tiff ? "tif" : type == FileType::Png ? "png" : "jpg";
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
