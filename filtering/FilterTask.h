#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtering/Filter.h"

namespace lumo {
namespace filtering {

class FilterImageSource;

// What a kind's preprocessing step computes once per source version (a lookup table, a
// histogram...) for every tile of that version.
class FilterPreprocessData {
public:
    virtual ~FilterPreprocessData() = default;
};

typedef lumo::util::SharedPtr<FilterPreprocessData> PreprocessDataPtr;
// Yields the preprocessing result of one job once that job has run.
typedef lumo::util::Function0<PreprocessDataPtr> PreprocessGetter;

// The per-tile record from which a kind makes its tasks.
class FilterTaskInfo {
public:
    virtual ~FilterTaskInfo() = default;
};

// The per-tile work object of a filter kind. Once made (`FilterImageSource::newTask`) it is
// registered with its source, so that parameter changes reach it until its last reference goes;
// the source outlives its tasks.
class FilterTask {
public:
    explicit FilterTask(FilterImageSource* source);
    virtual ~FilterTask();
    FilterTask(const FilterTask&) = delete;
    FilterTask& operator=(const FilterTask&) = delete;

    virtual void invalidate() {}
    virtual void handleAdded(int64_t id);
    virtual void handleRemoved(int64_t id, void* handleData);
    virtual void parameterChanged(int32_t pidx, Filter& filter);
    virtual void handleParameterChanged(int64_t id, int32_t pidx, Filter& filter);
    // Called by the four above: the place to drop state derived from parameters.
    virtual void parametersChanged() {}

    FilterImageSource* source() const { return _source; }
    const SharedFilter& filter() const;
    // The source's last published preprocessing result.
    PreprocessDataPtr preprocessData() const;

private:
    FilterImageSource* _source;
};

}  // namespace filtering
}  // namespace lumo
