// The test product as a user starts it, under an X display (xvfb-run):
//   - start: from the start of `orvane-testapp picture.tif` to its first complete frame, the
//     picture shown in the image area, beside a bare GLFW window started as a process of its own
//     (this program with --peer) that shows the same picture; five reps each, interleaved in
//     alternating order after a warm-up each, medians. A frame counts once a second X connection
//     reads the picture's colours where the window's background was.
//   - memory: the resident set of each process at that moment.
//   - quality: the product saves the picture with its start-up stack (Return), which is empty:
//     the saved file must hold the picture's pixels exactly, as the stack renders them headless,
//     with its resolution and XMP packet kept.

#include <GLFW/glfw3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/io/Configuration.h"

// Xlib's macros come after every other header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The process environment, declared here as POSIX leaves it to the program; Process merges it into
// what a started program gets.
extern char** environ;

namespace {

namespace imagefile = orvane::imagefile;
using Clock = std::chrono::steady_clock;
using String = lumo::text::FastString<char>;

// Both titles are search keys: XView::find compares the whole window name, so a different title in
// the started program means a wait that runs out.
constexpr const char* kProductTitle = "Orvane Test 1";
constexpr const char* kPeerTitle = "bare GLFW window";
// Goes unescaped into the XMP packet in writePicture and is searched for in the saved file, so it
// must hold no character that XML would need escaped.
constexpr const char* kXmpTitle = "bench picture 1600 x 1200";

// ---------------------------------------------------------------------------------------------
// The peer: a bare GLFW window that shows the picture fitted into it on a grey background.

int runPeer(const std::string& path) {
    // Read after the process has started, so the peer's time includes decoding the file just as
    // the product's does.
    const imagefile::ImageFile picture = imagefile::readImageFile(path);
    if (!glfwInit()) {
        return 3;
    }
    GLFWwindow* window = glfwCreateWindow(1200, 800, kPeerTitle, nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return 4;
    }
    glfwMakeContextCurrent(window);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The rows lie packed at three bytes a pixel, while GL expects rows aligned to 4 bytes by
    // default. Rows of 1600 * 3 = 4800 bytes would pass either way; other widths need this.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, picture.width, picture.height, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, picture.samples.data());
    while (!glfwWindowShouldClose(window)) {
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        // Equal channels matter here: 0.45 gives about 115 in red, green and blue, which
        // coloured() takes for background.
        glClearColor(0.45f, 0.45f, 0.45f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The tighter side decides. For 1600 x 1200 in a 1200 x 800 framebuffer the candidates are
        // 0.675 and 0.6, so the picture takes 960 x 720 pixels and the half extents in clip
        // coordinates are x = 0.8 and y = 0.9.
        const double scale = std::min(0.9 * w / picture.width, 0.9 * h / picture.height);
        const double x = scale * picture.width / w, y = scale * picture.height / h;
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        // The first uploaded row is the picture's top and has texture coordinate 0, so 1 belongs
        // to the lower edge; otherwise the picture would stand on its head.
        glTexCoord2d(0, 1);
        glVertex2d(-x, -y);
        glTexCoord2d(1, 1);
        glVertex2d(x, -y);
        glTexCoord2d(1, 0);
        glVertex2d(x, y);
        glTexCoord2d(0, 0);
        glVertex2d(-x, y);
        glEnd();
        glfwSwapBuffers(window);
        // Sleeps until something happens to the window, so the peer draws once per wake-up instead
        // of spinning. The bench's close request arrives as such an event and ends the loop.
        glfwWaitEvents();
    }
    glDeleteTextures(1, &texture);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// What the bench sees of the windows, through an X connection of its own.

class XView {
public:
    // Stays null when no X server answers. The methods use the connection without a test, so the
    // caller has to check `display` first, as main does.
    XView() : display(XOpenDisplay(nullptr)) {
        // Xlib's default handler ends the program on an error. A window may vanish between being
        // listed and being queried, so errors are swallowed and the calls report failure through
        // their results. The handler holds for the whole process, not just this connection.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XView() {
        if (display) {
            XCloseDisplay(display);
        }
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    ::Window find(const std::string& title) { return findBelow(DefaultRootWindow(display), title); }
    bool size(::Window window, int& w, int& h) {
        XWindowAttributes attributes;
        // On failure w and h keep the caller's values.
        if (!XGetWindowAttributes(display, window, &attributes)) {
            return false;
        }
        w = attributes.width;
        h = attributes.height;
        return true;
    }
    // Whether (x, y) of the window shows a colour rather than a grey background.
    bool coloured(::Window window, int x, int y) {
        // Reads a single pixel back from the server, which shows what has really reached the
        // window. A null result, as for a point outside the window, counts as not coloured, so the
        // caller simply tries again.
        XImage* shot = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!shot) {
            return false;
        }
        const unsigned long p = XGetPixel(shot, 0, 0);
        XDestroyImage(shot);
        // Takes the pixel as 8 bits each of red, green and blue from the top down, the layout of a
        // usual 24-bit visual.
        const int r = int(p >> 16) & 0xff, g = int(p >> 8) & 0xff, b = int(p) & 0xff;
        // A tolerance of 5 steps lets slightly uneven greys pass as background. Grey 115, 115, 115
        // gives differences of 0, while 127, 127, 120 counts as coloured through its 7 between
        // green and blue.
        return std::abs(r - g) >= 6 || std::abs(g - b) >= 6;
    }
    // Sends the message a window manager sends when the user clicks the close button, so the
    // program shuts down in its regular way and no window manager has to run. GLFW answers it by
    // setting the flag that runPeer's loop tests.
    void requestClose(::Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        XSendEvent(display, window, False, NoEventMask, &event);
        // Without a flush the event could stay in Xlib's output buffer while the caller already
        // waits for the program to end.
        XSync(display, False);
    }
    // A key pressed with the pointer over the window, which then has the keyboard.
    void keyInto(::Window window, KeySym symbol) {
        int w = 0, h = 0;
        ::Window child = 0;
        int x = 0, y = 0;
        size(window, w, h);
        // XTest moves the pointer in root window coordinates, so the window's middle is translated
        // first.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), w / 2, h / 2, &x, &y,
                              &child);
        // Has to come before the key: with no window manager to assign the focus, the keyboard
        // goes to the window under the pointer. The -1 means the screen the pointer is on.
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        // XTest imitates the hardware and wants a key code, which depends on the server's keyboard
        // map, not the symbol itself.
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }

    // Public so that main can test whether the connection was made.
    Display* display;

private:
    ::Window findBelow(::Window parent, const std::string& title) {
        ::Window root = 0, up = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        // Fails when the window has gone since its parent listed it; that branch then counts as
        // holding no match.
        if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
            return 0;
        }
        ::Window found = 0;
        // Searches depth first and stops at the first match. Going below the top level matters
        // under a window manager, which may put a program's window inside a frame of its own.
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            // Only a viewable window counts, so one that is created but not yet mapped is passed
            // over until a later poll. `name` starts as null because XFetchName may not be
            // reached, and the release below depends on it.
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && XFetchName(display, children[i], &name) &&
                name && title == name) {
                found = children[i];
            }
            if (name) {
                XFree(name);
            }
            if (!found) {
                found = findBelow(children[i], title);
            }
        }
        if (children) {
            XFree(children);
        }
        return found;
    }
};

