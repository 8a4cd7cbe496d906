/*
 * Runs a graph of sub-filters as one filter and keeps its result images up to date when the graph
 * changes. Each result level is a proxy image. An edit made through changeGraph runs under _mutex
 * and queues updateResultImages, which recomputes the graph for the recorded inputs and puts the
 * new images into the proxies still alive. The records refer to inputs and proxies weakly, so the
 * filter does not keep its own results alive. Parameters and handles take another path: mapping
 * tables forward each change to the sub-filters, with _handleMap translating handle numbers.
 */
#include "filters/CombinedFilter.h"

#include <set>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "imaging/ImageProxy.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {

using lumo::imaging::Image;
using lumo::imaging::ImageProxy;
using lumo::imaging::ImagePyramid;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

// ---------------------------------------------------------------------------------------------
// CombinedFilterProxy

SharedPtr<CombinedFilterProxy> CombinedFilterProxy::create(
    const ImagePtr& image, bool cachesTiles, const std::vector<ImagePyramidPtr>& inputs,
    ImagePtr& level) {
    // The caller gets the image through level and the state as the return value. The state holds
    // the inputs strongly, which keeps the weak entries in the filter's records usable for as long
    // as the proxy lives.
    const SharedPtr<ImageProxy> proxy = ImageProxy::create(image, cachesTiles);
    SharedPtr<CombinedFilterProxy> state(new CombinedFilterProxy());
    state->_inputs = inputs;
    // Held weakly, as the proxy owns the state through its slot and a strong pointer back would
    // keep both alive for good.
    state->_proxy = proxy;
    // The slot owns the state, so the state lives exactly as long as the proxy.
    proxy->invalidated().connect(lumo::util::Function0<void>([state] {}));
    level = Image::create(proxy.static_cast_to<lumo::imaging::ImageSource>());
    return state;
}

SharedPtr<ImageProxy> CombinedFilterProxy::proxy() const {
    return _proxy.lock();
}

// image is what the proxy shows; kept is a second image that only has to stay alive. If the proxy
// is gone, only the kept image changes.
void CombinedFilterProxy::setEmbedded(const ImagePtr& image, const ImagePtr& kept) {
    if (const SharedPtr<ImageProxy> live = proxy()) {
        live->setEmbedded(image);
    }
    keep(kept);
}

void CombinedFilterProxy::keep(const ImagePtr& kept) {
    // The image given up is released after the mutex: its sources may go with it.
    ImagePtr previous;
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
        previous = _kept;
        _kept = kept;
    }
}

void CombinedFilterProxy::invalidate() {
    if (const SharedPtr<ImageProxy> live = proxy()) {
        live->invalidate();
    }
}

// ---------------------------------------------------------------------------------------------
// CombinedFilter

bool CombinedFilter::HandleKeyOrder::operator()(const std::pair<int64_t, SharedFilter>& a,
                                                const std::pair<int64_t, SharedFilter>& b) const {
    if (a.first != b.first) {
        return a.first < b.first;
    }
    // std::less orders unrelated pointers consistently, which the built-in < does not guarantee.
    return std::less<const FilterHolder*>()(a.second.get(), b.second.get());
}

CombinedFilter::CombinedFilter(uint64_t maxHandleCount, bool cacheTiles)
    : Filter(maxHandleCount, cacheTiles) {
    CombinedFilter* self = this;
    _graph.changedSignal().connect(lumo::util::Function0<void>([self] { self->markChanged(); }));
}

CombinedFilter::~CombinedFilter() = default;

// Graph edits go through here, so that they run under _mutex and the update is delivered only
// after this lock has been released.
template <class Fn>
void CombinedFilter::changeGraph(const Fn& change) {
    {
        Lock lock(_mutex);
        change();
    }
    // Runs the queued update now unless a lock of this filter is held; its release runs it then.
    deliverNotifications();
}

void CombinedFilter::connect(const SharedFilter& target, const String& sourceName,
                             const SharedFilter& producer) {
    changeGraph([&] { _graph.connect(target, sourceName, producer); });
}

void CombinedFilter::connectInput(const SharedFilter& target, const String& sourceName,
                                  int32_t input) {
    changeGraph([&] { _graph.connectInput(target, sourceName, input); });
}

