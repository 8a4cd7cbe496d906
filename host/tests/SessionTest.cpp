// The call-backs of a session, called in-process as a plug-in would call them.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "host/run/Session.h"
#include "host/tests/TestSupport.h"

namespace orvane::host {
namespace {

struct Fixture {
    ImageFile file;
    std::unique_ptr<Session> session;
    FilterRecord* r = nullptr;

    explicit Fixture(ImageFile image, Layout layout = Layout::Interleaved,
                     const Descriptor* settings = nullptr)
        : file(std::move(image)) {
        SessionOptions options;
        options.filterRect = VRect{0, 0, file.height, file.width};
        options.settings = settings;
        options.documentName = "Ünïcode.tif";
        session = std::make_unique<Session>(file, toHostImage(file, layout), std::nullopt, options);
        r = session->record();
    }
    void request(const VRect& in, int lo, int hi) {
        r->bigDocumentData->PluginUsing32BitCoordinates = 1;
        r->bigDocumentData->inRect32 = in;
        r->inLoPlane = static_cast<int16>(lo);
        r->inHiPlane = static_cast<int16>(hi);
    }
    std::uint8_t in(std::int64_t x, std::int64_t y, int plane) const {
        return static_cast<const std::uint8_t*>(
            r->inData)[y * r->inRowBytes + x * r->inColumnBytes + plane * r->inPlaneBytes];
    }
};

ImageFile grey(std::int32_t width, std::int32_t height) {
    ImageFile f = test::patternImage(FileType::Tiff, ColorMode::Grey, 8, false, width, height);
    for (std::int32_t i = 0; i < width * height; ++i) {
        f.samples[i] = static_cast<std::uint8_t>(i);
    }
    return f;
}

TEST(SessionPixels, PadsSamplesAndReplicatesEdgesAsAsked) {
    Fixture f(grey(4, 3));
    f.request(VRect{-1, -1, 2, 2}, 0, 0);  // top, left, bottom, right: one pixel beyond
    for (int padding : {200, int(plugInWantsEdgeReplication)}) {
        f.r->inputPadding = static_cast<int16>(padding);
        ASSERT_EQ(f.r->advanceState(), noErr);
        EXPECT_EQ(f.in(0, 0, 0), padding == 200 ? 200 : 0);  // (-1, -1)
        EXPECT_EQ(f.in(1, 1, 0), 0);                         // (0, 0)
        EXPECT_EQ(f.in(2, 2, 0), 5);                         // (1, 1)
        EXPECT_EQ(f.in(0, 2, 0), padding == 200 ? 200 : 4);  // (-1, 1)
    }
    f.r->inputPadding = plugInWantsErrorOnBoundsException;
    EXPECT_EQ(f.r->advanceState(), paramErr);
    EXPECT_FALSE(f.session->failed());  // the plug-in asked for that error
    EXPECT_EQ(f.r->inData, nullptr);
}

TEST(SessionPixels, SubsamplesAtTheInputRate) {
    Fixture f(grey(8, 6));
    f.request(VRect{0, 0, 3, 4}, 0, 0);  // 4 x 3: the 8 x 6 image at half resolution
    f.r->inputRate = 2 << 16;
    ASSERT_EQ(f.r->advanceState(), noErr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(f.in(x, y, 0), (2 * y) * 8 + 2 * x);
        }
    }
}

TEST(SessionPixels, DeliversTheLayoutAskedForAndCommitsOutputAtTheNextCall) {
    ImageFile rgb = test::patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 5, 4);
    Fixture f(rgb, Layout::Interleaved);
    f.r->wantLayout = piLayoutPlanar;
    f.request(VRect{1, 1, 3, 4}, 0, 2);  // x 1 to 3, y 1 to 2
    BigDocumentStruct* big = f.r->bigDocumentData;
    big->outRect32 = big->inRect32;
    f.r->outLoPlane = 1;
    f.r->outHiPlane = 2;
    ASSERT_EQ(f.r->advanceState(), noErr);
    EXPECT_EQ(f.r->inColumnBytes, 1);
    EXPECT_EQ(f.r->inPlaneBytes, 2 * 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(f.in(1, 1, p), rgb.samples[(2 * 5 + 2) * 3 + p]);
    }
    auto* out = static_cast<std::uint8_t*>(f.r->outData);
    EXPECT_EQ(out[0], rgb.samples[(1 * 5 + 1) * 3 + 1]);  // filled with the current pixels
    out[0] = 42;                                          // plane 1 at (1, 1)
    EXPECT_NE(*f.session->result().at(1, 1, 1), 42);
    big->inRect32 = big->outRect32 = VRect{};
    ASSERT_EQ(f.r->advanceState(), noErr);
    EXPECT_EQ(*f.session->result().at(1, 1, 1), 42);
    EXPECT_EQ(*f.session->result().at(1, 1, 0), rgb.samples[(1 * 5 + 1) * 3]);
    EXPECT_EQ(f.r->outData, nullptr);
}

