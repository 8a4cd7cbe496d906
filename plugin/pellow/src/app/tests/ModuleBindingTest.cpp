// The built-in module bound through its exports, its filters listed in order, and its
// render through the filter object.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/app/ParamObjects.h"
#include "plugin/pellow/src/app/VUZUzazDLLHandler.h"
#include "plugin/pellow/src/app/tests/ModuleFixture.h"
#include "plugin/pellow/src/filtermodule/testing/TestHost.h"
#include "plugin/pellow/src/image/ImageCreation.h"

namespace {

using pellow::ParameterStore;
using pellow_app_test::Planar16;

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// path is returned. A second call with the same name replaces the file.
wxString WriteOrder(const std::string& name, const std::string& xml) {
    const wxString path = wxFileName::GetTempDir() + "/" + name;
    std::ofstream(path.utf8_string()) << xml;
    return path;
}

// Follows one binding through its stages: opened, bound, listed, filter object made on first
// request, then bound again. The dynamic index tracks this, being -1 until the object exists.
TEST(PellowModuleBinding, TheModulesFilterIsListedAndMadeOnce) {
    ParameterStore store;
    VUZUzazDLLHandler binding(nullptr, &store, wxSize(8, 8), wxRect(0, 0, 8, 8), 1);
    EXPECT_EQ(binding.LoadZUZ("", false), 0);
    wxArrayString ids;
    binding.ListFilterIDs(&ids, false);
    EXPECT_TRUE(ids.empty()) << "opened but not bound";

    ASSERT_EQ(binding.LoadZUZ("", true), 0);
    binding.ListFilterIDs(&ids, true);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], "lumo::Velm");
    EXPECT_EQ(binding.FilterOrder().size(), 1u) << "the sorted listing becomes the order";
    EXPECT_EQ(binding.GetDynamicIndx("lumo::Velm"), -1);
    // An unknown id gives 0 here, not -1, so a static index of 0 does not prove that the filter
    // exists.
    EXPECT_EQ(binding.GetStaticIndx("nope"), 0);
    EXPECT_FALSE(binding.IsControlPointFilter("lumo::Velm"));
    binding.SetControlPointUsage("lumo::Velm", true);
    EXPECT_TRUE(binding.IsControlPointFilter("lumo::Velm"));

    // Set before the object is made, so the check further down can tell whether the starting
    // filter overwrote it.
    store.SetDoubleParam("lumo::Velm.GlobalHue", 12.0, false);
    ZUZFilterObject* object = binding.GetFilterObject("lumo::Velm");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetInstance(), nullptr);
    // The binding was created with mode 1, which maps to the supported mode 3.
    EXPECT_EQ(object->GetMode(), 3);
    EXPECT_EQ(binding.GetFilterObject("lumo::Velm"), object);
    // The two are GlobalHue, set above, and HandleCount. Starting the filter restores values that
    // were already there but leaves behind a parameter the store did not have.
    EXPECT_EQ(store.GetParamCount(), 2) << "HandleCount, which the filter made, remains";
    EXPECT_EQ(binding.GetDynamicIndx("lumo::Velm"), 0);
    EXPECT_EQ(store.GetDoubleParam("lumo::Velm.GlobalHue"), 12.0)
        << "what the filter sets while it starts is undone";
    // Lookups of an unknown id return null or an empty string, so callers have to test the result
    // before using it.
    EXPECT_EQ(binding.GetFilterObject("nope"), nullptr);
    EXPECT_EQ(binding.GetZUZEntryInstance("nope"), nullptr);
    EXPECT_EQ(binding.GetUIDescription("nope"), "");
    EXPECT_EQ(binding.GetFilterName("nope"), "");
    EXPECT_EQ(binding.GetControlPointDefinitions("nope"), nullptr);
    ASSERT_NE(binding.GetControlPointDefinitions("lumo::Velm"), nullptr);
    // A known filter has a table even when it holds no kinds, so empty and unknown can be told
    // apart.
    EXPECT_TRUE(binding.GetControlPointDefinitions("lumo::Velm")->empty());

    // Binding again makes new records and objects, so the object pointer fetched earlier is not
    // used past this point.
    ASSERT_EQ(binding.LoadZUZ("", true), 0);
    EXPECT_EQ(binding.GetDynamicIndx("lumo::Velm"), -1) << "a new binding starts over";
    EXPECT_NE(binding.GetFilterObject("lumo::Velm"), nullptr);
    // The index is a running number, not a position: the first object got 0 and its replacement
    // gets 1, though the module still has one filter.
    EXPECT_EQ(binding.GetDynamicIndx("lumo::Velm"), 1) << "the counter goes on";
}