void CombinedFilter::setResultFilter(const SharedFilter& target) {
    changeGraph([&] { _graph.setResultFilter(target); });
}

void CombinedFilter::setFilterEnabled(const SharedFilter& target, bool enabled) {
    changeGraph([&] { _graph.setFilterEnabled(target, enabled); });
}

// Edits the graph alone; parameter mappings to the target stay in their tables and keep
// forwarding.
void CombinedFilter::removeFilter(const SharedFilter& target) {
    changeGraph([&] { _graph.removeFilter(target); });
}

SharedFilter CombinedFilter::resultFilter() const {
    Lock lock(_mutex);
    return _graph.resultFilter();
}

void CombinedFilter::setReferenceSourceIndex(int32_t index) {
    changeGraph([&] {
        // An unchanged index queues no update. A negative one shows the computed result, any other
        // the source at that position.
        if (_referenceSourceIndex == index) {
            return;
        }
        _referenceSourceIndex = index;
        markChanged();
    });
}

int32_t CombinedFilter::referenceSourceIndex() const {
    Lock lock(_mutex);
    return _referenceSourceIndex;
}

void CombinedFilter::markChanged() {
    // Several edits may queue several updates; the first to run clears the flag and serves them
    // all, and the rest return at once.
    _changed = true;
    CombinedFilter* self = this;
    queueNotification(lumo::util::Function0<void>([self] { self->updateResultImages(); }));
}

// ---------------------------------------------------------------------------------------------
// Parameter forwarding

void CombinedFilter::mapParameter(const String& name, const SharedFilter& target,
                                  const String& targetName, const Transform& transform) {
    // The mapping is stored before the checks, so one that fails them stays in the table;
    // parameterChanged passes over those with a null target.
    const String destination = targetName.empty() ? name : targetName;
    _parameterMappings.push_back(ParameterMapping{name, target, destination, transform});
    if (!target) {
        LUMO_FAIL("target");
        return;
    }
    // The lock is held until the method ends, because dst points into the target.
    const SharedPtr<Filter> locked = target->readLock();
    const int32_t dstIndex = locked->parameterIndex(destination);
    if (dstIndex < 0) {
        LUMO_LOGF(ERROR, "Trying to forward filter parameter '%*' to '%*'.") % name % destination;
        LUMO_FAIL("false");
        return;
    }
    const ParameterInfo* dst = locked->parameterInfo(dstIndex);
    if (!dst) {
        LUMO_FAIL("dst_pi != NULL");
        return;
    }
    // The target's values and limits describe the transformed value, so a parameter with a
    // transform is expected to exist on this filter already. A missing one is only reported, and
    // the mirroring goes on.
    if (transform && !hasParameter(name)) {
        LUMO_FAIL("dst_pi && !mod");
    }
    mirrorParameter(name, *dst);
}

// Gives this filter a parameter like dst unless it has one of that name. The first declaration
// wins: a later mapping only has its component count compared, and its values and limits are
// ignored.
void CombinedFilter::mirrorParameter(const String& name, const ParameterInfo& dst) {
    if (const ParameterInfo* own = parameterInfo(parameterIndex(name, false))) {
        if (own->components != dst.components) {
            LUMO_FAIL("dst_pi && pi->components == dst_pi->components");
        }
        return;
    }
    // The new parameter starts from the target's present values, not from its defaults. A
    // parameter without components is a custom one.
    if (dst.components > 0) {
        addParameter(name, dst.components, dst.values, dst.minValue, dst.maxValue, dst.discrete);
    } else if (dst.customValue) {
        addCustomParameter(name, *dst.customValue);
    } else {
        LUMO_FAIL("dst_custom_param");
    }
}

void CombinedFilter::mapAllParameters(const SharedFilter& target) {
    if (!target) {
        LUMO_FAIL("target");
        return;
    }
    const SharedPtr<Filter> locked = target->readLock();
    for (int32_t i = 0; i < locked->parameterCount(); ++i) {
        const String name = locked->parameterName(i);
        _parameterMappings.push_back(ParameterMapping{name, target, name, Transform()});
        mirrorParameter(name, *locked->parameterInfo(i));
    }
}

void CombinedFilter::mapHandleParameter(const String& name, const SharedFilter& target,
                                        const String& targetName, const Transform& transform) {
    // Handle -1 stands for all handles of this filter.
    mapHandleParameter(name, -1, target, targetName, transform);
}

