/*
 * Turns a preset into a small picture in three stages: the GUI thread builds and crops the filter
 * graph, a sequentializer task renders it, and a posted call gives the copied pixels to the
 * preset. A task owns the shared state only while it runs; a queued job holds it weakly. Tasks,
 * tile requests and posted calls are recorded under one mutex so that cancelling can reach them,
 * and a stop flag under the same mutex turns away later requests and deliveries. Destruction
 * cancels first and then runs idle passes until no other owner of the state is left.
 */
#include "plugin/common/stylebrowser/PresetImageCalculator.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <map>
#include <thread>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"
#include "gui/Application.h"
#include "imaging/ImageData.h"
#include "imaging/ImageTile.h"
#include "imaging/ImagingException.h"
#include "imaging/TileRequestExecutor.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace lumo::plugin_common {

namespace {

using imaging::Image;
using imaging::ImagePyramid;
using imaging::ImageTile;
using imaging::RequestHandle;
using Lock = thread::ScopedLock<thread::Mutex>;
using Size = PresetImageCalculator::Size;

// Limits in points, multiplied by the display scale where they are used. PresetImageWidget.cpp has
// its own copies of these three numbers for laying out small thumbnails, so a change here needs
// the same change there.
constexpr double kMinWidth = 103.0;
constexpr double kMaxWidth = 210.0;
constexpr double kHeight = 126.0;

double clampWidth(double width, double scale) {
    return width < kMinWidth * scale ? kMinWidth * scale : std::min(kMaxWidth * scale, width);
}

// The tile's pixels in a new image of their own, so that the thumbnail keeps no part of the
// graph alive; empty for a format the thumbnails do not show.
template <class T, int C>
Image::Ptr copyOf(const util::SharedPtr<imaging::ImageData<T, C>>& data) {
    // A tile without data in the asked format gives an empty image, which `computeThumbnail` drops
    // without a delivery.
    if (!data) {
        return Image::Ptr();
    }
    const auto copy = imaging::ImageData<T, C>::create(data->width(), data->height());
    const size_t samples = size_t(data->width()) * C;
    // Rows are copied one by one through `line`, so source and copy may have different row
    // strides. A row holds width times C samples: 210 pixels of RGB are 630.
    for (int32_t y = 0; y < data->height(); ++y) {
        std::copy(data->line(y), data->line(y) + samples, copy->line(y));
    }
    return Image::create(copy);
}

Image::Ptr copyTile(const ImageTile& tile) {
    switch (tile.pixelFormat()) {
        case imaging::PfRGB8:
            return copyOf(tile.getDataRGB8());
        case imaging::PfRGB16:
            return copyOf(tile.getDataRGB16());
        case imaging::PfRGBA16:
            return copyOf(tile.getDataRGBA16());
        case imaging::PfRGBA8:
        // The 16F formats share the RGBA8 path, so the thumbnail is made from the tile's 8-bit
        // data and no float samples reach the preset.
        case imaging::PfRGB16F:
        case imaging::PfRGBA16F:
            return copyOf(tile.getDataRGBA8());
        default:
            LUMO_FAIL_MSG("false",
                          "The pixel formats PfRGB16, PfRGBA16, PfRGB8 and PfRGBA8 are "
                          "supported by the PresetImageCalculator only.");
            return Image::Ptr();
    }
}

void logCancelFailure(const std::exception& e) {
    LUMO_LOGF(ERROR, "Exception occured: %*") % e.what();
}

}  // namespace

// A mini image large enough in both directions gives the box from its own width: 300 by 200 at
// scale 1 becomes 210 by 126. A smaller one gives the width it would have when enlarged to the box
// height: 150 by 100 gives 150 * 126 / 100 = 189, so 189 by 126.
Size thumbnailBox(const math::Vec2i& miniSize, double scale) {
    const double w = miniSize.x;
    const double h = miniSize.y;
    Size box(clampWidth(w, scale), kHeight * scale);
    if (box.x > w || box.y > h) {
        // Testing `h > 0` first keeps an empty mini image out of the division. It takes the least
        // width, as does an image narrower in proportion than 103 to 126, so 0 by 0 gives 103 by
        // 126 at scale 1.
        const double wide =
            h > 0 && w / h > kMinWidth / kHeight ? w * kHeight * scale / h : kMinWidth * scale;
        box = Size(clampWidth(wide, scale), kHeight * scale);
    }
    return box;
}

