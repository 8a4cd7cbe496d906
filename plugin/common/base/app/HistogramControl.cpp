/*
 * Computes a 256-bin, four-channel histogram of the current result image in the background and
 * publishes it to listeners. A change of the screen image marks the histogram as dirty and
 * notifies; a listener then calls requestUpdate, which triggers the delayed computation. That
 * computation requests one tile from a histogram filter, and the tile's callback copies the values
 * and publishes them through setHistogram. When the computation cannot be set up, a placeholder
 * curve is published instead. The mutex guards the published histogram and the pending requests.
 */
#include "plugin/common/base/app/HistogramControl.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/DelayedExecutor.h"
#include "filters/HistogramFilter.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TileOrderScoreFunctions.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace lumo::plugin_common {

namespace {

constexpr int kBins = 256;
constexpr int kOutOfBandPriority = 51;
constexpr double kDelaySeconds = 0.2;

}  // namespace

// Emits only if no notification is pending, so a burst of calls before the slot runs leads to a
// single emission.
void HistogramControl::Notifier::notify() {
    if (_pending->exchange(1) != 1) {
        _signal.emit();
    }
}

util::Connection HistogramControl::Notifier::connect(const util::Function0<void>& slot) {
    // The slot shares ownership of the flag, so the flag outlives the notifier if the slot does.
    const util::SharedPtr<std::atomic<int>> pending = _pending;
    return _signal.connect([pending, slot] {
        // Cleared before the slot runs: a change that arrives during the slot then emits again
        // instead of being swallowed.
        pending->store(0);
        slot();
    });
}

util::SharedPtr<HistogramControl::Histogram> HistogramControl::placeholder() {
    util::SharedPtr<Histogram> h(new Histogram(kBins, 1));
    const float pi = 4.0f * std::atan(1.0f);
    for (int i = 0; i < kBins; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Each channel is a row of sine arches between 0 and 1, interleaved four floats to a
            // bin. Channel 0 touches zero at bins 0, 49, 98 and so on; channel 1 has arches half
            // as wide.
            h->line(0)[4 * i + c] =
                std::fabs(std::sin(static_cast<float>(c + 1) * static_cast<float>(i) * pi / 49.0f));
        }
    }
    return h;
}

HistogramControl::HistogramControl()
    : _executor(new thread::DelayedExecutor([this] { computeHistogram(); }, kOutOfBandPriority,
                                            kDelaySeconds, 0.0)),
      _placeholderHistogram(placeholder()) {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    LUMO_ASSERT(app);
    if (!app) {
        return;
    }
    _connections.push_back(scoped(app->imageAvailable.valueChanged().connect(
        [this](bool available) { onImageAvailableChanged(available); })));
    onImageAvailableChanged(app->imageAvailable.get());
}

HistogramControl::~HistogramControl() {
    // First no signal may start anything new, then the executor goes, and only then are the
    // outstanding requests withdrawn, because their callbacks capture `this`.
    _connections.clear();
    _executor.reset();
    _imageConnection = ScopedConnection();
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& request : _requests) {
        if (request) {
            // An exception leaving a destructor would end the program, so each cancellation is
            // guarded and the remaining ones still run.
            try {
                request->cancel();
            } catch (const std::exception& e) {
                LUMO_LOGF(ERROR, "Exception occured: %*") %
                    text::FastString<char>(e.what(), text::MrmCopy);
            }
        }
    }
    for (const auto& image : _sources) {
        if (image) {
            image->source()->cancelRequests();
        }
    }
}

void HistogramControl::onImageAvailableChanged(bool available) {
    if (available) {
        connectToImage();
    } else {
        _imageConnection = ScopedConnection();
    }
}

void HistogramControl::connectToImage() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    LUMO_ASSERT(app);
    if (!app || !app->imageHandler.get()) {
        return;
    }
    _imageConnection = scoped(app->imageHandler.get()->screenScaledImage()->changed.connect([this] {
        // Set before notifying, so that a slot calling requestUpdate at once already finds the
        // flag.
        _dirty.exchange(1);
        imageChanged.notify();
    }));
}

void HistogramControl::requestUpdate() {
    // Taking the flag and clearing it is one atomic step: several calls after one change trigger
    // once, and a change during the computation marks it again.
    if (_dirty.exchange(0) != 0) {
        _executor->trigger();
    }
}

util::SharedPtr<HistogramControl::Histogram> HistogramControl::histogram() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _histogram;
}

void HistogramControl::setHistogram(const util::SharedPtr<Histogram>& histogram) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _histogram = histogram;
    }
    // Notifies after the lock is released, since a slot may call histogram(), which takes the same
    // non-recursive mutex.
    histogramChanged.notify();
}

void HistogramControl::computeHistogram() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    if (!app) {
        return;
    }
    try {
        const auto handler = app->imageHandler.get();
        const imaging::Image::Ptr source =
            handler ? handler->selectResultLevel(math::Vec2i(100, 100), 0) : imaging::Image::Ptr();
        if (!source) {
            // Goes to the handler at the end, which publishes the placeholder.
            throw std::runtime_error("no image");
        }
        const filtering::SharedFilter filter =
            filtering::Filter::makeSharedFilter(new filtering::HistogramFilter);
        imaging::Image::Ptr result;
        {
            // The write lock lasts for this block only, covering both the parameter and the
            // creation of the result that depends on it.
            const auto f = filter->writeLock();
            f->setParameter(text::FastString<char>("histogramWidth"), static_cast<float>(kBins));
            result = f->createResultImage({source});
        }
        // The callback holds the result weakly; `_sources` is what keeps it alive. Once a newer
        // computation replaces it there, a late tile may find it gone and is then ignored.
        const util::WeakSharedPtr<imaging::Image> weakResult(result);
        imaging::TileCoordinateSet tiles;
        tiles.insert(math::Vec2i(0, 0));
        const auto request = result->requestTiles(
            tiles,
            util::SharedPtr<thread::JobScoreFunction>(
                new imaging::DFSCenteredScoreFunction(math::Vec2i(0, 0))),
            [this, weakResult](imaging::ComputedTileInfo info) {
                onHistogramTile(info, weakResult);
            },
            [](double) {});
        std::lock_guard<std::mutex> lock(_mutex);
        // Only the newest computation matters; the ones before it are withdrawn.
        for (const auto& earlier : _requests) {
            earlier->cancel();
        }
        _requests.assign(1, request);
        _sources.assign(1, result);
    } catch (const std::exception&) {
        setHistogram(_placeholderHistogram);
    }
}

void HistogramControl::onHistogramTile(const imaging::ComputedTileInfo& info,
                                       const util::WeakSharedPtr<imaging::Image>& result) {
    const imaging::Image::Ptr image = result.lock();
    // A tile that is missing, failed or from another source is dropped, and the last published
    // histogram stays.
    if (!info.tile || info.status != imaging::ComputedTileInfo::Success || !image ||
        info.source.get() != image->source().get()) {
        return;
    }
    const auto data =
        info.tile->getStorage<imaging::RawImageStorage>()->getData<imaging::PfRGBA32F>();
    util::SharedPtr<Histogram> histogram(new Histogram(kBins, 1));
    for (int i = 0; i < kBins; ++i) {
        for (int c = 0; c < 4; ++c) {
            // The tile's first row holds one pixel per bin, which is copied into the same
            // interleaved layout as the placeholder: bin 2, channel 1 lands at index 9.
            histogram->line(0)[4 * i + c] = data->pixel(i, 0)[c];
        }
    }
    setHistogram(histogram);
}

}  // namespace lumo::plugin_common
