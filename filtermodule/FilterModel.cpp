/*
 * Connects one filter to parameters that an editor changes, and runs the filter on checked
 * sources. Parameter writes go through setters that take the filter's write lock; the result
 * operations hold the read lock while they compare the sources and run the filter. Filter signals
 * come back as `changed`, through connections cut in the destructor. A parameter is created from a
 * starting value without calling its setter, which lets it be added while a read lock is held.
 */
#include "filtermodule/FilterModel.h"

#include <cmath>
#include <limits>

#include "common/libs/stdlib/text/convert.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

namespace lumo::filtermodule {

namespace {

typedef lumo::util::SharedPtr<lumo::filtering::Filter> LockedFilter;

// A filter value as a whole number, truncated toward zero and kept inside the int range.
int truncatedInt(float value) {
    // NaN fails both range tests below and would reach a cast that is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The literal rounds to 2147483648.0f as a float, the first value that no longer fits; the
    // largest float below it, 2147483520, converts exactly.
    if (value >= 2147483647.0f) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

[[noreturn]] void fail(const std::string& message) {
    throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::RenderingError, message,
                                          "filtermodule/FilterModel");
}

}  // namespace

FilterModel::FilterModel(const lumo::filtering::SharedFilter& filter, bool copySourceNames)
    : _filter(filter) {
    if (_filter.isNull()) {
        return;
    }
    {
        LockedFilter w = _filter->writeLock();
        // The signal's arguments are dropped. The lambda holds a raw `this`, so the connection is
        // kept for the destructor to cut.
        _filterSignalConnections.push_back(
            w->handleParameterChangedSignal().connect(lumo::util::Function2<void, int64_t, int32_t>(
                [this](int64_t, int32_t) { changed.emit(); })));
    }
    {
        LockedFilter w = _filter->writeLock();
        _filterSignalConnections.push_back(w->handlesChangedSignal().connect(
            lumo::util::Function0<void>([this] { changed.emit(); })));
    }
    setFilter(_filter);
    // Without the copy sourceCount() starts at 0, so the graph generator collects no sources for
    // this model unless a subclass adds names.
    if (copySourceNames) {
        LockedFilter r = _filter->readLock();
        for (uint32_t i = 0; i < r->sourceCount(); ++i) {
            _sourceNames.push_back(r->sourceName(i));
        }
    }
}

FilterModel::~FilterModel() {
    for (lumo::util::Connection& c : _filterSignalConnections) {
        c.disconnect();
    }
}

String FilterModel::getSourceName(size_t index) const {
    return index < _sourceNames.size() ? _sourceNames[index] : String();
}

// Takes the filter already locked, so the check and the run that follows it see the filter under
// one lock.
void FilterModel::checkSources(lumo::filtering::Filter& filter, size_t count) const {
    if (count != filter.sourceCount()) {
        LUMO_FAIL("sources.size() == lock->sourceCount()");
        fail("The filter takes " + std::to_string(filter.sourceCount()) + " sources, not " +
             std::to_string(count));
    }
    // Only as many names are compared as the model holds: with 2 sources and 1 name, just index 0
    // is checked.
    for (size_t i = 0; i < count && i < _sourceNames.size(); ++i) {
        if (!(_sourceNames[i] == filter.sourceName(static_cast<uint32_t>(i)))) {
            LUMO_FAIL("getSourceName(i) == lock->getSourceName(i)");
            fail("Source " + std::to_string(i) + " of the model does not match the filter's");
        }
    }
}

// Leaves the consequence to the caller: the result operations throw, setOriginalSize and
// invalidate return quietly, and the filter parameter builders give null.
bool FilterModel::hasFilter() const {
    if (_filter.isNull()) {
        LUMO_FAIL("_filter");
        return false;
    }
    return true;
}

FilterModel::ImagePtr FilterModel::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!hasFilter()) {
        fail("The model has no filter");
    }
    LockedFilter r = _filter->readLock();
    checkSources(*r, sources.size());
    return r->createResultImage(sources);
}

FilterModel::ImagePyramidPtr FilterModel::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (!hasFilter()) {
        fail("The model has no filter");
    }
    LockedFilter r = _filter->readLock();
    checkSources(*r, sources.size());
    return r->createResultImagePyramid(sources);
}

// Goes through the virtual list version, so a subclass override applies here too; the base version
// throws unless the filter takes exactly one source.
FilterModel::ImagePtr FilterModel::createResultImage(const ImagePtr& source) {
    return createResultImage(std::vector<ImagePtr>{source});
}