// A name in the order comes from a string child or from the name attribute. The order is read
// before the module is bound, and the listing then offers the module's filters that the order
// names, or all of them when it is empty.
TEST(PellowModuleBinding, TheOrderFileChoosesAndOrdersTheFilters) {
    const struct {
        const char* name;
        const char* xml;
        // What InitFilterIDOrder should return; a file it cannot use gives false and leaves the
        // order empty.
        bool read;
        std::vector<wxString> order;
    } rows[] = {
        {"both",
         R"(<root><ui><twirler><tab><group>
             <param><string>B</string></param><param name="lumo::Velm"/>
           </group></tab></twirler></ui></root>)",
         true,
         {"B", "lumo::Velm"}},
        {"elsewhere",
         R"(<root><ui><twirler><tab><group><param name="other"/></group></tab>
           </twirler></ui></root>)",
         true,
         {"other"}},
        {"no twirler", "<root><ui><tab/></ui></root>", false, {}},
        {"not xml", "<root><unclosed>", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ParameterStore store;
        VUZUzazDLLHandler binding(nullptr, &store, wxSize(8, 8), wxRect(0, 0, 8, 8), 1);
        EXPECT_EQ(binding.InitFilterIDOrder(WriteOrder("pellow-order.config", row.xml)), row.read);
        EXPECT_EQ(std::vector<wxString>(binding.FilterOrder().begin(), binding.FilterOrder().end()),
                  row.order);
        ASSERT_EQ(binding.LoadZUZ("", true), 0);
        wxArrayString ids;
        binding.ListFilterIDs(&ids, true);
        // Holds for these rows only. The two-name order includes the module's filter, the one-name
        // order does not, and an empty order restricts nothing. B is in the order but not in the
        // module, so one id is listed, not two.
        const bool offered = row.order.empty() || row.order.size() == 2;
        EXPECT_EQ(ids.size(), offered ? 1u : 0u);
    }
    ParameterStore store;
    VUZUzazDLLHandler binding(nullptr, &store, wxSize(8, 8), wxRect(0, 0, 8, 8), 1);
    EXPECT_FALSE(binding.InitFilterIDOrder(""));
    EXPECT_FALSE(binding.InitFilterIDOrder("/nonexistent/Pellow.config"));
}

TEST(PellowModuleBinding, AJapaneseInterfaceReadsItsOwnSection) {
    // The translation is global state, so it is cleared before the language is set and again at
    // the end; otherwise the other tests would read their order files as Japanese.
    Translation::Cleanup();
    Translation::Create("ja", "jp", true);
    // The English section comes first, so taking the first section found instead of matching the
    // language would give "en" and fail.
    const wxString path = WriteOrder("pellow-order-ja.config", R"(<root>
        <localization><language>en</language><twirler><tab><g><param name="en"/></g></tab>
        </twirler></localization>
        <localization><language>ja</language><twirler><tab><g><param name="ja"/></g></tab>
        </twirler></localization></root>)");
    ParameterStore store;
    VUZUzazDLLHandler binding(nullptr, &store, wxSize(8, 8), wxRect(0, 0, 8, 8), 1);
    EXPECT_TRUE(binding.InitFilterIDOrder(path));
    EXPECT_EQ(std::vector<wxString>(binding.FilterOrder().begin(), binding.FilterOrder().end()),
              std::vector<wxString>{"ja"});
    Translation::Cleanup();
}

