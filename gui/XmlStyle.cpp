/*
 * Answers style queries and draws parts and icons from tables filled when the sheet is loaded.
 * Drawing a part goes from part name to state name to a list of drawers, which run in order with
 * the state's tint. Icons are stored per display scale and the variant is chosen at drawing time.
 * Lookups that miss mostly answer a default or a null value, while drawing a missing part or state
 * is logged and handed to the base class.
 */
#include "gui/XmlStyle.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Canvas.h"
#include "gui/StyleVariants.h"
#include "imaging/Image.h"

namespace lumo::gui {

namespace {

template <class Map>
Style::Names keysOf(const Map& table) {
    // A fresh list on each call, in the map's sorted key order; later changes to it do not reach
    // the style.
    Style::Names names(new std::vector<Style::String>());
    for (const auto& entry : table) {
        names->push_back(entry.first);
    }
    return names;
}

}  // namespace

XmlStyle::~XmlStyle() = default;

void XmlStyle::drawPart(Canvas& canvas, const Rect& rect, const String& part, const String& state,
                        const String& text) {
    const auto partIt = _parts.find(part);
    if (partIt == _parts.end()) {
        LUMO_LOGF(ERROR, "Missing Stylepart %*") % part;
        Style::drawPart(canvas, rect, part, state, text);
        return;
    }
    const auto stateIt = partIt->second.states.find(state);
    // A missing state is logged only at debug level, unlike a missing part, but falls back in the
    // same way.
    if (stateIt == partIt->second.states.end()) {
        LUMO_LOGF(DEBUG, "Warning: xml style state %* not found for part %*") % state % part;
        Style::drawPart(canvas, rect, part, state, text);
        return;
    }
    const State& found = stateIt->second;
    // Later drawers paint over earlier ones. If one throws, the rest are skipped and the fallback
    // goes on top of whatever was already drawn.
    for (const DrawerPtr& drawer : found.drawers) {
        const DrawArgs args{*found.tint, rect, text};
        try {
            drawer->draw(canvas, args);
        } catch (const StyleException& e) {
            // A drawer without a variant for this display: the part shows as missing.
            if (_failedParts.insert(part).second) {
                // insert reports true only for a new name, so this is logged once per part, even
                // if another of its states fails later. Without that, each repaint would log
                // again.
                LUMO_LOGF(ERROR, "Cannot draw style part %* in state %*: %*") % part % state %
                    e.what();
            }
            paintFallback(canvas, rect);
            return;
        }
    }
}

// Takes the largest width and height over all states, so the size does not depend on the current
// state: requests of (20, 10) and (12, 16) give (20, 16). An unknown part returns the given size,
// a known part without drawers (0, 0).
Style::Vec XmlStyle::partSize(const String& part, const Vec& size, const String& text) {
    const auto partIt = _parts.find(part);
    if (partIt == _parts.end()) {
        return size;
    }
    Vec result(0.0, 0.0);
    for (const auto& state : partIt->second.states) {
        for (const DrawerPtr& drawer : state.second.drawers) {
            const Vec asked = drawer->size(size, text);
            result = Vec(std::max(result.x, asked.x), std::max(result.y, asked.y));
        }
    }
    return result;
}

// The default covers both an unknown widget and a known widget without this metric.
double XmlStyle::metric(const String& widget, const String& name, double defaultValue) {
    const auto widgetIt = _widgets.find(widget);
    if (widgetIt == _widgets.end()) {
        return defaultValue;
    }
    const auto found = widgetIt->second.metrics.find(name);
    return found == widgetIt->second.metrics.end() ? defaultValue : found->second;
}

Margins XmlStyle::margins(const String& widget, const String& name, const Margins& defaultValue) {
    const auto widgetIt = _widgets.find(widget);
    if (widgetIt == _widgets.end()) {
        return defaultValue;
    }
    const auto found = widgetIt->second.margins.find(name);
    return found == widgetIt->second.margins.end() ? defaultValue : found->second;
}

// There is no default to pass, so a missing entry and an empty value look the same to the caller.
Style::String XmlStyle::stringMetric(const String& widget, const String& name) {
    const auto widgetIt = _widgets.find(widget);
    if (widgetIt == _widgets.end()) {
        return String();
    }
    const auto found = widgetIt->second.strings.find(name);
    return found == widgetIt->second.strings.end() ? String() : found->second;
}

util::SharedPtr<Font> XmlStyle::font(const String& fontId) {
    const auto found = _fonts.find(fontId);
    return found == _fonts.end() ? util::SharedPtr<Font>() : found->second.font;
}

XmlStyle::ImagePtr XmlStyle::iconImage(const String& icon) {
    return iconImage(icon, 1.0);
}

XmlStyle::ImagePtr XmlStyle::iconImage(const String& icon, double factor) {
    const Variants* variants = iconVariants(icon);
    if (!variants) {
        LUMO_LOGF(WARNING, "Icon resource %* not found.") % icon;
        return ImagePtr();
    }
    return selectByFactor(*variants, factor).first->second;
}

// The pointer leads into the icon table and must not outlive this style.
const XmlStyle::Variants* XmlStyle::iconVariants(const String& icon) const {
    const auto found = _icons.find(icon);
    return found == _icons.end() ? nullptr : &found->second;
}

math::GenVec<int, 2> XmlStyle::iconSize(const String& icon) {
    const Variants* variants = iconVariants(icon);
    if (!variants) {
        return math::GenVec<int, 2>(0, 0);
    }
    // Only the factor 1 variant counts, so the size does not change with the display. An icon
    // without that variant reports (0, 0), even if it has others.
    const auto found = variants->find(1.0);
    if (found == variants->end() || !found->second) {
        return math::GenVec<int, 2>(0, 0);
    }
    return found->second->size();
}

void XmlStyle::drawIcon(Canvas& canvas, const Rect& rect, const String& icon) {
    const Variants* variants = iconVariants(icon);
    if (!variants) {
        LUMO_LOGF(WARNING, "Icon resource %* not found.") % icon;
        return;
    }
    const auto chosen = selectByFactor(*variants, canvas.pixelScale());
    const ImagePtr& image = chosen.first->second;
    // An icon that is defined but holds a null image throws, whereas an undefined one is only
    // logged above.
    if (!image) {
        throw StyleException(std::string("could not found icon to draw. name = ") + icon.c_str());
    }
    const math::Vec2i pixels = image->size();
    const CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
    const CornerColors colors{white, white, white, white};
    Vec position(std::trunc(rect.mins.x), std::trunc(rect.mins.y));
    // Without an exact variant, one image pixel covers one canvas unit, and the canvas transform
    // does the scaling.
    if (!chosen.second) {
        canvas.drawImage(Rect(position, position + Vec(pixels.x, pixels.y)), colors, 0, image, true,
                         1);
        return;
    }
    DevicePixels device(canvas, true);
    // The position is truncated again after the mapping, because a whole canvas position need not
    // be a whole device position, and the image should start on a pixel.
    const Vec mapped = device.toDevice(position);
    position = Vec(std::trunc(mapped.x), std::trunc(mapped.y));
    // Read while device is in effect. Dividing by the scale still on the canvas cancels it: 32
    // image pixels at a scale of 2 become 16 units, which again cover 32 pixels.
    const Vec remaining = canvas.transform().scale();
    const Vec size(pixels.x / remaining.x, pixels.y / remaining.y);
    canvas.drawImage(Rect(position, position + size), colors, 0, image, true, 1);
}

Style::Color XmlStyle::color(const String& name) {
    const auto found = _colors.find(name);
    // An unknown name gives a fully transparent colour, so callers cannot tell it from a defined
    // transparent one.
    return found == _colors.end() ? Color(0.0f, 0.0f, 0.0f, 0.0f) : *found->second;
}

void XmlStyle::setScaleFactor(double factor) {
    // Zero is ignored and the previous factor stays in force.
    if (factor != 0.0) {
        _scaleFactor = factor;
    }
}

Style::Names XmlStyle::widgetNames() {
    return keysOf(_widgets);
}

Style::Names XmlStyle::fontNames() {
    return keysOf(_fonts);
}

Style::Names XmlStyle::partNames() {
    return keysOf(_parts);
}

Style::Names XmlStyle::imageNames() {
    // Lists the keys of the image cache, which are separate from the icon names.
    return keysOf(_imageCache);
}

Style::Names XmlStyle::iconNames() {
    return keysOf(_icons);
}

Style::Names XmlStyle::colorNames() {
    return keysOf(_colors);
}

util::SharedPtr<Style> loadStyleSheet(const Style::String& path) {
    // The whole sheet is read inside the constructor, so a returned style is complete; if reading
    // throws, no style object is left behind.
    return util::SharedPtr<Style>(new XmlStyle(path));
}

}  // namespace lumo::gui
