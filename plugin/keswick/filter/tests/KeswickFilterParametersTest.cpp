// The filter data computed from the parameter store: creative sharpening and its control
// points, output devices, printed size, view and histogram, master strength and the
// selection, raw pre-sharpening, colours, and counts a damaged block makes huge.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

using namespace keswick;

namespace {

// The size sets both the bounds for control points and the printed size: 3000 pixels at 300 ppi
// are 3000 * 25.4 / 300 = 254 mm.
constexpr int kImageW = 3000, kImageH = 2000;

// The creative sliders, the handles and the view choice are stored under this prefix too, so the
// tests use it for more than the output devices.
wxString os(const char* name) {
    return wxString("KSW_3_0.OutputSharpening.") + name;
}
// Handle indices start at 0 and are written without padding: handle(3, "pos") gives
// KSW_3_0.OutputSharpening.Handle[3].pos.
wxString handle(long i, const char* suffix) {
    return wxString::Format("KSW_3_0.OutputSharpening.Handle[%ld].%s", i, suffix);
}

// Components run from 0 to 255, and mode 0 makes the conversion read them as RGB. The empty
// initialiser clears the remaining fields.
stExtColourInfo rgb(int r, int g, int b) {
    stExtColourInfo c{};
    c.native[0] = (int16_t)r;
    c.native[1] = (int16_t)g;
    c.native[2] = (int16_t)b;
    c.mode = 0;
    return c;
}

// The application's preferences for one test, read from a text.
class Preferences {
public:
    // wxFileConfig parses the whole stream in its constructor, so the local stream may end here.
    // Set returns the configuration installed before, which the caller then owns and must delete.
    explicit Preferences(const char* text) {
        wxStringInputStream in(text);
        delete wxConfigBase::Set(new wxFileConfig(in));
    }
    // Set(nullptr) hands back the configuration installed by the constructor, so it is freed here
    // and its keys cannot reach the next test or loop round.
    ~Preferences() { delete wxConfigBase::Set(nullptr); }
};

// The filter keeps a pointer to the store, so the store is declared first: it is built before the
// filter and destroyed after it. The null argument is the tile cache, which computing parameters
// does not need.
struct Computation {
    ParameterStore store;
    KSW3FilterObjectPreview filter{nullptr, &store, wxSize(kImageW, kImageH),
                                   wxRect(0, 0, kImageW, kImageH), 3};
    KSW3FilterData data{1};

    // Positions are pixels of the full image. HandleCount is not touched here, so a test must set
    // it as well or the handle is not reached.
    void point(long i, int x, int y, long active = 1) {
        store.SetPointParam(handle(i, "pos"), wxPoint(x, y), false);
        store.SetIntParam(handle(i, "EffectActive"), active, false);
    }
    // Each call fills the same record and returns a reference to it, so a reference kept from an
    // earlier call shows the newest result.
    KSW3FilterData& compute() {
        filter.CalculateFilterData(&data);
        return data;
    }
};

}  // namespace

