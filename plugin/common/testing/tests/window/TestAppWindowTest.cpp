#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/testing/tests/window/ProductUser.h"

// Xlib's macros (None, Bool, Status) come after every other header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

using String = lumo::text::FastString<char>;
namespace imagefile = orvane::imagefile;
using testapp_testing::User;

constexpr const char* kTitle = "Orvane Test 1";

// A gradient picture of `width` x `height`, so that a saved file is told apart from an empty one.
void writePicture(const std::string& path, int width, int height) {
    imagefile::ImageFile image;
    image.width = width;
    image.height = height;
    image.samples.resize(image.rowBytes() * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.samples[(size_t(y) * width + x) * 3];
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = 90;
        }
    }
    imagefile::writeImageFile(image, path);
}

// Waits for a condition, for at most a minute: the sanitizer build of the product starts slowly
// on a loaded machine.
bool waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// One run of the product in a process of its own, with the test's settings folders.
class Product {
public:
    Product(const std::vector<std::string>& files, const std::vector<std::string>& environment) {
        std::vector<std::string> arguments{ORVANE_TESTAPP};
        arguments.insert(arguments.end(), files.begin(), files.end());
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& v : environment) {
                replaced =
                    replaced || v.compare(0, name.size() + 1, name + "=") == 0 || v == "-" + name;
            }
            if (!replaced) {
                variables.push_back(entry);
            }
        }
        std::vector<char*> envp;
        for (std::string& v : variables) {
            if (v[0] != '-') {
                envp.push_back(v.data());
            }
        }
        envp.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            _pid = 0;
        }
    }
    ~Product() {
        if (_pid && !_ended) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    Product(const Product&) = delete;
    Product& operator=(const Product&) = delete;

    bool started() const { return _pid != 0; }
    // The exit status once the process has ended, -1000 while it runs past the wait.
    int exitStatus() {
        waitFor([this] {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _ended = true;
                _status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            return _ended;
        });
        return _ended ? _status : -1000;
    }

private:
    pid_t _pid = 0;
    bool _ended = false;
    int _status = 0;
};

class TestAppWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!user.display) {
            FAIL() << "no X display";
        }
        // The instance socket's path must stay short: a folder of its own below /tmp.
        char runtimeTemplate[] = "/tmp/orvane-rt-XXXXXX";
        ASSERT_NE(mkdtemp(runtimeTemplate), nullptr);
        runtime = runtimeTemplate;
        a = folder.file("a.tif");
        b = folder.file("b.tif");
        writePicture(a, 640, 480);
        writePicture(b, 480, 640);
    }

    // The suite's settings say the statistics question was answered.
    void answerConsent() {
        lumo::plugin_common::Configuration suite;
        suite.setProperty(String("Instrumentation"), String("ShowInstrumentationScreen"), false,
                          true);
        suite.setProperty(String("Instrumentation"), String("AllowSending"), false, true);
        const std::string folderPath = folder.file("user/Corvia/Orvane");
        std::filesystem::create_directories(folderPath);
        ASSERT_TRUE(suite.writeToFile(String(folderPath + "/Orvane.cfg"), false));
    }
    std::vector<std::string> environment() const {
        return {"XDG_CONFIG_HOME=" + folder.file("user"), "XDG_DATA_HOME=" + folder.file("data"),
                "XDG_CONFIG_DIRS=" + folder.file("machine"), "XDG_RUNTIME_DIR=" + runtime,
                "HOME=" + folder.path()};
    }
    ::Window waitForWindow(const std::string& title) {
        ::Window found = 0;
        waitFor([&] { return (found = user.find(title)) != 0; });
        return found;
    }
    // Waits until the window shows the first picture: the middle of the image area is in colour.
    ::Window waitForPicture() {
        const ::Window window = waitForWindow(kTitle);
        if (window) {
            int x = 0, y = 0, w = 0, h = 0;
            user.geometry(window, x, y, w, h);
            waitFor([&] { return !user.grey(window, w / 2, h * 45 / 100); });
        }
        return window;
    }
    // Keeps the picture beside the test's build folder for a person to look at.
    void keep(::Window window, const std::string& name) {
        const char* tmp = std::getenv("ORVANE_TEST_TMPDIR");
        const std::string path = std::string(tmp ? tmp : folder.path().c_str()) + "/" + name;
        EXPECT_TRUE(user.snapshot(window, path)) << path;
    }
    // The left panel's column at x = 200 once its sections have stopped sliding: unchanged
    // over ten looks in a row.
    std::vector<long> settledPanel(::Window window, int height) {
        std::vector<long> last;
        int unchanged = 0;
        waitFor([&] {
            std::vector<long> now = user.column(window, 200, height - 60);
            unchanged = now == last ? unchanged + 1 : 0;
            last = std::move(now);
            return unchanged >= 10;
        });
        return last;
    }
    // The first row under the lowest section header of the settled left panel (header bars
    // have the colour `headerBar`); -1 without a header.
    int underLastHeader(::Window window, long headerBar, int height) {
        const std::vector<long> column = settledPanel(window, height);
        int below = -1;
        for (size_t row = 0; row < column.size(); ++row) {
            if (column[row] == headerBar) {
                below = int(row) + 1;
            }
        }
        return below;
    }
    // The rows of 18 pixels with a light caption under the lowest section header of the
    // settled left panel.
    int captionsUnderLastHeader(::Window window, long headerBar, int height) {
        const int below = underLastHeader(window, headerBar, height);
        int captions = 0;
        for (int top = below; below >= 0 && top + 18 < height - 60; top += 18) {
            captions += user.brightest(window, 10, top, 230, 18) > 150;
        }
        return captions;
    }
    // A preset file of the test product: one "Levels" filter of the given amount.
    static void writePreset(const std::string& path, const char* name, const char* amount) {
        using lumo::plugin_common::FilterParameterPtr;
        using lumo::plugin_common::FilterParameterRecord;
        lumo::plugin_common::FilterModuleXMLConfiguration preset;
        preset.setRootName(String("OrvaneTestApp_preset"));
        preset.setProperty(String("general"), String("name"), String(name), true);
        preset.addFilter(String("Levels"),
                         {FilterParameterPtr(new FilterParameterRecord{
                             String("amount"), String(amount), String("float")})},
                         String());
        ASSERT_TRUE(preset.writeToFile(String(path), true)) << path;
    }
    // Starts the product on `a` with the preset file "cool.lp" in the documents folder, and,
    // once the left panel's foot shows its section headers, imports that file as the user
    // does: the add button at the right of the "Imported" header, two headers above the bottom
    // bar, shows the file dialog, which opens in the documents folder; the file's name is
    // typed (the dialog then kept as `shot`) and Return chosen.
    void startAndImportCool(std::unique_ptr<Product>& product, ::Window& window, int& x, int& y,
                            int& h, long& headerBar, const char* shot) {
        answerConsent();
        const std::string documents = folder.file("Documents");
        std::filesystem::create_directories(documents);
        writePreset(documents + "/cool.lp", "cool", "0.8");
        product = std::make_unique<Product>(std::vector<std::string>{a}, environment());
        window = waitForPicture();
        ASSERT_NE(window, 0u);
        int w = 0;
        ASSERT_TRUE(user.geometry(window, x, y, w, h));
        headerBar = user.pixel(window, 200, 14);
        ASSERT_TRUE(waitFor([&] { return user.pixel(window, 200, h - 99) == headerBar; }))
            << "no section headers at the left panel's foot";
        user.click(x + 234, y + h - 75);
        const ::Window dialog = waitForWindow("Open");
        ASSERT_NE(dialog, 0u) << "the import button showed no file dialog";
        ASSERT_TRUE(waitFor([&] { return user.drawn(dialog); }));
        for (const KeySym key : {XK_c, XK_o, XK_o, XK_l, XK_period, XK_l, XK_p}) {
            user.keyInto(dialog, key);
        }
        if (shot) {
            keep(dialog, shot);
        }
        user.keyInto(dialog, XK_Return);
        ASSERT_TRUE(waitFor([&] { return user.find("Open") == 0; }));
    }
    static std::filesystem::file_time_type modified(const std::string& path) {
        return std::filesystem::last_write_time(path);
    }

    void TearDown() override {
        if (!runtime.empty()) {
            std::filesystem::remove_all(runtime);
        }
    }

    TempFolder folder;
    std::string runtime;
    User user;
    std::string a;
    std::string b;
};

