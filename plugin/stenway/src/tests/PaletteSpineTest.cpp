// The palette's spine in-process against the host's action system: RunProductFilter's
// descriptor and its answer to every result code, the notifier's replays and its guard while
// brushing, and the work layer names. The host's event log is compared line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/action/ActionHost.h"
#include "platform/testing/TestFolder.h"
#include "plugin/stenway/src/BrushLayers.h"
#include "plugin/stenway/src/DescriptorText.h"
#include "plugin/stenway/src/HostEvents.h"
#include "plugin/stenway/src/HostRequests.h"
#include "plugin/stenway/src/PaletteEntry.h"
#include "plugin/stenway/src/PaletteState.h"
#include "plugin/stenway/src/ProductConfiguration.h"
#include "plugin/stenway/src/tests/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using HostRequests::code;
using orvane::host::ActionHost;
using orvane::host::Descriptor;
using orvane::host::Document;
using orvane::host::EventLog;

// A window that only tells whether brushing is going on and what the spine asked of it.
class FakeWindow : public PaletteWindow {
public:
    bool brushing = false;
    std::string calls;
    bool IsBrushing() const override { return brushing; }
    void Show() override { calls += "show;"; }
    void LeaveBrushing() override { calls += "leave;"; }
    void StartedBrushing(std::int32_t position) override {
        calls += "brushing " + std::to_string(position) + ";";
    }
    void ShowError(const std::string& key) override { calls += key + ";"; }
    void RebuildFavourites(std::int32_t product) override {
        calls += "favourites " + std::to_string(product) + ";";
    }
};

class PaletteSpine : public ::testing::Test {
protected:
    PaletteSpine() : dir("spine"), host(log) {
        fs::create_directory(dir.file("plugins"));
        fs::create_directory_symlink(ORVANE_TEST_PRODUCTS "/TestProduct.plugin",
                                     dir.file("plugins/TestProduct.plugin"));
        host.addPlugins(dir.file("plugins"));
        writeTiff(pattern(4, 2), dir.file("photo.tif"));
        host.openDocument(dir.file("photo.tif"));
        PaletteState& s = Palette();
        s = PaletteState();
        s.basic = host.basicSuite();
        s.self = host.pluginRef();
        EXPECT_EQ(AcquirePaletteSuites(), 0);
        s.control->AddNotify(s.self, code("All "), recordPlays, this);
    }
    ~PaletteSpine() override {
        Palette().control->RemoveNotify(Palette().self, code("All "));
        Palette().window = nullptr;
    }

    // The product's configuration: one filter per element of `filters`.
    void configure(const std::string& filters) {
        ConfigurationContext context;
        context.hostKey = "ps";
        context.stringToTypeId = [](const std::string& word) {
            return HostRequests::StringId(word.c_str());
        };
        const std::string xml =
            "<c><arch><m64>1</m64></arch><localization><language>en</language><twirler>"
            "<caption>Test</caption><layerPrefix>TP</layerPrefix><tab><tabcaption>t</tabcaption>" +
            filters + "</tab></twirler></localization></c>";
        auto product = ReadProductConfiguration(dir.file("p/Test.config"), xml, context);
        ASSERT_TRUE(product.has_value());
        Palette().table.insert(std::move(*product));
    }

    // The descriptors the product event was played with, in the host's text form.
    static void recordPlays(DescriptorEventID event, PIActionDescriptor d, PIDialogPlayOptions,
                            void* data) {
        auto* self = static_cast<PaletteSpine*>(data);
        if (event == HostRequests::StringId("com.orvane.stenway.testproduct")) {
            self->played += self->host.descriptors().find(d)->format() + "--\n";
        }
    }