void CombinedFilter::mapHandleParameter(const String& name, int64_t handle,
                                        const SharedFilter& target, const String& targetName,
                                        const Transform& transform) {
    const String destination = targetName.empty() ? name : targetName;
    _handleParameterMappings.push_back(
        HandleParameterMapping{name, target, destination, transform, handle});
    if (!target) {
        LUMO_FAIL("target");
        return;
    }
    const SharedPtr<Filter> locked = target->readLock();
    // The handle also decides what the destination is: with -1 a handle parameter of the target,
    // with a given handle an ordinary parameter, so that one handle can drive a whole sub-filter.
    const ParameterInfo* dst = handle == -1 ? locked->handleParameterInfo(destination)
                                            : locked->parameterInfo(destination);
    // The combined filter not having `name` yet is the usual case, not an error to log.
    const ParameterInfo* own = handleParameterInfo(handleParameterIndex(name, false));
    if (own) {
        if (!dst || own->components != dst->components) {
            LUMO_FAIL("dst_pi && pi->components == dst_pi->components");
        }
        return;
    }
    if (!dst || transform) {
        LUMO_FAIL("dst_pi && !mod");
    }
    if (!dst) {
        return;
    }
    // A handle parameter has no single current value here, so its default is taken; an ordinary
    // one passes on what it holds now.
    const float* values = handle == -1 ? dst->defaultValue : dst->values;
    addHandleParameter(name, dst->components, values, dst->minValue, dst->maxValue);
}

// Sends the new value to each target mapped to this name, then tells the base class, by which time
// the sub-filters have been updated. Each target is write-locked only for the time of one mapping.
void CombinedFilter::parameterChanged(int32_t pidx) {
    const ParameterInfo* info = parameterInfo(pidx);
    if (info) {
        for (const ParameterMapping& mapping : _parameterMappings) {
            if (!(mapping.name == info->name) || !mapping.target) {
                continue;
            }
            if (info->components > 0) {
                // Four values are copied whatever the component count; a transform sees them all,
                // while the target is given the parameter's component count.
                Values values{info->values[0], info->values[1], info->values[2], info->values[3]};
                if (mapping.transform) {
                    values = mapping.transform(values);
                }
                const SharedPtr<Filter> locked = mapping.target->writeLock();
                const int32_t dst = locked->parameterIndex(mapping.targetName);
                if (dst >= 0) {
                    locked->setParameter(dst, info->components, values.data());
                }
            } else if (info->customValue) {
                // Custom values are passed on as they are, without the transform.
                mapping.target->writeLock()->setCustomParameter(mapping.targetName,
                                                                *info->customValue);
            }
        }
    }
    Filter::parameterChanged(pidx);
}

void CombinedFilter::handleParameterChanged(int64_t id, int32_t pidx) {
    const ParameterInfo* info = handleParameterInfo(pidx);
    const float* current = info ? handleParameterValues(id, pidx) : nullptr;
    if (current) {
        for (const HandleParameterMapping& mapping : _handleParameterMappings) {
            if (!(mapping.name == info->name) || !mapping.target ||
                (mapping.handle != id && mapping.handle != -1)) {
                continue;
            }
            Values values{current[0], current[1], current[2], current[3]};
            if (mapping.transform) {
                values = mapping.transform(values);
            }
            const SharedPtr<Filter> locked = mapping.target->writeLock();
            // A mapping for one handle writes an ordinary parameter and so needs no handle number
            // of the target.
            if (mapping.handle == id) {
                const int32_t dst = locked->parameterIndex(mapping.targetName);
                if (dst >= 0) {
                    locked->setParameter(dst, info->components, values.data());
                }
                continue;
            }
            // Only handles the target actually gave are written; a target that was full when
            // the handle was added has none for it.
            const auto inner = _handleMap.find(std::make_pair(id, mapping.target));
            if (inner == _handleMap.end()) {
                continue;
            }
            const int32_t dst = locked->handleParameterIndex(mapping.targetName);
            if (dst >= 0) {
                // The target numbers its handles itself: if it gave 0 for this filter's handle 3,
                // the write goes to 0.
                locked->setHandleParameter(inner->second, dst, info->components, values.data());
            }
        }
    }
    Filter::handleParameterChanged(id, pidx);
}

