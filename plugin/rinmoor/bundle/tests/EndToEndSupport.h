#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/TestFolder.h"

// What the end-to-end tests of Rinmoor 2 share: a test image written as an
// uncompressed TIFF, and one orvane-host run under its own virtual display,
// with the preference and data folders inside the test's temporary folder.
namespace rinmoor_e2e {

enum class Mode { Grey, RGB, CMYK, Lab };

struct TestImage {
    Mode mode = Mode::RGB;
    int bits = 8;
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> samples;  // interleaved, file encoding
    std::string model;                   // EXIF camera model, none when empty
    int iso = 0;                         // EXIF ISO speed, none when 0

    int channels() const;
    std::uint16_t& at(int x, int y, int c) {
        return samples[(std::size_t(y) * width + x) * channels() + c];
    }
};

void writeTiff(const TestImage& image, const std::string& path);
// The samples of a TIFF as the codec layer decodes them (16-bit samples widened).
std::vector<std::uint16_t> readSamples(const std::string& path);

// A scene of flat patches and sharp edges, with Gaussian noise of `sigma` (8-bit
// units) from `seed`; sigma 0 gives the clean scene.
TestImage noisyScene(int width, int height, double sigma, unsigned seed);

double psnr(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, double peak);
// The standard deviation of channel `c` over a rectangle.
double deviation(const std::vector<std::uint16_t>& samples, int width, int channels, int c, int x0,
                 int y0, int w, int h);

struct HostResult {
    int status = -1;
    std::string err;
};

// A temporary folder of the test with the XDG folders below it.
class Workspace {
public:
    Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string path(const std::string& name) const { return _root + "/" + name; }
    std::string configHome() const { return path("config"); }
    std::string dataHome() const { return path("data"); }
    // Writes the plug-in's common preferences (wxWidgets' text format).
    void writePreferences(const std::string& text) const;
    // Runs orvane-host apply on the bundle with the given extra arguments.
    HostResult apply(const std::string& in, const std::string& out,
                     const std::vector<std::string>& extra = {}) const;
    // The same without any display.
    HostResult applyWithoutDisplay(const std::string& in, const std::string& out) const;
    // A run with the dialog on a virtual display of its own: once the dialog
    // shows, the keys are typed into it through XTEST (xdotool key names), and a
    // picture of the screen is kept as `shot`.
    HostResult applyWithDialog(const std::string& in, const std::string& out,
                               const std::vector<std::string>& keys, const std::string& shot,
                               const std::vector<std::string>& extra = {}) const;
    // Runs the command (which runs orvane-host) with the environment of a user whose session
    // has a desktop: only the XDG folders point into this folder, nothing switches the
    // accessibility bridge off. The standard output is kept in `out`.
    HostResult runAsUser(const std::vector<std::string>& arguments, const std::string& out) const;
    // Answers the screens of a first activation in the suite's settings: usage
    // statistics not asked again and refused, the agreement accepted.
    void answerFirstActivation() const;

private:
    // With `out`, the run is a user's: its standard output goes there and the accessibility
    // bridge stays on.
    HostResult run(std::vector<std::string> arguments, bool display,
                   const std::string& out = std::string()) const;

    orvane_testing::TestFolder _folder;
    std::string _root;
};

void writeText(const std::string& path, const std::string& text);
bool exists(const std::string& path);

}  // namespace rinmoor_e2e
