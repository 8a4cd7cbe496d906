/*
 * Produces the two results the tests compare: one from the final processing run inside the test,
 * one from the real application driven through its window. ProcessInProcess rewrites a file in
 * place with a chosen product. EditAndSave starts the host program in an environment that points
 * at the fixture's folder, finds the window with xdotool, clicks its save button and waits for the
 * process to end. SetUp must have filled that folder first, as the application reads its
 * configuration from there.
 */
#include "plugin/keswick/bundle/tests/KeswickEditRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"

// POSIX leaves this declaration to the program.
extern char** environ;

namespace keswick_edit_testing {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

ImageFile Photo(int width, int height) {
    ImageFile image;
    image.type = FileType::Tiff;
    image.mode = ColorMode::RGB;
    image.width = width;
    image.height = height;
    image.bitsPerSample = 16;
    image.colorChannels = 3;
    // Sized only after the width, depth and channels are set, as the row size follows from them.
    // The loop below then fills the rows as one unbroken run of 16-bit samples.
    image.samples.resize(image.rowBytes() * size_t(height));
    auto* samples = reinterpret_cast<uint16_t*>(image.samples.data());
    // A fixed seed makes the noise, and so the photo, the same on each call.
    uint32_t seed = 777;
    for (size_t i = 0; i < size_t(width) * height * 3; ++i) {
        const size_t pixel = i / 3;
        const int x = int(pixel % size_t(width)), y = int(pixel / size_t(width));
        seed = seed * 1664525u + 1013904223u;
        // Squares of 6 pixels alternate between two levels, and the top 11 bits of the seed add 0
        // to 2047. The largest possible value is 30000 + 12000 + 8000 + 2047 = 52047, so nothing
        // wraps in 16 bits.
        samples[i] =
            uint16_t(((x / 6 + y / 6) % 2) * 30000 + 12000 + int(i % 3) * 4000 + int(seed >> 21));
    }
    return image;
}

void ProcessInProcess(const KSW3Product& product, const std::string& folder,
                      const std::string& path, const wxString& slots, const wxString& filter) {
    // The current product is global; it is remembered here and put back at the end so that a later
    // run in the same process does not inherit this one.
    const KSW3Product& before = KSW3CurrentProduct();
    UseKSW3Product(product);
    KSW3Host host(wxString::FromUTF8(folder + "/work"));
    DynamicParametersHostZUZ params;
    keswick::TileCache cache(512000);
    cache.open();
    product.initParameters(host.Record(), &params);
    std::unique_ptr<KSW3FilterObjectPreview> filterObject =
        product.makeFilter(&cache, &params, wxSize(0, 0), wxRect(), 1);
    wxArrayString files;
    files.Add(wxString::FromUTF8(path));
    host.MacOpenFiles(files);
    host.enableImages();
    if (!slots.empty()) {
        QuickSaveSlotFile file(slots, filter);
        // The file must hold at least one preset, since back() is taken unchecked. The preset goes
        // over the defaults that initParameters set, and is then stored with the image as well.
        file.Apply(file.Presets().back().id, params);
        ImageParameters& image = *host.Images()->front();
        params.StoreParams(wxString(), &image.parameters);
        image.needsInit = false;
    }
    FinalProcessing processing(host.Callbacks(), host.Record(), filterObject.get(), &params,
                               host.Images(), host.ImageCount());
    // The order is fixed: prepare, filter tiles until none is left, then finish, which reports
    // whether the file was written.
    processing.PrepareImage(0);
    while (processing.FilterNextTile()) {
    }
    EXPECT_EQ(processing.FinishImage(), FinalProcessing::Outcome::Written);
    cache.close();
    UseKSW3Product(before);
}

// The command's exit status is dropped and a failed start gives an empty string, so callers can
// judge only by the text. Lines longer than the buffer arrive in pieces and are joined again.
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

void EditRun::SetUp() {
    for (const char* sub : {"config/Corvia/Orvane", "data", "run"}) {
        std::filesystem::create_directories(_folder.path() + "/" + sub);
    }
    // The suite's first-run question answered, so that no start-up screen waits for a user.
    std::ofstream(_folder.path() + "/config/Corvia/Orvane/Orvane.cfg")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
           "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
           "type=\"bool\" value=\"0\"/><key name=\"AllowSending\" type=\"bool\" "
           "value=\"0\"/></group>\n</configuration>\n";
}

// The application inherits the test's own folders.
pid_t EditRun::StartEdit(const std::string& app, const std::string& in, const std::string& out) {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + _folder.path() + "/config",
                                    "XDG_DATA_HOME=" + _folder.path() + "/data",
                                    "XDG_RUNTIME_DIR=" + _folder.path() + "/run", "NO_AT_BRIDGE=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The test's own XDG variables are left out, so that the ones set above are the only ones
        // the child sees.
        if (entry.rfind("XDG_", 0) != 0) {
            env.push_back(entry);
        }
    }
    // Pointers are taken only once `env` is complete: a later push_back could move the strings and
    // leave them dangling. The same goes for `args`. Both arrays must end in a null pointer.
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = {ORVANE_HOST_PROGRAM, "edit", app, "--in", in, "--out", out};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    return pid;
}

int EditRun::Wait(pid_t pid, int seconds) {
    // Ten polls a second, so 120 seconds make 1200 polls.
    for (int i = 0; i < seconds * 10; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // A death by signal is reported the way shells do it: signal 11 gives 139, which no
            // caller can take for success.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    // Outside the range of exit statuses, so a timeout stays distinct. The child has been ended
    // and reaped by then.
    return -1;
}

void EditRun::KeepScreenshot(const std::string& name) {
    Shell("import -window root '" + std::string(::testing::TempDir()) + name + "' 2>/dev/null");
}

int EditRun::EditAndSave(const std::string& app, const std::string& in, const std::string& out,
                         const std::string& shot) {
    const pid_t host = StartEdit(app, in, out);
    // The search blocks until a matching window is visible, for at most 60 seconds; a timeout
    // shows up as empty output.
    const std::string window =
        Shell("timeout 60 xdotool search --sync --onlyvisible --name '^Keswick 3$' | head -1");
    if (window.empty()) {
        KeepScreenshot(shot + "-no-window.png");
        // A host that has already ended still yields its own status; one still running is
        // terminated after about a second.
        return Wait(host, 1);
    }
    // The newline is cut off because the id is put in the middle of further commands.
    const std::string id = window.substr(0, window.find('\n'));
    // The save button sits in the bar's bottom-right corner; it is enabled once the image is
    // checked, a moment after the window shows.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::string geometry = Shell("xdotool getwindowgeometry --shell " + id);
    // The offsets skip the labels "WIDTH=" and "HEIGHT=", and atoi stops at the line's end.
    const int width = std::atoi(geometry.substr(geometry.find("WIDTH=") + 6).c_str());
    const int height = std::atoi(geometry.substr(geometry.find("HEIGHT=") + 7).c_str());
    KeepScreenshot(shot + "-before-save.png");
    // The button is found by its distance from the bottom-right corner, so the click follows the
    // window's size: 1000 x 700 gives 924, 679. A change to the bar's layout needs new distances
    // here.
    Shell("xdotool mousemove --window " + id + " " + std::to_string(width - 76) + " " +
          std::to_string(height - 21) + " click 1");
    const int status = Wait(host, 120);
    if (status != 0) {
        KeepScreenshot(shot + "-failed.png");
    }
    return status;
}

}  // namespace keswick_edit_testing
