/*
 * Gives the end-to-end tests their input images, host runs and measurements. noisyScene makes a
 * repeatable picture, writeTiff lays it out as a little-endian TIFF, and a Workspace starts the
 * host on that file in a child process whose settings and data lie in the workspace's folder. The
 * apply variants differ in the command line and in whether the child is left a display; they end
 * in run, which waits for the program and returns its exit status and error output. readSamples
 * then loads the written image for psnr and deviation.
 */
#include "EndToEndSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "platform/imagefile/ImageFile.h"

namespace rinmoor_e2e {
namespace {

// Little-endian TIFF pieces.
struct Bytes {
    std::string b;
    // Appends the low 16 bits, low byte first whatever the machine's own order: 0x1234 becomes 34
    // 12. Higher bits are dropped.
    void u16(std::uint32_t v) {
        b.push_back(char(v & 0xFF));
        b.push_back(char(v >> 8 & 0xFF));
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
};

struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count;
    std::string value;  // the value's bytes; placed inline when they fit 4 bytes
};

// Type 3 is TIFF's 16-bit number. One or two values fit inline; the three bit depths of an RGB
// image take 6 bytes and go behind the directory.
Entry Short(std::uint16_t tag, std::vector<std::uint16_t> values) {
    Bytes v;
    for (auto x : values) {
        v.u16(x);
    }
    return Entry{tag, 3, std::uint32_t(values.size()), v.b};
}

Entry Long(std::uint16_t tag, std::uint32_t value) {
    Bytes v;
    v.u32(value);
    return Entry{tag, 4, 1, v.b};
}

// TIFF counts the closing NUL as part of the text, so three characters give a count of 4 and still
// fit inline.
Entry Ascii(std::uint16_t tag, const std::string& text) {
    return Entry{tag, 2, std::uint32_t(text.size() + 1), text + std::string(1, '\0')};
}

// Writes one directory at `at` (its values after it); returns the bytes.
std::string Directory(std::vector<Entry> entries, std::uint32_t at) {
    // Entry count, 12 bytes per entry and the offset of a next directory: ten entries make 126
    // bytes, so the first value outside lies at at + 126.
    const std::uint32_t size = 2 + 12 * std::uint32_t(entries.size()) + 4;
    Bytes head, values;
    head.u16(std::uint32_t(entries.size()));
    for (const Entry& e : entries) {
        head.u16(e.tag);
        head.u16(e.type);
        head.u32(e.count);
        if (e.value.size() <= 4) {
            // Padding behind the value keeps the entry at 12 bytes, on which the computed size
            // rests.
            head.b += e.value + std::string(4 - e.value.size(), '\0');
        } else {
            // Offsets count from the start of the file, not of the directory, hence the at.
            head.u32(at + size + std::uint32_t(values.b.size()));
            values.b += e.value;
            // TIFF wants values on even offsets. The directory's size is even, so with an even at
            // each value starts on one, and the returned length is even too.
            if (values.b.size() % 2) {
                values.b.push_back('\0');
            }
        }
    }
    // Zero says that no further directory follows.
    head.u32(0);
    return head.b + values.b;
}

}  // namespace

int TestImage::channels() const {
    switch (mode) {
        case Mode::Grey:
            return 1;
        case Mode::CMYK:
            return 4;
        default:
            return 3;
    }
}

void writeTiff(const TestImage& image, const std::string& path) {
    const int channels = image.channels();
    Bytes pixels;
    for (std::uint16_t s : image.samples) {
        if (image.bits == 8) {
            // Keeps the low byte only, so samples of an 8-bit image must lie in 0 to 255.
            pixels.b.push_back(char(s));
        } else {
            pixels.u16(s);
        }
    }
    const std::uint16_t photometric = image.mode == Mode::Grey   ? 1
                                      : image.mode == Mode::RGB  ? 2
                                      : image.mode == Mode::CMYK ? 5
                                                                 : 9;
    const bool exif = image.iso != 0;
    // Layout: header, pixels, the first directory, the EXIF directory.
    const std::uint32_t pixelsAt = 8;
    // Rounds an odd pixel size up: 27 bytes of pixels put the directory at 8 + 28 = 36. The
    // padding before the file is written must agree with this.
    const std::uint32_t ifdAt = pixelsAt + std::uint32_t(pixels.b.size() + pixels.b.size() % 2);
    // TIFF wants the tags in ascending order, so each optional entry below is added at its place
    // in the sequence rather than at the end.
    std::vector<Entry> entries{Long(256, image.width), Long(257, image.height),
                               Short(258, std::vector<std::uint16_t>(channels, image.bits)),
                               Short(259, {1}), Short(262, {photometric})};
    if (!image.model.empty()) {
        entries.push_back(Ascii(272, image.model));
    }
    entries.push_back(Long(273, pixelsAt));
    entries.push_back(Short(277, {std::uint16_t(channels)}));
    entries.push_back(Long(278, image.height));
    entries.push_back(Long(279, std::uint32_t(pixels.b.size())));
    entries.push_back(Short(284, {1}));
    if (image.mode == Mode::CMYK) {
        entries.push_back(Short(332, {1}));
    }
    std::size_t exifEntry = 0;
    if (exif) {
        exifEntry = entries.size();
        // The EXIF directory follows this one, so its offset is known only once this one's size
        // is. The zero holds the place; an inline value does not change the size, so the second
        // build has the same length.
        entries.push_back(Long(34665, 0));
    }
    std::string first = Directory(entries, ifdAt);
    std::string second;
    if (exif) {
        const std::uint32_t exifAt = ifdAt + std::uint32_t(first.size());
        entries[exifEntry] = Long(34665, exifAt);
        first = Directory(entries, ifdAt);
        second = Directory({Short(34855, {std::uint16_t(image.iso)})}, exifAt);
    }
    Bytes header;
    // The two letters announce little-endian order; the asterisk is 42, which with the zero byte
    // after it forms TIFF's 16-bit marker.
    header.b = "II*";
    header.b.push_back('\0');
    header.u32(ifdAt);
    std::string file = header.b + pixels.b;
    if (file.size() % 2) {
        file.push_back('\0');
    }
    writeText(path, file + first + second);
}

std::vector<std::uint16_t> readSamples(const std::string& path) {
    const orvane::imagefile::ImageFile image = orvane::imagefile::readImageFile(path);
    std::vector<std::uint16_t> samples;
    if (image.bitsPerSample == 8) {
        samples.assign(image.samples.begin(), image.samples.end());
    } else {
        // Two bytes make one sample here, taken in the order in which they lie in memory.
        samples.resize(image.samples.size() / 2);
        std::memcpy(samples.data(), image.samples.data(), samples.size() * 2);
    }
    return samples;
}

// The same size and seed give the same picture and noise, and sigma 0 gives the scene without
// noise, so a noisy image and its clean reference come from two calls.
TestImage noisyScene(int width, int height, double sigma, unsigned seed) {
    TestImage image;
    image.width = width;
    image.height = height;
    image.samples.resize(std::size_t(width) * height * 3);
    std::mt19937 random(seed);
    // The distribution needs a positive deviation; with sigma 0 the 1.0 merely satisfies that, as
    // no noise is drawn below.
    std::normal_distribution<double> noise(0.0, sigma > 0 ? sigma : 1.0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Four flat patches, a diagonal edge through the lower ones.
            const bool right = x >= width / 2, low = y >= height / 2;
            double colour[3] = {200, 190, 170};
            if (right && !low) {
                colour[0] = 60, colour[1] = 90, colour[2] = 160;
            } else if (low) {
                // The edge runs at 45 degrees: with a width of 240 it lies at x - y = 30, so in
                // row 100 the pixels from x = 131 on take the first colour.
                const bool above = (x - y) > width / 8;
                colour[0] = above ? 120 : 40;
                colour[1] = above ? 150 : 60;
                colour[2] = above ? 80 : 50;
            }
            for (int c = 0; c < 3; ++c) {
                const double v = colour[c] + (sigma > 0 ? noise(random) : 0.0);
                // Limits the value before the conversion, since a negative one would wrap round to
                // a large unsigned sample.
                image.at(x, y, c) = std::uint16_t(std::lround(std::min(255.0, std::max(0.0, v))));
            }
        }
    }
    return image;
}

