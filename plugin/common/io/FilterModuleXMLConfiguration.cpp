/*
 * Extends the group-based configuration with a list of filters and carries both in the same XML
 * tree. The overridden tree walk writes the filters first and then lets the base class write its
 * groups; reading gathers the filters into local lists, has the base class read the groups, and
 * only then keeps what was gathered. The load and save methods of the base class reach this code
 * through virtual calls and clear the object before a read.
 */
#include "plugin/common/io/FilterModuleXMLConfiguration.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::plugin_common {

namespace {

using String = Configuration::String;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// For attributes that must be present; optional ones go through findAttribute and a valid() test
// instead.
String attribute(const Configuration::NodeIterator& node, const char* name) {
    return node.findAttributeChecked(literal(name)).value();
}

}  // namespace

FilterModuleXMLConfiguration::FilterModuleXMLConfiguration() = default;

FilterModuleXMLConfiguration::FilterModuleXMLConfiguration(
    const util::SharedPtr<FilterModuleXMLConfiguration>& other) {
    if (!other) {
        LUMO_FAIL("false");
        return;
    }
    copyContent(*other);
    // Copies the lists but shares the parameter records they point to. Deleting a parameter from
    // the copy leaves the original's list alone, whereas changing a record's value shows in both.
    records = other->records;
    names = other->names;
    parameters = other->parameters;
    settings = other->settings;
}

void FilterModuleXMLConfiguration::addFilter(const String& name,
                                             const std::vector<FilterParameterPtr>& parameterList,
                                             const String& controlPoints) {
    // Names are not checked for duplicates, so the same filter can stand in the stack more than
    // once.
    names.push_back(name);
    records.push_back(FilterRecord{name, parameterList, controlPoints});
}

const std::vector<FilterParameterPtr>& FilterModuleXMLConfiguration::filterParameters(
    std::size_t i) const {
    return records[i].parameters;
}

const String& FilterModuleXMLConfiguration::filterControlPoints(std::size_t i) const {
    return records[i].controlPoints;
}

bool FilterModuleXMLConfiguration::deleteFilterParameter(const String& filterName,
                                                         const String& parameterName) {
    // A record of the right name without the parameter does not end the search: with two "Blur"
    // filters of which only the second has "radius", the second loses it. Returning straight after
    // the erase matters, as the iterator is invalid by then. The list behind parameterNames() is
    // not changed.
    for (FilterRecord& record : records) {
        if (record.name != filterName) {
            continue;
        }
        for (auto it = record.parameters.begin(); it != record.parameters.end(); ++it) {
            if ((*it)->name == parameterName) {
                record.parameters.erase(it);
                return true;
            }
        }
    }
    LUMO_LOGF(WARNING,
              "FilterModuleXMLConfiguration::deleteFilterParameter:  filter: %* does not have the "
              "parameter : %* ") %
        filterName % parameterName;
    return false;
}

// Also reached through the base class before it reads, which is what keeps a new document's
// filters from piling up on the old ones.
void FilterModuleXMLConfiguration::clearAll() {
    records.clear();
    names.clear();
    parameters.clear();
    settings = String();
    Configuration::clearAll();
}

void FilterModuleXMLConfiguration::serializeInternal(NodeIterator node) const {
    for (const FilterRecord& record : records) {
        NodeIterator filter = node.appendChild(literal("filter"));
        filter.appendAttribute(literal("name"), record.name);
        for (const FilterParameterPtr& parameter : record.parameters) {
            NodeIterator element = filter.appendChild(literal("parameter"));
            element.appendAttribute(literal("name"), parameter->name);
            element.appendAttribute(literal("value"), parameter->value);
            element.appendAttribute(literal("valueType"), parameter->valueType);
        }
        // The element is named after the filter, so "Tone" gives "Tone_cp", and the name must be
        // one XML allows for an element. Filters without control points get no element and read
        // back with an empty text.
        if (!record.controlPoints.empty()) {
            filter.appendChild(record.name + "_cp")
                .appendAttribute(literal("cp"), record.controlPoints);
        }
    }
    Configuration::serializeInternal(node);
}

void FilterModuleXMLConfiguration::deserializeInternal(NodeIterator node) {
    // Read whole before anything is kept, so that a failure leaves no partial stack.
    std::vector<FilterRecord> readRecords;
    std::vector<String> readNames;
    std::vector<String> readParameters;
    // Starts from the present value, so a document without such a key leaves the settings name as
    // it was before this call.
    String readSettings = settings;
    for (NodeIterator child = node.beginChildren(); child.valid(); ++child) {
        const String element = child.name();
        if (element == "filter") {
            const auto nameAttribute = child.findAttribute(literal("name"));
            FilterRecord record;
            // A filter without a name still becomes a record, with an empty name, and its control
            // points are then looked for under "_cp".
            if (nameAttribute.valid()) {
                record.name = nameAttribute.value();
                readNames.push_back(record.name);
            }
            const String controlPointElement = record.name + "_cp";
            for (NodeIterator item = child.beginChildren(); item.valid(); ++item) {
                const String itemName = item.name();
                if (itemName == "parameter") {
                    FilterParameterPtr parameter(
                        new FilterParameterRecord{attribute(item, "name"), attribute(item, "value"),
                                                  attribute(item, "valueType")});
                    readParameters.push_back(parameter->name);
                    record.parameters.push_back(parameter);
                }
                if (itemName == controlPointElement) {
                    record.controlPoints = attribute(item, "cp");
                }
            }
            readRecords.push_back(record);
        } else if (element == "group") {
            for (NodeIterator key = child.beginChildren(); key.valid(); ++key) {
                // When several keys match, the last one wins. The name is required here, while the
                // base class simply skips a key without one.
                if (key.name() == "key" && attribute(key, "name") == "name") {
                    readSettings = attribute(key, "value");
                }
            }
        }
    }
    // Comes before the inserts because it can throw, in which case none of the filters read are
    // kept. The inserts append, so replacing the old stack is left to the caller's clearAll.
    Configuration::deserializeInternal(node);
    records.insert(records.end(), readRecords.begin(), readRecords.end());
    names.insert(names.end(), readNames.begin(), readNames.end());
    parameters.insert(parameters.end(), readParameters.begin(), readParameters.end());
    settings = readSettings;
}

}  // namespace lumo::plugin_common
