// The preview's filtered buffers against the final processing: at scale 1 the window shows
// what the file will hold, and a buffer filled again after a slider change holds what a new
// buffer with the new settings would.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classic/host/PSDim.h"
#include "classic/host/PreviewBufferPS.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"
#include "plugin/pellow/src/app/PellowFinalProcessing.h"
#include "plugin/pellow/src/preview/FilterThreadManager.h"
#include "plugin/pellow/src/preview/Thumbnail.h"
#include "plugin/pellow/src/preview/tests/FilterThreadTesting.h"

namespace pellow_final_render_test {

using orvane::imagefile::ImageFile;
using pellow::ParameterStore;
using pellow_preview_testing::kEventId;
using pellow_preview_testing::Owner;

// The rectangles in the tests below are written for this size: 50 x 50 at 150,100 ends exactly at
// the right and bottom edges, so a new size needs new rectangles.
constexpr int kWidth = 200, kHeight = 150;

// A 16-bit RGB picture: a gradient under seeded noise, so that every pass of the module
// (smoothing, local contrast, the points' weights) sees structure everywhere.
ImageFile SeededScene() {
    // The samples are interleaved, three 16-bit values a pixel. Type, mode, size, depth and
    // channels are filled in first because rowBytes() gives the length the sample vector is
    // resized to.
    ImageFile image;
    image.type = orvane::imagefile::FileType::Tiff;
    image.mode = orvane::imagefile::ColorMode::RGB;
    image.width = kWidth;
    image.height = kHeight;
    image.bitsPerSample = 16;
    image.colorChannels = 3;
    image.samples.resize(image.rowBytes() * size_t(kHeight));
    // The generator is seeded with a constant, so a failing comparison can be repeated with the
    // same picture.
    std::mt19937 random(85);
    std::uniform_int_distribution<int> noise(0, 12000);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The largest value is 28000 + 199 * 60 + 149 * 40 + 12000 = 57900, below 65535,
                // so the cast never wraps and the gradient has no false edges. Larger factors or a
                // larger picture must keep that bound.
                const uint16_t v =
                    uint16_t(((x / 24 + y / 24 + c) % 3) * 14000 + x * 60 + y * 40 + noise(random));
                // The vector holds bytes, hence the factor 2: channel 2 of the pixel at x = 10
                // starts at byte (10 * 3 + 2) * 2 = 64 of its row.
                std::memcpy(&image.samples[image.rowBytes() * y + size_t(x * 3 + c) * 2], &v, 2);
            }
        }
    }
    return image;
}

// Eight points spread over the picture, each with its own sliders.
void SetEightPoints(ParameterStore* store) {
    // Position, size and sliders are drawn in separate statements from one seeded generator. Their
    // order is therefore part of the test data: adding or moving a draw changes the points that
    // follow.
    const wxString filter = pellow::kVelmFilter;
    std::mt19937 random(8);
    std::uniform_int_distribution<int> across(0, kWidth - 1), down(0, kHeight - 1);
    std::uniform_real_distribution<float> slider(-60.0f, 60.0f), size(20.0f, 70.0f);
    store->SetIntParam(pellow::FullName(filter, NAME_CONTROLPOINT_COUNT), 8L, false);
    for (int i = 0; i < 8; ++i) {
        lumoVelmHandle point{};
        point.kind = 1;
        point.active = 1;
        point.handle.x = across(random);
        point.handle.y = down(random);
        point.handle.size = size(random);
        point.handle.hue = slider(random);
        point.handle.brightness = slider(random);
        point.handle.saturation = slider(random);
        point.handle.contrast = slider(random);
        point.handle.warmth = slider(random);
        store->SetVelmHandleParam(pellow::HandleName(filter, i), &point, false);
        // Structure and shadow are not set in the handle; they are stored as parameters of their
        // own under the handle's name, such as the handle name followed by a dot and
        // NAME_CP_STRUCTURE.
        store->SetDoubleParam(pellow::HandleName(filter, i) + "." + NAME_CP_STRUCTURE,
                              slider(random), false);
        store->SetDoubleParam(pellow::HandleName(filter, i) + "." + NAME_CP_SHADOW, slider(random),
                              false);
    }
    // The global sliders get values other than zero so that they take part in the result. The
    // refill test later moves the structure one from 20 to -40.
    store->SetDoubleParam(pellow::FullName(filter, NAME_GLOBAL_CONTRAST), 15.0, false);
    store->SetDoubleParam(pellow::FullName(filter, NAME_GLOBAL_STUCTURE), 20.0, false);
}