TEST(SessionPixels, RequestsInSixteenBitFieldsAreReadUnlessTheFlagIsSet) {
    Fixture f(grey(4, 3));
    f.r->inRect = Rect{1, 2, 3, 4};  // top, left, bottom, right
    ASSERT_EQ(f.r->advanceState(), noErr);
    EXPECT_EQ(f.in(0, 0, 0), 1 * 4 + 2);
    f.r->bigDocumentData->PluginUsing32BitCoordinates = 1;  // the 32-bit rectangles are empty
    ASSERT_EQ(f.r->advanceState(), noErr);
    EXPECT_EQ(f.r->inData, nullptr);
}

TEST(SessionRecord, GivesTheResolutionIn16Dot16ClampedToItsRange) {
    struct Case {
        double dpi;
        Fixed expected;
    };
    const Case cases[] = {
        {72, 72 << 16},     {300.5, 300 << 16 | 0x8000}, {32767.5, 0x7FFF8000},
        {32768, INT32_MAX}, {40000, INT32_MAX},          {1e30, INT32_MAX},
    };
    for (const Case& c : cases) {
        ImageFile file = grey(2, 2);
        file.metadata.xResolution = c.dpi;
        file.metadata.yResolution = c.dpi;
        Fixture f(file);
        EXPECT_EQ(f.r->imageHRes, c.expected) << c.dpi;
        EXPECT_EQ(f.r->imageVRes, c.expected) << c.dpi;
    }
}

TEST(SessionProperties, AnswerWhatTheDocumentHolds) {
    ImageFile file = grey(2, 2);
    file.metadata.xmp = "<xmp/>";
    file.metadata.exif = {'M', 'M', 0, 42, 0, 0, 0, 8};
    Fixture f(file);
    PropertyProcs* p = f.r->propertyProcs;
    ASSERT_EQ(p->propertyProcsVersion, 1);
    ASSERT_EQ(p->numPropertyProcs, 2);
    Handle h = nullptr;
    ASSERT_EQ(p->getPropertyProc(kPhotoshopSignature, propXMP, 0, nullptr, &h), noErr);
    EXPECT_EQ(std::string(*h, f.r->handleProcs->getSizeProc(h)), "<xmp/>");
    f.r->handleProcs->disposeProc(h);
    ASSERT_EQ(p->getPropertyProc(kPhotoshopSignature, propEXIFData, 0, nullptr, &h), noErr);
    EXPECT_EQ(f.r->handleProcs->getSizeProc(h), 8);
    f.r->handleProcs->disposeProc(h);
    ASSERT_EQ(p->getPropertyProc(kPhotoshopSignature, propUnicodeName, 0, nullptr, &h), noErr);
    std::u16string name(reinterpret_cast<char16_t*>(*h), f.r->handleProcs->getSizeProc(h) / 2);
    EXPECT_EQ(name, u"Ünïcode.tif");
    intptr_t value = -1;
    ASSERT_EQ(p->setPropertyProc(kPhotoshopSignature, propWatchSuspension, 0, 3, nullptr), noErr);
    ASSERT_EQ(p->getPropertyProc(kPhotoshopSignature, propWatchSuspension, 0, &value, nullptr),
              noErr);
    EXPECT_EQ(value, 3);
    EXPECT_NE(
        p->getPropertyProc(ORVANE_FOUR_CC('x', 'x', 'x', 'x'), propVersion, 0, &value, nullptr),
        noErr);
    EXPECT_NE(p->setPropertyProc(kPhotoshopSignature, propVersion, 0, 1, nullptr), noErr);
    EXPECT_FALSE(f.session->failed());
}

TEST(SessionSuites, AreOfferedByNameAndVersion) {
    Fixture f(grey(1, 1));
    SPBasicSuite* basic = f.r->sSPBasic;
    const void* suite = nullptr;
    for (const char* name : {kPSProgressSuite, kASZStringSuite, kPSHandleSuite, kPSPropertySuite,
                             kPSColorSpaceSuite}) {
        EXPECT_EQ(basic->AcquireSuite(name, 1, &suite), kSPNoError) << name;
        EXPECT_NE(suite, nullptr);
        EXPECT_EQ(basic->ReleaseSuite(name, 1), kSPNoError);
        EXPECT_EQ(basic->AcquireSuite(name, 2, &suite), kSPSuiteNotFoundError) << name;
    }
    EXPECT_EQ(basic->AcquireSuite("df135115-c769-11d0-8079-00c04fd7ec47", 2, &suite),
              kSPSuiteNotFoundError);

    const ASZStringSuite1* strings = nullptr;
    const PSProgressSuite1* progress = nullptr;
    basic->AcquireSuite(kASZStringSuite, 1, reinterpret_cast<const void**>(&strings));
    basic->AcquireSuite(kPSProgressSuite, 1, reinterpret_cast<const void**>(&progress));
    ASZString text = nullptr;
    ASSERT_EQ(strings->MakeFromUTF8("Rendering", 9, &text), kSPNoError);
    progress->ChangeProgressText(text);
    EXPECT_EQ(strings->Release(text), kSPNoError);
    EXPECT_EQ(f.session->progressText(), "Rendering");
    EXPECT_NE(strings->Release(text), kSPNoError);  // released already

    const PSColorSpaceSuite1* colours = nullptr;
    basic->AcquireSuite(kPSColorSpaceSuite, 1, reinterpret_cast<const void**>(&colours));
    Color8 c[1] = {{0, 255, 0, 0}};  // red, in the last three slots
    ASSERT_EQ(colours->Convert8(plugIncolorServicesRGBSpace, plugIncolorServicesCMYKSpace, c, 1),
              kSPNoError);
    EXPECT_EQ(c[0][0], 255);  // no cyan ink (inverted: 255)
    EXPECT_EQ(c[0][1], 0);    // full magenta
    EXPECT_EQ(c[0][2], 0);    // full yellow
    EXPECT_EQ(c[0][3], 255);  // no black
}

