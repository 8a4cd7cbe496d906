/*
 * Holds the levels and curves of one channel, announces changes to them and converts them to and
 * from XML text. Changes go through set(), which refuses values that are not finite, ignores equal
 * data and emits the signals in a fixed order. Reading text collects the entries in a KeyTable,
 * builds a complete Data from it and only then calls set(), so text that fails part way leaves the
 * old value in place. The key names written by toString() and looked up by fromString() must stay
 * the same.
 */
#include "plugin/common/filtering/LacDataValue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "common/libs/stdlib/xml/XmlException.h"
#include "filtermodule/ParameterTraits.h"

namespace lumo {
namespace pluginfilter {

using lumo::text::FastString;
using lumo::xml::XmlDocumentRapid;
using lumo::xml::XmlException;
using Data = LacDataValue::Data;
using Point = Data::Point;
using String = FastString<char>;

namespace {

bool finitePoint(const Point& p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]);
}

bool finiteData(const Data& data) {
    if (!finitePoint(data.lowNode()) || !finitePoint(data.highNode()) ||
        !std::isfinite(data.gamma())) {
        return false;
    }
    for (uint64_t i = 0; i < data.nodeCount(); ++i) {
        if (!finitePoint(data.node(i))) {
            return false;
        }
    }
    return true;
}

void addKey(XmlDocumentRapid::NodeIterator& root, const String& name, const String& value) {
    XmlDocumentRapid::NodeIterator key = root.appendChild(String("key"));
    key.appendAttribute(String("name"), name);
    key.appendAttribute(String("value"), value);
}

// Numbers start at zero: indexed("intNodeX", 2) gives "intNodeX2".
String indexed(const char* name, uint64_t i) {
    return String(name, lumo::text::MrmStatic) + lumo::text::itostr(static_cast<long long>(i), 10);
}

// The settings read from the "key" entries, by name.
class KeyTable {
public:
    // If a name occurs twice, the later value replaces the earlier one.
    void add(const String& name, float value) { _values[name.c_str()] = value; }
    // A missing key is an error, but a value out of range is not: it is moved to the nearer limit,
    // so a gamma of 1.7 is read as 1.0.
    float get(const String& name, float lo, float hi) const {
        const auto found = _values.find(name.c_str());
        if (found == _values.end()) {
            throw XmlException("Missing key'" + name + "'.");
        }
        return std::clamp(found->second, lo, hi);
    }
    Point point(const String& x, const String& y) const {
        // Fetched in a statement of its own because C++ does not fix the order in which arguments
        // are evaluated. When both keys are missing, the exception thus names x every time.
        const float px = get(x, 0.0f, 1.0f);
        return Point(px, get(y, 0.0f, 1.0f));
    }

private:
    std::map<std::string, float> _values;
};

}  // namespace

// Starts with a fresh ValueBase, so listeners connected to the other value do not hear about
// changes to this one.
LacDataValue::LacDataValue(const LacDataValue& other) : ValueBase(), _data(other._data) {}

void LacDataValue::set(const Data& data) {
    if (!finiteData(data)) {
        LUMO_LOGF(WARNING, "Levels and curves data not stored: a value is not finite");
        return;
    }
    // Equal data emits no signal, so listeners are not woken when nothing has changed.
    if (data == _data) {
        return;
    }
    // Listeners to this signal still see the old data, which is their last chance to read it. The
    // two signals after the assignment see the new data.
    _beforeChange.emit();
    _data = data;
    _changed.emit();
    _afterChange.emit();
}

void LacDataValue::resetToDefault() {
    set(Data());
}

