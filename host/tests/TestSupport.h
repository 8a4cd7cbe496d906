#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/image/ImageFiles.h"
#include "platform/testing/TestFolder.h"

namespace orvane::host::test {

/// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    std::string path(const std::string& name) const { return _folder.file(name); }

private:
    orvane_testing::TestFolder _folder{"orvane-host"};
};

struct HostRun {
    int status = -1;  ///< exit status, or 128 + signal
    std::string out;
    std::string err;
};

/// How the child that runs orvane-host is set up.
struct HostSetup {
    std::vector<std::string> environment;  ///< NAME=VALUE, replacing the inherited value
    /// Runs in the child before the program starts: async-signal-safe calls only. A non-zero
    /// answer ends the child with that status instead.
    std::function<int()> inChild;
};

/// Runs orvane-host with the arguments.
HostRun runHost(const std::vector<std::string>& arguments, const HostSetup& setup = {});

/// Runs orvane-host and expects it to refuse with status 1 and `message` on stderr.
void expectFailure(const std::vector<std::string>& arguments, const std::string& message,
                   const HostSetup& setup = {});

std::string bundlePath(const std::string& name);
bool fileExists(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
/// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder);

/// Little-endian bytes, for files built by hand.
struct Bytes {
    std::string b;
    Bytes& u16(std::uint16_t v);
    Bytes& u32(std::uint32_t v);
    /// A TIFF directory entry.
    Bytes& entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value);
    Bytes& text(const std::string& t);
};

/// An image with a deterministic pattern covering the whole range of each sample.
ImageFile patternImage(FileType type, ColorMode mode, int bits, bool alpha, std::int32_t width,
                       std::int32_t height);

std::uint16_t sampleAt(const ImageFile& image, std::int64_t index);

/// "tif", "png" or "jpg".
const char* extensionOf(FileType type);

/// What the host's sample conversion makes of a file sample, and back.
std::uint32_t toHost16(std::uint32_t v);
std::uint32_t toFile16(std::uint32_t h);

/// The file sample after the test bundles' inversion of host sample values.
std::uint16_t invertedSample(const ImageFile& image, int channel, std::uint16_t v);

}  // namespace orvane::host::test