// Planar 16-bit samples of one rectangle, channel by channel.
using Samples = std::vector<uint16_t>;

// GetPtr supplies a start address and three byte steps, to the next column, row and plane, so the
// loop reads the buffer whatever its layout. When GetPtr fails the result is empty, and a
// comparison with a filled set then fails on the size.
Samples FromBuffer(PreviewBuffer* buffer, const wxRect& rect) {
    void* data = nullptr;
    int column = 0, row = 0, plane = 0;
    if (!buffer->GetPtr(rect, 1, &data, &column, &row, &plane, false)) {
        return {};
    }
    Samples samples;
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                uint16_t v;
                std::memcpy(&v,
                            static_cast<const unsigned char*>(data) + size_t(plane) * c +
                                size_t(row) * y + size_t(column) * x,
                            2);
                samples.push_back(v);
            }
        }
    }
    return samples;
}

// Walks channel, row, column in the same order as FromBuffer, so that equal indexes mean the same
// sample. GetBottom and GetRight name the last row and column inside the rectangle, hence the <=
// in both loops.
Samples FromFile(const ImageFile& file, const wxRect& rect) {
    Samples samples;
    for (int c = 0; c < 3; ++c) {
        for (int y = rect.y; y <= rect.GetBottom(); ++y) {
            for (int x = rect.x; x <= rect.GetRight(); ++x) {
                uint16_t v;
                std::memcpy(&v, &file.samples[file.rowBytes() * y + size_t(x * 3 + c) * 2], 2);
                samples.push_back(v);
            }
        }
    }
    return samples;
}

// The samples that differ, as a count (the first one named in the failure).
::testing::AssertionResult SameSamples(const Samples& a, const Samples& b) {
    if (a.size() != b.size()) {
        return ::testing::AssertionFailure() << a.size() << " samples against " << b.size();
    }
    size_t differing = 0, first = 0;
    // Runs from the back so that `first` ends on the lowest differing index without a special
    // case. In a 90 x 64 rectangle a channel has 5760 samples, so index 5850 is channel 1, row 1,
    // column 0.
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            ++differing;
            first = i;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " of " << a.size() << " samples differ, the first at " << first << ": "
           << a[first] << " against " << b[first];
}

// Holds one image file, the host that opened it and the parts of an editing window. A test first
// stores settings with KeepSettings, may render the file with FinalRender, then calls OpenWindow
// before MakeTile and Fill, and ends with CloseWindow.
class PellowFilteredPreview : public ::testing::Test {
protected:
    // The scene has to be on disk before the host is given its path, and the parameters have to
    // exist in the store before the filter is selected and the binding loaded.
    PellowFilteredPreview()
        : _host(wxString::FromUTF8(_folder.path() + "/work"), "LumoSoftPLW"),
          _binding(_host.Record(), &_store, wxSize(0, 0), wxRect(0, 0, 0, 0), 1) {
        pellow::initParameters(&_store);
        _store.SetStringParam("SelectedFilter", pellow::kVelmFilter, false);
        EXPECT_EQ(_binding.LoadZUZ("", true), 0);
        _host.SetPlanarSamples(true);
        _path = _folder.path() + "/scene.tif";
        orvane::imagefile::writeImageFile(SeededScene(), _path);
        wxArrayString list;
        list.Add(wxString::FromUTF8(_path));
        _host.MacOpenFiles(list);
        _host.enableImages();
    }

    // The settings as the editing window leaves them in the image's parameter block.
    void KeepSettings() {
        // Uses a store of its own, so the fixture's store is not written here; the settings travel
        // through the parameter block of image 0. The refill test later reads point 3 back from
        // the fixture's store.
        ParameterStore window;
        pellow::initParameters(&window);
        SetEightPoints(&window);
        ImageParameters& image = *(*_host.Images())[0];
        window.StoreParams(pellow::kVelmFilter, &image.parameters);
        image.needsInit = false;
    }