// The length comes from a, so b must have at least as many samples. A mean squared difference of
// 100 at peak 255 gives about 28.1 dB; equal images give infinity.
double psnr(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, double peak) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    return 10.0 * std::log10(peak * peak / (sum / double(a.size())));
}

// Standard deviation of channel c over the w by h rectangle at (x0, y0), which must lie inside the
// image and not be empty. It divides by n: the values 1 and 3 give sqrt(5 - 4) = 1.
double deviation(const std::vector<std::uint16_t>& samples, int width, int channels, int c, int x0,
                 int y0, int w, int h) {
    double sum = 0, squares = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const double v = samples[(std::size_t(y) * width + x) * channels + c];
            sum += v;
            squares += v * v;
        }
    }
    const double n = double(w) * h;
    // Rounding can push the difference just below zero on a flat patch, and the root would then be
    // NaN.
    return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

Workspace::Workspace() : _folder("rinmoor"), _root(_folder.path()) {
    boost::filesystem::create_directories(configHome());
    boost::filesystem::create_directories(dataHome());
    boost::filesystem::create_directories(path("machine"));
}

// Replaces the whole file, so settings of an earlier call do not carry over.
void Workspace::writePreferences(const std::string& text) const {
    writeText(configHome() + "/com.corvia.rinmoor2.common.prefs", text);
}

