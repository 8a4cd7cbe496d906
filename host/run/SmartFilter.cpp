/*
 * Turns a filter kept on a smart object into descriptor text and back. Parsing reads the text into
 * a Descriptor, settles the bundle first and only then takes the two optional parts; formatting
 * builds a Descriptor in the same key order and lets it write itself. Both directions name their
 * keys through keyOf, so what one writes the other finds.
 */
#include "host/run/SmartFilter.h"

#include <stdexcept>

#include "host/run/StringIds.h"
#include "platform/hostapi/ActionSuites.h"
#include "platform/hostapi/Descriptors.h"

namespace orvane::host {
namespace {

// Goes into the `unit` field of the settings item; parse copies only that item's keys, so the
// value is not kept on reading.
constexpr std::uint32_t kNullClass = ORVANE_FOUR_CC('n', 'u', 'l', 'l');

// The number depends on the order in which the process first asked for its words, so it is looked
// up at each use instead of being a constant.
std::uint32_t keyOf(const char* word) {
    return typeIdOfString(word);
}

}  // namespace

SmartFilter SmartFilter::parse(const std::string& text, const std::string& origin,
                               const std::string& bundleIdentifier) {
    const Descriptor kept = Descriptor::parse(text, origin);
    // Always throws, so the code after a check may rely on the pointer and type just tested.
    const auto fail = [&](const std::string& fault) {
        throw std::runtime_error(origin + ": " + fault);
    };
    SmartFilter filter;
    const DescriptorItem* bundle = kept.find(keyOf("bundle"));
    if (!bundle || bundle->type != typeChar) {
        fail("not a smart filter (no \"bundle\" TEXT)");
    }
    filter.bundle = bundle->text;
    if (filter.bundle != bundleIdentifier) {
        fail("the smart filter was kept for the bundle \"" + filter.bundle + "\", not for \"" +
             bundleIdentifier + "\"");
    }
    if (const DescriptorItem* parameters = kept.find(keyOf("parameters"))) {
        if (parameters->type != typeRawData) {
            fail("\"parameters\" must be tdta");
        }
        filter.parameters = parameters->text;
    }
    if (const DescriptorItem* settings = kept.find(keyOf("settings"))) {
        if (settings->type != typeObject) {
            fail("\"settings\" must be an object");
        }
        // An object without keys still sets `settings`, which keeps "recorded nothing in it" apart
        // from a missing key.
        filter.settings = Descriptor{settings->items};
    }
    return filter;
}

std::string SmartFilter::format() const {
    Descriptor kept;
    DescriptorItem bundleItem;
    bundleItem.key = keyOf("bundle");
    bundleItem.type = typeChar;
    bundleItem.text = bundle;
    kept.items.push_back(bundleItem);
    // Tests presence, not length: an empty block is written too and is read back as present.
    if (parameters) {
        DescriptorItem item;
        item.key = keyOf("parameters");
        item.type = typeRawData;
        item.text = *parameters;
        kept.items.push_back(item);
    }
    if (settings) {
        DescriptorItem item;
        item.key = keyOf("settings");
        item.type = typeObject;
        item.unit = kNullClass;
        item.items = settings->items;
        kept.items.push_back(item);
    }
    return kept.format();
}

}  // namespace orvane::host