TEST(KeswickFilterParameters, CreativeSlidersAndLocalContrastData) {
    const struct {
        bool present;
        long value;
        float expected;
    } cases[] = {{false, 0, 0.5f},
                 {true, 0, 0.5f},
                 {true, -100, 0.0f},
                 {true, 100, 1.0f},
                 {true, 50, 0.75f}};
    // A slider value v from -100 to 100 becomes (v + 100) / 200, so 50 gives 0.75. A slider that
    // is not stored gives 0.5, the same as a stored 0.
    for (const auto& c : cases) {
        Computation run;
        if (c.present) {
            for (const char* s :
                 {"StructureSlider", "DiffusionSlider", "FocusSlider", "DebugSlider"}) {
                run.store.SetIntParam(os(s), c.value, false);
            }
        }
        const ksw3_CSParams& cs = run.compute().cs;
        EXPECT_EQ(cs.structure, c.expected) << c.value;
        EXPECT_EQ(cs.diffusion, c.expected);
        EXPECT_EQ(cs.focus, c.expected);
        EXPECT_EQ(cs.debug, c.expected);
        EXPECT_EQ(cs.powerThreeBlur, 1);
        EXPECT_EQ(cs.effectsDisabled, 0);
        EXPECT_EQ(cs.imageWidth, kImageW);
        EXPECT_EQ(cs.imageHeight, kImageH);
        EXPECT_EQ(cs.pointCount, 0);
    }

    // The stored buffers themselves; a parameter of another kind leaves the part empty.
    Computation run;
    // The two lengths differ, so a mix-up of the two buffers would show in the sizes.
    const unsigned char info[7] = {1, 2, 3, 4, 5, 6, 7}, transfers[3] = {9, 8, 7};
    run.store.SetBinaryParam("KSW_3_0.CreativeSharpening.LSC_tileInfo", info, sizeof info);
    // An integer under the name of a binary parameter must be taken as no buffer, giving a null
    // pointer and size 0 instead of a misread value.
    run.store.SetIntParam("KSW_3_0.CreativeSharpening.LSC_transfers", 3, false);
    KSW3FilterData& d = run.compute();
    void* stored = nullptr;
    run.store.GetBinaryParam("KSW_3_0.CreativeSharpening.LSC_tileInfo", &stored, nullptr);
    // Comparing addresses shows that the record points at the store's own memory and holds no
    // copy. The store must therefore outlive any use of these pointers, and the parameter must not
    // be replaced meanwhile.
    EXPECT_EQ(d.lsc.tileInfo, stored);
    EXPECT_EQ(d.lsc.tileInfoSize, 7u);
    EXPECT_EQ(d.lsc.transferFunctions, nullptr);
    EXPECT_EQ(d.lsc.transferFunctionsSize, 0u);
    // The integer entry is removed before the name is used for a binary value; the next
    // computation then finds the three bytes.
    run.store.Delete("KSW_3_0.CreativeSharpening.LSC_transfers");
    run.store.SetBinaryParam("KSW_3_0.CreativeSharpening.LSC_transfers", transfers, 3);
    EXPECT_EQ(run.compute().lsc.transferFunctionsSize, 3u);
    EXPECT_NE(run.data.lsc.transferFunctions, nullptr);
}

