#pragma once

#include <vector>

#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

// One parameter of a stored filter, as text; made once and shared between copies.
struct FilterParameterRecord {
    Configuration::String name;
    Configuration::String value;
    Configuration::String valueType;
};
using FilterParameterPtr = util::SharedPtr<FilterParameterRecord>;

struct FilterRecord {
    Configuration::String name;
    std::vector<FilterParameterPtr> parameters;
    Configuration::String controlPoints;  // empty when the filter has none
};

// A configuration that also holds a filter stack: each filter's parameters as text and its
// optional control-point text, written before the groups. The file and text format of
// presets, the sticky filter state and filter stacks handed over by the host. A document
// that cannot be read leaves no filters half-read behind.
class FilterModuleXMLConfiguration : public Configuration {
public:
    FilterModuleXMLConfiguration();
    // The other's content and filters (parameter records shared); a null pointer fails a check
    // and leaves this empty.
    explicit FilterModuleXMLConfiguration(
        const util::SharedPtr<FilterModuleXMLConfiguration>& other);

    void addFilter(const String& name, const std::vector<FilterParameterPtr>& parameters,
                   const String& controlPoints);
    const std::vector<String>& filterNames() const { return names; }
    // Of every parameter read from documents, in document order.
    const std::vector<String>& parameterNames() const { return parameters; }
    std::size_t filterCount() const { return records.size(); }
    // For i below filterCount().
    const std::vector<FilterParameterPtr>& filterParameters(std::size_t i) const;
    const String& filterControlPoints(std::size_t i) const;
    // From the first record of that filter that has the parameter; false, with a warning,
    // when none has.
    bool deleteFilterParameter(const String& filterName, const String& parameterName);
    // The last "name" key met in a group of the last document read.
    const String& settingsName() const { return settings; }

    void clearAll() override;
    void serializeInternal(NodeIterator node) const override;
    void deserializeInternal(NodeIterator node) override;

private:
    std::vector<FilterRecord> records;
    std::vector<String> names;
    std::vector<String> parameters;
    String settings;
};

}  // namespace lumo::plugin_common