FilterModel::ImagePyramidPtr FilterModel::createResultImagePyramid(const ImagePyramidPtr& source) {
    return createResultImagePyramid(std::vector<ImagePyramidPtr>{source});
}

void FilterModel::setOriginalSize(int32_t width, int32_t height) {
    if (!hasFilter()) {
        return;
    }
    LockedFilter w = _filter->writeLock();
    // Each dimension is written only if the filter has that parameter, so a filter with neither is
    // left as it was. Both writes share one lock. A float holds whole numbers exactly up to
    // 16777216.
    if (w->hasParameter(String("originalWidth", lumo::text::MrmStatic))) {
        w->setParameter(String("originalWidth", lumo::text::MrmStatic), static_cast<float>(width));
    }
    if (w->hasParameter(String("originalHeight", lumo::text::MrmStatic))) {
        w->setParameter(String("originalHeight", lumo::text::MrmStatic),
                        static_cast<float>(height));
    }
}

void FilterModel::invalidate() {
    if (!hasFilter()) {
        return;
    }
    LockedFilter w = _filter->writeLock();
    w->invalidate();
}

// The starting value goes in through the constructor and the setter is connected afterwards, so
// creating a parameter does not call the setter. The default text comes from that starting value,
// not from the description's defaultValue.
template <class T>
ParameterBase* FilterModel::addTypedParameter(const String& name,
                                              const lumo::util::Function1<void, T>& setter,
                                              const T& initial,
                                              const ParameterDescription& description) {
    Parameter<T>* p = new Parameter<T>(name, description, initial);
    p->uiinfo().defaultValueAsString = p->value()->toString();
    p->value()->valueChanged().connect(setter);
    addParameter(p);
    return p;
}

// The typed wrappers from here on differ only in T; the setter they are given need not touch the
// filter.
ParameterBase* FilterModel::addFloatParameter(const String& name,
                                              const lumo::util::Function1<void, float>& setter,
                                              float initial,
                                              const ParameterDescription& description) {
    return addTypedParameter<float>(name, setter, initial, description);
}

ParameterBase* FilterModel::addIntParameter(const String& name,
                                            const lumo::util::Function1<void, int>& setter,
                                            int initial, const ParameterDescription& description) {
    return addTypedParameter<int>(name, setter, initial, description);
}

ParameterBase* FilterModel::addBoolParameter(const String& name,
                                             const lumo::util::Function1<void, bool>& setter,
                                             bool initial,
                                             const ParameterDescription& description) {
    return addTypedParameter<bool>(name, setter, initial, description);
}

ParameterBase* FilterModel::addVec2Parameter(const String& name,
                                             const lumo::util::Function1<void, Vec2>& setter,
                                             const Vec2& initial,
                                             const ParameterDescription& description) {
    return addTypedParameter<Vec2>(name, setter, initial, description);
}

ParameterBase* FilterModel::addVec3Parameter(const String& name,
                                             const lumo::util::Function1<void, Vec3>& setter,
                                             const Vec3& initial,
                                             const ParameterDescription& description) {
    return addTypedParameter<Vec3>(name, setter, initial, description);
}

ParameterBase* FilterModel::addVec4Parameter(const String& name,
                                             const lumo::util::Function1<void, Vec4>& setter,
                                             const Vec4& initial,
                                             const ParameterDescription& description) {
    return addTypedParameter<Vec4>(name, setter, initial, description);
}

// `current` must hold at least N floats, and N must equal the parameter's component count, because
// the setter writes N values at once.
template <size_t N>
ParameterBase* FilterModel::addVectorFilterParameter(const String& name, int32_t pidx,
                                                     const float* current,
                                                     const ParameterDescription& description) {
    typedef lumo::math::GenVec<float, N> Vec;
    Vec initial;
    for (size_t i = 0; i < N; ++i) {
        initial.s[i] = current[i];
    }
    // The setter captures its own copy of the shared filter handle and not `this`, so a write does
    // not go through the model.
    const lumo::filtering::SharedFilter holder = _filter;
    return addTypedParameter<Vec>(name,
                                  lumo::util::Function1<void, Vec>([holder, pidx](const Vec& v) {
                                      LockedFilter w = holder->writeLock();
                                      w->setParameter(pidx, N, v.s);
                                  }),
                                  initial, description);
}