    // Rewrites the file through Pellow's final processing and reads the result back.
    ImageFile FinalRender() {
        // The result replaces the file at `_path`, so whoever needs the unfiltered picture must
        // read it before this call.
        auto processing = pellow::FinalProcessing::Create(_host.Callbacks(), _host.Record(),
                                                          &_binding, &_store, _host.Images(), 1);
        EXPECT_NE(processing, nullptr);
        if (processing == nullptr) {
            // An empty image has width 0, which stops the comparing test at its width check before
            // any sample is indexed.
            return {};
        }
        EXPECT_EQ(processing->ProcessImage(0), FinalProcessing::Outcome::Written);
        return orvane::imagefile::readImageFile(_path);
    }

    // The editing window over the image, with the store's settings: the filter object made
    // for the whole image, its thumbnail at 1:4 and the one filter worker.
    void OpenWindow() {
        // The image is loaded first because its size and mode are read from the host's record
        // right after, and the filter object is set up from them.
        _host.loadImage(0);
        _host.preLoad();
        FilterRecord* record = _host.Record();
        const wxRect whole(wxPoint(0, 0), PSDimGetImageSize(record));
        _object = _binding.GetFilterObject(pellow::kVelmFilter);
        ASSERT_NE(_object, nullptr);
        _object->Reset();
        _object->SetImageSize(whole.GetSize());
        _object->SetFilterRect(whole);
        _object->SetBestSupportedMode(record->imageMode);
        _manager = std::make_unique<pellow::FilterThreadManager>(
            kEventId, &_owner, static_cast<PreviewBuffer*>(nullptr));
        // Set before any work can be queued: the owner answers a notification with OnFiltered when
        // it knows the manager, and otherwise just records it.
        _owner.manager = _manager.get();
        _thumbnail =
            std::make_unique<pellow::Thumbnail>(record, nullptr, _object, 4, _manager.get(), false);
        // Thumbnail and manager refer to each other: the thumbnail takes the manager in its
        // constructor, and the manager learns of the thumbnail here, before the first ParamChange.
        _manager->SetThumbnail(_thumbnail.get());
        // The window's first update: the module's whole-image pass, then the thumbnail.
        _thumbnail->ParamChange();
    }

    // A 1:1 buffer of `rect` over its own host original, as the preview makes its tiles'.
    struct Tile {
        // The filtered buffer is created from raw pointers to the other two members, so the Tile
        // must live as long as that buffer is used. Members go in reverse order, which drops
        // `filtered` before the `original` it was built over.
        std::unique_ptr<PreviewBufferPS> original;
        std::unique_ptr<PreviewBuffer> filtered;
        std::unique_ptr<FilterData> data;
    };
    Tile MakeTile(const wxRect& rect) {
        FilterRecord* record = _host.Record();
        // The filter says which input it needs for `rect`, and the original is made for that area
        // rather than for `rect` itself. Both rectangles then go to CreateFilterBuffer.
        const wxRect in = _object->GetRequiredInputRect(rect, 1);
        Tile tile;
        tile.original = std::make_unique<PreviewBufferPS>(in, 1, _object->GetPreferredLayout(),
                                                          record->imageMode, record, false);
        tile.data.reset(_object->CreateFilterData(1));
        tile.filtered.reset(_object->CreateFilterBuffer(
            rect, 1, record->imageMode, in, tile.original.get(), tile.data.get(), nullptr));
        return tile;
    }

    // Queues the buffer as a tile's paint does and delivers the worker's notifications
    // until it is filtered.
    bool Fill(PreviewBuffer* buffer) {
        // The count is taken before the buffer is queued, so that a notification left from an
        // earlier fill of the same buffer does not end the wait. The refill test fills one buffer
        // twice and depends on this.
        const size_t heard = _owner.heard.size();
        _manager->AppendBuffer(buffer);
        _manager->StartFilterThread();
        return _owner.Until([&] {
            for (size_t i = heard; i < _owner.heard.size(); ++i) {
                if (_owner.heard[i].buffer == buffer) {
                    // A notification alone is not enough: the wait goes on until the worker has
                    // stopped running, so the caller reads the samples with no load in progress.
                    // After a minute Until gives up and Fill returns false.
                    return !_manager->IsRunning();
                }
            }
            return false;
        });
    }