TEST(SessionColorServices, ConvertAndSample) {
    Fixture f(grey(3, 3));
    ColorServicesInfo info{};
    info.infoSize = sizeof info;
    info.selector = plugIncolorServicesConvertColor;
    info.sourceSpace = plugIncolorServicesRGBSpace;
    info.resultSpace = plugIncolorServicesLabSpace;
    info.colorComponents[0] = info.colorComponents[1] = info.colorComponents[2] = 255;
    ASSERT_EQ(f.r->colorServices(&info), noErr);
    EXPECT_EQ(info.colorComponents[0], 255);  // L 100
    EXPECT_NEAR(info.colorComponents[1], 128, 1);
    EXPECT_NEAR(info.colorComponents[2], 128, 1);
    Point at{2, 1};  // row 2, column 1
    info.selector = plugIncolorServicesSamplePoint;
    info.resultSpace = plugIncolorServicesGraySpace;
    info.selectorParameter.globalSamplePoint = &at;
    ASSERT_EQ(f.r->colorServices(&info), noErr);
    EXPECT_EQ(info.colorComponents[0], 7);
    info.infoSize = 40;
    EXPECT_EQ(f.r->colorServices(&info), paramErr);
}

TEST(SessionDescriptors, ReadWhatWasPlayedAndHandTheWrittenOneBack) {
    const Descriptor played = Descriptor::parse("dRes long 4\npar1 TEXT lumo\\x00\n", "t");
    Fixture f(grey(1, 1), Layout::Interleaved, &played);
    PIDescriptorParameters* d = f.r->descriptorParameters;
    ReadDescriptorProcs* read = d->readDescriptorProcs;
    PIReadDescriptor token = read->openReadDescriptorProc(d->descriptor, nullptr);
    DescriptorKeyID key;
    DescType type;
    int32 flags, value = 0;
    ASSERT_TRUE(read->getKeyProc(token, &key, &type, &flags));
    EXPECT_EQ(type, typeInteger);
    EXPECT_NE(read->getTextProc(token, nullptr), noErr);  // not a text
    ASSERT_EQ(read->getIntegerProc(token, &value), noErr);
    EXPECT_EQ(value, 4);
    ASSERT_TRUE(read->getKeyProc(token, &key, &type, &flags));
    Str255 text;
    ASSERT_EQ(read->getStringProc(token, &text), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text) + 1, text[0]), std::string("lumo\0", 5));
    EXPECT_FALSE(read->getKeyProc(token, &key, &type, &flags));
    EXPECT_EQ(read->closeReadDescriptorProc(token), noErr);

    WriteDescriptorProcs* write = d->writeDescriptorProcs;
    PIWriteDescriptor out = write->openWriteDescriptorProc();
    write->putIntegerProc(out, ORVANE_FOUR_CC('d', 'R', 'e', 's'), 5104);
    const double rate = 0.25;
    write->putFloatProc(out, ORVANE_FOUR_CC('r', 'a', 't', 'e'), &rate);
    const unsigned char pascal[] =
        "\x03"
        "abc";
    write->putStringProc(out, ORVANE_FOUR_CC('n', 'a', 'm', 'e'), pascal);
    f.r->handleProcs->disposeProc(d->descriptor);
    ASSERT_EQ(write->closeWriteDescriptorProc(out, &d->descriptor), noErr);
    EXPECT_EQ(f.session->recordedDescriptor()->format(),
              "dRes long 5104\nrate doub 0.25\nname TEXT abc\n");
    EXPECT_FALSE(f.session->failed());
}

TEST(SessionBreaches, AreRecorded) {
    Fixture f(grey(1, 1));
    char* foreign = nullptr;
    f.r->handleProcs->disposeProc(&foreign);
    EXPECT_NE(f.session->failure().find("did not give out"), std::string::npos);

    Fixture g(grey(1, 1));
    std::thread([&] { g.r->progressProc(1, 2); }).join();
    EXPECT_NE(g.session->failure().find("progressProc was called from a thread"),
              std::string::npos);
}

}  // namespace
}  // namespace orvane::host
