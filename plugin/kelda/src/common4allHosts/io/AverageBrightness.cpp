/*
 * Measures the average brightness of an image as a number in which 0 is black and 1 is full scale.
 * `getAverageBrightness` requests the tiles that the image's rectangle touches and then blocks,
 * while a collector receives each computed tile through a callback, samples it and adds up the
 * values. The end of the request, or a bad tile, wakes the waiting caller, which gets the mean of
 * the tile values or an exception. The collector's mutex guards the counters and flags that both
 * sides share.
 */
#include "plugin/kelda/src/common4allHosts/io/AverageBrightness.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/util/Exception.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TileOrderScoreFunctions.h"

namespace lumo::kelda {
namespace {

using imaging::ComputedTileInfo;

// The tile's value: rows and columns sampled every size / 32 pixels, each row's sum divided by
// width / step and the rows' sum by height / step.
template <imaging::RawPixelFormat PF>
double tileValue(const imaging::ImageTile& tile, double fullScale) {
    const auto data = tile.getStorage<imaging::RawImageStorage>()->getData<PF>();
    const int w = tile.width();
    const int h = tile.height();
    // Integer division keeps the step at 1 or more: a width of 64 gives step 2 and 32 samples per
    // row, while a tile narrower than 32 pixels is read in full.
    const int stepX = w >= 32 ? w / 32 : 1;
    const int stepY = h >= 32 ? h / 32 : 1;
    // Dividing by three channels and the full scale brings a pixel into the range 0 to 1; an 8-bit
    // pixel of (255, 0, 0) counts as 1/3.
    const double scale = 1.0 / (3.0 * fullScale);
    double total = 0;
    for (int y = 0; y < h; y += stepY) {
        const auto* row = data->line(y);
        double sum = 0;
        for (int x = 0; x < w; x += stepX) {
            sum += (double(row[3 * x]) + row[3 * x + 1] + row[3 * x + 2]) * scale;
        }
        total += sum / (double(w) / stepX);
    }
    return total / (double(h) / stepY);
}

// Gathers the tile values of one request. It is shared between the waiting caller and the
// callback, so a tile that arrives after the caller has left with an exception still finds a
// living object.
class AverageBrightnessCollector {
public:
    explicit AverageBrightnessCollector(const util::SharedPtr<imaging::ImageSource>& source)
        : _source(source) {}

    void onTile(const ComputedTileInfo& info) {
        if (info.kind == ComputedTileInfo::RequestDone) {
            thread::ScopedLock<thread::Mutex> lock(_mutex);
            _finished = true;
            // A failure is kept once set, so a successful end of the request cannot clear it.
            _failed = _failed || info.status != ComputedTileInfo::Success;
            _condition.notify_all();
            return;
        }
        if (info.kind != ComputedTileInfo::TileReady) {
            LUMO_LOGF(WARNING, "We should never get here!");
            return;
        }
        if (info.status != ComputedTileInfo::Success || !info.source || !info.tile ||
            !info.tile->valid()) {
            LUMO_FAIL("ComputedTileInfo::Success == cti.status && cti.source");
            LUMO_LOGF(WARNING, "cti.status is %*, cti.source is null:%*.") % info.status %
                (info.source ? "false" : "true");
            // The tile's data is not read; the request is reported as failed.
            thread::ScopedLock<thread::Mutex> lock(_mutex);
            _failed = true;
            // The wait ends at once here, without the remaining tiles or the final notice.
            _finished = true;
            _condition.notify_all();
            return;
        }
        // This check locks the mutex itself, so it runs while `onTile` does not hold it.
        if (!isSameSource(info.source)) {
            LUMO_LOGF(WARNING, "collector->isSameSource(cti.source) returned false.");
            return;
        }
        double value = 0;
        switch (info.tile->pixelFormat()) {
            case imaging::PfRGB16:
                value = tileValue<imaging::PfRGB16>(*info.tile, 65535.0);
                break;
            case imaging::PfRGB8:
                value = tileValue<imaging::PfRGB8>(*info.tile, 255.0);
                break;
            default:
                LUMO_LOGF(WARNING, "Unsupported pixel format %*, converting to RGB8.") %
                    imaging::pixelFormatToString(info.tile->pixelFormat());
                value = tileValue<imaging::PfRGB8>(*info.tile, 255.0);
        }
        // Sampling is done before the lock is taken, so threads delivering tiles hold each other
        // up only for the addition.
        thread::ScopedLock<thread::Mutex> lock(_mutex);
        ++_count;
        _total += value;
    }

    bool isSameSource(const util::SharedPtr<imaging::ImageSource>& source) {
        thread::ScopedLock<thread::Mutex> lock(_mutex);
        return source.get() == _source.get();
    }

    // Waits for the end of the request: the average, or an exception when it failed.
    double wait() {
        thread::ScopedLock<thread::Mutex> lock(_mutex);
        // The flag is tested in a loop because a condition variable can wake without cause, and
        // because the request may have ended before the wait began.
        while (!_finished) {
            _condition.wait(lock);
        }
        if (_failed) {
            throw Exception("The brightness of the image could not be measured.");
        }
        // Every tile has equal weight whatever its size: values of 0.2 and 0.6 average to 0.4 even
        // if one tile is a narrow strip at the edge.
        return _count == 0 ? 0.0 : _total / _count;
    }

private:
    util::SharedPtr<imaging::ImageSource> _source;
    thread::Mutex _mutex;
    thread::ConditionVariable _condition;
    int32_t _count = 0;
    double _total = 0;
    bool _finished = false;
    bool _failed = false;
};

}  // namespace

double getAverageBrightness(const imaging::Image::Ptr& image) {
    imaging::TileCoordinateSet tiles;
    image->source()->tileLayout().tilesInRect(image->subrect(), tiles);
    // With no tiles to compute, the result is 0 and no request is made.
    if (tiles.empty()) {
        return 0.0;
    }
    util::SharedPtr<AverageBrightnessCollector> collector(
        new AverageBrightnessCollector(image->source()));
    LUMO_LOGF(TRACE, "getAverageBrightness: before requesting tiles");
    // Held until the end, so that the request runs whatever dropping a handle would do.
    const util::SharedPtr<imaging::RequestHandle> request = image->source()->requestTiles(
        tiles, util::SharedPtr<thread::JobScoreFunction>(new imaging::LineOrderScoreFunction),
        imaging::TileCallback(
            [collector](const ComputedTileInfo& info) { collector->onTile(info); }),
        imaging::ProgressCallback());
    LUMO_LOGF(TRACE, "getAverageBrightness: before wait finished");
    // Blocks the calling thread, and lets the collector's exception pass through to the caller if
    // the request failed.
    const double average = collector->wait();
    LUMO_LOGF(TRACE, "getAverageBrightness: before notify all");
    return average;
}

}  // namespace lumo::kelda