    // The events played since the last call, in order, with their results when not 0; the
    // product's event is "P". Refusals keep their lines.
    std::string take() {
        const std::string text = log.text();
        std::istringstream lines(text.substr(seen));
        seen = text.size();
        std::string out;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find("play ");
            if (at == std::string::npos) {
                continue;
            }
            std::string event = line.substr(at + 5);
            const std::size_t arrow = event.find(" -> ");
            const std::string result = event.substr(arrow + 4);
            event = event.substr(0, arrow);
            if (event == "\"com.orvane.stenway.testproduct\"") {
                event = "P";
            }
            event.erase(std::remove(event.begin(), event.end(), '\\'), event.end());
            const std::size_t pad = event.find("x20");
            out += (out.empty() ? "" : " ") + event.substr(0, pad) +
                   (result == "0" ? "" : "=" + result);
        }
        return out;
    }

    orvane_testing::TestFolder dir;
    EventLog log;
    ActionHost host;
    std::string played;
    std::size_t seen = 0;
};

TEST_F(PaletteSpine, ARunPlaysTheProductsEventWithItsRequestAndTexts) {
    configure(
        "<filter><id>com.orvane.stenway.testproduct</id><name>Sky</name><dialog>0</dialog>"
        "<param name=\"str:mode=sky\"/><param name=\"n\"><string>3</string></param>"
        "<param name=\"str:x=y\"/><psparam>Int:ends:5102</psparam>"
        "<psparam>Obj:With:Objc:desc(1){Bool:Aply:1}(1)</psparam></filter>");
    std::uint8_t started = 7;
    EXPECT_EQ(RunProductFilter(0, 0, 0, &started, "Nm  @ignored@Sky layer"), 0);
    EXPECT_EQ(played,
              "dRes long 1\nP001 TEXT str:mode=sky\nP002 TEXT str:n=3\nP003 TEXT str:x=y\n"
              "ends long 5102\nWith Objc Objc {\n  Aply bool true\n}\n"
              "Nm\\x20\\x20 TEXT Sky layer\n--\n");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Palette().workBaseName, "* Orvane *");
    EXPECT_EQ(Palette().resultLayerName, "Test");
    EXPECT_EQ(WindowSelection().position, 0);
    // A stamped work layer under a hide-all mask, the filter, then the brushing set up.
    EXPECT_EQ(take(), "Mk move MrgV setd Mk slct P slct Fl slct setd setd");
}

// Plays `event` as the user does in the host, with a descriptor from descriptor text.
void userPlays(const char* event, const std::string& text = std::string()) {
    PIActionDescriptor d = text.empty() ? nullptr : DescriptorFromText(Palette().suites(), text);
    PIActionDescriptor reply = nullptr;
    Palette().control->Play(&reply, TextToTypeID(Palette().suites(), event), d, 0);
    if (reply) {
        Palette().descriptor->Free(reply);
    }
    if (d) {
        Palette().descriptor->Free(d);
    }
}

TEST_F(PaletteSpine, TheNotifierFollowsProductEventsRunFromTheHostsMenu) {
    configure(
        "<filter><id>com.orvane.stenway.testproduct</id><name>First</name>"
        "<param name=\"str:mode=a\"/><param name=\"str:more=b\"/></filter>"
        "<filter><id>com.orvane.stenway.testproduct</id><name>Second</name>"
        "<param name=\"str:mode=a\"/></filter>");
    FakeWindow window;
    Palette().window = &window;
    Palette().control->RemoveNotify(Palette().self, code("All "));
    Palette().control->AddNotify(Palette().self, code("All "), PaletteEventNotifier, nullptr);
    take();
    struct Case {
        std::string descriptor;
        const char* plays;
        const char* window;
        const char* layerName;
    } cases[] = {
        // applied at once: replayed with 'dRes' 4 to clear it, nothing else
        {"Int:dRes:5104;String:P001::str:mode=a", "P P", "", ""},
        // brush in (the copy of a layer without a mask gets one; one with a mask keeps it):
        // the first filter whose texts all appear is taken, the earlier one with a
        // text missing passed over
        {"Int:dRes:5102;Int:ends:5100;String:P001::str:mode=a",
         "P Dplc setd slct=-25920 Mk slct P"
         " slct Fl slct setd setd",
         "favourites 0;show;brushing 1;", "TP - Second"},
        {"Int:dRes:5103;Int:ends:5100;String:P001::str:more=b;String:P002::str:mode=a;"
         "String:name:Mine",
         "P Dplc setd slct slct P slct Fl Dlt slct slct setd", "favourites 0;", "Mine"},
        // a product's own run without a request: recognised, nothing played
        {"String:p001::str:mode=a", "P", "favourites 0;", "TP - Second"},
        // no filter's texts appear: handled, nothing played, names cleared
        {"Int:dRes:5102;String:P001::str:other=1", "P", "", ""},
    };
    for (const Case& c : cases) {
        window.calls.clear();
        userPlays("com.orvane.stenway.testproduct", c.descriptor);
        EXPECT_EQ(take(), c.plays) << c.descriptor;
        EXPECT_EQ(window.calls, c.window) << c.descriptor;
        EXPECT_EQ(Palette().resultLayerName, c.layerName) << c.descriptor;
    }
}

