// A stand-alone run in-process: files handed over on the command line, one image's sliders
// kept as a parameter set in the preferences and its control point in its parameter block,
// and the final processing rewriting the files with the module's render of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <wx/fileconf.h>

#include "classic/host/PSDim.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/UprightImage.h"
#include "plugin/pellow/src/app/PellowFinalProcessing.h"
#include "plugin/pellow/src/app/ProcessImages.h"
#include "plugin/pellow/src/app/tests/ModuleFixture.h"

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;
using pellow::ParameterStore;

// Builds the smallest little-endian TIFF block that carries an orientation: a header pointing at
// offset 8, a directory with one entry (tag 0x0112, type SHORT, count 1) and a zero link that ends
// the chain.
std::vector<uint8_t> ExifOriented(int orientation) {
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                              0,   1,   0,  0, 0, 0, 0, 0, 0, 0, 0,    0,    0};
    // Bytes 18 to 21 are the entry's value field. A little-endian SHORT sits in its low bytes, so
    // orientations 1 to 8 fit in byte 18 and the rest stay zero.
    b[18] = static_cast<uint8_t>(orientation);
    return b;
}

// Colour patches over a gradient, as the file stores them.
ImageFile Scene(FileType type, int width, int height, int bits, bool alpha, int orientation) {
    ImageFile image;
    image.type = type;
    image.mode = ColorMode::RGB;
    image.width = width;
    image.height = height;
    image.bitsPerSample = bits;
    image.colorChannels = 3;
    image.alpha = alpha;
    // rowBytes() is worked out from the image, so size, depth, channels and alpha have to be set
    // before the buffer is sized.
    image.samples.resize(image.rowBytes() * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int k = 0; k < image.channels(); ++k) {
                // Channel 3 is alpha, a plain ramp. The colour patches change every 8 pixels and
                // are shifted by k, and the ramps are uneven in x and y, so a flipped or
                // transposed write shows. At 72 by 40 the sum cannot pass 165 + 71 + 19 = 255, so
                // 8-bit samples do not wrap.
                const int value = k == 3 ? 100 + x : ((x / 8 + y / 8 + k) % 4) * 55 + x + y / 2;
                const size_t at = size_t(y) * image.rowBytes() +
                                  (size_t(x) * image.channels() + k) * size_t(bits / 8);
                if (bits == 16) {
                    // Multiplying by 257 spreads 0 to 255 over 0 to 65535, and x * 3 adds detail
                    // that a trip through 8 bits would lose. The largest value at 72 by 40 is 251
                    // (x 71, y 31, k 0), which gives 64507 + 213 = 64720 and still fits.
                    const uint16_t v = uint16_t(value * 257 + x * 3);
                    std::memcpy(&image.samples[at], &v, 2);
                } else {
                    image.samples[at] = uint8_t(value);
                }
            }
        }
    }
    // Orientation 1 is left without EXIF, so the upright case also covers a file with no
    // orientation tag.
    if (orientation != 1) {
        image.metadata.exif = ExifOriented(orientation);
    }
    image.metadata.icc.assign(200, 7);
    image.metadata.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>";
    return image;
}

// Reads in binary mode for exact comparison. A file that cannot be opened gives an empty string,
// not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixture for a run without a window. The host keeps the opened images, the store holds the
// current settings and the binding runs the built-in module on both. A test writes a file, opens
// it, gives it settings and compares what the processing writes with Expected().
class PellowRoad : public ::testing::Test {
protected:
    // Members are built in declaration order, so the host's record and the store exist before the
    // binding takes their addresses, and both outlive it. The check is an EXPECT because the
    // ASSERT macros contain a return that a constructor does not allow.
    PellowRoad()
        : _host(wxString::FromUTF8(_folder.path() + "/work"), "LumoSoftPLW"),
          _binding(_host.Record(), &_store, wxSize(0, 0), wxRect(0, 0, 0, 0), 1) {
        pellow::initParameters(&_store);
        _store.SetStringParam("SelectedFilter", pellow::kVelmFilter, false);
        EXPECT_EQ(_binding.LoadZUZ("", true), 0);
        _host.SetPlanarSamples(true);
    }