// Image modes reduce to two working modes, 3 and 11, with -1 for a mode that cannot be served.
TEST(PellowFilterObject, ModesAndInputRectangles) {
    for (int mode : {1, 3, 4, 9}) {
        EXPECT_EQ(ZUZFilterObject::GetBestSupportedMode(mode), 3) << mode;
    }
    for (int mode : {10, 11, 12, 13}) {
        EXPECT_EQ(ZUZFilterObject::GetBestSupportedMode(mode), 11) << mode;
    }
    for (int mode : {0, 2, 5, 8, 14}) {
        EXPECT_EQ(ZUZFilterObject::GetBestSupportedMode(mode), -1) << mode;
    }
    ParameterStore store;
    ZUZFilterObject bare(nullptr, &store, wxSize(100, 80), wxRect(0, 0, 100, 80), 11, "x");
    EXPECT_TRUE(bare.IsSupportedMode(11));
    // The test for support is exact: mode 10 would be mapped to 11 but is not itself supported.
    EXPECT_FALSE(bare.IsSupportedMode(10));
    EXPECT_EQ(bare.GetRequiredInputRect(wxRect(5, 6, 7, 8), 1), wxRect(5, 6, 7, 8));
    // At a scale of 4 the right edge 4 + 7 = 11 moves out to 12, so the width becomes 8; the
    // vertical edges 8 and 16 are already multiples of 4.
    const wxRect reduced = bare.GetRequiredInputRect(wxRect(4, 8, 7, 8), 4);
    EXPECT_EQ(reduced, wxRect(4, 8, 8, 8)) << "whole reduced pixels";
    // At a scale of 8 the right edge 100 would move out to 104 but stops at the image width.
    // GetRight() is inclusive, hence 99.
    EXPECT_EQ(bare.GetRequiredInputRect(wxRect(96, 76, 4, 4), 8).GetRight(), 99) << "clipped";
    // Without a module instance the call returns its error before it needs the buffers, which are
    // null here.
    EXPECT_EQ(bare.ApplyFilter(1, wxRect(0, 0, 1, 1), 0, 0, 0, nullptr, wxRect(0, 0, 1, 1), 0, 0, 0,
                               nullptr, nullptr),
              ZUZFilterObject::kNoInstance);
}