// ---------------------------------------------------------------------------------------------
// Handles

void* CombinedFilter::handleAdded(int64_t id) {
    // The set holds a target once however many mappings lead to it, so it gets one inner handle
    // per outer one. Only mappings already present count, so they have to be made before the
    // handle is added.
    std::set<SharedFilter, bool (*)(const SharedFilter&, const SharedFilter&)> targets(
        [](const SharedFilter& a, const SharedFilter& b) {
            return std::less<const FilterHolder*>()(a.get(), b.get());
        });
    for (const HandleParameterMapping& mapping : _handleParameterMappings) {
        if (mapping.handle == -1 && mapping.target) {
            targets.insert(mapping.target);
        }
    }
    for (const SharedFilter& target : targets) {
        const int64_t inner = target->writeLock()->addHandle();
        if (inner < 0) {
            LUMO_LOGF(ERROR, "CombinedFilter: a sub-filter has no room for handle %*.") % id;
            // Nothing is entered in _handleMap, so later writes and the removal pass over this
            // target.
            continue;
        }
        _handleMap[std::make_pair(id, target)] = inner;
    }
    return Filter::handleAdded(id);
}

void CombinedFilter::handleRemoved(int64_t id, void* data) {
    std::vector<HandleParameterMapping> kept;
    for (const HandleParameterMapping& mapping : _handleParameterMappings) {
        // Mappings for all handles carry -1 and stay; those made for this handle go with it.
        if (mapping.handle != id) {
            kept.push_back(mapping);
        }
    }
    _handleParameterMappings.swap(kept);
    for (auto it = _handleMap.begin(); it != _handleMap.end();) {
        if (it->first.first == id) {
            it->first.second->writeLock()->removeHandle(it->second);
            it = _handleMap.erase(it);
        } else {
            ++it;
        }
    }
    {
        // Removing a handle does not edit the graph, so the live results are invalidated here
        // instead of by updateResultImages.
        Lock lock(_mutex);
        for (const ResultRecord& record : _results) {
            for (const WeakSharedPtr<CombinedFilterProxy>& weak : record.proxies) {
                if (const SharedPtr<CombinedFilterProxy> proxy = weak.lock()) {
                    proxy->invalidate();
                }
            }
        }
    }
    Filter::handleRemoved(id, data);
}

// ---------------------------------------------------------------------------------------------
// Results

void CombinedFilter::invalidate() {
    {
        Lock lock(_mutex);
        _graph.invalidateAll();
    }
    Filter::invalidate();
}

bool CombinedFilter::usesSource(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sizes, uint32_t index) const {
    SharedFilter result;
    {
        Lock lock(_mutex);
        // With a reference source the results show that source alone, so no other counts as used.
        if (_referenceSourceIndex >= 0) {
            return int64_t(index) == int64_t(_referenceSourceIndex);
        }
        result = _graph.resultFilter();
    }
    // The lock above is released before the sub-filter's is taken, so this method does not hold
    // both at once. Without a result filter no source counts as used.
    return result && result->readLock()->usesSource(data, sizes, index);
}

int32_t CombinedFilter::checkedReferenceUnlocked(const std::vector<ImagePyramidPtr>& inputs) const {
    // The caller holds _mutex. -1 stands both for no reference and for one the inputs cannot
    // serve, which is reported; either way the caller shows the computed result.
    const int32_t r = _referenceSourceIndex;
    if (r < 0) {
        return -1;
    }
    if (size_t(r) >= inputs.size() || !inputs[size_t(r)]) {
        LUMO_FAIL("referenceSourceIndex < inputs.size()");
        return -1;
    }
    return r;
}

void CombinedFilter::pruneRecordsUnlocked() {
    // The caller holds _mutex. A record stays whole while one of its proxies lives, dead entries
    // included, because their position gives the level.
    std::vector<ResultRecord> alive;
    for (ResultRecord& record : _results) {
        for (const WeakSharedPtr<CombinedFilterProxy>& weak : record.proxies) {
            if (weak.lock()) {
                alive.push_back(record);
                break;
            }
        }
    }
    _results.swap(alive);
}

