/*
 * Funnels the four parameter notifications of a per-tile task into parametersChanged(), and
 * answers its filter and preprocessing queries from the source.
 */
#include "filtering/FilterTask.h"

#include "filtering/FilterImageSource.h"

namespace lumo {
namespace filtering {

FilterTask::FilterTask(FilterImageSource* source) : _source(source) {}

FilterTask::~FilterTask() {
    // The source lists tasks by raw address, so the entry must go while the source still exists.
    _source->unregisterTask(this);
}

void FilterTask::handleAdded(int64_t) {
    parametersChanged();
}

void FilterTask::handleRemoved(int64_t, void*) {
    parametersChanged();
}

void FilterTask::parameterChanged(int32_t, Filter&) {
    parametersChanged();
}

void FilterTask::handleParameterChanged(int64_t, int32_t, Filter&) {
    parametersChanged();
}

const SharedFilter& FilterTask::filter() const {
    return _source->filter();
}

PreprocessDataPtr FilterTask::preprocessData() const {
    return _source->preprocessData();
}

}  // namespace filtering
}  // namespace lumo
