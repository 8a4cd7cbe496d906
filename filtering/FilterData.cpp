/*
 * Stores a filter's named parameters, its handles with their own values, and the names of its
 * sources. Parameters and handle parameters share one record type and the same registration and
 * lookup helpers: a name maps to an index, and the index leads into a vector of records. Value
 * setters check their arguments before writing and return true just for a real change, which
 * Filter uses to decide whether to tell anyone. A handle gets its value slots when it is added, so
 * handle parameters have to be registered before handles. Nothing here locks.
 */
#include "filtering/FilterData.h"

#include <cmath>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo {
namespace filtering {

namespace {

typedef FilterData::String String;

// Writes all four slots of dst whatever the count, so unused components are zero rather than
// undefined: two components {0.2, 0.7} give {0.2, 0.7, 0, 0}. A null src gives four zeros.
void copyComponents(float* dst, const float* src, uint64_t components) {
    for (uint64_t i = 0; i < 4; ++i) {
        dst[i] = (src && i < components) ? src[i] : 0.0f;
    }
}

// Checks every value against the record before anything is stored. Out-of-range values are
// reported and accepted; a NaN or infinite one refuses the whole set of values.
bool acceptableValues(const FilterData::ParameterInfo& info, uint64_t count, const float* values,
                      const char* notFiniteMessage, int32_t pidx) {
    bool finite = true;
    for (uint64_t i = 0; i < count; ++i) {
        const float v = values[i];
        LUMO_ASSERT(v >= info.minValue[i] && v <= info.maxValue[i]);
        // Both comparisons are false for NaN, so it is not logged as out of range and is left to
        // isfinite below.
        if (v < info.minValue[i] || v > info.maxValue[i]) {
            LUMO_LOGF(DEBUG, "Parameter set out of range: %*, value #%*: %*, range [%*, %*]") %
                info.name % i % v % info.minValue[i] % info.maxValue[i];
        }
        if (!std::isfinite(v)) {
            finite = false;
        }
    }
    if (!finite) {
        LUMO_LOGF(ERROR, notFiniteMessage) % pidx;
    }
    return finite;
}

bool storeValues(float* stored, uint64_t count, const float* values) {
    bool changed = false;
    for (uint64_t i = 0; i < count; ++i) {
        // The loop goes on after the first difference because all values have to be written.
        // Comparing with != makes 0 and -0 equal, so that swap reports no change. NaN, which would
        // differ from itself on each call, has been refused by acceptableValues.
        if (stored[i] != values[i]) {
            changed = true;
        }
        stored[i] = values[i];
    }
    return changed;
}

// Lookups shared by parameters and handle parameters.
int32_t indexIn(const std::map<String, int32_t>& indices, const String& name, bool report) {
    const auto it = indices.find(name);
    if (it != indices.end()) {
        return it->second;
    }
    if (report) {
        LUMO_LOGF(ERROR, "Parameter not found: %*") % name;
    }
    return -1;
}

const FilterData::ParameterInfo* recordAt(const std::vector<FilterData::ParameterInfo>& records,
                                          int32_t pidx) {
    // Null for an index outside the records, including the -1 of a failed name lookup, so a lookup
    // and an access can be chained without a test in between.
    return (pidx < 0 || size_t(pidx) >= records.size()) ? nullptr : &records[pidx];
}

String nameAt(const std::vector<FilterData::ParameterInfo>& records, int32_t pidx) {
    const FilterData::ParameterInfo* record = recordAt(records, pidx);
    if (!record) {
        LUMO_FAIL("pidx >= 0 && pidx < records.size()");
        return String();
    }
    return record->name;
}

}  // namespace

// Clones the custom value, so two records do not share one object and a snapshot stays as it was
// when the filter's own value is replaced.
FilterData::ParameterInfo::ParameterInfo(const ParameterInfo& other)
    : name(other.name),
      components(other.components),
      discrete(other.discrete),
      customValue(other.customValue ? other.customValue->clone() : nullptr) {
    copyComponents(values, other.values, 4);
    copyComponents(minValue, other.minValue, 4);
    copyComponents(maxValue, other.maxValue, 4);
    copyComponents(defaultValue, other.defaultValue, 4);
}

FilterData::ParameterInfo& FilterData::ParameterInfo::operator=(const ParameterInfo& other) {
    if (this != &other) {
        // Building the copy first means that a clone() that throws leaves this record untouched;
        // the finished copy is then moved in.
        ParameterInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

uint32_t FilterData::addSource(const String& name) {
    _sources.push_back(name);
    return uint32_t(_sources.size() - 1);
}

int FilterData::sourceIndex(const String& name) const {
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (_sources[i] == name) {
            return int(i);
        }
    }
    return -1;
}

String FilterData::sourceName(uint32_t index) const {
    return index < _sources.size() ? _sources[index] : String();
}

int32_t FilterData::addParameterRecord(std::vector<ParameterInfo>& records,
                                       std::map<String, int32_t>& indices, ParameterInfo record,
                                       const char* duplicateMessage) {
    // A duplicate is reported, and where execution goes on it is still appended: the name then
    // leads to the new record, while the older one can be reached by its index.
    if (indices.count(record.name)) {
        LUMO_LOGF(ERROR, duplicateMessage) % record.name;
        LUMO_FAIL("false");
    }
    // An index is a position in records and stays good as more are appended, whereas a pointer got
    // from parameterInfo() or parameterValues() can dangle once the vector grows.
    const int32_t index = int32_t(records.size());
    indices[record.name] = index;
    records.push_back(std::move(record));
    return index;
}

namespace {

FilterData::ParameterInfo floatRecord(const String& name, uint64_t components,
                                      const float* defaultValue, const float* minValue,
                                      const float* maxValue, bool discrete) {
    LUMO_ASSERT(components <= 4);
    // A record holds four components at most; anything beyond them is never read.
    const uint64_t n = components < 4 ? components : 4;
    FilterData::ParameterInfo record;
    record.name = name;
    record.components = n;
    // The default is also the starting value. Components beyond n are zero in all four arrays.
    copyComponents(record.values, defaultValue, n);
    copyComponents(record.defaultValue, defaultValue, n);
    copyComponents(record.minValue, minValue, n);
    copyComponents(record.maxValue, maxValue, n);
    record.discrete = discrete;
    return record;
}

}  // namespace

int32_t FilterData::addParameter(const String& name, uint64_t components, const float* defaultValue,
                                 const float* minValue, const float* maxValue, bool discrete) {
    return addParameterRecord(
        _parameters, _parameterIndices,
        floatRecord(name, components, defaultValue, minValue, maxValue, discrete),
        "Adding an already existing parameter on top: %*");
}

int32_t FilterData::addCustomParameter(const String& name, const CustomParameterValue& prototype) {
    ParameterInfo record;
    record.name = name;
    // The record owns a clone, so the prototype need not outlive this call. Its dynamic type
    // decides what setCustomParameterValue accepts later.
    record.customValue.reset(prototype.clone());
    return addParameterRecord(_parameters, _parameterIndices, std::move(record),
                              "Adding an already existing parameter on top: %*");
}

int32_t FilterData::parameterIndex(const String& name, bool report) const {
    return indexIn(_parameterIndices, name, report);
}

String FilterData::parameterName(int32_t pidx) const {
    return nameAt(_parameters, pidx);
}

const FilterData::ParameterInfo* FilterData::parameterInfo(int32_t pidx) const {
    return recordAt(_parameters, pidx);
}

const FilterData::ParameterInfo* FilterData::parameterInfo(const String& name) const {
    return parameterInfo(parameterIndex(name));
}

const float* FilterData::parameterValues(int32_t pidx) const {
    if (pidx < 0 || size_t(pidx) >= _parameters.size()) {
        LUMO_FAIL("pidx >= 0 && pidx < _parameters.size()");
        return nullptr;
    }
    return _parameters[pidx].values;
}

const float* FilterData::parameterValues(const String& name) const {
    // An unknown name passes -1 on, which ends in LUMO_FAIL and null, whereas parameterInfo(name)
    // returns null without LUMO_FAIL.
    return parameterValues(parameterIndex(name));
}

const CustomParameterValue* FilterData::customParameterValue(int32_t pidx) const {
    if (pidx < 0 || size_t(pidx) >= _parameters.size()) {
        LUMO_FAIL("pidx >= 0 && pidx < _parameters.size()");
        return nullptr;
    }
    return _parameters[pidx].customValue.get();
}

const CustomParameterValue* FilterData::customParameterValue(const String& name) const {
    return customParameterValue(parameterIndex(name));
}

bool FilterData::setParameterValues(int32_t pidx, uint64_t count, const float* values) {
    if (pidx < 0 || size_t(pidx) >= _parameters.size()) {
        LUMO_FAIL("false");
        return false;
    }
    ParameterInfo& info = _parameters[pidx];
    if (info.customValue) {
        LUMO_FAIL("!info.customValue");
        return false;
    }
    // The count has to match exactly: one value for a three-component parameter is refused, not
    // spread over the components.
    if (count != info.components) {
        LUMO_FAIL("count == info.components");
        return false;
    }
    if (count == 0) {
        return false;
    }
    // The whole set is checked before the first write, so a refusal leaves no half-stored value:
    // with {0.5, NaN} the 0.5 is not stored either.
    if (!acceptableValues(info, count, values,
                          "Setting not finite (NaN or Inf) value for Parameter id = %*", pidx)) {
        return false;
    }
    return storeValues(info.values, count, values);
}

bool FilterData::setCustomParameterValue(int32_t pidx, const CustomParameterValue& value) {
    if (pidx < 0 || size_t(pidx) >= _parameters.size()) {
        LUMO_FAIL("false");
        return false;
    }
    ParameterInfo& info = _parameters[pidx];
    if (info.components != 0 || !info.customValue) {
        LUMO_FAIL("false");
        return false;
    }
    // equals() may assume that both sides share a dynamic type, so this test has to come before
    // it. It also keeps a parameter from changing its type.
    if (typeid(*info.customValue) != typeid(value)) {
        LUMO_FAIL("false");
        return false;
    }
    if (info.customValue->equals(value)) {
        return false;
    }
    info.customValue.reset(value.clone());
    return true;
}

const FilterData::Handle* FilterData::liveHandle(int64_t id) const {
    const auto it = _handles.find(id);
    if (it == _handles.end()) {
        LUMO_FAIL("_handles.find(id) != _handles.end()");
        return nullptr;
    }
    return &it->second;
}

int64_t FilterData::addHandle() {
    // With a maximum of 2 and two live handles, 2 + 1 > 2 refuses the third; a maximum of 0 allows
    // no handles.
    if (uint64_t(_handles.size()) + 1 > _maxHandleCount) {
        LUMO_FAIL("_handles.size() + 1 <= _maxHandleCount");
        return -1;
    }
    Handle handle;
    handle.parameters.resize(_handleParameters.size());
    // Slots are made for the handle parameters registered so far and filled from the values in
    // their records. One registered later has no slot in this handle, which is why the accessors
    // test the index against the handle's own parameters.
    for (size_t i = 0; i < _handleParameters.size(); ++i) {
        copyComponents(handle.parameters[i].values, _handleParameters[i].values, 4);
    }
    // Ids count upwards and are not given out again: after 4 and 5, removing 5 still makes the
    // next handle 6.
    ++_lastHandleId;
    const int64_t id = _lastHandleId;
    _handles[id] = std::move(handle);
    _handleIds.insert(id);
    return id;
}

void FilterData::removeHandle(int64_t id) {
    if (!liveHandle(id)) {
        return;
    }
    // Both containers list the same ids, so they have to be changed together.
    _handles.erase(id);
    _handleIds.erase(id);
}

void* FilterData::handleData(int64_t id) const {
    const Handle* handle = liveHandle(id);
    return handle ? handle->data : nullptr;
}

void FilterData::setHandleData(int64_t id, void* data) {
    // The test matters because _handles[id] would create an entry for an unknown id, one that
    // _handleIds does not list.
    if (liveHandle(id)) {
        _handles[id].data = data;
    }
}

int32_t FilterData::addHandleParameter(const String& name, uint64_t components,
                                       const float* defaultValue, const float* minValue,
                                       const float* maxValue) {
    return addParameterRecord(
        _handleParameters, _handleParameterIndices,
        floatRecord(name, components, defaultValue, minValue, maxValue, false),
        "Adding an already existing handle parameter on top: %*");
}

int32_t FilterData::handleParameterIndex(const String& name, bool report) const {
    return indexIn(_handleParameterIndices, name, report);
}

String FilterData::handleParameterName(int32_t pidx) const {
    return nameAt(_handleParameters, pidx);
}

const FilterData::ParameterInfo* FilterData::handleParameterInfo(int32_t pidx) const {
    return recordAt(_handleParameters, pidx);
}

const FilterData::ParameterInfo* FilterData::handleParameterInfo(const String& name) const {
    return handleParameterInfo(handleParameterIndex(name));
}

const float* FilterData::handleParameterValues(int64_t id, int32_t pidx) const {
    const Handle* handle = liveHandle(id);
    if (!handle) {
        return nullptr;
    }
    if (pidx < 0 || size_t(pidx) >= handle->parameters.size()) {
        LUMO_FAIL("pidx >= 0 && pidx < handle.parameters.size()");
        return nullptr;
    }
    return handle->parameters[pidx].values;
}

const float* FilterData::handleParameterValues(int64_t id, const String& name) const {
    return handleParameterValues(id, handleParameterIndex(name));
}

bool FilterData::setHandleParameterValues(int64_t id, int32_t pidx, uint64_t count,
                                          const float* values) {
    if (!liveHandle(id)) {
        return false;
    }
    Handle& handle = _handles[id];
    if (pidx < 0 || size_t(pidx) >= handle.parameters.size()) {
        LUMO_FAIL("pidx >= 0 && pidx < handle.parameters.size()");
        return false;
    }
    // Range and component count are shared by all handles and come from the record; the new values
    // go to this handle's slot alone.
    const ParameterInfo& info = _handleParameters[pidx];
    if (count != info.components) {
        LUMO_FAIL("count == info.components");
        return false;
    }
    if (count == 0) {
        return false;
    }
    if (!acceptableValues(info, count, values,
                          "Setting not finite (NaN or Inf) value for Handle Parameter id = %*",
                          pidx)) {
        return false;
    }
    return storeValues(handle.parameters[pidx].values, count, values);
}

const FilterData::HandleParameterValue* FilterData::handleEntry(int64_t id,
                                                                const String& name) const {
    const Handle* handle = liveHandle(id);
    if (!handle) {
        return nullptr;
    }
    const int32_t pidx = handleParameterIndex(name);
    if (pidx < 0 || size_t(pidx) >= handle->parameters.size()) {
        LUMO_FAIL("pidx >= 0 && pidx < handle.parameters.size()");
        return nullptr;
    }
    return &handle->parameters[pidx];
}

uint64_t FilterData::handleParameterData(int64_t id, const String& name) const {
    const HandleParameterValue* entry = handleEntry(id, name);
    // 0 also stands for an unknown handle or name, so it cannot be told from a stored 0.
    return entry ? entry->data : 0;
}

void FilterData::setHandleParameterData(int64_t id, const String& name, uint64_t word) {
    if (const HandleParameterValue* entry = handleEntry(id, name)) {
        // The entry belongs to this object, which is not const here; handleEntry is const so that
        // handleParameterData can use it too. The word is written without comparison and reports
        // no change, so neither sources nor listeners hear of it.
        const_cast<HandleParameterValue*>(entry)->data = word;
    }
}

}  // namespace filtering
}  // namespace lumo