TEST(KeswickFilterParameters, ControlPointsAreTakenInIndexOrder) {
    // Handle 1 switched off, handle 3 at the width, handle 4 left of the image, handle 5
    // without a position (it keeps handle 4's), handle 6 with no colour and its sliders.
    Computation run;
    // The count is one more than the highest index, so handles 0 to 6 are visited.
    run.store.SetIntParam(os("HandleCount"), 7, false);
    run.point(0, 10, 20);
    run.point(1, 30, 40, 0);
    run.point(2, 50, 60);
    run.point(3, kImageW, 5);
    run.point(4, -1, 5);
    // The position it inherits is (-1, 5), which lies outside the image, so this handle is dropped
    // as well.
    run.store.SetIntParam(handle(5, "EffectActive"), 1, false);
    run.point(6, kImageW - 1, kImageH - 1);
    // The cast binds the temporary to a const reference so that its address can be taken. The
    // temporary lives until the end of this statement, so the pointer is valid just for the call.
    run.store.SetColorExtParam(handle(0, "col"), &(const stExtColourInfo&)rgb(255, 0, 0), false);
    run.store.SetDoubleParam(handle(0, "size"), 0.25, false);
    run.store.SetIntParam(handle(6, "focus"), 100, false);
    run.store.SetIntParam(handle(6, "structure"), -100, false);
    run.store.SetIntParam(handle(6, "Inking"), 1, false);
    KSW3FilterData& d = run.compute();
    // Handles 0, 2 and 6 remain and are packed without gaps, so points[1] is handle 2 and
    // points[2] is handle 6. The limits are exclusive: x = 2999 is accepted, x = 3000 is not.
    ASSERT_EQ(d.cs.pointCount, 3);
    const int expected[3][2] = {{10, 20}, {50, 60}, {kImageW - 1, kImageH - 1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.cs.points[k].x, expected[k][0]) << k;
        EXPECT_EQ(d.cs.points[k].y, expected[k][1]) << k;
    }
    // The expected colour comes from the same conversion, fed with 255 scaled to 1.0, which allows
    // an exact comparison.
    float y = 0, cb = 0, cr = 0;
    rinmoor2_rgb2ycbcrPixel(&y, &cb, &cr, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(d.cs.points[0].colourY, y);
    EXPECT_EQ(d.cs.points[0].colourCr, cr);
    EXPECT_EQ(d.cs.points[0].size, 0.25f);
    EXPECT_EQ(d.cs.points[0].focus, 0.5f);
    // A luma of -1 marks a point without a colour, a value that a real colour is not expected to
    // give. A missing size is 0.
    EXPECT_EQ(d.cs.points[1].colourY, -1.0f);
    EXPECT_EQ(d.cs.points[1].size, 0.0f);
    // Handle sliders use the same scale as the global ones: 100 gives 1, -100 gives 0, and the
    // diffusion that was not stored gives 0.5.
    EXPECT_EQ(d.cs.points[2].focus, 1.0f);
    EXPECT_EQ(d.cs.points[2].structure, 0.0f);
    EXPECT_EQ(d.cs.points[2].diffusion, 0.5f);
    EXPECT_EQ(d.cs.points[2].inking, 1);
    EXPECT_EQ(d.displayMode, 1);  // the inking view, which no view choice overrides here

    // Seventy active handles: the first 64. The effect switch off: none, view unchanged.
    Computation many;
    // All seventy positions (i, i) lie inside the image, so the limit of 64 is the sole reason for
    // dropping any. The last point kept is handle 63.
    many.store.SetIntParam(os("HandleCount"), 70, false);
    for (int i = 0; i < 70; ++i) {
        many.point(i, i, i);
    }
    EXPECT_EQ(many.compute().cs.pointCount, 64);
    EXPECT_EQ(many.data.cs.points[63].x, 63);
    // Handle 0 gets its inking flag after the switch goes off. The mode staying 0 shows that the
    // flags of the handles are not applied either.
    many.store.SetIntParam(os("FoldPanel.effect"), 0, false);
    many.store.SetIntParam(handle(0, "Inking"), 1, false);
    EXPECT_EQ(many.compute().cs.pointCount, 0);
    EXPECT_EQ(many.data.displayMode, 0);
}

// A damaged block can hold any count: the loops end at the handles the store holds, with
// the result the stored count would give (the store keeps 32-bit integers).
TEST(KeswickFilterParameters, DamagedCountsEndAtTheStoredHandles) {
    // The first count is the largest 32-bit signed integer, where a 32-bit index stepped once more
    // would overflow.
    for (long count : {2147483647L, 1000000000L}) {
        Computation run;
        run.store.SetIntParam(os("HandleCount"), count, false);
        // Method 0 selects by control points, so the selection's loop runs over the same damaged
        // count as the creative one.
        run.store.SetIntParam(os("method"), 0, false);
        run.point(0, 1, 1);
        // Handles 1 to 4 do not exist, so a loop that stopped at the first missing handle would
        // lose this one.
        run.point(5, 2, 2);
        run.store.SetIntParam(handle(900, "opacity"), 10, false);  // no position: skipped
        // Looking up names for a billion handles or more would take far longer than the five
        // seconds allowed. The steady clock is not moved by changes to the system time.
        const auto start = std::chrono::steady_clock::now();
        KSW3FilterData& d = run.compute();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(d.cs.pointCount, 2) << count;
        EXPECT_EQ(d.ui.pointCount, 2) << count;
        EXPECT_EQ(d.ui.points[1].x, 2);

        // Colour ranges end differently: none is stored here, yet the count is cut to the 64
        // places of the record and not to zero.
        run.store.SetIntParam(os("method"), 1, false);
        run.store.SetIntParam(os("ColorRangesPanel.NrOfColours"), count, false);
        EXPECT_EQ(run.compute().ui.pointCount, 64);
    }
}

TEST(KeswickFilterParameters, OutputDevices) {
    // These are the user-defined resolutions. Inkjet choices 20 to 22 read the first three keys:
    // two numbers are x and y, a single one serves for both, and an unreadable part gives 0. Lab
    // choices 7 and 8 read the other two, where 3a0 counts as 0 and not as 3.
    Preferences prefs(
        "InkjetUDResolution1=1440 720\nInkjetUDResolution2=2880\nInkjetUDResolution3=x 720\n"
        "LabUDResolution1=360\nLabUDResolution2=3a0\n");
    const struct {
        long device, paper, distance, resolution;
        uint32_t type;
        int32_t paperType, viewingDistance, x, y;
    } cases[] = {
        {1, 0, 0, 19, ksw3_osInkjet, 1, 1, 1200, 600},
        {1, 5, 5, 2, ksw3_osInkjet, 6, 6, 1200, 1200},
        {1, 6, 6, 18, ksw3_osInkjet, 0, 0, 5760, 1440},
        {1, -1, 3, 20, ksw3_osInkjet, 0, 4, 1440, 720},
        {1, 2, 2, 21, ksw3_osInkjet, 3, 3, 2880, 2880},
        {1, 2, 2, 22, ksw3_osInkjet, 3, 3, 0, 720},
        {1, 2, 2, 23, ksw3_osInkjet, 3, 3, 1200, 600},
        {2, 2, 1, 7, ksw3_osContinuousTone, 0, 2, 360, 0},
        {2, 2, 1, 8, ksw3_osContinuousTone, 0, 2, 0, 0},
        {2, 2, 1, 9, ksw3_osContinuousTone, 0, 2, 0, 0},  // preference absent
        {2, 2, 1, 6, ksw3_osContinuousTone, 0, 2, 150, 0},
        {2, 2, 1, 5, ksw3_osContinuousTone, 0, 2, 500, 0},
        {3, 3, 0, 175, ksw3_osHalftone, 11, 1, 175, 0},
        {3, 4, 0, 175, ksw3_osHalftone, 0, 1, 175, 0},
        {4, 3, 4, 300, ksw3_osHybridDevice, 0, 5, 0, 0},
        {0, 3, 4, 300, ksw3_osDisplay, 0, 0, 0, 0},
        {7, 3, 4, 300, ksw3_osDeviceNone, 0, 0, 0, 0},
    };
    // Every panel receives the same values, so the results show which settings a device takes
    // over, whichever panel it reads them from.
    const char* panels[] = {"DisplayPanel", "InkjetPanel", "LABPanel", "HalftonePanel",
                            "ContonePanel"};
    // Inkjet paper and viewing distance are stored from 0 and used from 1: paper 5 becomes 6,
    // while 6 and -1 fall to 0. Halftone paper 3 becomes 11 and its resolution is taken as it
    // stands, 175 staying 175. Inkjet choice 23 has no preference and gives 1200 by 600.
    for (const auto& c : cases) {
        Computation run;
        run.store.SetIntParam(os("DeviceType"), c.device, false);
        for (const char* panel : panels) {
            const wxString at = wxString(".") + panel;
            run.store.SetIntParam(os("PaperType") + at, c.paper, false);
            run.store.SetIntParam(os("ViewingDistance") + at, c.distance, false);
            run.store.SetIntParam(os("PrintResolution") + at, c.resolution, false);
            run.store.SetIntParam(os("StrengthSlider") + at, 150, false);
        }
        run.store.SetIntParam(os("InkNumber"), 2, false);
        const ksw3_OSParams& p = run.compute().os;
        EXPECT_EQ(p.deviceType, c.type) << c.device << " " << c.resolution;
        EXPECT_EQ(p.paperType, c.paperType) << c.device << " " << c.paper;
        EXPECT_EQ(p.viewingDistance, c.viewingDistance) << c.device;
        EXPECT_EQ(p.printResolutionX, c.x) << c.device << " " << c.resolution;
        EXPECT_EQ(p.printResolutionY, c.y) << c.device << " " << c.resolution;
        // The slider is a percentage, so 150 gives 1.5. The other devices' panels hold 150 too,
        // but their records keep a display strength of 0.
        EXPECT_EQ(p.displayStrength, c.type == ksw3_osDisplay ? 1.5f : 0.0f);
        EXPECT_EQ(p.inkCount, 3);  // read for every device
        EXPECT_EQ(p.imageWidth, kImageW);
    }
    // No device parameter: no device block runs.
    Computation run;
    // A paper type alone must not make the device an inkjet printer: without DeviceType the device
    // fields stay 0, even the ink count, which otherwise is at least 1.
    run.store.SetIntParam(os("PaperType.InkjetPanel"), 1, false);
    EXPECT_EQ(run.compute().os.deviceType, 0u);
    EXPECT_EQ(run.data.os.paperType, 0);
    EXPECT_EQ(run.data.os.inkCount, 0);
}

TEST(KeswickFilterParameters, PrintedSizeInksViewAndHistogram) {
    const struct {
        const char* prefs;
        bool slider;
        long width, ppi;
        float expected;
    } sizes[] = {
        {"EditPrintingSize=0\n", true, 120, 300, 254.0f},
        {"EditPrintingSize=1\n", true, 0, 300, 254.0f},
        {"EditPrintingSize=1\n", true, 120, 300, 120.0f},
        {"EditPrintingSize=1\n", false, 0, 600, 127.0f},
        {"EditPrintingSize=0\n", true, 120, 0, 0.0f},
        {"", true, 120, -5, 0.0f},
    };
    // The slider's size counts when editing is enabled and the width is not 0; otherwise the size
    // follows from the pixels, as 3000 * 25.4 / 600 = 127. A resolution of 0 or below gives size 0
    // rather than a division by zero or a negative length. A missing preference acts as editing
    // disabled.
    for (const auto& c : sizes) {
        Preferences prefs(c.prefs);
        Computation run;
        if (c.slider) {
            run.store.SetIntParam(os("ImageSizeSlider.Width"), c.width, false);
            // The height slider gets the width's number, so where the slider counts, both sides
            // are expected to be 120.
            run.store.SetIntParam(os("ImageSizeSlider.Height"), c.width, false);
        }
        run.store.SetIntParam("ImageResolutionX", c.ppi, false);
        run.store.SetIntParam("ImageResolutionY", c.ppi, false);
        const ksw3_OSParams& p = run.compute().os;
        EXPECT_EQ(p.printWidth, c.expected) << c.prefs << c.width << " " << c.ppi;
        // The expected width tells which rule applied: 254 means 300 ppi and a height of about
        // 169.3, 127 means 600 ppi and about 84.7. In the remaining cases height and width are
        // equal.
        EXPECT_EQ(p.printHeight, c.expected == 254.0f   ? (float)(kImageH * 25.4 / 300)
                                 : c.expected == 127.0f ? (float)(kImageH * 25.4 / 600)
                                                        : c.expected);
    }

    // The view choice after an inking control point (-1: no view parameter).
    const struct {
        bool inkingPoint;
        long view;
        int32_t mode;
    } views[] = {{true, -1, 1}, {true, 0, 1},  {false, 0, 0}, {true, 1, 0},
                 {true, 2, 2},  {false, 3, 3}, {false, 1, 0}};
    // View 0 leaves the mode set by the points, so an inking point still gives 1. View 1 overrides
    // that point with mode 0, and views 2 and 3 become the mode themselves.
    for (const auto& c : views) {
        Computation run;
        if (c.inkingPoint) {
            run.store.SetIntParam(os("HandleCount"), 1, false);
            run.point(0, 5, 5);
            run.store.SetIntParam(handle(0, "Inking"), 1, false);
        }
        if (c.view >= 0) {
            run.store.SetIntParam(os("Inking"), c.view, false);
        }
        EXPECT_EQ(run.compute().displayMode, c.mode) << c.inkingPoint << " " << c.view;
    }

    // Stored values 0 to 2 mean one to three inks; a value outside that range, such as 3 or -4,
    // falls back to one.
    const long inks[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {-4, 1}};
    for (const auto& c : inks) {
        Computation run;
        run.store.SetIntParam(os("InkNumber"), c[0], false);
        EXPECT_EQ(run.compute().os.inkCount, c[1]) << c[0];
    }

    // Exactly 1032 bytes are taken; any other length leaves the histogram zero.
    std::vector<unsigned char> bytes(1033);
    // Byte i holds (7 * i + 1) modulo 256, so neighbouring bytes differ and a copy shifted by one
    // byte would be noticed.
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = (unsigned char)(i * 7 + 1);
    }
    for (size_t length : {1032u, 1031u, 1033u, 0u}) {
        Computation run;
        run.store.SetBinaryParam(os("Histogram"), bytes.data(), length);
        const ksw3_OSHistogram& h = run.compute().osHistogram;
        std::vector<unsigned char> zero(sizeof h, 0);
        // A block one byte short or long is refused whole, neither padded nor cut, so the record
        // must then equal zeros throughout.
        EXPECT_EQ(std::memcmp(&h, length == 1032 ? bytes.data() : zero.data(), sizeof h), 0)
            << length;
    }
}