TEST_F(PaletteSpine, WhileBrushingForeignEventsAreUndoneAndSelectionsRestored) {
    FakeWindow window;
    window.brushing = true;
    Palette().window = &window;
    Palette().workBaseName = "* Orvane *";
    ASSERT_EQ(PrepareWorkLayers("* Orvane *", false), 0);
    Palette().control->RemoveNotify(Palette().self, code("All "));
    Palette().control->AddNotify(Palette().self, code("All "), PaletteEventNotifier, nullptr);
    take();
    const char* const warning = "@StnTool.WarningsErrors.ErrorHandling;";
    struct Case {
        const char* event;
        std::string descriptor;
        const char* plays;
        std::string window;
    } cases[] = {
        {"Shw ", "Ref:null::ref(1){Enum:Lyr :Ordn:Trgt}(1)", "Shw", ""},
        {"Dplc", "Ref:null::ref(1){Enum:Lyr :Ordn:Trgt}(1)", "Dplc undo slct", warning},
        {"slct", "Ref:null::ref(1){Name:Lyr :Background}(1)", "slct slct slct",
         std::string(warning)},
        {"slct", "Ref:null::ref(1){Offs:Dcmn:0}(1)", "slct slct", ""},
        // a document opened while brushing is closed again
        {"Opn ", "Alias:null:" + dir.file("photo.tif"), "Opn Cls", warning},
    };
    for (const Case& c : cases) {
        window.calls.clear();
        userPlays(c.event, c.descriptor);
        EXPECT_EQ(take(), c.plays) << c.event << " " << c.descriptor;
        EXPECT_EQ(window.calls, c.window) << c.event << " " << c.descriptor;
    }
    Document* doc = host.currentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->layers[doc->target].name, "* Orvane *");
    EXPECT_TRUE(doc->maskChannel) << "the work layer's mask is selected again";
    // Closing the document ends the brushing.
    window.calls.clear();
    userPlays("Cls ");
    EXPECT_EQ(take(), "Cls");
    EXPECT_EQ(window.calls, "leave;");
}

TEST_F(PaletteSpine, ARefusedPlayRemovesTheWorkLayer) {
    configure("<filter><psid4c>Nope</psid4c><name>Missing</name><dialog>0</dialog></filter>");
    take();
    std::uint8_t started = 9;
    EXPECT_EQ(RunProductFilter(0, 0, 0, &started, ""), -1708);
    EXPECT_EQ(take(), "Mk move MrgV setd Mk slct Nope=-1708 Dlt");
    EXPECT_EQ(started, 0);
    const Document* doc = host.currentDocument();
    ASSERT_EQ(doc->layers.size(), 1u);
    EXPECT_EQ(doc->layers[0].name, "Background");
}