// For a 300 by 200 image and a 210 by 126 box the offsets are 150 - 105 = 45 and 100 - 63 = 37,
// which gives the corners (45, 37) and (255, 163). The early return keeps the offsets from going
// negative.
math::Recti thumbnailCrop(const math::Vec2i& imageSize, const Size& box) {
    if (!(box.x <= imageSize.x && box.y <= imageSize.y)) {
        return math::Recti(0, 0, imageSize.x, imageSize.y);
    }
    const double left = imageSize.x / 2.0 - box.x / 2.0;
    const double top = imageSize.y / 2.0 - box.y / 2.0;
    return math::Recti(math::Vec2i(int(left), int(top)),
                       math::Vec2i(int(left + box.x), int(top + box.y)));
}

// The state that the calculator's tasks share with it. The GUI thread alone builds the graphs
// and keeps the mini image and the box; `_mutex` guards what the tasks touch too.
class PresetImageCalculatorImpl {
public:
    using Ptr = util::SharedPtr<PresetImageCalculatorImpl>;
    using WeakPtr = util::WeakSharedPtr<PresetImageCalculatorImpl>;

    explicit PresetImageCalculatorImpl(const util::SharedPtr<IPresetImageProvider>& provider)
        : _sequentializer(util::SharedPtr<thread::IThreadPool>(), false), _provider(provider) {}

    using Previews = std::vector<util::WeakSharedPtr<ScreenScaledImage>>;

    // One queued thumbnail: the graph to render (already cropped), the preset it is for and the
    // preview images that pause while it renders.
    struct Job {
        // Weak because the state itself lists the task whose closure holds this job; a strong
        // pointer would form a cycle.
        WeakPtr state;
        util::WeakSharedPtr<Preset> preset;
        Image::Ptr image;
        icc::ColorProfile::Ptr profile;
        Previews previews;
    };

    void updateMiniImage();
    void request(const WeakPtr& self, const util::WeakSharedPtr<Preset>& preset);
    void cancelAll();
    Size box() const { return _box; }
    size_t trackedWork() const {
        Lock lock(_mutex);
        return _tasks.size() + _pendingRequests.size() + _mainThreadJobs.size();
    }

    util::Signal1<Size> sizeChanged;
    ScopedConnection imageHandlerConnection;

    static void computeThumbnail(const Job& job);

private:
    // The answer may be out of date as soon as the lock is released, so it only saves work; a
    // delivery goes through `postUnlessStopped`.
    bool stopped() const {
        Lock lock(_mutex);
        return _stopped;
    }
    void registerRequest(const util::SharedPtr<RequestHandle>& request);
    // Posts `call` to the GUI thread and keeps its handle, dropping those that have ended.
    void post(const util::Function0<void>& call);
    // The same, unless `cancelAll` has run: checked and posted under one lock, so that nothing
    // slips past it.
    void postUnlessStopped(const util::Function0<void>& call);
    void pruneUnlocked();
    Image::Ptr render(const Job& job);
    // Posts the pausing or the resuming of the previews' tile requests.
    void postRequestsEnabled(const Previews& previews, bool enabled);

    // Pauses in the constructor and resumes in the destructor, so an early return or an exception
    // in the render cannot skip the resume. It holds references only: the state and the list must
    // outlive the scope.
    struct PausedPreviews {
        PausedPreviews(PresetImageCalculatorImpl& state, const Previews& previews)
            : state(state), previews(previews) {
            state.postRequestsEnabled(previews, false);
        }
        ~PausedPreviews() { state.postRequestsEnabled(previews, true); }
        PresetImageCalculatorImpl& state;
        const Previews& previews;
    };

    Image::Ptr _miniImageRef;
    thread::Sequentializer _sequentializer;
    std::vector<util::WeakSharedPtr<RequestHandle>> _pendingRequests;
    Size _box{0.0, 0.0};
    bool _stopped = false;
    mutable thread::Mutex _mutex;
    std::vector<util::SharedPtr<eos::CallHandle>> _mainThreadJobs;
    std::vector<util::SharedPtr<thread::Task>> _tasks;
    util::SharedPtr<IPresetImageProvider> _provider;
};