    std::string Write(const ImageFile& image, const std::string& name) {
        const std::string path = _folder.path() + "/" + name;
        orvane::imagefile::writeImageFile(image, path);
        return path;
    }
    // Images gather in the host in opening order, so the newest one has index ImageCount() - 1.
    void Open(const std::string& path) {
        wxArrayString list;
        list.Add(wxString::FromUTF8(path));
        _host.MacOpenFiles(list);
        _host.enableImages();
    }
    // The image's sliders through a parameter set in the preferences, its control point,
    // and the whole kept as the image's parameter block.
    void StoreSettingsOf(int index, int x, int y) {
        // The values start in a store of their own, so whatever reaches the second store must have
        // passed through the preferences.
        ParameterStore editor;
        pellow_app_test::SetSampleSettings(&editor, x, y);
        editor.SetDoubleParam("lumo::Velm.GlobalSaturation", -20.0, false);
        // With style 0 and no file names, wxFileConfig stays in memory and leaves the user's real
        // preferences alone.
        wxFileConfig preferences("t", "t", "", "", 0);
        editor.StoreParams(pellow::kVelmFilter, wxString("Look"), &preferences);

        ParameterStore window;
        pellow::initParameters(&window);
        window.LoadParams(pellow::kVelmFilter, wxString("Look"), &preferences);
        EXPECT_EQ(window.GetDoubleParam("lumo::Velm.GlobalSaturation"), -20.0);
        EXPECT_EQ(window.GetDoubleParam("lumo::Velm.GlobalContrast"), 15.0);
        EXPECT_EQ(window.GetIntParam("lumo::Velm.HandleCount"), 0) << "no control points in sets";
        // A set carries no control points, so the point is added by hand: the count of 1 goes with
        // Handle[0], and Structure and Shadow are parameters of their own beside the handle.
        window.SetIntParam("lumo::Velm.HandleCount", 1L, false);
        const lumoVelmHandle point = pellow_app_test::SamplePoint(x, y);
        window.SetVelmHandleParam("lumo::Velm.Handle[0]", &point, false);
        window.SetDoubleParam("lumo::Velm.Handle[0].Structure", 30.0, false);
        window.SetDoubleParam("lumo::Velm.Handle[0].Shadow", 10.0, false);
        ImageParameters& image = *(*_host.Images())[size_t(index)];
        window.StoreParams(pellow::kVelmFilter, &image.parameters);
        image.needsInit = false;
    }
    // The module's render of the whole upright image with the store's settings, in one
    // request, placed as `file` stores its pixels.
    ImageFile Expected(const ImageFile& file, int index) {
        ImageParameters& image = *(*_host.Images())[size_t(index)];
        {
            // The swap is made under the lock, so other code that takes it does not see the
            // parameters half replaced.
            const auto lock = _store.Lock();
            // The trailing dot limits the removal to names under the module's prefix, which spares
            // SelectedFilter. Defaults go in next, so that anything the image's block lacks still
            // has a value.
            _store.DeleteParams(pellow::kVelmFilter + ".");
            pellow::initParameters(&_store);
            _store.LoadParams(&image.parameters, false);
        }
        _host.loadImage(index);
        _host.preLoad();
        StandaloneFilterRecord* r = _host.Record();
        const wxRect whole(wxPoint(0, 0), PSDimGetImageSize(r));
        ZUZFilterObject* object = _binding.GetFilterObject(pellow::kVelmFilter);
        // The binding hands out one object per filter, shared with the processing under test, so
        // it is reset and given this image's size, area and mode first.
        object->Reset();
        object->SetImageSize(whole.GetSize());
        object->SetFilterRect(whole);
        object->SetBestSupportedMode(r->imageMode);
        r->inputRate = r->maskRate = 0x10000;
        EXPECT_EQ(object->PreFilterImage(pellow::RecordPixels(r)), 0);
        // The rectangles and planes 0 to 2 form the request that advanceState answers. The data
        // pointers and strides are read only after it has returned.
        PSDimSetOutRect(r, whole);
        PSDimSetInRect(r, whole);
        r->inLoPlane = 0;
        r->inHiPlane = 2;
        EXPECT_EQ(r->advanceState(), 0);
        EXPECT_EQ(object->ApplyFilter(1, whole, r->inColumnBytes, r->inRowBytes, r->inPlaneBytes,
                                      r->inData, whole, r->outColumnBytes, r->outRowBytes,
                                      r->outPlaneBytes, r->outData, nullptr),
                  0);
        // Starting from a copy of the file keeps its alpha and metadata, since the loop overwrites
        // just the three colour channels.
        ImageFile expected = file;
        const ImageFacts facts = FactsOf(file);
        const int bytes = file.bitsPerSample / 8;
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                int row = 0, column = 0;
                // x and y walk the upright image, while the file keeps its stored layout.
                // Orientations 5 to 8 swap the sides, so a 72 by 40 file is walked as 40 by 72 and
                // each pixel is looked up by its stored row and column.
                StoredPosition(facts.orientation, x, y, file.width, file.height, &row, &column);
                for (int c = 0; c < 3; ++c) {
                    // The target is interleaved and the source planar. In a 16-bit RGBA file a
                    // pixel takes 8 bytes, so channel 1 of column 5 starts at byte 40 + 2 = 42 of
                    // its row; in the record, channel 1 of x = 5 is byte 10 of a row in plane 1.
                    std::memcpy(&expected.samples[file.rowBytes() * row +
                                                  size_t(file.channels()) * bytes * column +
                                                  size_t(c) * bytes],
                                static_cast<const unsigned char*>(r->outData) +
                                    size_t(r->outPlaneBytes) * c + size_t(r->outRowBytes) * y +
                                    size_t(bytes) * x,
                                bytes);
                }
            }
        }
        return expected;
    }
    std::unique_ptr<pellow::FinalProcessing> Processing() {
        return pellow::FinalProcessing::Create(_host.Callbacks(), _host.Record(), &_binding,
                                               &_store, _host.Images(), _host.ImageCount());
    }

    TempFolder _folder;
    KSW3Host _host;
    ParameterStore _store;
    VUZUzazDLLHandler _binding;
};