// Tests the condition before the clock, so it runs at least once and a success is not lost to the
// deadline. With a pause of 2 ms between tests, a measured time can be late by about that much
// plus the cost of one test.
bool waitFor(const std::function<bool()>& condition, double seconds = 120.0) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// A started process.

class Process {
public:
    // The arguments come by value because posix_spawn takes pointers to writable characters. The
    // first one must be a path, as no search through PATH is made.
    Process(std::vector<std::string> arguments, const std::vector<std::string>& environment) {
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            // The name keeps its equals sign, so an override "HOME=/tmp/a" replaces an inherited
            // "HOME=/root" but leaves "HOMEPAGE=x" alone.
            const std::string name = entry.substr(0, entry.find('=') + 1);
            if (std::none_of(environment.begin(), environment.end(),
                             [&](const std::string& v) { return v.rfind(name, 0) == 0; })) {
                variables.push_back(entry);
            }
        }
        // The pointers are taken only once `variables` is complete: a later push_back could move
        // the strings and leave them dangling.
        std::vector<char*> envp;
        for (std::string& v : variables) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        // The child's id is unspecified after a failure, so it is set back to 0, the value
        // started() tests.
        if (posix_spawn(&_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            _pid = 0;
        }
    }
    // Kills and reaps a child that is still running, so an early return leaves no window behind
    // for the next search. The test of _pid matters, as kill(0, ...) would signal the bench's own
    // process group; that of _ended, because the system may reuse the id of a reaped child.
    ~Process() {
        if (_pid && !_ended) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return _pid != 0; }
    // Resident memory in MB, from the process's status.
    double residentMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // The kernel gives the value in kB: from "VmRSS: 51200 kB" atof reads 51200 and stops
            // at the unit, which makes 50 MB.
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::atof(line.c_str() + 6) / 1024.0;
            }
        }
        return 0.0;
    }
    // The exit status, or -1 when it does not end within the wait.
    int exitStatus() {
        // Polls without blocking so that a hanging child cannot stall the bench. A child ended by
        // a signal gives the negated number, such as -11 for SIGSEGV. A second call returns the
        // stored status, as _ended stays set.
        waitFor([this] {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _ended = true;
                _status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            return _ended;
        });
        return _ended ? _status : -1;
    }