void PresetImageCalculatorImpl::updateMiniImage() {
    const util::SharedPtr<ApplicationController> apctrl = ApplicationController::getInstance();
    if (!apctrl) {
        LUMO_FAIL("apctrl");
        return;
    }
    const util::SharedPtr<BaseImageHandler> handler = apctrl->imageHandler.get();
    if (!handler) {
        return;
    }
    // Without a handler the former image and box stay. A handler with no preset image clears the
    // reference, so the next request tries again, and the box falls back to its least size.
    _miniImageRef = handler->presetImage();
    const double scale = handler->displayScale();
    _box = thumbnailBox(_miniImageRef ? _miniImageRef->size() : math::Vec2i(0, 0), scale);
    // The box is kept in device pixels for cropping, while listeners get points: 420 by 252 at
    // scale 2 is announced as 210 by 126.
    sizeChanged.emit(Size(_box.x / scale, _box.y / scale));
}

void PresetImageCalculatorImpl::request(const WeakPtr& self,
                                        const util::WeakSharedPtr<Preset>& preset) {
    const Preset::Ptr alive = preset.lock();
    if (!alive) {
        return;
    }
    // Marked before anything below can fail. The widget's paint asks only for presets without the
    // mark, so a request that ends early is not repeated on each repaint.
    alive->markThumbnailRequested();
    const util::SharedPtr<ApplicationController> apctrl = ApplicationController::getInstance();
    if (!apctrl) {
        LUMO_FAIL("apctrl");
        return;
    }
    if (!_miniImageRef) {
        updateMiniImage();
    }
    const util::SharedPtr<BaseImageHandler> handler = apctrl->imageHandler.get();
    if (!_miniImageRef || !handler) {
        LUMO_FAIL("_miniImageRef");
        return;
    }

    // The graph is built here, where the filter modules may be made.
    const math::Vec2i size = _miniImageRef->size();
    IPresetImageProvider::PyramidMap imageDataMap;
    // Inputs are matched by the exact size of the mini image: the named ones through a map keyed
    // by size, the pyramid by its level 0. If several pyramids match, the last one wins.
    const InputImageData inputs = handler->getInputImageData();
    const auto named = inputs.find(size);
    if (named != inputs.end()) {
        for (const auto& entry : named->second) {
            imageDataMap[IPresetImageProvider::String(entry.first.c_str())] = entry.second;
        }
    }
    ImagePyramid::Ptr presetInputImagePyramid;
    for (const ImagePyramid::Ptr& pyramid : handler->getInputPyramids()) {
        if (pyramid && pyramid->level(0)->size() == size) {
            presetInputImagePyramid = pyramid;
        }
    }
    LUMO_ASSERT(presetInputImagePyramid);
    LUMO_ASSERT(!imageDataMap.empty());
    Image::Ptr dstImage;
    // An imaging error or an empty result ends the request here: nothing is queued and the preset
    // stays marked.
    try {
        const ImagePyramid::Ptr result =
            _provider->createPresetImagePyramid(preset, presetInputImagePyramid, imageDataMap);
        dstImage = result ? result->level(0) : Image::Ptr();
    } catch (const imaging::ImagingException&) {
        LUMO_LOGF(WARNING, "PresetCalculator got an ImageingException");
        return;
    }
    if (!dstImage) {
        LUMO_FAIL("dstImage");
        LUMO_LOGF(WARNING, "PresetCalculator can not create an image.");
        return;
    }

    Job job;
    job.state = self;
    job.preset = preset;
    // The crop is applied to the graph's image, so the task renders only the part that is shown.
    job.image = dstImage->subImage(thumbnailCrop(dstImage->size(), _box));
    // The profile and the previews are fetched on the GUI thread and travel in the job, so the
    // task needs neither the colour manager nor the image handler.
    const WorkingColorSpaceManager::Ptr colors =
        WorkingColorSpaceManager::Instance(WorkingColorSpaceManager::WeakPtr()).lock();
    job.profile = colors ? colors->outputColorProfile() : icc::ColorProfile::Ptr();
    job.previews = {handler->screenScaledImage(), handler->comparisonScreenScaledImage()};

    const util::SharedPtr<thread::Task> task = _sequentializer.addTask(
        util::Function0<void>([job] { computeThumbnail(job); }), thread::Task::OOB);
    // The task was added before the lock is taken, so it may already be running or done when it is
    // recorded; a later prune drops it then.
    Lock lock(_mutex);
    pruneUnlocked();
    _tasks.push_back(task);
}