TEST(KeswickFilterParameters, MasterStrengthAndSelection) {
    const struct {
        long device, master;
        bool softProof;
        float expected;
    } strengths[] = {{1, 100, true, 0.375f}, {0, 100, true, 0.5f},  {0, 60, false, 0.3f},
                     {0, 60, true, 0.3f},    {1, -1, false, -1.0f}, {1, 100, false, 0.5f}};
    // The master strength is the stored value / 200: 100 gives 0.5 and 60 gives 0.3. Soft proofing
    // multiplies it by 0.75 for device 1, giving 0.375, but leaves the display, device 0,
    // unchanged.
    for (const auto& c : strengths) {
        Computation run;
        run.store.SetIntParam(os("DeviceType"), c.device, false);
        // A negative master means that the parameter is not stored; the negative expectation
        // beside it stands for the default of 0.5.
        if (c.master >= 0) {
            run.store.SetIntParam(os("MasterStrength"), c.master, false);
        }
        run.store.SetBoolParam(os("IsInSoftProof"), c.softProof, false);
        EXPECT_EQ(run.compute().masterStrength, c.expected < 0 ? 0.5f : c.expected)
            << c.device << " " << c.master;
    }

    // The ranges and the handles are there; the method chooses what is read.
    Computation run;
    run.store.SetIntParam(os("ColorRangesPanel.NrOfColours"), 3, false);
    // The strengths 0, 100 and 200 become the opacities 0, 0.5 and 1, so this slider is divided by
    // 200 and has no negative half.
    for (int i = 0; i < 3; ++i) {
        run.store.SetIntParam(wxString::Format("%sColorRangesPanel.%d.StrengthSlider", os(""), i),
                              100 * i, false);
    }
    run.store.SetColorExtParam(os("ColorRangesPanel.1.Col"),
                               &(const stExtColourInfo&)rgb(0, 0, 255), false);
    run.store.SetIntParam(os("HandleCount"), 4, false);
    run.point(0, 100, 100);
    run.point(1, 200, kImageH);                                       // outside
    run.store.SetPointParam(handle(2, "pos"), wxPoint(5, 5), false);  // no EffectActive
    run.point(3, 300, 400);
    run.store.SetIntParam(handle(3, "opacity"), 200, false);
    run.store.SetDoubleParam(handle(3, "size"), 0.5, false);

    // No method is stored yet, so neither ranges nor handles are read. The reference d shows the
    // result of each later computation.
    KSW3FilterData& d = run.compute();
    EXPECT_EQ(d.ui.selectionType, ksw3_selectNone);
    EXPECT_EQ(d.ui.pointCount, 0);

    run.store.SetIntParam(os("method"), 1, false);
    run.compute();
    EXPECT_EQ(d.ui.selectionType, ksw3_selectColourRanges);
    ASSERT_EQ(d.ui.pointCount, 3);
    const float opacities[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.ui.points[i].opacity, opacities[i]);
        // Colour ranges have no place in the image, so position and size stay 0 even though
        // handles with positions are stored.
        EXPECT_EQ(d.ui.points[i].x + d.ui.points[i].y, 0);
        EXPECT_EQ(d.ui.points[i].size, 0.0f);
    }
    float y = 0, cb = 0, cr = 0;
    rinmoor2_rgb2ycbcrPixel(&y, &cb, &cr, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(d.ui.points[1].colourCb, cb);
    // Range 0 has no stored colour and carries the -1 mark; range 1 above has its own.
    EXPECT_EQ(d.ui.points[0].colourCb, -1.0f);
    // The count is limited at both ends: 80 is cut to 64 and -3 is taken as 0.
    run.store.SetIntParam(os("ColorRangesPanel.NrOfColours"), 80, false);
    EXPECT_EQ(run.compute().ui.pointCount, 64);
    run.store.SetIntParam(os("ColorRangesPanel.NrOfColours"), -3, false);
    EXPECT_EQ(run.compute().ui.pointCount, 0);
    run.store.SetIntParam(os("ColorRangesPanel.NrOfColours"), 3, false);
    // With the effect off the selection type is still set but its points are left out, so the type
    // alone does not prove that there are any.
    run.store.SetIntParam(os("FoldPanel.effect"), 0, false);
    EXPECT_EQ(run.compute().ui.selectionType, ksw3_selectColourRanges);
    EXPECT_EQ(d.ui.pointCount, 0);

    run.store.SetIntParam(os("FoldPanel.effect"), 1, false);
    run.store.SetIntParam(os("method"), 0, false);
    run.compute();
    EXPECT_EQ(d.ui.selectionType, ksw3_selectControlPoints);
    // Handles 0 and 3 remain: handle 1 lies at y = 2000, just past the last row, and handle 2
    // counts as inactive because its switch is not stored.
    ASSERT_EQ(d.ui.pointCount, 2);
    EXPECT_EQ(d.ui.points[0].x, 100);
    // A missing opacity is 0, unlike a missing focus or structure slider, which gives the middle
    // value 0.5.
    EXPECT_EQ(d.ui.points[0].opacity, 0.0f);
    EXPECT_EQ(d.ui.points[1].x, 300);
    EXPECT_EQ(d.ui.points[1].y, 400);
    EXPECT_EQ(d.ui.points[1].opacity, 1.0f);
    EXPECT_EQ(d.ui.points[1].size, 0.5f);
    EXPECT_EQ(d.ui.points[1].colourY, -1.0f);
    // An unknown method selects nothing, just as a missing one does.
    run.store.SetIntParam(os("method"), 5, false);
    EXPECT_EQ(run.compute().ui.selectionType, ksw3_selectNone);
}