private:
    pid_t _pid = 0;
    bool _ended = false;
    int _status = 0;
};

// ---------------------------------------------------------------------------------------------
// The bench.

struct Start {
    // Holds the length of the whole wait when the picture did not appear, and 0 when the process
    // could not be started.
    double seconds = 0.0;
    double megabytes = 0.0;
    bool shown = false;
};

// Starts the program, times it to the picture in its window, then closes the window.
Start timeStart(XView& screen, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const char* title, double fx,
                double fy) {
    Start result;
    // Taken before the spawn, so process creation and library loading belong to the measured
    // start.
    const auto begin = Clock::now();
    Process process(arguments, environment);
    if (!process.started()) {
        return result;
    }
    ::Window window = 0;
    // The window is searched for until it turns up and then kept, so later polls cost only a size
    // query and one pixel. The probe point is a fraction of the current size and follows a resize.
    result.shown = waitFor([&] {
        int w = 0, h = 0;
        if (!window) {
            window = screen.find(title);
        }
        return window && screen.size(window, w, h) &&
               screen.coloured(window, int(w * fx), int(h * fy));
    });
    result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // Read before the close request, while the process still has its memory.
    result.megabytes = process.residentMegabytes();
    if (window) {
        screen.requestClose(window);
    }
    // Waits for the end so that two starts do not overlap and the next search cannot find this
    // window. If the wait runs out, the destructor kills the process.
    process.exitStatus();
    return result;
}

void writePicture(const std::string& path) {
    imagefile::ImageFile picture;
    picture.width = 1600;
    picture.height = 1200;
    picture.samples.resize(picture.rowBytes() * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* p = &picture.samples[(size_t(y) * picture.width + x) * 3];
            // Red rises to the right, green downwards, and blue repeats every 256 steps along the
            // diagonal. The middle pixel (800, 600) is 127, 127, 120; a new pattern must stay
            // coloured at the points that are probed.
            p[0] = uint8_t(x * 255 / picture.width);
            p[1] = uint8_t(y * 255 / picture.height);
            p[2] = uint8_t((x + y) % 256);
        }
    }
    picture.metadata.xResolution = picture.metadata.yResolution = 300.0;
    picture.metadata.xmp =
        std::string(
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>") +
        kXmpTitle + "</dc:title></rdf:Description></rdf:RDF></x:xmpmeta>";
    imagefile::writeImageFile(picture, path);
}