void PresetImageCalculatorImpl::computeThumbnail(const Job& job) {
    // This strong pointer keeps the state alive to the end of the task, and it is what the
    // calculator's destructor waits for.
    const Ptr state = job.state.lock();
    if (!state || state->stopped()) {
        return;
    }
    Image::Ptr image;
    {
        // The preview's tiles wait while the thumbnail renders, however the render ends.
        const PausedPreviews paused(*state, job.previews);
        image = state->render(job);
    }
    if (image) {
        const util::WeakSharedPtr<Preset> preset = job.preset;
        const icc::ColorProfile::Ptr profile = job.profile;
        // The pausing scope has closed by now, so the previews' resuming is posted ahead of the
        // delivery.
        state->postUnlessStopped(util::Function0<void>(
            [preset, image, profile] { Preset::deliverThumbnail(preset, image, profile); }));
    }
}

// Posts one call per preview, since a preview is paused and resumed on the GUI thread. `post` does
// not test the stop flag, so a render that ends after `cancelAll` still posts the resuming.
void PresetImageCalculatorImpl::postRequestsEnabled(const Previews& previews, bool enabled) {
    for (const util::WeakSharedPtr<ScreenScaledImage>& preview : previews) {
        post(util::Function0<void>([preview, enabled] {
            if (const ScreenScaledImage::Ptr alive = preview.lock()) {
                if (enabled) {
                    alive->resumeRequests();
                } else {
                    alive->pauseRequests();
                }
            }
        }));
    }
}

Image::Ptr PresetImageCalculatorImpl::render(const Job& job) {
    if (stopped()) {
        return Image::Ptr();
    }
    util::SharedPtr<const ImageTile> tile;
    try {
        // The running task holds the state; a callback kept past the render must not, or the
        // calculator's destructor would wait for it for ever.
        const WeakPtr weak = job.state;
        tile = job.image->createTileFromRegion(
            math::Recti(math::Vec2i(0, 0), job.image->size()), false,
            imaging::HandleCallback([weak](const util::SharedPtr<RequestHandle>& request) {
                // Recording the handle lets `cancelAll` reach a tile request that is under way.
                // With the state gone nothing could cancel it later, so it is cancelled at once.
                if (const Ptr state = weak.lock()) {
                    state->registerRequest(request);
                } else {
                    request->cancel();
                }
            }));
    } catch (const imaging::ImagingException&) {
        LUMO_LOGF(WARNING, "PresetCalculator got an ImageingException");
        return Image::Ptr();
    }
    // The calculator may have been stopped while the tile was made; its pixels are then not
    // copied.
    if (!tile || stopped()) {
        return Image::Ptr();
    }
    return copyTile(*tile);
}

void PresetImageCalculatorImpl::registerRequest(const util::SharedPtr<RequestHandle>& request) {
    Lock lock(_mutex);
    // A request made after `cancelAll` has gone through its list would be missed there, so it is
    // cancelled here instead of being recorded.
    if (_stopped) {
        request->cancel();
        return;
    }
    pruneUnlocked();
    _pendingRequests.push_back(request);
}

void PresetImageCalculatorImpl::post(const util::Function0<void>& call) {
    // Posted before the lock is taken, so the call may have finished before its handle is stored.
    const util::SharedPtr<eos::CallHandle> handle = gui::application()->callInMainThread(call);
    Lock lock(_mutex);
    pruneUnlocked();
    _mainThreadJobs.push_back(handle);
}

void PresetImageCalculatorImpl::postUnlessStopped(const util::Function0<void>& call) {
    Lock lock(_mutex);
    if (_stopped) {
        return;
    }
    pruneUnlocked();
    _mainThreadJobs.push_back(gui::application()->callInMainThread(call));
}

// The caller must hold `_mutex`. Every addition sweeps all three lists, so they follow the work in
// flight and do not grow with each thumbnail made. The task test relies on the ended states coming
// after `Running` in the enumeration.
void PresetImageCalculatorImpl::pruneUnlocked() {
    _tasks.erase(std::remove_if(_tasks.begin(), _tasks.end(),
                                [](const util::SharedPtr<thread::Task>& task) {
                                    return task->status() > thread::Task::Running;
                                }),
                 _tasks.end());
    _pendingRequests.erase(std::remove_if(_pendingRequests.begin(), _pendingRequests.end(),
                                          [](const util::WeakSharedPtr<RequestHandle>& request) {
                                              const util::SharedPtr<RequestHandle> alive =
                                                  request.lock();
                                              return !alive || alive->isCanceled();
                                          }),
                           _pendingRequests.end());
    _mainThreadJobs.erase(std::remove_if(_mainThreadJobs.begin(), _mainThreadJobs.end(),
                                         [](const util::SharedPtr<eos::CallHandle>& job) {
                                             return !job || job->isFinished();
                                         }),
                          _mainThreadJobs.end());
}