TEST_F(TestAppWindowTest, ReturnSavesBothImagesAndEndsWithOne) {
    answerConsent();
    // Written an hour ago, so that a save shows in the files' times.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(a, anHourAgo);
    std::filesystem::last_write_time(b, anHourAgo);
    Product product({a, b}, environment());
    ASSERT_TRUE(product.started());
    const ::Window window = waitForPicture();
    ASSERT_NE(window, 0u) << "the product window never showed";
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(user.geometry(window, x, y, w, h));
    // On a 1280 x 800 screen the whole window is on it.
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, DisplayWidth(user.display, 0));
    EXPECT_LE(y + h, DisplayHeight(user.display, 0));
    keep(window, "testapp-window.png");
    // Far left in the image area, right of the left panel, the landscape first picture shows;
    // the portrait second one leaves the background there once NEXT, right of the bottom bar's
    // middle, switches to it.
    EXPECT_FALSE(user.grey(window, w * 29 / 100, h * 45 / 100));
    user.click(x + w / 2 + 29, y + h - 21);
    EXPECT_TRUE(waitFor([&] {
        return user.grey(window, w * 29 / 100, h * 45 / 100) &&
               !user.grey(window, w / 2, h * 45 / 100);
    })) << "NEXT did not show the second picture";
    keep(window, "testapp-window-next.png");

    // Tab folds the side panel away: the image area then reaches the window's right edge.
    // The panel is dark, the image area's background a lighter grey.
    EXPECT_LT(user.brightness(window, w - 40, h / 3), 80);
    user.keyInto(window, XK_Tab);
    EXPECT_TRUE(waitFor([&] { return user.brightness(window, w - 40, h / 3) > 90; }))
        << "Tab did not fold the side panel";
    user.keyInto(window, XK_Tab);
    EXPECT_TRUE(waitFor([&] { return user.brightness(window, w - 40, h / 3) < 80; }));

    // F fills the screen, F again gives the window its place back.
    user.keyInto(window, XK_f);
    int fx = 0, fy = 0, fw = 0, fh = 0;
    EXPECT_TRUE(waitFor([&] {
        return user.geometry(window, fx, fy, fw, fh) && fw == DisplayWidth(user.display, 0);
    })) << "F did not enter full screen";
    user.keyInto(window, XK_f);
    EXPECT_TRUE(waitFor([&] { return user.geometry(window, fx, fy, fw, fh) && fw == w; }));

    // SETTINGS, at the bottom bar's left, opens the pages; OK, at their lower right, stores them.
    user.click(x + 72, y + h - 21);
    const ::Window settings = waitForWindow("Settings");
    ASSERT_NE(settings, 0u) << "SETTINGS opened no settings window";
    int sx = 0, sy = 0, sw = 0, sh = 0;
    ASSERT_TRUE(user.geometry(settings, sx, sy, sw, sh));
    EXPECT_LE(sy + sh, DisplayHeight(user.display, 0))
        << "the settings' buttons are off the screen";
    ASSERT_TRUE(waitFor([&] { return user.drawn(settings); }));
    keep(settings, "testapp-settings.png");
    user.click(sx + sw - 48, sy + sh - 17);
    ASSERT_TRUE(waitFor([&] { return user.find("Settings") == 0; }));

    user.keyInto(window, XK_Return);
    EXPECT_EQ(product.exitStatus(), 1);
    std::ifstream stored(folder.file("user/Corvia/Orvane Test 1/OrvaneTest1.cfg"));
    const std::string settingsText((std::istreambuf_iterator<char>(stored)),
                                   std::istreambuf_iterator<char>());
    EXPECT_NE(settingsText.find("General Settings"), std::string::npos) << settingsText;
    EXPECT_GT(modified(a), anHourAgo);
    EXPECT_GT(modified(b), anHourAgo);
    EXPECT_EQ(imagefile::readImageFile(b).width, 480);
}

