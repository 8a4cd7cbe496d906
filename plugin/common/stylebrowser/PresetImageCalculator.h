#pragma once

#include <cstddef>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "plugin/common/stylebrowser/BasePresetImageProvider.h"
#include "plugin/common/stylebrowser/Preset.h"

namespace lumo::plugin_common {

class PresetImageCalculatorImpl;

// The thumbnail box in device pixels for a mini image of `miniSize` pixels at `scale` device
// pixels per point: 126 points high, 103 to 210 points wide, as wide as the image allows.
math::GenVec<double, 2> thumbnailBox(const math::Vec2i& miniSize, double scale);

// The part of a rendered image of `imageSize` that becomes the thumbnail: the box around the
// image's centre (the offset truncated), or the whole image when it is smaller than the box in
// either direction.
math::Recti thumbnailCrop(const math::Vec2i& imageSize, const math::GenVec<double, 2>& box);

// Makes the presets' thumbnails from the image handler's small preset image. A request builds
// the preset's graph at once, on the GUI thread (filter modules are GUI-thread objects); a task
// on the default pool renders it, one task at a time in request order, and the finished image
// is handed to the preset on the GUI thread. Queued tasks hold the calculator's state and the
// preset weakly: a preset deleted meanwhile gets nothing. Created, used and destroyed on the GUI
// thread; the destructor returns once no task runs.
class PresetImageCalculator {
public:
    using Ptr = util::SharedPtr<PresetImageCalculator>;
    using Size = math::GenVec<double, 2>;

    explicit PresetImageCalculator(const util::SharedPtr<IPresetImageProvider>& provider);
    ~PresetImageCalculator();
    PresetImageCalculator(const PresetImageCalculator&) = delete;
    PresetImageCalculator& operator=(const PresetImageCalculator&) = delete;

    // The thumbnail size in points, emitted by `updateMiniImage`.
    util::Signal1<Size> thumbnailSizeChanged;

    // Marks the preset's thumbnail requested and queues its rendering.
    void requestImage(const util::WeakSharedPtr<Preset>& preset);
    // Takes the handler's preset image again and recomputes the box; runs by itself whenever
    // the controller's image handler changes. Nothing without an image handler.
    void updateMiniImage();
    // Stops for good: queued tasks and tile requests are cancelled, posted calls withdrawn.
    void cancelAll();
    // The box in device pixels; 0 by 0 until the first `updateMiniImage`.
    Size thumbnailSize() const;

    // Tasks, tile requests and posted calls still tracked (for tests and diagnostics): finished
    // ones are dropped as new ones come.
    size_t trackedWork() const;

private:
    util::SharedPtr<PresetImageCalculatorImpl> _impl;
};

}  // namespace lumo::plugin_common