// Finds the filter parameter, copies its description, then picks the type from the discrete flag
// and the component count: 2 to 4 floats become a vector, one float a float, one discrete value an
// int. The read lock is held until the return, so nothing here may call the new setter, which
// takes the write lock.
ParameterBase* FilterModel::addFilterParameter(const String& name, const String& label,
                                               const String& tooltip) {
    ParameterDescription description;
    description.label = label;
    description.tooltip = tooltip;

    if (!hasFilter()) {
        return nullptr;
    }
    LockedFilter r = _filter->readLock();
    const int32_t pidx = r->parameterIndex(name);
    if (!(pidx >= 0)) {
        LUMO_FAIL("pidx >= 0");
        return nullptr;
    }
    const lumo::filtering::FilterData::ParameterInfo* info = r->parameterInfo(pidx);
    description.name = info->name;
    description.components = info->components;
    for (int i = 0; i < 4; ++i) {
        description.values[i] = info->values[i];
        description.minimum[i] = info->minValue[i];
        description.maximum[i] = info->maxValue[i];
        description.defaultValue[i] = info->defaultValue[i];
    }
    description.integer = info->discrete;

    const uint64_t n = info->components;
    const lumo::filtering::SharedFilter holder = _filter;
    if (!info->discrete && n == 4) {
        return addVectorFilterParameter<4>(name, pidx, info->values, description);
    }
    if (!info->discrete && n == 3) {
        return addVectorFilterParameter<3>(name, pidx, info->values, description);
    }
    if (!info->discrete && n == 2) {
        return addVectorFilterParameter<2>(name, pidx, info->values, description);
    }
    if (info->discrete && n == 1) {
        // Lists each whole number of the range as an entry: limits 0 and 3 give "0" to "3", and a
        // minimum above the maximum gives none. The 64-bit counter can step past the largest int,
        // where an int counter would overflow.
        const int64_t last = truncatedInt(info->maxValue[0]);
        for (int64_t i = truncatedInt(info->minValue[0]); i <= last; ++i) {
            description.entries.emplace_back(lumo::text::itostr(static_cast<long long>(i), 10),
                                             String(), String(), 0.0f);
        }
        return addIntParameter(name, lumo::util::Function1<void, int>([holder, pidx](int v) {
                                   const float value = static_cast<float>(v);
                                   LockedFilter w = holder->writeLock();
                                   w->setParameter(pidx, 1, &value);
                               }),
                               truncatedInt(info->values[0]), description);
    }
    if (!info->discrete && n == 1) {
        return addFloatParameter(name, lumo::util::Function1<void, float>([holder, pidx](float v) {
                                     LockedFilter w = holder->writeLock();
                                     w->setParameter(pidx, 1, &v);
                                 }),
                                 info->values[0], description);
    }
    if (!info->discrete && n >= 5) {
        LUMO_FAIL_MSG("false", "Parameter for Vector Size ( > 4 ) not supported");
        return nullptr;
    }
    // Left over here are discrete parameters with more than one component and parameters with
    // none.
    LUMO_FAIL("false");
    return nullptr;
}

// Unlike addFilterParameter, this takes the description from the caller, addresses the filter
// parameter by name on each write and does not ask whether it is discrete.
ParameterBase* FilterModel::addIntFilterParameter(const String& name,
                                                  const ParameterDescription& description) {
    if (!hasFilter()) {
        return nullptr;
    }
    float current;
    {
        // The lock is limited to this block, and the value copied out, because setter(initial)
        // below takes the write lock of the same filter.
        LockedFilter r = _filter->readLock();
        const float* values = r->parameterValues(name);
        if (!values) {
            return nullptr;
        }
        current = values[0];
    }
    const lumo::filtering::SharedFilter holder = _filter;
    const lumo::util::Function1<void, int> setter([holder, name](int v) {
        LockedFilter w = holder->writeLock();
        w->setParameter(name, static_cast<float>(v));
    });
    // A filter value of 2.7 becomes 2: the parameter starts at 2 and its first default is 2.0.
    const int initial = truncatedInt(current);
    ParameterBase* p = addIntParameter(name, setter, initial, description);
    p->uiinfo().defaultValue[0] = static_cast<float>(initial);
    // Adding the parameter did not call the setter, so this call is what moves the filter from 2.7
    // to 2.
    setter(initial);
    return p;
}

}  // namespace lumo::filtermodule