// The flag is set and the lists are swept under one lock, so a tile request or a delivery is
// either found in its list or sees the flag. A task that is already running is not waited for
// here; the destructor does that.
void PresetImageCalculatorImpl::cancelAll() {
    std::vector<util::SharedPtr<eos::CallHandle>> jobs;
    {
        Lock lock(_mutex);
        _stopped = true;
        for (const util::SharedPtr<thread::Task>& task : _tasks) {
            _sequentializer.cancelTask(task);
        }
        _tasks.clear();
        for (const util::WeakSharedPtr<RequestHandle>& weak : _pendingRequests) {
            const util::SharedPtr<RequestHandle> request = weak.lock();
            // One cancel that throws must not keep the rest from being cancelled. The destructor
            // calls this method too, and an exception leaving a destructor would end the program.
            try {
                if (request && !request->isCanceled()) {
                    request->cancel();
                }
            } catch (const std::exception& e) {
                logCancelFailure(e);
            }
        }
        // The handles are copied so that cancelling and waiting happen with the mutex released; a
        // task that needs the mutex is not held up by the wait. All calls are cancelled before the
        // first wait.
        jobs = _mainThreadJobs;
    }
    for (const util::SharedPtr<eos::CallHandle>& job : jobs) {
        try {
            job->cancel();
        } catch (const std::exception& e) {
            logCancelFailure(e);
        }
    }
    for (const util::SharedPtr<eos::CallHandle>& job : jobs) {
        job->wait();
    }
}

PresetImageCalculator::PresetImageCalculator(const util::SharedPtr<IPresetImageProvider>& provider)
    : _impl(new PresetImageCalculatorImpl(provider)) {
    const util::SharedPtr<ApplicationController> apctrl = ApplicationController::getInstance();
    if (!apctrl) {
        LUMO_FAIL("apctrl");
    } else {
        // The state owns this connection, so the handler holds the state weakly and does not keep
        // it alive.
        const PresetImageCalculatorImpl::WeakPtr weak(_impl);
        _impl->imageHandlerConnection = scoped(apctrl->imageHandler.changed().connect([weak] {
            if (const PresetImageCalculatorImpl::Ptr impl = weak.lock()) {
                impl->updateMiniImage();
            }
        }));
    }
    // Capturing `this` relies on the destructor, which lets go of the state only as its sole
    // owner, so this signal does not outlive the calculator.
    _impl->sizeChanged.connect([this](const Size& size) { thumbnailSizeChanged.emit(size); });
}

PresetImageCalculator::~PresetImageCalculator() {
    _impl->cancelAll();
    if (!_impl.unique()) {
        gui::application()->makeMainWindowContextCurrent(nullptr);
    }
    // A running task holds the state; GL work it waits for runs in the idle passes.
    while (!_impl.unique()) {
        LUMO_LOGF(TRACE, "~PresetImageCalculator got into active wait");
        // Without these passes a task waiting for work done on the GUI thread would not finish and
        // the loop would not end. The sleep keeps the loop from spinning.
        gui::application()->onIdle().emit();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last owner lets go here, so the state is destroyed on the GUI thread and not at the end
    // of a task.
    _impl = util::SharedPtr<PresetImageCalculatorImpl>();
}

void PresetImageCalculator::requestImage(const util::WeakSharedPtr<Preset>& preset) {
    if (_impl) {
        _impl->request(_impl, preset);
    }
}

void PresetImageCalculator::updateMiniImage() {
    _impl->updateMiniImage();
}

void PresetImageCalculator::cancelAll() {
    _impl->cancelAll();
}

PresetImageCalculator::Size PresetImageCalculator::thumbnailSize() const {
    return _impl->box();
}

size_t PresetImageCalculator::trackedWork() const {
    return _impl->trackedWork();
}

}  // namespace lumo::plugin_common