ImagePyramidPtr CombinedFilter::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    // Held to the end, so that an edit through changeGraph cannot fall between computing the
    // result and storing its record, which would leave the new images without the update.
    Lock lock(_mutex);
    pruneRecordsUnlocked();
    const SharedFilter result = _graph.resultFilter();
    const ImagePyramidPtr inner =
        result ? _graph.computeResultPyramid(result, sources) : ImagePyramidPtr();
    if (!inner) {
        LUMO_FAIL("res");
        return ImagePyramidPtr();
    }
    // A sub-filter that refuses its inputs leaves a level empty: the whole result is refused.
    for (int d = 0; d < inner->levelCount(); ++d) {
        if (!inner->level(d)) {
            LUMO_FAIL("res->level(d)");
            return ImagePyramidPtr();
        }
    }
    const int32_t reference = checkedReferenceUnlocked(sources);
    const ImagePyramidPtr shown = reference >= 0 ? sources[size_t(reference)] : inner;

    ResultRecord record;
    for (const ImagePyramidPtr& source : sources) {
        record.inputs.push_back(source);
    }
    std::vector<ImagePtr> levels;
    for (int d = 0; d < inner->levelCount(); ++d) {
        ImagePtr level;
        const SharedPtr<CombinedFilterProxy> proxy =
            CombinedFilterProxy::create(shown->level(d), cacheTiles(), sources, level);
        if (reference >= 0) {
            // The proxy shows the reference source, so its state has to hold the computed image,
            // which the record does not.
            proxy->keep(inner->level(d));
        }
        record.proxies.push_back(proxy);
        levels.push_back(level);
    }
    _results.push_back(record);
    if (inner->isSingleImage()) {
        return ImagePyramid::createSingle(levels.front());
    }
    return ImagePyramid::create(levels);
}

ImagePtr CombinedFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    std::vector<ImagePyramidPtr> pyramids;
    for (const ImagePtr& source : sources) {
        // A null source keeps its place, as the reference index counts inputs by position.
        pyramids.push_back(source ? ImagePyramid::createSingle(source) : ImagePyramidPtr());
    }
    const ImagePyramidPtr result = createResultImagePyramid(pyramids);
    if (!result) {
        LUMO_FAIL("pyramidResult");
        return ImagePtr();
    }
    return result->level(0);
}

void CombinedFilter::updateResultImages() {
    Lock lock(_mutex);
    if (!_changed.exchange(false)) {
        return;
    }
    pruneRecordsUnlocked();
    const SharedFilter result = _graph.resultFilter();
    for (const ResultRecord& record : _results) {
        std::vector<SharedPtr<CombinedFilterProxy>> proxies;
        for (const WeakSharedPtr<CombinedFilterProxy>& weak : record.proxies) {
            // Dead proxies stay as null entries, so that j remains the level number. The strong
            // pointers keep the live ones, and with them their inputs, through the update.
            proxies.push_back(weak.lock());
        }
        std::vector<ImagePyramidPtr> inputs;
        for (const WeakSharedPtr<ImagePyramid>& weak : record.inputs) {
            const ImagePyramidPtr input = weak.lock();
            // An input that was null when recorded is accepted; one that has since been released
            // is reported and passed on as null.
            if (!input && !weak.isNull()) {
                LUMO_FAIL("input || input_image.isNull()");
            }
            inputs.push_back(input);
        }
        const ImagePyramidPtr inner =
            result ? _graph.computeResultPyramid(result, inputs) : ImagePyramidPtr();
        const int32_t reference = _referenceSourceIndex;
        for (size_t j = 0; j < proxies.size(); ++j) {
            const SharedPtr<CombinedFilterProxy>& proxy = proxies[j];
            if (!proxy) {
                continue;
            }
            // Without a reference the proxy shows the computed level and drops any kept image. If
            // the graph yields nothing, the old image stays in place.
            if (reference < 0) {
                if (!inner) {
                    LUMO_FAIL("res");
                } else {
                    proxy->setEmbedded(inner->level(int(j)), ImagePtr());
                }
            } else if (size_t(reference) >= inputs.size() || !inputs[size_t(reference)]) {
                LUMO_FAIL("input");
            } else if (inner) {
                // The reference source is shown and the computed level only kept alive, as when
                // the proxy was made.
                proxy->setEmbedded(inputs[size_t(reference)]->level(int(j)), inner->level(int(j)));
            }
            proxy->invalidate();
        }
    }
}

}  // namespace filtering
}  // namespace lumo
