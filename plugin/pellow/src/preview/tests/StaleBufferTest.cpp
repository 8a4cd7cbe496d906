// A tile's filtered picture while the settings change under a running load: whatever the
// worker finished with the settings of before never reaches the screen, whether the load is
// followed by another one or the window stops its worker.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "classic/controls/BitmapHelper.h"
#include "classic/host/PreviewBufferPS.h"
#include "classic/plugin/FilterObject.h"
#include "classic/preview/control/PreviewTile.h"
#include "classic/preview/control/tests/PreviewTesting.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "plugin/pellow/src/preview/FilterThreadManager.h"
#include "plugin/pellow/src/preview/Thumbnail.h"
#include "plugin/pellow/src/preview/tests/FilterThreadTesting.h"

namespace pellow_stale_buffer_test {

using pellow_preview_testing::Gate;
using pellow_preview_testing::kEventId;
using pellow_preview_testing::Owner;

constexpr int kSide = 32;

class LevelData : public FilterData {
public:
    using FilterData::FilterData;
    int level = 0;
};

// Paints every buffer in one grey level, the one set when the buffer took its parameters;
// the held buffer waits at the gate while it is filtered.
class LevelFilter : public FilterObjectPreview {
public:
    LevelFilter()
        : FilterObjectPreview(nullptr, wxSize(kSide, kSide), wxRect(0, 0, kSide, kSide),
                              plugInModeRGBColor) {}
    bool IsSupportedMode(int mode) override { return mode == plugInModeRGBColor; }
    FilterData* CreateFilterData(int scale) override { return new LevelData(scale); }
    void CalculateFilterData(FilterData* data) override {
        static_cast<LevelData*>(data)->level = level;
    }
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) override {
        if (buffer == held) {
            gate->Pass();
        }
        void* samples = nullptr;
        int column = 0, row = 0, plane = 0;
        if (!buffer->GetPtr(buffer->GetRect(), buffer->GetScaleDenominator(), &samples, &column,
                            &row, &plane, false)) {
            return 1;
        }
        const wxRect scaled = buffer->GetScaledRect();
        for (int y = 0; y < scaled.height; ++y) {
            std::memset(static_cast<unsigned char*>(samples) + size_t(row) * y,
                        static_cast<LevelData*>(data)->level, size_t(scaled.width) * column);
        }
        return 0;
    }
    int EstimateUpdateTime(FilterData*) override { return 5; }

    int level = 0;  // the slider, main thread only
    PreviewBuffer* held = nullptr;
    Gate* gate = nullptr;
};

// Notes the grey level of every filtered picture the tile hands over for display.
class ShownLevels : public BitmapHelper {
public:
    void ImgToBmp(wxBitmap* bitmap, wxImage* image, const wxRect& rect) override {
        if (tile != nullptr && bitmap == tile->GetFilteredBitmap()) {
            levels.push_back(image->GetRed(rect.x, rect.y));
        }
        BitmapHelper::ImgToBmp(bitmap, image, rect);
    }
    PreviewTile* tile = nullptr;
    std::vector<int> levels;
};

class PellowStaleBuffer : public ::testing::Test {
protected:
    PellowStaleBuffer() {
        preview_testing::MakeDocument(_host, kSide, kSide);
        _owner.manager = &_manager;
        _manager.SetThumbnail(&_thumbnail);
        _original.SetupParams();
        _filter.gate = &_gate;
        _filter.held = _filtered.get();
        _shown.tile = &_tile;
    }
    ~PellowStaleBuffer() override { _owner.manager = nullptr; }