TEST_F(PellowRoad, EachOrientationIsRewrittenWithTheModulesRender) {
    struct Case {
        FileType type;
        int bits;
        bool alpha;
        const char* name;
    };
    const Case kinds[] = {{FileType::Tiff, 16, false, "rgb16.tif"},
                          {FileType::Tiff, 8, true, "rgba8.tif"},
                          {FileType::Png, 16, true, "rgba16.png"}};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // The remainder spreads the kinds over the orientations: 3 and 6 use the 16-bit TIFF, 1, 4
        // and 7 the 8-bit TIFF with alpha, and 2, 5 and 8 the PNG.
        const Case& kind = kinds[orientation % 3];
        SCOPED_TRACE(std::to_string(orientation) + " " + kind.name);
        const std::string name = std::to_string(orientation) + kind.name;
        const std::string path =
            Write(Scene(kind.type, 72, 40, kind.bits, kind.alpha, orientation), name);
        // Read back from disk instead of reusing the scene, so anything the writer or reader
        // alters is the same on both sides of the comparisons.
        const ImageFile before = orvane::imagefile::readImageFile(path);
        Open(path);
        const int index = _host.ImageCount() - 1;
        const wxString copy = (*_host.Images())[size_t(index)]->tmpPath;
        EXPECT_TRUE(copy.AfterLast('/').StartsWith("LumoSoftPLW"));
        // The point (20, 12) lies inside both 72 by 40 and 40 by 72, so it stays in the picture
        // when the sides swap.
        StoreSettingsOf(index, 20, 12);
        const ImageFile expected = Expected(before, index);

        auto processing = Processing();
        ASSERT_NE(processing, nullptr);
        ASSERT_EQ(processing->ProcessImage(index), FinalProcessing::Outcome::Written);
        EXPECT_EQ(_store.GetStringParam("SelectedFilter"), pellow::kVelmFilter)
            << "the selection outlives the images' parameters";
        const ImageFile after = orvane::imagefile::readImageFile(path);
        EXPECT_EQ(after.type, before.type);
        EXPECT_EQ(after.bitsPerSample, before.bitsPerSample);
        EXPECT_EQ(after.alpha, before.alpha);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.metadata.exif, before.metadata.exif);
        EXPECT_EQ(after.metadata.icc, before.metadata.icc);
        // Without this check, a file written back untouched would pass the ones before it.
        EXPECT_NE(after.samples, before.samples);
        const std::string reference = _folder.path() + "/expected-" + name;
        // The expected image takes the same trip through the writer and reader as the result did.
        orvane::imagefile::writeImageFile(expected, reference);
        EXPECT_TRUE(orvane::imagefile::readImageFile(reference).samples == after.samples);
    }
}

