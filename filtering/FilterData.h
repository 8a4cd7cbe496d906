#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "filtering/CustomParameterValue.h"

namespace lumo {
namespace filtering {

// The inputs and settings of one filter: named sources, named parameters of one to four float
// components (or a custom value), and handles, numbered instances such as control points that
// carry their own value of every handle parameter. It stores, validates and reports; it has no
// lock, no listeners and no knowledge of images. Computations work on deep copies.
class FilterData {
public:
    typedef lumo::text::FastString<char> String;
    typedef std::set<int64_t>::const_iterator HandleIterator;

    // One parameter or handle parameter. Components at and beyond `components` are 0.
    struct ParameterInfo {
        String name;
        uint64_t components = 0;
        float values[4] = {0, 0, 0, 0};
        float minValue[4] = {0, 0, 0, 0};
        float maxValue[4] = {0, 0, 0, 0};
        float defaultValue[4] = {0, 0, 0, 0};
        // A one-component parameter that takes the whole numbers of its range; kept for the
        // model layer, never read here.
        bool discrete = false;
        std::unique_ptr<CustomParameterValue> customValue;

        ParameterInfo() = default;
        ParameterInfo(const ParameterInfo& other);
        ParameterInfo& operator=(const ParameterInfo& other);
        ParameterInfo(ParameterInfo&&) = default;
        ParameterInfo& operator=(ParameterInfo&&) = default;
    };

    struct HandleParameterValue {
        float values[4] = {0, 0, 0, 0};
        // An owner's word per handle and handle parameter; never interpreted here.
        uint64_t data = 0;
    };

    struct Handle {
        // One entry per handle parameter that existed when the handle was added.
        std::vector<HandleParameterValue> parameters;
        // What the filter attached when the handle was added; never dereferenced here.
        void* data = nullptr;
    };

    FilterData() = default;
    explicit FilterData(uint64_t maxHandleCount) : _maxHandleCount(maxHandleCount) {}
    FilterData(const FilterData& other) = default;
    FilterData& operator=(const FilterData&) = delete;
    virtual ~FilterData() = default;

    // Sources.
    uint64_t sourceCount() const { return _sources.size(); }
    uint32_t addSource(const String& name);
    int sourceIndex(const String& name) const;
    String sourceName(uint32_t index) const;

    // Parameters.
    int32_t addParameter(const String& name, uint64_t components, const float* defaultValue,
                         const float* minValue, const float* maxValue, bool discrete = false);
    int32_t addCustomParameter(const String& name, const CustomParameterValue& prototype);
    int32_t parameterCount() const { return int32_t(_parameters.size()); }
    bool hasParameter(const String& name) const { return _parameterIndices.count(name) != 0; }
    int32_t parameterIndex(const String& name, bool report = true) const;
    String parameterName(int32_t pidx) const;
    const ParameterInfo* parameterInfo(int32_t pidx) const;
    const ParameterInfo* parameterInfo(const String& name) const;
    const float* parameterValues(int32_t pidx) const;
    const float* parameterValues(const String& name) const;
    const CustomParameterValue* customParameterValue(int32_t pidx) const;
    const CustomParameterValue* customParameterValue(const String& name) const;
    // True when a stored value changed. Every component is checked before any is stored: a
    // NaN or infinite component refuses the whole call.
    bool setParameterValues(int32_t pidx, uint64_t count, const float* values);
    bool setCustomParameterValue(int32_t pidx, const CustomParameterValue& value);

    // Handles and handle parameters.
    uint64_t maxHandleCount() const { return _maxHandleCount; }
    uint64_t handleCount() const { return _handles.size(); }
    HandleIterator handlesBegin() const { return _handleIds.begin(); }
    HandleIterator handlesEnd() const { return _handleIds.end(); }
    bool hasHandle(int64_t id) const { return _handles.count(id) != 0; }
    // The new id, or -1 at the handle limit.
    int64_t addHandle();
    void removeHandle(int64_t id);
    void* handleData(int64_t id) const;
    void setHandleData(int64_t id, void* data);

    int32_t addHandleParameter(const String& name, uint64_t components, const float* defaultValue,
                               const float* minValue, const float* maxValue);
    int32_t handleParameterCount() const { return int32_t(_handleParameters.size()); }
    bool hasHandleParameter(const String& name) const {
        return _handleParameterIndices.count(name) != 0;
    }
    int32_t handleParameterIndex(const String& name, bool report = true) const;
    String handleParameterName(int32_t pidx) const;
    const ParameterInfo* handleParameterInfo(int32_t pidx) const;
    const ParameterInfo* handleParameterInfo(const String& name) const;
    const float* handleParameterValues(int64_t id, int32_t pidx) const;
    const float* handleParameterValues(int64_t id, const String& name) const;
    // As setParameterValues, for one handle.
    bool setHandleParameterValues(int64_t id, int32_t pidx, uint64_t count, const float* values);
    uint64_t handleParameterData(int64_t id, const String& name) const;
    void setHandleParameterData(int64_t id, const String& name, uint64_t word);

private:
    int32_t addParameterRecord(std::vector<ParameterInfo>& records,
                               std::map<String, int32_t>& indices, ParameterInfo record,
                               const char* duplicateMessage);
    const Handle* liveHandle(int64_t id) const;
    // The handle's value entry for the named handle parameter, or null (reported).
    const HandleParameterValue* handleEntry(int64_t id, const String& name) const;

    std::vector<String> _sources;
    std::map<String, int32_t> _parameterIndices;
    std::vector<ParameterInfo> _parameters;
    std::map<String, int32_t> _handleParameterIndices;
    std::vector<ParameterInfo> _handleParameters;
    std::map<int64_t, Handle> _handles;
    std::set<int64_t> _handleIds;
    uint64_t _maxHandleCount = 0;
    int32_t _lastHandleId = 0;
};

}  // namespace filtering
}  // namespace lumo