// The settings of a user who has answered the statistics question, in `home`.
std::vector<std::string> productEnvironment(const std::filesystem::path& home) {
    lumo::plugin_common::Configuration suite;
    suite.setProperty(String("Instrumentation"), String("ShowInstrumentationScreen"), false, true);
    suite.setProperty(String("Instrumentation"), String("AllowSending"), false, true);
    // Lies below the folder that XDG_CONFIG_HOME names in the returned list, so the two must
    // change together.
    const std::filesystem::path folder = home / "user/Corvia/Orvane";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(home / "rt");
    suite.writeToFile(String((folder / "Orvane.cfg").string()), false);
    // These entries win over inherited ones in Process, which keeps the run on folders below
    // `home` instead of the user's own.
    return {"XDG_CONFIG_HOME=" + (home / "user").string(),
            "XDG_DATA_HOME=" + (home / "data").string(),
            "XDG_CONFIG_DIRS=" + (home / "machine").string(),
            "XDG_RUNTIME_DIR=" + (home / "rt").string(), "HOME=" + home.string()};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Five values give the one at index 2; an even count gives the upper of the two middle ones.
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The product saves the picture with its start-up stack; the saved pixels and metadata against
// the picture's.
void checkQuality(XView& screen, const std::vector<std::string>& environment,
                  const std::filesystem::path& folder, const std::string& original) {
    const std::string saved = (folder / "saved.tif").string();
    // The product saves over the file it opened, so it works on a copy and the original remains as
    // the reference.
    std::filesystem::copy_file(original, saved, std::filesystem::copy_options::overwrite_existing);
    Process product({ORVANE_TESTAPP, saved}, environment);
    ::Window window = 0;
    const bool shown = waitFor([&] {
        int w = 0, h = 0;
        window = window ? window : screen.find(kProductTitle);
        return window && screen.size(window, w, h) &&
               screen.coloured(window, w * 37 / 100, h * 45 / 100);
    });
    // Returning here leaves the running product to the destructor of `product`, which kills it.
    if (!shown) {
        std::printf("quality          the product did not show the picture\n");
        return;
    }
    screen.keyInto(window, XK_Return);
    // The saved file is read only after this wait, so that it is not caught half written.
    const int status = product.exitStatus();
    const imagefile::ImageFile expected = imagefile::readImageFile(original);
    const imagefile::ImageFile result = imagefile::readImageFile(saved);
    size_t differing = 0;
    int largest = 0;
    // Guards the loop, which indexes both buffers with one counter. With unequal shapes nothing is
    // compared and the count stays 0, yet the line printed below still says DIFFER.
    const bool sameShape = result.width == expected.width && result.height == expected.height &&
                           result.samples.size() == expected.samples.size();
    for (size_t i = 0; sameShape && i < result.samples.size(); ++i) {
        const int d = std::abs(int(result.samples[i]) - int(expected.samples[i]));
        differing += d != 0;
        largest = std::max(largest, d);
    }
    std::printf(
        "quality          exit %d; pixels %s (%zu of %zu samples differ, by up to %d); "
        "resolution %s; XMP title %s\n",
        status, sameShape && differing == 0 ? "equal" : "DIFFER", differing,
        expected.samples.size(), largest,
        result.metadata.xResolution == expected.metadata.xResolution ? "kept" : "LOST",
        result.metadata.xmp.find(kXmpTitle) != std::string::npos ? "kept" : "LOST");
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first because in this role the program is the child being timed and needs none of the
    // bench's own set-up.
    if (argc == 3 && std::string(argv[1]) == "--peer") {
        return runPeer(argv[2]);
    }
    XView screen;
    if (!screen.display) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-testapp-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string picture = (folder / "picture.tif").string();
    writePicture(picture);
    const std::vector<std::string> environment = productEnvironment(folder / "home");
    const std::vector<std::string> ours{ORVANE_TESTAPP, picture};
    // The program's absolute path, which works for posix_spawn even if the bench was found through
    // PATH.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<std::string> peerArguments{self, "--peer", picture};

    const auto runOurs = [&] {
        return timeStart(screen, ours, environment, kProductTitle, 0.37, 0.45);
    };
    const auto runPeerWindow = [&] {
        // The empty list means the peer inherits the bench's environment unchanged.
        return timeStart(screen, peerArguments, {}, kPeerTitle, 0.5, 0.5);
    };
    // The warm-up results are dropped; they bring programs and libraries into the file cache, so
    // the first counted start is not the slow one.
    runOurs();
    runPeerWindow();
    std::vector<double> ourTimes, peerTimes, ourMemory, peerMemory;
    bool allShown = true;
    for (int rep = 0; rep < 5; ++rep) {
        for (int side = 0; side < 2; ++side) {
            // Even reps start with the product, odd ones with the peer. In rep 1, side 0 compares
            // true with false, so the peer runs first and its figures go to the peer's lists.
            const bool oursFirst = rep % 2 == 0;
            const Start s = (side == 0) == oursFirst ? runOurs() : runPeerWindow();
            allShown = allShown && s.shown;
            ((side == 0) == oursFirst ? ourTimes : peerTimes).push_back(s.seconds);
            ((side == 0) == oursFirst ? ourMemory : peerMemory).push_back(s.megabytes);
        }
    }
    // The medians are printed all the same, and a start that timed out has entered them with its
    // full wait.
    if (!allShown) {
        std::printf("a window did not show its picture within the wait\n");
    }
    orvane::bench::printVersus("first frame", median(ourTimes), "bare GLFW window",
                               median(peerTimes));
    std::printf("%-16s ours %9.1f MB  %-28s %9.1f MB\n", "resident memory", median(ourMemory),
                "bare GLFW window", median(peerMemory));
    checkQuality(screen, environment, folder, picture);
    std::filesystem::remove_all(folder);
    return 0;
}