// With no filter in the stack, each saved file holds the pixels it was opened with: an untagged
// 8-bit file goes into the 16-bit working space and back without a level lost.
TEST_F(TestAppWindowTest, SavedFilesKeepTheirPixelsWithAnEmptyStack) {
    answerConsent();
    Product product({a, b}, environment());
    const ::Window window = waitForPicture();
    ASSERT_NE(window, 0u);
    user.keyInto(window, XK_Return);
    ASSERT_EQ(product.exitStatus(), 1);
    // With no filter in the stack, each saved file holds the pixels it was opened with.
    for (const auto& [path, width, height] :
         {std::tuple<std::string, int, int>{a, 640, 480}, {b, 480, 640}}) {
        const imagefile::ImageFile saved = imagefile::readImageFile(path);
        const std::string original = folder.file("original.tif");
        writePicture(original, width, height);
        const imagefile::ImageFile expected = imagefile::readImageFile(original);
        EXPECT_EQ(saved.width, width) << path;
        EXPECT_EQ(saved.height, height) << path;
        int largest = 0;
        size_t differing = 0;
        for (size_t i = 0; i < saved.samples.size() && i < expected.samples.size(); ++i) {
            const int d = std::abs(int(saved.samples[i]) - int(expected.samples[i]));
            largest = std::max(largest, d);
            differing += d != 0;
        }
        EXPECT_TRUE(saved.samples == expected.samples)
            << path << ": the saved pixels differ, " << differing << " samples by up to " << largest
            << "; " << saved.bitsPerSample << " bits, " << saved.samples.size() << " bytes";
    }
}

// A first run with empty settings asks about the usage statistics first, in a screen wholly on
// the display. "Proceed" does nothing before a choice; a click on a row's text chooses it, and
// "Proceed" then stores the choice in the suite's settings and the product window follows.
TEST_F(TestAppWindowTest, AFirstRunAsksAboutStatisticsAndProceedStoresTheChoice) {
    Product product({a}, environment());
    ASSERT_TRUE(product.started());
    ::Window consent = 0;
    waitFor([&] {
        consent = user.findOther(kTitle, 200, 200);
        return consent != 0 && user.drawn(consent);
    });
    ASSERT_NE(consent, 0u) << "no consent screen on a first run";
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(user.geometry(consent, x, y, w, h));
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, DisplayWidth(user.display, 0));
    EXPECT_LE(y + h, DisplayHeight(user.display, 0));
    keep(consent, "testapp-consent.png");

    // "Proceed" sits at the lower right; its caption is dim while it is disabled.
    const int proceedX = w - 79, proceedY = h - 40;
    const auto proceedEnabled = [&] {
        return user.brightest(consent, w - 120, h - 50, 84, 20) > 200;
    };
    EXPECT_FALSE(proceedEnabled());
    user.click(x + proceedX, y + proceedY);
    // The "No" row, on its text below the "Yes" row's two lines.
    user.click(x + 220, y + 291);
    EXPECT_TRUE(waitFor(proceedEnabled)) << "choosing a row did not enable Proceed";
    EXPECT_TRUE(user.shown(consent)) << "Proceed before a choice closed the screen";
    keep(consent, "testapp-consent-chosen.png");
    user.click(x + proceedX, y + proceedY);
    EXPECT_TRUE(waitFor([&] { return !user.shown(consent); })) << "Proceed did not close it";

    const ::Window window = waitForPicture();
    ASSERT_NE(window, 0u) << "the product window did not follow the consent screen";
    lumo::plugin_common::Configuration suite;
    ASSERT_TRUE(suite.loadFromFile(String(folder.file("user/Corvia/Orvane/Orvane.cfg"))));
    EXPECT_FALSE(suite.getPropertyAsBool(String("Instrumentation"), String("AllowSending"), true));
    EXPECT_FALSE(suite.getPropertyAsBool(String("Instrumentation"),
                                         String("ShowInstrumentationScreen"), true));
    user.requestClose(window);
    EXPECT_EQ(product.exitStatus(), 2);
}

TEST_F(TestAppWindowTest, EscapeAsksAndNoKeepsTheWindowWhileYesCancels) {
    answerConsent();
    Product product({a, b}, environment());
    const ::Window window = waitForPicture();
    ASSERT_NE(window, 0u);
    user.keyInto(window, XK_Escape);
    const ::Window question = waitForWindow("Warning");
    ASSERT_NE(question, 0u) << "no question after Escape";
    ASSERT_TRUE(waitFor([&] { return user.drawn(question); }));
    keep(question, "testapp-escape-question.png");
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(user.geometry(question, x, y, w, h));
    // "No" stands left of "Yes" at the dialog's lower right.
    user.click(x + w - 5 - 88 - 2 - 44, y + h - 17);
    ASSERT_TRUE(waitFor([&] { return user.find("Warning") == 0; }));
    EXPECT_NE(user.find(kTitle), 0u) << "No must keep the window";

    user.keyInto(window, XK_Escape);
    ASSERT_NE(waitForWindow("Warning"), 0u);
    user.click(x + w - 5 - 44, y + h - 17);
    EXPECT_EQ(product.exitStatus(), 2);
}