    void CloseWindow() {
        // The owner keeps its manager until the worker has ended, because notifications delivered
        // during the wait are still answered through it.
        _manager->Stop();
        _owner.Until([&] { return !_manager->IsRunning(); });
        _owner.manager = nullptr;
    }

    // The order of these members matters. The host's path comes from the folder, the binding takes
    // the host's record and the store, and at the end the thumbnail goes before the manager and
    // the manager before the owner it notifies.
    TempFolder _folder;
    KSW3Host _host;
    ParameterStore _store;
    VUZUzazDLLHandler _binding;
    std::string _path;
    ZUZFilterObject* _object = nullptr;
    Owner _owner;
    std::unique_ptr<pellow::FilterThreadManager> _manager;
    std::unique_ptr<pellow::Thumbnail> _thumbnail;
};

TEST_F(PellowFilteredPreview, AtScaleOneItEqualsTheFinalRenderBitForBit) {
    KeepSettings();
    // Read before FinalRender overwrites the file. Without the inequality check below, settings
    // that did nothing would let the comparison pass without testing the filter.
    const ImageFile before = orvane::imagefile::readImageFile(_path);
    const ImageFile after = FinalRender();
    ASSERT_EQ(after.width, kWidth);
    ASSERT_NE(after.samples, before.samples) << "the points change the picture";
    OpenWindow();
    // Inside the picture, and against its right and bottom edges.
    for (const wxRect& rect : {wxRect(37, 21, 90, 64), wxRect(150, 100, 50, 50)}) {
        SCOPED_TRACE(testing::Message() << rect.x << "," << rect.y);
        Tile tile = MakeTile(rect);
        ASSERT_NE(tile.filtered, nullptr);
        ASSERT_TRUE(Fill(tile.filtered.get()));
        ASSERT_TRUE(tile.filtered->IsValid());
        EXPECT_TRUE(SameSamples(FromBuffer(tile.filtered.get(), rect), FromFile(after, rect)));
    }
    CloseWindow();
}

// Fills one buffer, changes two sliders, fills it again, and compares it with a buffer created
// after the change. State kept from the first fill would show up as differing samples.
TEST_F(PellowFilteredPreview, ARefillAfterASliderChangeEqualsAFreshBuffer) {
    KeepSettings();
    FinalRender();
    OpenWindow();
    const wxRect rect(30, 40, 120, 80);
    Tile used = MakeTile(rect);
    ASSERT_TRUE(Fill(used.filtered.get()));
    const Samples first = FromBuffer(used.filtered.get(), rect);

    // A point's slider and a global one, moved as the window moves them.
    lumoVelmHandle point{};
    // The whole handle is read, changed in one field and written back, so position, size and the
    // other sliders of point 3 stay as they were.
    ASSERT_TRUE(_store.GetVelmHandleParam(pellow::HandleName(pellow::kVelmFilter, 3), &point));
    point.handle.brightness = -point.handle.brightness;
    _store.SetVelmHandleParam(pellow::HandleName(pellow::kVelmFilter, 3), &point, false);
    _store.SetDoubleParam(pellow::FullName(pellow::kVelmFilter, NAME_GLOBAL_STUCTURE), -40.0,
                          false);
    // The whole-image pass has to see the new sliders before the buffer is filled again; Update
    // then comes before the buffer is queued a second time.
    _thumbnail->ParamChange();
    used.filtered->Update(false);
    ASSERT_TRUE(Fill(used.filtered.get()));
    const Samples refilled = FromBuffer(used.filtered.get(), rect);
    EXPECT_FALSE(SameSamples(refilled, first)) << "the sliders change the result";

    // Made after the change with its own original and filter data, so it shares neither with the
    // buffer that was refilled.
    Tile fresh = MakeTile(rect);
    ASSERT_TRUE(Fill(fresh.filtered.get()));
    EXPECT_TRUE(SameSamples(refilled, FromBuffer(fresh.filtered.get(), rect)));
    CloseWindow();
}

}  // namespace pellow_final_render_test