    // The tile's conversion steps, which the preview's continuation events would run.
    void Show() {
        while (_tile.CopyImgPart()) {
        }
    }
    // Delivers notifications, showing what they bring, until `done` holds.
    bool Until(const std::function<bool()>& done) {
        return _owner.Until([&] {
            Show();
            return done();
        });
    }
    // The tile asks for its outdated buffer, as its paint does.
    void Request() {
        _manager.AppendBuffer(_filtered.get());
        _manager.StartFilterThread();
    }
    // A slider moves while the held buffer is being filtered: the window marks the buffers
    // outdated and the tile prepares again, asking for the buffer anew.
    void MoveSlider(int level) {
        _filter.level = level;
        _thumbnail.ParamChange();
        _filtered->Update(false);
        _tile.PrepareFilteredBitmap();
        Request();
        Show();
        _shown.levels.clear();
    }
    bool FilteredAt(int level) {
        unsigned short values[4] = {};
        return !_manager.IsRunning() && _filtered->IsReady() && _filtered->IsCurrent() &&
               _filtered->GetPixelNative(wxPoint(3, 3), values, false) && values[0] == level;
    }

    FakeHost _host;
    Gate _gate;
    LevelFilter _filter;
    Owner _owner;
    pellow::FilterThreadManager _manager{kEventId, &_owner, static_cast<PreviewBuffer*>(nullptr)};
    pellow::Thumbnail _thumbnail{_host.Record(), nullptr, &_filter, 2, &_manager, false};
    PreviewBufferPS _original{
        wxRect(0, 0, kSide, kSide), 1, 0, plugInModeRGBColor, _host.Record(), false};
    std::unique_ptr<FilterData> _data{_filter.CreateFilterData(1)};
    std::unique_ptr<PreviewBuffer> _filtered{
        _filter.CreateFilterBuffer(wxRect(0, 0, kSide, kSide), 1, plugInModeRGBColor,
                                   wxRect(0, 0, kSide, kSide), &_original, _data.get(), nullptr)};
    ShownLevels _shown;
    PreviewTile _tile{nullptr,
                      wxRect(0, 0, kSide, kSide),
                      1,
                      1,
                      0.0,
                      &_original,
                      _filtered.get(),
                      nullptr,
                      &_thumbnail,
                      &_shown,
                      ChannelModeAll};
};

TEST_F(PellowStaleBuffer, ALoadOverrunByASliderIsNeverShown) {
    _filter.level = 10;
    _thumbnail.ParamChange();
    Request();
    ASSERT_TRUE(Until([&] { return _filtered->IsLocked(); }));
    _gate.WaitEntered(1);
    MoveSlider(20);
    _gate.Open();
    ASSERT_TRUE(Until([&] { return FilteredAt(20); }));
    Show();
    ASSERT_FALSE(_shown.levels.empty());
    EXPECT_EQ(_shown.levels.back(), 20);
    for (int level : _shown.levels) {
        EXPECT_EQ(level, 20) << "a picture of the settings before the change was shown";
    }
}

TEST_F(PellowStaleBuffer, ALoadOverrunByASliderAndThenStoppedIsNeverShown) {
    _filter.level = 10;
    _thumbnail.ParamChange();
    Request();
    ASSERT_TRUE(Until([&] { return _filtered->IsLocked(); }));
    _gate.WaitEntered(1);
    MoveSlider(20);
    std::thread opener([&] { _gate.Open(); });
    _manager.Stop();
    opener.join();
    ASSERT_TRUE(Until([&] { return !_manager.IsRunning(); }));
    for (int level : _shown.levels) {
        EXPECT_EQ(level, 20) << "the stopped worker's outdated picture was shown";
    }
    EXPECT_FALSE(_filtered->IsCurrent()) << "the buffer still waits for the new settings";

    // Started again, the window brings the picture up to date.
    _manager.Enable(true);
    ASSERT_TRUE(Until([&] { return FilteredAt(20); }));
    Show();
    ASSERT_FALSE(_shown.levels.empty());
    EXPECT_EQ(_shown.levels.back(), 20);
    for (int level : _shown.levels) {
        EXPECT_EQ(level, 20);
    }
}

}  // namespace pellow_stale_buffer_test