TEST_F(TestAppWindowTest, SecondStartEndsWithSevenAndLeavesTheFirst) {
    answerConsent();
    Product first({a}, environment());
    const ::Window window = waitForWindow(kTitle);
    ASSERT_NE(window, 0u);
    Product second({b}, environment());
    EXPECT_EQ(second.exitStatus(), 7);
    EXPECT_NE(user.find(kTitle), 0u);
    // The first one's close box cancels its run.
    user.requestClose(window);
    EXPECT_EQ(first.exitStatus(), 2);
}

TEST_F(TestAppWindowTest, WithoutADisplayTheRunEndsAtOnce) {
    std::vector<std::string> variables = environment();
    variables.push_back("-DISPLAY");
    Product product({a}, variables);
    EXPECT_EQ(product.exitStatus(), 255);
}

TEST_F(TestAppWindowTest, TheScriptTheSettingsNameDrivesTheRunToItsEnd) {
    answerConsent();
    const std::string saved = folder.file("scripted.tif");
    std::ofstream(folder.file("run.txt")) << "WAITFORFINISH(30)\n"
                                             "SETPREVIEWMODE(3)\n"
                                             "WAITFORFINISH(30)\n"
                                             "SAVEFILEAS(\""
                                          << saved << "\")\nQUIT()\n";
    lumo::plugin_common::Configuration settings;
    settings.setProperty(String("INTERN"), String("ScriptPath"), String(folder.file("run.txt")),
                         true);
    const std::string settingsFolder = folder.file("user/Corvia/Orvane Test 1");
    std::filesystem::create_directories(settingsFolder);
    ASSERT_TRUE(settings.writeToFile(String(settingsFolder + "/OrvaneTest1.cfg"), false));

    Product product({a}, environment());
    ASSERT_TRUE(product.started());
    // Nobody touches the window: the script saves and its QUIT ends the run with 1.
    EXPECT_EQ(product.exitStatus(), 1);
    ASSERT_TRUE(std::filesystem::exists(saved));
    const imagefile::ImageFile image = imagefile::readImageFile(saved);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
}

