#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/image/ImageFile.h"

namespace orvane::host::test {

/// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string path(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

struct HostRun {
    int status = -1;  ///< exit status, or 128 + signal
    std::string out;
    std::string err;
};

/// Runs orvane-host with the arguments.
HostRun runHost(const std::vector<std::string>& arguments);

std::string bundlePath(const std::string& name);
bool fileExists(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

/// An image with a deterministic pattern covering the whole range of each sample.
ImageFile patternImage(FileType type, ColorMode mode, int bits, bool alpha, std::int32_t width,
                       std::int32_t height);

std::uint16_t sampleAt(const ImageFile& image, std::int64_t index);

/// What the host's sample conversion makes of a file sample, and back.
std::uint32_t toHost16(std::uint32_t v);
std::uint32_t toFile16(std::uint32_t h);

/// The file sample after the test bundles' inversion of host sample values.
std::uint16_t invertedSample(const ImageFile& image, int channel, std::uint16_t v);

}  // namespace orvane::host::test