TEST(KeswickFilterParameters, RawPresharpening) {
    Computation run;
    // Raw pre-sharpening has its own entry point, so compute() is not used here. On an empty store
    // both sliders give 0.5.
    run.filter.CalculateFilterDataRPS(&run.data);
    EXPECT_EQ(run.data.rps.strength, 0.5f);
    EXPECT_EQ(run.data.rps.edgeBalance, 0.5f);
    EXPECT_EQ(run.data.rps.highIsoMode, 0);
    EXPECT_EQ(run.data.displayMode, 0);
    // The two sliders have different ranges: strength is a percentage, 80 giving 0.8, while edge
    // balance runs from -100 to 100, so -100 gives 0.
    run.store.SetIntParam("KSW_3_0.RawPresharpening.StrengthSlider", 80, false);
    run.store.SetIntParam("KSW_3_0.RawPresharpening.EdgeBalanceSlider", -100, false);
    run.store.SetIntParam("KSW_3_0.RawPresharpening.HighIsoImgRadioButtons", 1, false);
    // The view choice is read from the output sharpening name for raw pre-sharpening as well, and
    // 3 becomes the display mode.
    run.store.SetIntParam(os("Inking"), 3, false);
    run.data.Init();
    run.filter.CalculateFilterDataRPS(&run.data);
    EXPECT_EQ(run.data.rps.strength, 0.8f);
    EXPECT_EQ(run.data.rps.edgeBalance, 0.0f);
    EXPECT_EQ(run.data.rps.highIsoMode, 1);
    EXPECT_EQ(run.data.rps.imageWidth, kImageW);
    EXPECT_EQ(run.data.displayMode, 3);
}

