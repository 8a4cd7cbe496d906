// Keswick 3 Output Sharpening handed a photo by `orvane-host edit`, its save pressed with the
// real pointer (xdotool through XTEST): the rewritten file holds the final processing's result
// for the application's parameters, sample for sample.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"

extern char** environ;

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

const wxString kFilter = "KSW_3_0.OutputSharpening";

// A checkered 16-bit RGB photo with noise, so that sharpening changes it.
ImageFile Photo(int width, int height) {
    ImageFile image;
    image.type = FileType::Tiff;
    image.mode = ColorMode::RGB;
    image.width = width;
    image.height = height;
    image.bitsPerSample = 16;
    image.colorChannels = 3;
    image.samples.resize(image.rowBytes() * size_t(height));
    auto* samples = reinterpret_cast<uint16_t*>(image.samples.data());
    uint32_t seed = 777;
    for (size_t i = 0; i < size_t(width) * height * 3; ++i) {
        const size_t pixel = i / 3;
        const int x = int(pixel % size_t(width)), y = int(pixel / size_t(width));
        seed = seed * 1664525u + 1013904223u;
        samples[i] =
            uint16_t(((x / 6 + y / 6) % 2) * 30000 + 12000 + int(i % 3) * 4000 + int(seed >> 21));
    }
    return image;
}

// What the application's save writes: the final processing over the file with the
// application's defaults, and over them the preset of the quick-save file `slots` when given.
void ProcessInProcess(const std::string& folder, const std::string& path,
                      const wxString& slots = wxString()) {
    KSW3Host host(wxString::FromUTF8(folder + "/work"));
    DynamicParametersHostZUZ params;
    keswick::TileCache cache(512000);
    cache.open();
    initParameters(host.Record(), &params);
    KSW3FilterObjectPreview filter(&cache, &params, wxSize(0, 0), wxRect(), 1);
    wxArrayString files;
    files.Add(wxString::FromUTF8(path));
    host.MacOpenFiles(files);
    host.enableImages();
    if (!slots.empty()) {
        QuickSaveSlotFile file(slots, kFilter);
        file.Apply(file.Presets().back().id, params);
        ImageParameters& image = *host.Images()->front();
        params.StoreParams(wxString(), &image.parameters);
        image.needsInit = false;
    }
    FinalProcessing processing(host.Callbacks(), host.Record(), &filter, &params, host.Images(),
                               host.ImageCount());
    processing.PrepareImage(0);
    while (processing.FilterNextTile()) {
    }
    ASSERT_EQ(processing.FinishImage(), FinalProcessing::Outcome::Written);
    cache.close();
}

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        ::pclose(pipe);
    }
    return out;
}

class OutputSharpeningEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"config", "data", "run"}) {
            std::filesystem::create_directories(_folder.path() + "/" + sub);
        }
    }

    // Starts the host's edit command; the application inherits the test's own folders.
    pid_t StartEdit(const std::string& in, const std::string& out) {
        std::vector<std::string> env = {"XDG_CONFIG_HOME=" + _folder.path() + "/config",
                                        "XDG_DATA_HOME=" + _folder.path() + "/data",
                                        "XDG_RUNTIME_DIR=" + _folder.path() + "/run",
                                        "NO_AT_BRIDGE=1"};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("XDG_", 0) != 0) {
                env.push_back(entry);
            }
        }
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::vector<std::string> args = {
            ORVANE_HOST_PROGRAM, "edit", KESWICK_OUTPUT_SHARPENING_APP, "--in", in, "--out", out};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        return pid;
    }

    // The exit status once it ends, within `seconds`; -1 (and the process killed) otherwise.
    static int Wait(pid_t pid, int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }

    void KeepScreenshot(const std::string& name) {
        Shell("import -window root '" + std::string(::testing::TempDir()) + name + "' 2>/dev/null");
    }

    // Edits `in` into `out` in the application and presses its save; the exit status.
    int EditAndSave(const std::string& in, const std::string& out, const std::string& shot) {
        const pid_t host = StartEdit(in, out);
        const std::string window =
            Shell("timeout 60 xdotool search --sync --onlyvisible --name '^Keswick 3$' | head -1");
        if (window.empty()) {
            KeepScreenshot(shot + "-no-window.png");
            return Wait(host, 1);
        }
        const std::string id = window.substr(0, window.find('\n'));
        // The save button sits in the bar's bottom-right corner; it is enabled once the
        // image is checked, a moment after the window shows.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const std::string geometry = Shell("xdotool getwindowgeometry --shell " + id);
        const int width = std::atoi(geometry.substr(geometry.find("WIDTH=") + 6).c_str());
        const int height = std::atoi(geometry.substr(geometry.find("HEIGHT=") + 7).c_str());
        KeepScreenshot(shot + "-before-save.png");
        Shell("xdotool mousemove --window " + id + " " + std::to_string(width - 76) + " " +
              std::to_string(height - 21) + " click 1");
        const int status = Wait(host, 120);
        if (status != 0) {
            KeepScreenshot(shot + "-failed.png");
        }
        return status;
    }

    TempFolder _folder;
};

