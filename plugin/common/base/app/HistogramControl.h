#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/AutoSignal.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/TileRequestExecutor.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::thread {
class DelayedExecutor;
}

namespace lumo::plugin_common {

// Keeps a 256-bin histogram of the edited image for the histogram display. A change of the
// image only marks it stale; the display's paint asks for it, and it is computed 0.2 seconds
// after the last request on the thread pool, from the image level of at least 100 by 100
// pixels. Results reach the main thread through coalescing notifications.
class HistogramControl {
public:
    using Histogram = imaging::ImageData<float, 4>;

    // A main-thread notification that any number of `notify` calls before delivery give once.
    class Notifier {
    public:
        void notify();
        util::Connection connect(const util::Function0<void>& slot);

    private:
        gui::AutoSignal<util::Signal0> _signal{gui::AutoSignal<util::Signal0>::Queued};
        util::SharedPtr<std::atomic<int>> _pending{new std::atomic<int>(0)};
    };

    HistogramControl();
    HistogramControl(const HistogramControl&) = delete;
    HistogramControl& operator=(const HistogramControl&) = delete;
    ~HistogramControl();

    Notifier histogramChanged;
    Notifier imageChanged;

    // Any thread.
    util::SharedPtr<Histogram> histogram() const;
    // Starts a computation when the image changed since the last one. Any thread.
    void requestUpdate();

    // Channel c of bin i is |sin((c + 1) i pi / 49)|: what is shown when nothing can be
    // computed.
    static util::SharedPtr<Histogram> placeholder();

private:
    void onImageAvailableChanged(bool available);
    void connectToImage();
    void computeHistogram();
    void onHistogramTile(const imaging::ComputedTileInfo& info,
                         const util::WeakSharedPtr<imaging::Image>& result);
    void setHistogram(const util::SharedPtr<Histogram>& histogram);

    std::unique_ptr<thread::DelayedExecutor> _executor;
    // Requests and result images, reached from the pool and from the destructor.
    mutable std::mutex _mutex;
    // The newest computation's request and result image, held while it runs: a request whose
    // last handle goes is withdrawn, and nothing else holds the result.
    std::vector<util::SharedPtr<imaging::RequestHandle>> _requests;
    std::vector<util::SharedPtr<imaging::Image>> _sources;
    util::SharedPtr<Histogram> _placeholderHistogram;
    util::SharedPtr<Histogram> _histogram;
    std::atomic<int> _dirty{0};
    ScopedConnection _imageConnection;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