TEST(KeswickFilterParameters, ColoursByTheirMode) {
    stExtColourInfo c{};
    c.native[0] = 255;
    c.native[1] = 51;
    c.native[2] = 102;
    c.native[3] = 204;
    const struct {
        int32_t mode;
        int kind;  // 0 RGB, 1 CMYK, 2 grey, 3 Lab, 4 none
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {-1, 4}};
    // Components are divided by 255, so 255, 51, 102 and 204 become 1, 0.2, 0.4 and 0.8. CMYK is
    // also inverted: a stored 255 means no ink and 204 gives 0.2.
    for (const auto& k : cases) {
        c.mode = k.mode;
        // Both sets start at -1, and for modes 4 and -1 the expected one stays there: an unknown
        // mode must end with the mark for no colour.
        float y = -1, cb = -1, cr = -1, ey = -1, ecb = -1, ecr = -1;
        KSW3FilterObjectPreview::TransformColor2YCbCr(c, &y, &cb, &cr);
        switch (k.kind) {
            case 0:
                rinmoor2_rgb2ycbcrPixel(&ey, &ecb, &ecr, 1.0f, 0.2f, 0.4f);
                break;
            case 1:
                rinmoor2_cmyk2ycbcrPixel(&ey, &ecb, &ecr, 0.0f, 0.8f, 0.6f, 1.0f - 0.8f);
                break;
            case 2:
                rinmoor2_grayscale2ycbcrPixel(&ey, &ecb, &ecr, 1.0f);
                break;
            case 3:
                rinmoor2_lab2ycbcrPixel(&ey, &ecb, &ecr, 1.0f, 0.2f, 0.4f);
                break;
            default:
                break;
        }
        // This comparison allows a few units in the last place, since scaling 51 / 255 may round
        // differently from the literal 0.2f.
        EXPECT_FLOAT_EQ(y, ey) << k.mode;
        EXPECT_FLOAT_EQ(cb, ecb) << k.mode;
        EXPECT_FLOAT_EQ(cr, ecr) << k.mode;
    }
}

TEST(KeswickFilterParameters, ForeignRecordsAndNoStore) {
    Computation run;
    run.store.SetIntParam(os("MasterStrength"), 100, false);
    // A record of the base class lacks the fields to be filled, so it must be passed over, as must
    // a null pointer. The proper record computed afterwards still gets 100 / 200 = 0.5.
    FilterData foreign(1);
    run.filter.CalculateFilterData(&foreign);
    run.filter.CalculateFilterData(nullptr);
    EXPECT_EQ(run.compute().masterStrength, 0.5f);

    KSW3FilterObjectPreview bare(nullptr, nullptr, wxSize(kImageW, kImageH),
                                 wxRect(0, 0, kImageW, kImageH), 3);
    KSW3FilterData data(1);
    // Old values are planted to show that without a store the record is cleared, not left alone.
    // The defaults of an empty store are not applied either: the master strength is 0, not 0.5,
    // and powerThreeBlur stays 0.
    data.masterStrength = 0.7f;
    data.cs.pointCount = 5;
    bare.CalculateFilterData(&data);
    EXPECT_EQ(data.masterStrength, 0.0f);
    EXPECT_EQ(data.cs.pointCount, 0);
    EXPECT_EQ(data.cs.powerThreeBlur, 0);
}