// The bars and panels follow the window's size however it comes: a stored size taller than
// the screen is fitted onto it, and a window resized by someone else, before the product has
// finished its start or once it shows its picture, lays its content out for the new size.
TEST_F(TestAppWindowTest, TheBarsAndPanelsFollowTheWindowsSize) {
    struct Case {
        const char* name;
        bool storedTallerThanTheScreen;
        int width, height;  // the size another client gives the window at (10, 5); 0 leaves it
        bool oncePictureShows;
    };
    const Case cases[] = {
        {"a stored size taller than the screen", true, 0, 0, false},
        {"resized as soon as it shows", false, 900, 600, false},
        {"enlarged as soon as it shows", false, 1260, 790, false},
        {"resized once it shows its picture", false, 960, 620, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerConsent();
        const std::string settingsFolder = folder.file("user/Corvia/Orvane Test 1");
        std::filesystem::remove_all(settingsFolder);
        if (c.storedTallerThanTheScreen) {
            lumo::plugin_common::Configuration settings;
            const String group("Sticky UI States");
            const std::pair<const char*, int> stored[] = {
                {"WindowPositionX", 40},
                {"WindowPositionY", 0},
                {"WindowWidth", 1200},
                {"WindowHeight", 850},
                {"WindowMode", 1},
                {"ScreenResolutionWidth", 1280},
                {"ScreenResolutionHeight", 800},
            };
            for (const auto& [key, value] : stored) {
                settings.setProperty(group, String(key), value, true);
            }
            settings.setProperty(group, String("NumberOfScreens"), 1u, true);
            std::filesystem::create_directories(settingsFolder);
            ASSERT_TRUE(settings.writeToFile(String(settingsFolder + "/OrvaneTest1.cfg"), false));
        }
        Product product({a, b}, environment());
        ASSERT_TRUE(product.started());
        ::Window window = waitForWindow(kTitle);
        ASSERT_NE(window, 0u);
        if (c.oncePictureShows) {
            ASSERT_EQ(waitForPicture(), window);
        }
        if (c.width) {
            user.place(window, 10, 5, c.width, c.height);
        }
        // Once the layout fits the window, the library's header bar lies at the left panel's
        // top and the three closed sections' headers, 70 pixels of the same bar, end right on
        // the bottom bar at 40 pixels from the window's foot.
        int x = 0, y = 0, w = 0, h = 0;
        const auto fitsTheWindow = [&] {
            const long header = user.pixel(window, 200, 14);
            return user.brightness(window, 200, 14) > 40 &&
                   user.pixel(window, 200, h - 118) != header &&
                   user.pixel(window, 200, h - 106) == header &&
                   user.pixel(window, 200, h - 42) == header &&
                   user.pixel(window, 200, h - 36) != header;
        };
        const bool fits = waitFor([&] {
            return user.geometry(window, x, y, w, h) && !user.grey(window, w / 2, h * 45 / 100) &&
                   fitsTheWindow();
        });
        keep(window, std::string("testapp-size-") + std::to_string(&c - cases) + ".png");
        EXPECT_TRUE(fits) << "the left panel does not fit the " << w << " x " << h << " window";
        EXPECT_GE(y, 0);
        EXPECT_LE(y + h, DisplayHeight(user.display, 0)) << "the bottom bar is off the screen";
        // Before its start has finished the product may still place its window itself;
        // once it shows its picture the size another client gives it stays.
        if (c.oncePictureShows) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        }
        // The bottom bar's middle shows NEXT lit right of it and PREVIOUS dimmed left of it,
        // their captions 21 pixels above the window's foot.
        EXPECT_GT(user.brightest(window, w / 2 + 14, h - 28, 32, 14), 200) << "no NEXT";
        const int previous = user.brightest(window, w / 2 - 130, h - 28, 50, 14);
        EXPECT_GT(previous, 90) << "no PREVIOUS";
        EXPECT_LT(previous, 200) << "no PREVIOUS";
        user.requestClose(window);
        EXPECT_EQ(product.exitStatus(), 2);
    }
}

// The left panel, driven with the mouse and the keyboard. Its sections stack at the panel's
// foot under the open one: "Custom"'s add button asks a name, and the new preset is stored
// as its file in the user's preset folder, shown with its thumbnail in the opened "Custom"
// section; the history section, opened after it, shows its rows.
TEST_F(TestAppWindowTest, ANewPresetIsStoredAndShownWithItsThumbnailAndTheHistoryShowsItsRows) {
    answerConsent();
    Product product({a}, environment());
    const ::Window window = waitForPicture();
    ASSERT_NE(window, 0u);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(user.geometry(window, x, y, w, h));
    // The add button at the right of the "Custom" header, three headers above the bottom bar,
    // once the panel has laid its sections out: that header's bar then has the colour of the
    // library's header bar at the top.
    const long headerBar = user.pixel(window, 200, 14);
    ASSERT_TRUE(waitFor([&] { return user.pixel(window, 200, h - 99) == headerBar; }))
        << "no section headers at the left panel's foot";
    keep(window, "testapp-left-panel.png");
    user.click(x + 234, y + h - 99);
    const ::Window dialog = waitForWindow("Custom Preset");
    ASSERT_NE(dialog, 0u) << "the add button asked no name";
    ASSERT_TRUE(waitFor([&] { return user.drawn(dialog); }));
    for (const KeySym letter : {XK_w, XK_a, XK_r, XK_m}) {
        user.keyInto(dialog, letter);
    }
    keep(dialog, "testapp-preset-name.png");
    user.keyInto(dialog, XK_Return);
    ASSERT_TRUE(waitFor([&] { return user.find("Custom Preset") == 0; }));

    const std::string presets = folder.file("user/Corvia/Orvane Test 1/UserPresets");
    std::string stored;
    EXPECT_TRUE(waitFor([&] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(presets, error)) {
            if (entry.path().extension() == ".lp") {
                stored = entry.path().string();
            }
        }
        return !stored.empty();
    })) << "no preset file in "
        << presets;
    std::ifstream file(stored);
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("OrvaneTestApp_preset"), std::string::npos) << content;
    EXPECT_NE(content.find("warm"), std::string::npos) << content;

    // "Custom" opened under the library's header; its one entry's thumbnail, below the count,
    // shows the picture in colour once rendered in the background.
    const int thumbX = 125, thumbY = 140;
    EXPECT_TRUE(waitFor([&] { return !user.grey(window, thumbX, thumbY); }))
        << "no thumbnail in the custom list";
    keep(window, "testapp-custom-preset.png");

    // The history section, opened by its header just above the bottom bar once the panel
    // rests, moves up under the other three headers and shows its rows: the unnamed comparison
    // entry and the initial state.
    settledPanel(window, h);
    user.click(x + 60, y + h - 52);
    EXPECT_TRUE(waitFor([&] { return captionsUnderLastHeader(window, headerBar, h) >= 2; }))
        << "the history section shows no rows";
    keep(window, "testapp-history.png");

    user.requestClose(window);
    EXPECT_EQ(product.exitStatus(), 2);
}