TEST_F(PaletteSpine, ARunOverABrushingStacksANewWorkLayerOrLetsTheBrushingGoOn) {
    configure(
        "<filter><id>com.orvane.stenway.testproduct</id><name>Sky</name><dialog>0</dialog>"
        "<psparam>Int:ends:5102</psparam></filter>"
        "<filter><psid4c>Nope</psid4c><name>Missing</name><dialog>0</dialog></filter>");
    std::uint8_t started = 0;
    ASSERT_EQ(RunProductFilter(0, 0, 0, &started, ""), 0);
    const BrushingRun earlier = CurrentBrushing();
    EXPECT_EQ(earlier.workBaseName, "* Orvane *");
    take();

    // A run that fails removes its own work layer only; resuming selects the earlier
    // layer's mask and the brush again, with the run values of the earlier run.
    EXPECT_EQ(RunProductFilter(0, 1, 0, &started, ""), -1708);
    EXPECT_EQ(Palette().workBaseName, "* Orvane * (1)");
    EXPECT_EQ(ResumeBrushing(earlier), 0);
    EXPECT_EQ(take(), "Mk move MrgV setd Mk slct Nope=-1708 Dlt slct slct slct");
    EXPECT_EQ(Palette().workBaseName, "* Orvane *");
    EXPECT_EQ(Palette().resultLayerName, "Test");
    EXPECT_EQ(Palette().currentFilter, 0);
    Document* doc = host.currentDocument();
    ASSERT_EQ(doc->layers.size(), 2u);
    EXPECT_EQ(doc->layers[doc->target].name, "* Orvane *");
    EXPECT_TRUE(doc->maskChannel);

    // A run that starts brushing stamps what shows so far into a work layer of its own.
    ASSERT_EQ(RunProductFilter(0, 0, 0, &started, ""), 0);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(doc->layers.size(), 3u);
    EXPECT_EQ(doc->layers[2].name, "* Orvane * (1)");
    EXPECT_EQ(doc->layers[doc->target].name, "* Orvane * (1)");
}

TEST_F(PaletteSpine, WorkLayerNamesCountOnFromTheLargestNumberSeen) {
    EXPECT_EQ(MakeUniqueBaseName(), "* Orvane *");
    for (const char* name : {"* Orvane *", "* Orvane * (3)", "* Orvane * 7", "Other"}) {
        ASSERT_EQ(PrepareWorkLayers(name, false), 0) << name;
    }
    EXPECT_EQ(MakeUniqueBaseName(), "* Orvane * (4)");
    EXPECT_EQ(MakeLayerName("Sky", "Rinmoor"), "Rinmoor - Sky");
    EXPECT_EQ(MakeLayerName("Sky", "Sky"), "Sky");
    EXPECT_EQ(MakeLayerName("Sky", ""), "Sky");
}

TEST_F(PaletteSpine, TheResultCodeDecidesWhatFollows) {
    struct Case {
        const char* layer;
        int ends;
        const char* expected;
        int started;
    } cases[] = {
        // brush in: the mask cleared black, the brush white on black
        {"", 5102, "Mk move MrgV setd Mk slct P slct Fl slct setd setd", 1},
        // a new layer: the whole effect applied, the layer kept under the result's name
        {"", 5103, "Mk move MrgV setd Mk slct P slct Fl Dlt slct slct setd", 0},
        // applied: the event replayed to clear its code, the effect merged down
        {"", 5104, "Mk move MrgV setd Mk slct P P slct Fl Dlt slct Mrg2", 0},
        {"", 0, "Mk move MrgV setd Mk slct P slct Fl slct setd setd", 1},
        // the configuration's layer mode decides, the code recorded is not read
        {"b", 5100, "Mk move MrgV setd Mk slct P P slct Fl slct setd setd", 1},
        {"nl", 5100, "Mk move MrgV setd Mk slct P P slct Fl Dlt slct slct setd", 0},
        // the current layer: no work layer, nothing added, merged or deleted
        {"cl", 5100, "P P", 0},
    };
    for (const Case& c : cases) {
        Palette().table.clear();
        configure(std::string("<filter><id>com.orvane.stenway.testproduct</id><name>Sky</name>"
                              "<dialog>0</dialog><layer>") +
                  c.layer + "</layer><psparam>Int:ends:" + std::to_string(c.ends) +
                  "</psparam></filter>");
        take();
        std::uint8_t started = 0;
        EXPECT_EQ(RunProductFilter(0, 0, 0, &started, ""), 0);
        EXPECT_EQ(take(), c.expected) << c.layer << " " << c.ends;
        EXPECT_EQ(started, c.started) << c.layer << " " << c.ends;
    }
}

}  // namespace