HostResult Workspace::apply(const std::string& in, const std::string& out,
                            const std::vector<std::string>& extra) const {
    // Each run has a virtual display of its own, whose server picks a free number.
    std::vector<std::string> arguments{ORVANE_WITH_XVFB, ORVANE_HOST_PROGRAM,
                                       "apply",          ORVANE_RINMOOR_BUNDLE,
                                       "--in",           in,
                                       "--out",          out};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run(arguments, true);
}

HostResult Workspace::applyWithDialog(const std::string& in, const std::string& out,
                                      const std::vector<std::string>& keys, const std::string& shot,
                                      const std::vector<std::string>& extra) const {
    std::vector<std::string> arguments{ORVANE_WITH_XVFB, "--screen", "1280x800x24",
                                       ORVANE_DRIVE_DIALOG, shot};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    // What precedes the double dash belongs to the driver: the picture's path, then the keys. The
    // rest is the host's command, so extra reaches the host.
    arguments.insert(arguments.end(), {"--", ORVANE_HOST_PROGRAM, "apply", ORVANE_RINMOOR_BUNDLE,
                                       "--dialog", "--in", in, "--out", out});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run(arguments, true);
}

// Call it before the run that is to find these answers; it replaces the whole configuration file.
void Workspace::answerFirstActivation() const {
    boost::filesystem::create_directories(configHome() + "/Corvia/Orvane");
    writeText(configHome() + "/Corvia/Orvane/Orvane.cfg",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
              "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
              "type=\"bool\" value=\"0\"/><key name=\"AllowSending\" type=\"bool\" "
              "value=\"0\"/></group>"
              "<group name=\"EULA\"><key name=\"Installed\" type=\"string\" value=\"1\"/>"
              "<key name=\"Accepted\" type=\"string\" value=\"1\"/></group>\n"
              "</configuration>\n");
}

HostResult Workspace::applyWithoutDisplay(const std::string& in, const std::string& out) const {
    return run({ORVANE_HOST_PROGRAM, "apply", ORVANE_RINMOOR_BUNDLE, "--in", in, "--out", out},
               false);
}

// A non-empty out sends the program's standard output to that file; an empty one leaves it where
// the test's own goes.
HostResult Workspace::runAsUser(const std::vector<std::string>& arguments,
                                const std::string& out) const {
    return run(arguments, true, out);
}

// The environment is changed after the fork, in the child alone, so the test process and later
// runs keep theirs.
HostResult Workspace::run(std::vector<std::string> arguments, bool display,
                          const std::string& out) const {
    const std::string errPath = path("host-stderr.txt");
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
        setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", path("machine").c_str(), 1);
        if (out.empty()) {
            // No statistics leave the machine: none are allowed in this folder's
            // configuration, and the session bus is not wanted either.
            setenv("NO_AT_BRIDGE", "1", 1);
        } else {
            const int kept = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (kept >= 0) {
                dup2(kept, 1);
            }
        }
        // The virtual display keeps its working files in a folder of the test's.
        setenv("TMPDIR", _root.c_str(), 1);
        if (!display) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            dup2(err, 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            // The pointers borrow from arguments, which stays alive until execvp replaces the
            // process.
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when the program could not be started. _exit skips the exit handlers and
        // stream buffers copied from the test process; 127 is the shell's code for a command not
        // found.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    HostResult result;
    // A program ended by a signal gets a status as in a shell: signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

void writeText(const std::string& path, const std::string& text) {
    // Binary mode, because writeTiff passes whole image files through here as well.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

// True for folders as well as files; a link counts only if its target exists.
bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace rinmoor_e2e