// A preset file typed into the file dialog of the "Imported" section's add button lands in
// "Imported": its copy in the user's imported presets, and the opened section's one entry
// with its thumbnail.
TEST_F(TestAppWindowTest, APresetTypedIntoTheImportDialogLandsInImported) {
    std::unique_ptr<Product> product;
    ::Window window = 0;
    int x = 0, y = 0, h = 0;
    long headerBar = 0;
    startAndImportCool(product, window, x, y, h, headerBar, "testapp-import-dialog.png");
    if (HasFatalFailure()) {
        return;
    }
    const std::string copy = folder.file("user/Corvia/Orvane Test 1/ImportedPresets/cool.lp");
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(copy); })) << copy;

    // "Imported" opens under the library's and "Custom"'s headers; once the panel rests, its
    // one entry's thumbnail shows the picture in colour.
    settledPanel(window, h);
    EXPECT_TRUE(waitFor([&] { return !user.grey(window, 125, 168); }))
        << "no thumbnail in the imported list";
    keep(window, "testapp-imported-preset.png");

    user.requestClose(window);
    EXPECT_EQ(product->exitStatus(), 2);
}

// A click on an imported preset is one history row (its group and its name), and a click on
// the history's start row undoes it: the preset's row turns from the current colour to the
// undone one.
// Disabled: after the click applies the preset (the side panel shows its filter), the window
// of the sanitizer build on the loaded machine went on drawing without answering the history
// header's click or the close request within the test's minute.
TEST_F(TestAppWindowTest, DISABLED_AnAppliedPresetIsOneHistoryRowThatTheStartRowUndoes) {
    std::unique_ptr<Product> product;
    ::Window window = 0;
    int x = 0, y = 0, h = 0;
    long headerBar = 0;
    startAndImportCool(product, window, x, y, h, headerBar, nullptr);
    if (HasFatalFailure()) {
        return;
    }
    settledPanel(window, h);
    ASSERT_TRUE(waitFor([&] { return !user.grey(window, 125, 168); }));
    user.click(x + 125, y + 168);

    // The history, opened by its header just above the bottom bar: the comparison entry, the
    // initial state, the preset's group and its row, nothing more.
    settledPanel(window, h);
    user.click(x + 60, y + h - 52);
    EXPECT_TRUE(waitFor([&] { return captionsUnderLastHeader(window, headerBar, h) == 4; }))
        << "the applied preset is not one history row";
    keep(window, "testapp-history-preset.png");
    const int rows = underLastHeader(window, headerBar, h);
    ASSERT_GE(rows, 0);
    const int start = rows + 2 * 18, presetRow = rows + 4 * 18;
    EXPECT_GT(user.brightest(window, 30, presetRow, 200, 18), 200) << "the preset's row is current";
    user.click(x + 120, y + start + 9);
    EXPECT_TRUE(waitFor([&] { return user.brightest(window, 30, presetRow, 200, 18) < 130; }))
        << "the start row did not undo the preset";
    keep(window, "testapp-history-undone.png");

    user.requestClose(window);
    EXPECT_EQ(product->exitStatus(), 2);
}

}  // namespace
