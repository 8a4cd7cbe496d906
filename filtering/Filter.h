#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/thread/Lockable.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtering/FilterData.h"

namespace lumo {
namespace imaging {
class Image;
class ImagePyramid;
}  // namespace imaging

namespace filtering {

class Filter;
class FilterImageSource;

typedef lumo::thread::Lockable<Filter> FilterHolder;
// How filters are owned: the holder's write lock guards changes, its read lock computations.
typedef lumo::util::SharedPtr<FilterHolder> SharedFilter;
// A parameter snapshot: a deep copy of a filter's data that nothing changes any more.
typedef lumo::util::SharedPtr<const FilterData> FilterDataPtr;
typedef lumo::util::SharedPtr<lumo::imaging::Image> ImagePtr;
typedef lumo::util::SharedPtr<lumo::imaging::ImagePyramid> ImagePyramidPtr;

// The base of every filter: filter data that turns one input image per source into an output
// image and keeps its live output sources up to date. A change reaches the live sources at once,
// on the changing thread, with a fresh snapshot; listeners of the three signals are called only
// once no lock of the filter's holder is held any more.
class Filter : public FilterData {
public:
    Filter(uint64_t maxHandleCount, bool cacheTiles);
    ~Filter() override;
    Filter(const Filter&) = delete;

    virtual ImagePtr createResultImage(const std::vector<ImagePtr>& sources) = 0;
    virtual ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources);
    // Makes every live source raise its version.
    virtual void invalidate();
    // Whether the values `data` read source `index`.
    virtual bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                            uint32_t index) const;
    // Returns the value kept as the handle's data. Overrides call the base so that the live
    // sources are told.
    virtual void* handleAdded(int64_t id);
    virtual void handleRemoved(int64_t id, void* data);
    virtual void parameterChanged(int32_t pidx);
    virtual void handleParameterChanged(int64_t id, int32_t pidx);

    // Each returns true when a stored value changed; then the live sources and, later, the
    // listeners are told.
    bool setParameter(int32_t pidx, uint64_t count, const float* values);
    void setParameter(const String& name, float v0);
    void setParameter(const String& name, float v0, float v1);
    void setParameter(const String& name, float v0, float v1, float v2);
    void setParameter(const String& name, float v0, float v1, float v2, float v3);
    bool setCustomParameter(int32_t pidx, const CustomParameterValue& value);
    bool setCustomParameter(const String& name, const CustomParameterValue& value);
    bool setHandleParameter(int64_t id, int32_t pidx, uint64_t count, const float* values);
    bool setHandleParameter(int64_t id, const String& name, float v0);
    bool setHandleParameter(int64_t id, const String& name, float v0, float v1);
    bool setHandleParameter(int64_t id, const String& name, float v0, float v1, float v2);
    bool setHandleParameter(int64_t id, const String& name, float v0, float v1, float v2, float v3);
    int64_t addHandle();
    void removeHandle(int64_t id);
    // Takes over the handles and values of `other`; false when it has more handles than this
    // filter may hold.
    bool copyParameters(const Filter& other);

    FilterDataPtr dataSnapshot() const;
    bool cacheTiles() const { return _cacheTiles; }
    // The holder made by makeSharedFilter, or empty.
    SharedFilter holder() const { return _selfRef.lock(); }

    void addLiveSource(const lumo::util::WeakSharedPtr<FilterImageSource>& source);
    void removeLiveSource(const lumo::util::WeakSharedPtr<FilterImageSource>& source);
    void queueNotification(const lumo::util::Function0<void>& callable);
    // Runs the queued callables once no lock of the holder is held; the write-unlock callback
    // of the holder. A callable that throws is logged and the others still run.
    void deliverNotifications();

    // Wraps a newly created filter in its holder; every filter factory returns filters so.
    static SharedFilter makeSharedFilter(Filter* filter);

    lumo::util::Signal0& handlesChangedSignal() { return _handlesChangedSignal; }
    lumo::util::Signal1<int32_t>& parameterChangedSignal() { return _parameterChangedSignal; }
    lumo::util::Signal2<int64_t, int32_t>& handleParameterChangedSignal() {
        return _handleParameterChangedSignal;
    }

private:
    struct WeakSourceOrder {
        bool operator()(const lumo::util::WeakSharedPtr<FilterImageSource>& a,
                        const lumo::util::WeakSharedPtr<FilterImageSource>& b) const;
    };
    typedef std::set<lumo::util::WeakSharedPtr<FilterImageSource>, WeakSourceOrder> SourceSet;

    SourceSet liveSources();
    enum class Snapshot { Fresh, Kept };
    // Calls `tell` on every live source that still exists, after handing it a fresh snapshot
    // of the data unless `Kept`; takes no snapshot when there is no live source.
    template <class Fn>
    void tellLiveSources(Snapshot snapshot, const Fn& tell);
    void setParameterByName(const String& name, uint64_t count, const float* values);
    bool setHandleParameterByName(int64_t id, const String& name, uint64_t count,
                                  const float* values);

    lumo::util::Signal0 _handlesChangedSignal;
    lumo::util::Signal1<int32_t> _parameterChangedSignal;
    lumo::util::Signal2<int64_t, int32_t> _handleParameterChangedSignal;
    std::deque<lumo::util::Function0<void>> _notifications;
    lumo::util::WeakSharedPtr<FilterHolder> _selfRef;
    SourceSet _liveSources;
    lumo::thread::Mutex _liveSourcesMutex;
    lumo::thread::Mutex _notificationsMutex;
    bool _cacheTiles;
};

}  // namespace filtering
}  // namespace lumo