TEST_F(OutputSharpeningEndToEnd, TheSavedFileHoldsTheFinalProcessingsResult) {
    const ImageFile photo = Photo(300, 200);
    const std::string in = _folder.path() + "/photo.tif";
    const std::string reference = _folder.path() + "/reference.tif";
    const std::string out = _folder.path() + "/sharp.tif";
    orvane::imagefile::writeImageFile(photo, in);
    orvane::imagefile::writeImageFile(photo, reference);
    ProcessInProcess(_folder.path(), reference);

    ASSERT_EQ(EditAndSave(in, out, "KeswickOutputSharpening"), 0);
    const ImageFile result = orvane::imagefile::readImageFile(out);
    const ImageFile expected = orvane::imagefile::readImageFile(reference);
    EXPECT_EQ(result.type, FileType::Tiff);
    EXPECT_EQ(result.bitsPerSample, 16);
    EXPECT_NE(result.samples, photo.samples);  // it was sharpened
    EXPECT_TRUE(result.samples == expected.samples);
    EXPECT_EQ(orvane::imagefile::readImageFile(in).samples, photo.samples);
}

// The run's settings stored as the last quick-save preset: the window starts with them and
// the saved file holds their result, not the defaults'.
TEST_F(OutputSharpeningEndToEnd, TheLastQuickSavePresetIsAppliedAtStart) {
    const wxString slots = wxString::FromUTF8(_folder.path()) +
                           "/data/com.corvia.ksw3os.app/KSW_3_0.OutputSharpening.qss";
    {
        // A set of the two parameters the test changes, each inside its slider's range (the
        // window's sliders clamp what a preset brings, as a preset saved there never exceeds).
        DynamicParametersHostZUZ preset;
        preset.SetIntParam(kFilter + ".MasterStrength", 180, false);
        preset.SetIntParam(kFilter + ".StrengthSlider.DisplayPanel", 95, false);
        QuickSaveSlotFile file(slots, kFilter);
        file.Add("soft", 1, preset);
        preset.SetIntParam(kFilter + ".MasterStrength", 190, false);
        file.Add("strong", 2, preset);
    }
    const ImageFile photo = Photo(240, 160);
    const std::string in = _folder.path() + "/photo.tif";
    const std::string reference = _folder.path() + "/reference.tif";
    const std::string defaults = _folder.path() + "/defaults.tif";
    const std::string out = _folder.path() + "/sharp.tif";
    for (const std::string& path : {in, reference, defaults}) {
        orvane::imagefile::writeImageFile(photo, path);
    }
    ProcessInProcess(_folder.path(), reference, slots);
    ProcessInProcess(_folder.path(), defaults);

    ASSERT_EQ(EditAndSave(in, out, "KeswickOutputSharpeningPreset"), 0);
    const ImageFile result = orvane::imagefile::readImageFile(out);
    EXPECT_TRUE(result.samples == orvane::imagefile::readImageFile(reference).samples);
    EXPECT_FALSE(result.samples == orvane::imagefile::readImageFile(defaults).samples);
}

}  // namespace