FastString<char> LacDataValue::toString() const {
    using lumo::filtermodule::floatText;
    const XmlDocumentRapid::Ptr document = XmlDocumentRapid::create(String("Lac_serialization"));
    XmlDocumentRapid::NodeIterator root = document->rootNode();
    addKey(root, String("lowNodeX"), floatText(_data.lowNode()[0]));
    addKey(root, String("lowNodeY"), floatText(_data.lowNode()[1]));
    addKey(root, String("highNodeX"), floatText(_data.highNode()[0]));
    addKey(root, String("highNodeY"), floatText(_data.highNode()[1]));
    addKey(root, String("gamma"), floatText(_data.gamma()));
    // Written so that fromString() knows how many numbered node keys to look for.
    addKey(root, String("intNodeCount"),
           lumo::text::itostr(static_cast<long long>(_data.nodeCount()), 10));
    for (uint64_t i = 0; i < _data.nodeCount(); ++i) {
        addKey(root, indexed("intNodeX", i), floatText(_data.node(i)[0]));
        addKey(root, indexed("intNodeY", i), floatText(_data.node(i)[1]));
    }
    return root.toString();
}

void LacDataValue::fromString(const FastString<char>& text) {
    const XmlDocumentRapid::Ptr document = XmlDocumentRapid::loadFromData(text);
    // Text that gives no usable document is logged and the value stays as it is, whereas missing
    // or invalid keys further down throw an XmlException.
    if (!document || !document->rootNode().valid()) {
        LUMO_LOGF(ERROR, "Invalid XML string passed to LacDataValue::deserialize: %*") % text;
        return;
    }
    const XmlDocumentRapid::NodeIterator root = document->rootNode();
    KeyTable table;
    long count = 0;
    for (XmlDocumentRapid::NodeIterator child = root.beginChildren(); child != root.endChildren();
         ++child) {
        // An element with another name is reported and skipped, and reading goes on with the next
        // one.
        if (!(child.name() == String("key"))) {
            LUMO_FAIL_MSG("false", "Can not deserialize LAC Data");
            LUMO_LOGF(WARNING, "Can not deserialize levels and curves data.");
            continue;
        }
        const String name = child.findAttribute(String("name")).value();
        const XmlDocumentRapid::AttributeIterator value = child.findAttribute(String("value"));
        if (name == String("intNodeCount")) {
            // The count is kept apart from the table, since it is a whole number and is not
            // clamped like the settings.
            count = value.valueLong();
            if (count < 0) {
                throw XmlException("Invalid key'intNodeCount': " + value.value());
            }
            continue;
        }
        const double number = value.valueDouble();
        // A stored NaN or infinity, or a number beyond the float range, is refused.
        if (!std::isfinite(static_cast<float>(number))) {
            throw XmlException("Invalid key'" + name + "': " + value.value());
        }
        table.add(name, static_cast<float>(number));
    }

    Data data;
    // Lookups start only after all entries are read, so their order in the text does not matter.
    // Names that are never looked up have no effect.
    data.setLowNode(table.point(String("lowNodeX"), String("lowNodeY")));
    data.setHighNode(table.point(String("highNodeX"), String("highNodeY")));
    data.setGamma(table.get(String("gamma"), -1.0f, 1.0f));
    // A count of 2 requires intNodeX0, intNodeY0, intNodeX1 and intNodeY1, and throws if one is
    // missing. Node keys numbered 2 or higher would then be ignored.
    for (long i = 0; i < count; ++i) {
        // Nodes beyond the tenth and nodes on an x already taken are dropped.
        data.addNode(
            table.point(indexed("intNodeX", uint64_t(i)), indexed("intNodeY", uint64_t(i))));
    }
    set(data);
}

bool LacDataValue::assignFrom(const lumo::util::ValueBase& other, bool) {
    // The cast gives null for any other kind of value, and this one is then left unchanged.
    const LacDataValue* val = dynamic_cast<const LacDataValue*>(&other);
    if (!val) {
        LUMO_FAIL("val");
        return false;
    }
    set(val->get());
    // True says that the types matched; set() emits nothing if the data was already equal.
    return true;
}

}  // namespace pluginfilter
}  // namespace lumo
