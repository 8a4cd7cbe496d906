/*
 * Builds the drawers that a skin's state content asks for, turning one XML element into one drawer
 * object. Each factory starts from defaults, lets the attributes overwrite them in whatever order
 * they stand, and refuses names it does not know, so a misspelt attribute stops the load. Colours,
 * icons and images come from the style passed in, which means a drawer sees just what the sheet
 * has defined up to that point. Icon, pattern and nine-part drawers also walk their variants and
 * collect one image per scale factor.
 */
#include "gui/XmlStyleFactories.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/ColorDrawer.h"
#include "gui/IconDrawer.h"
#include "gui/PatternDrawer.h"
#include "gui/StyleValues.h"
#include "gui/TextDrawer.h"
#include "gui/XRectDrawer.h"

namespace lumo::gui {

namespace {

using String = Style::String;
using Node = XmlStyle::Node;

// The length is passed along, so the copy does not depend on a terminating zero.
std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

// Makes a new colour object per call, so a default is not tied to a named colour and stays black
// when the sheet replaces one.
ColorPtr opaqueBlack() {
    return ColorPtr(new Style::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace

// The folder goes unnamed because nothing here is loaded from disk.
DrawerPtr createColorDrawer(const Node& element, const String&, XmlStyle& style) {
    ColorPtr color = opaqueBlack();
    double cornerRadius = 0.0;
    int outline = 0;
    Margins margins;
    for (auto a = element.beginAttributes(); a.valid(); ++a) {
        const String name = a.name();
        if (name == "color") {
            // For a named colour this is the style's shared object, so a later replacement of that
            // colour in the sheet reaches this drawer too.
            color = style.colorValue(a.value());
        } else if (name == "cornerradius") {
            cornerRadius = a.valueDouble();
        } else if (name == "outline") {
            outline = a.valueInt();
        } else if (name == "margin") {
            margins = marginsFromRect(parseRect(a.value()));
        } else {
            throw StyleException("Invalid attribute in 'ColorRect': " + text(name));
        }
    }
    return DrawerPtr(new ColorDrawer(color, cornerRadius, outline, margins));
}

// The drawer gets the bare font identifier and the address of the style. The identifier is not
// looked up here, so a font the sheet lacks does not stop this factory.
DrawerPtr createTextDrawer(const Node& element, const String&, XmlStyle& style) {
    String fontId;
    int flags = 0;
    ColorPtr color = opaqueBlack();
    Margins margins;
    int wrapMode = 0;
    for (auto a = element.beginAttributes(); a.valid(); ++a) {
        const String name = a.name();
        if (name == "font") {
            fontId = a.value();
        } else if (name == "flags") {
            flags = parseTextFlags(a.value());
        } else if (name == "color") {
            color = style.colorValue(a.value());
        } else if (name == "margin") {
            margins = marginsFromRect(parseRect(a.value()));
        } else if (name == "wrapmode") {
            wrapMode = parseWrapMode(a.value());
        } else {
            throw StyleException("Unknown attribute in 'text': " + text(name));
        }
    }
    // The font is the one attribute without a usable default; the others may be left out.
    if (fontId.empty()) {
        throw StyleException("No font identifier given.");
    }
    return DrawerPtr(new TextDrawer(&style, fontId, flags, color, margins, wrapMode));
}

// Images come from two places: a name on the element itself brings in a whole set of variants from
// the style, otherwise each variant finds or loads its own image.
DrawerPtr createIconDrawer(const Node& element, const String& folder, XmlStyle& style) {
    IconDrawer::Variants variants;
    bool tookIcon = false;
    const auto iconName = element.findAttribute(String("name", text::MrmStatic));
    if (iconName.valid()) {
        // The variants are copied, so a later definition of the same icon in the sheet does not
        // change this drawer.
        if (const XmlStyle::Variants* icon = style.iconVariants(iconName.value())) {
            variants = *icon;
            tookIcon = true;
        }
    }
    int flags = 0;
    math::Vec2i offset(0, 0);
    // Runs even when the variants were taken above, because the position is read here and bad
    // attributes must still be refused.
    forEachVariant(element, [&](const Node& variant) {
        double factor = 1.0;
        String img;
        String name;
        math::Recti subrect;
        for (auto a = variant.beginAttributes(); a.valid(); ++a) {
            const String attribute = a.name();
            if (attribute == "factor") {
                factor = parseNumber(a.value());
            } else if (attribute == "img") {
                img = a.value();
            } else if (attribute == "subrect") {
                subrect = parseIntRect(a.value());
            } else if (attribute == "pos") {
                const IconPosition position = parseIconPosition(a.value());
                // One set of flags and one offset serve the whole drawer: flags add up over the
                // variants, while the offset is the one read last.
                flags |= position.flags;
                offset = position.offset;
            } else if (attribute == "color") {
                style.colorValue(a.value());
            } else if (attribute == "name") {
                name = a.value();
            } else {
                throw StyleException("Invalid attribute in icon." + text(attribute));
            }
        }
        IconDrawer::ImagePtr image;
        // Waits until the attribute loop has ended, since the lookup needs the factor and that may
        // be written after the name.
        if (!name.empty()) {
            image = style.iconImage(name, factor);
        }
        // Falls back to a file when the name was missing or gave no image. With neither a file nor
        // a sub-rectangle there is nothing to load, and the sheet is refused.
        if (!image) {
            if (img.empty() && isUnset(subrect)) {
                throw StyleException("Invalid icon format for icon: " + text(name));
            }
            image = style.loadImage(folder + img, subrect);
        }
        // A set taken from the style stays as it was; images found in this loop are added just
        // when there is no such set.
        if (!tookIcon) {
            variants.emplace(factor, image);
        }
    });
    return DrawerPtr(new IconDrawer(offset, flags, variants));
}

DrawerPtr createPatternDrawer(const Node& element, const String& folder, XmlStyle& style) {
    PatternDrawer::Variants variants;
    forEachVariant(element, [&](const Node& variant) {
        double factor = 1.0;
        String img;
        String icon;
        bool namesIcon = false;
        math::Recti subrect;
        for (auto a = variant.beginAttributes(); a.valid(); ++a) {
            const String attribute = a.name();
            if (attribute == "img") {
                img = a.value();
            } else if (attribute == "subrect") {
                subrect = parseIntRect(a.value());
            } else if (attribute == "icon") {
                icon = a.value();
                namesIcon = true;
            } else if (attribute == "factor") {
                factor = parseNumber(a.value());
            } else {
                throw StyleException("Invalid attribute in pattern: " + text(attribute));
            }
        }
        PatternDrawer::ImagePtr image;
        // An icon attribute wins over img and subrect, which are then ignored whatever the order
        // of the attributes.
        if (namesIcon) {
            const XmlStyle::Variants* found = style.iconVariants(icon);
            if (!found) {
                LUMO_LOGF(WARNING, "Icon resource %* not found.") % icon;
            } else if (found->count(1.0)) {
                image = found->at(1.0);
            }
            LUMO_ASSERT(image);
        } else {
            image = style.loadImage(folder + img, subrect);
        }
        variants.emplace(factor, image);
    });
    return DrawerPtr(new PatternDrawer(variants));
}

// Cuts an image from the skin and describes its stretchable middle by insets from the four edges.
DrawerPtr createXRectDrawer(const Node& element, const String& folder, XmlStyle& style) {
    XRectDrawer::Variants variants;
    forEachVariant(element, [&](const Node& variant) {
        double factor = 1.0;
        String img;
        math::Recti subrect;
        math::Recti border;
        math::Recti offsets;
        for (auto a = variant.beginAttributes(); a.valid(); ++a) {
            const String attribute = a.name();
            if (attribute == "img") {
                img = a.value();
            } else if (attribute == "factor") {
                factor = parseNumber(a.value());
            } else if (attribute == "subrect") {
                subrect = parseIntRect(a.value());
            } else if (attribute == "border") {
                border = parseIntRect(a.value());
            } else if (attribute == "offsets") {
                offsets = parseIntRect(a.value());
            } else if (attribute == "color") {
                style.colorValue(a.value());
            } else {
                throw StyleException("Invalid attribute in xrect.");
            }
        }
        // Either one alone passes; the refusal is for a variant that gives neither.
        if (img.empty() && isUnset(subrect)) {
            throw StyleException("Invalid xrect format.");
        }
        const XmlStyle::ImagePtr image = style.loadImage(folder + img, subrect);
        // Measured from the corner of the cut-out image, not of the file it came from, which is
        // why it starts at 0,0 wherever the sub-rectangle lies.
        const math::GuiRect outer(math::GenVec<double, 2>(0.0, 0.0),
                                  math::GenVec<double, 2>(subrect.width(), subrect.height()));
        // The border holds edge widths, not a rectangle: mins are the left and top insets, maxs
        // the right and bottom ones. With a 32 by 32 sub-rectangle, mins 4,4 and maxs 6,6, the
        // inner part runs from 4,4 to 26,26.
        const math::GuiRect inner(
            math::GenVec<double, 2>(outer.mins.x + border.mins.x, outer.mins.y + border.mins.y),
            math::GenVec<double, 2>(outer.maxs.x - border.maxs.x, outer.maxs.y - border.maxs.y));
        XRectDrawer::Entry entry;
        entry.xrect = XRect(image, outer, inner, true);
        // The offsets follow the same scheme as the border: mins for left and top, maxs for right
        // and bottom.
        entry.left = offsets.mins.x;
        entry.top = offsets.mins.y;
        entry.right = offsets.maxs.x;
        entry.bottom = offsets.maxs.y;
        variants.emplace(factor, entry);
    });
    return DrawerPtr(new XRectDrawer(variants));
}

}  // namespace lumo::gui