// The render through the binding equals the module's own render of the same settings.
TEST(PellowFilterObject, RendersWhatTheModuleRendersOfTheStoredSettings) {
    constexpr int W = 96, H = 64;
    Planar16 source(W, H);
    source.FillScene();

    ParameterStore store;
    pellow_app_test::SetSampleSettings(&store, 48, 32);
    VUZUzazDLLHandler binding(nullptr, &store, wxSize(W, H), wxRect(0, 0, W, H), 11);
    ASSERT_EQ(binding.LoadZUZ("", true), 0);
    ZUZFilterObject* object = binding.GetFilterObject("lumo::Velm");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetDepth(), 2);
    // One prefilter pass over the whole source serves all the renders below, so it has to come
    // before the first ApplyFilter.
    ASSERT_EQ(object->PreFilterImage(source.Source()), 0);

    auto render = [&](const wxRect& area, Planar16* out) {
        const wxRect in = object->GetRequiredInputRect(area, 1);
        // The pointers passed on address the first pixel of each rectangle, not of the image. For
        // the lower half the output starts 32 rows down; x counts 2 bytes per 16-bit sample
        // because the planes are separate.
        unsigned char* inData = source.base() + size_t(in.y) * source.rowBytes + size_t(in.x) * 2;
        unsigned char* outData = out->base() + size_t(area.y) * out->rowBytes + size_t(area.x) * 2;
        return object->ApplyFilter(1, in, 2, source.rowBytes, source.planeBytes, inData, area, 2,
                                   out->rowBytes, out->planeBytes, outData, nullptr);
    };
    Planar16 whole(W, H);
    ASSERT_EQ(render(wxRect(0, 0, W, H), &whole), 0);
    // The same picture in two strips, to show that the result does not depend on how the area is
    // divided.
    Planar16 halves(W, H);
    ASSERT_EQ(render(wxRect(0, 0, W, 32), &halves), 0);
    ASSERT_EQ(render(wxRect(0, 32, W, 32), &halves), 0);

    // The module driven directly with the same settings under its own names (given after
    // it starts, since it clears the control-point count then).
    pellow_test::TestHost host;
    zuzTolvar direct(host.record());
    for (auto it = store.begin("lumo::Velm."); it != store.end(); ++it) {
        // The prefix "lumo::Velm." is 11 characters long, so "lumo::Velm.GlobalHue" becomes
        // "GlobalHue", the module's own name for it.
        const std::string name = it.GetName().Mid(11).ToStdString();
        if (auto* number = dynamic_cast<IntParam*>(*it)) {
            host.set(name, int32_t(number->GetValue()));
        } else if (auto* real = dynamic_cast<DoubleParam*>(*it)) {
            host.set(name, real->GetValue());
        } else if (auto* handle = dynamic_cast<VelmHandleParam*>(*it)) {
            host.set(name, *handle->GetValue());
        }
    }
    lumoRect rect{0, 0, W, H};
    _lumoImage* in = LumoImageFromBuffer(lumoSize{W, H}, rect, lumoColorModeRGB, 2, source.rowBytes,
                                         source.planeBytes, source.base(), true);
    Planar16 expected(W, H);
    _lumoImage* out =
        LumoImageFromBuffer(lumoSize{W, H}, rect, lumoColorModeRGB, 2, expected.rowBytes,
                            expected.planeBytes, expected.base(), true);
    // The direct run repeats the order the module needs: ask for the prefilter type, run the pass,
    // ask again, run the control-point pass, then filter. Each pass covers the image in one call,
    // so it carries both the first and the last flag.
    ZUZ_CALL_GETPREFILTERTYPE type{};
    type.imageWidth = W;
    type.imageHeight = H;
    direct.GetPrefilterType(&type);
    ZUZ_CALL_PREFILTER pass{};
    pass.image = in;
    pass.scale = 1;
    pass.rect = &rect;
    pass.flags = zuzPassFirst | zuzPassLast;
    direct.PreFilter(&pass);
    direct.GetPrefilterType(&type);
    ZUZ_CALL_PREFILTER points{};
    points.image = in;
    points.scale = 1;
    points.flags = zuzPassFirst | zuzPassLast;
    direct.PreFilter(&points);
    ZUZ_CALL_FILTER call{in, out, rect, 1, zuzModeFullSize, 0, 1};
    ASSERT_EQ(direct.Filter(&call), 0);
    // The pixels belong to the Planar16 buffers, so expected can still be read after its image is
    // destroyed.
    DestroyLumoImage(in);
    DestroyLumoImage(out);

    int changed = 0;
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // A fatal check stops at the first wrong sample instead of reporting thousands.
                ASSERT_EQ(whole.at(c, x, y), expected.at(c, x, y)) << c << " " << x << " " << y;
                ASSERT_EQ(halves.at(c, x, y), whole.at(c, x, y)) << c << " " << x << " " << y;
                changed += std::abs(whole.at(c, x, y) - source.at(c, x, y)) > 256;
            }
        }
    }
    // Guards against an empty success in which both renders merely copy the source: of 18432
    // samples, more than 614 must move by over 256.
    EXPECT_GT(changed, W * H / 10) << "the point and the contrast change the picture";
}

}  // namespace