TEST_F(PellowRoad, NothingToRunOrNothingReadableLeavesTheFiles) {
    ParameterStore store;
    EXPECT_EQ(pellow::FinalProcessing::Create(_host.Callbacks(), _host.Record(), nullptr, &store,
                                              _host.Images(), 0),
              nullptr)
        << "no binding";
    EXPECT_EQ(pellow::FinalProcessing::Create(_host.Callbacks(), _host.Record(), &_binding, &store,
                                              _host.Images(), 0),
              nullptr)
        << "no selected filter";
    store.SetStringParam("SelectedFilter", "other", false);
    EXPECT_EQ(pellow::FinalProcessing::Create(_host.Callbacks(), _host.Record(), &_binding, &store,
                                              _host.Images(), 0),
              nullptr)
        << "a filter the module does not have";
    // Starts as true, so the false checked afterwards must come from the call.
    bool success = true;
    EXPECT_EQ(pellow::ProcessImages(nullptr, &_host, nullptr, &store, &success), wxID_ABORT)
        << "no dialog is left open with nothing to close it";
    EXPECT_FALSE(success);

    // A grey file is rendered as colour and written back grey; a vanished working copy
    // cannot be read; a damaged block is read as far as it holds.
    ImageFile grey = Scene(FileType::Tiff, 30, 20, 8, false, 1);
    // Mode and channel count change before rowBytes() is asked again, so the buffer shrinks to one
    // sample per pixel and its leading bytes become the grey values.
    grey.mode = ColorMode::Grey;
    grey.colorChannels = 1;
    grey.samples.resize(grey.rowBytes() * 20);
    // The grey image is given no block of its own, so this contrast in the shared store is what
    // has to change its bytes.
    _store.SetDoubleParam("lumo::Velm.GlobalContrast", 40.0, false);
    const std::string greyPath = Write(grey, "grey.tif");
    const std::string rgbPath = Write(Scene(FileType::Tiff, 30, 20, 8, false, 1), "gone.tif");
    const std::string damagedPath = Write(Scene(FileType::Png, 30, 20, 8, false, 6), "damaged.png");
    const std::string greyBytes = Bytes(greyPath), rgbBytes = Bytes(rgbPath);
    // The opening order fixes the indexes used from here on: grey is 0, gone is 1 and damaged is
    // 2.
    Open(greyPath);
    Open(rgbPath);
    Open(damagedPath);
    StoreSettingsOf(2, 5, 5);
    ParamBlockBytes& block = (*_host.Images())[2]->parameters;
    block.resize(block.size() / 2);
    auto processing = Processing();
    ASSERT_NE(processing, nullptr);
    EXPECT_EQ(processing->ProcessImage(0), FinalProcessing::Outcome::Written);
    const ImageFile greyAfter = orvane::imagefile::readImageFile(greyPath);
    EXPECT_EQ(greyAfter.mode, ColorMode::Grey);
    EXPECT_EQ(greyAfter.colorChannels, 1);
    EXPECT_NE(Bytes(greyPath), greyBytes) << "the global contrast changed it";
    ::unlink((*_host.Images())[1]->tmpPath.utf8_str());
    ::unlink(rgbPath.c_str());
    // Both the working copy and the original are gone by now. The next image must still be written
    // after this one fails.
    EXPECT_NE(processing->ProcessImage(1), FinalProcessing::Outcome::Written);
    EXPECT_EQ(processing->ProcessImage(2), FinalProcessing::Outcome::Written);

    // A host serving interleaved pixels, which the module would misread, fails the image.
    _host.SetPlanarSamples(false);
    const std::string interleaved = Write(Scene(FileType::Tiff, 30, 20, 8, false, 1), "i.tif");
    const std::string interleavedBytes = Bytes(interleaved);
    Open(interleaved);
    EXPECT_EQ(processing->ProcessImage(3), FinalProcessing::Outcome::Failed);
    EXPECT_EQ(Bytes(interleaved), interleavedBytes);
}

}  // namespace
