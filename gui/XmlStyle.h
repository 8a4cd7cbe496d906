#pragma once

#include <map>
#include <set>
#include <vector>

#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "gui/Drawer.h"
#include "gui/Style.h"

namespace lumo::gui {

// The style read from an XML style sheet (a skin) and every file it includes: named colours,
// fonts, widget metrics, templates, icons and parts, whose states list drawers and a tint.
// Built once by the constructor; GUI thread only.
class XmlStyle : public Style {
public:
    using Node = xml::XmlDocumentRapid::NodeIterator;
    using ImagePtr = util::SharedPtr<imaging::Image>;
    using Variants = std::map<double, ImagePtr>;
    // Makes the drawer of an element; `folder` is that of the file holding it, ending in "/".
    using DrawerFactory = DrawerPtr (*)(const Node& element, const String& folder, XmlStyle& style);

    struct WidgetMetrics {
        String name;
        std::map<String, double> metrics;
        std::map<String, String> strings;
        std::map<String, Margins> margins;
    };
    struct Template {
        String folder;
        Node element;  // keeps its document alive
    };
    struct State {
        ColorPtr tint;
        std::vector<DrawerPtr> drawers;
    };
    struct Part {
        String name;
        std::map<String, State> states;
    };
    struct FontEntry {
        String family;  // may list several families separated by ";"
        int size = 0;
        int flags = 0;  // bold 1, italic 2, underline 4, blurred 8, no sub-pixel rendering 32
        int leadingOffset = 0;
        util::SharedPtr<Font> font;
    };

    // Reads the sheet at `path`. Every refusal, including an image or an include that cannot
    // be read and a file or template that refers to itself, is a StyleException; nothing of a
    // partly read sheet survives.
    explicit XmlStyle(const String& path);
    ~XmlStyle() override;

    // The language code that "lang" elements of fonts are matched against in later loads.
    static void setLanguage(const String& code);
    static String language();

    void drawPart(Canvas& canvas, const Rect& rect, const String& part, const String& state,
                  const String& text) override;
    Vec partSize(const String& part, const Vec& size, const String& text) override;
    double metric(const String& widget, const String& name, double defaultValue) override;
    Margins margins(const String& widget, const String& name, const Margins& defaultValue) override;
    String stringMetric(const String& widget, const String& name) override;
    util::SharedPtr<Font> font(const String& fontId) override;
    ImagePtr iconImage(const String& icon) override;
    math::GenVec<int, 2> iconSize(const String& icon) override;
    void drawIcon(Canvas& canvas, const Rect& rect, const String& icon) override;
    Color color(const String& name) override;
    void setScaleFactor(double factor) override;
    Names widgetNames() override;
    Names fontNames() override;
    Names partNames() override;
    Names imageNames() override;
    Names iconNames() override;
    Names colorNames() override;

    double scaleFactor() const { return _scaleFactor; }
    // The icon's variant for `factor` (exact, else factor 1); null, with a warning, when the
    // icon is not defined. Throws "Resource not found in map" when it has neither factor.
    ImagePtr iconImage(const String& icon, double factor);
    // The variants of a defined icon, or null.
    const Variants* iconVariants(const String& icon) const;

    // Used by the drawer factories while the sheet is read.
    // A defined colour's shared object, or a private one from a literal.
    ColorPtr colorValue(const String& text);
    // The part `subrect` of the PNG at `path`, each file decoded once per style.
    ImagePtr loadImage(const String& path, const math::Recti& subrect);

private:
    void parseFile(const String& path);
    void parseDefinition(const Node& element, const String& path, const String& folder);
    void parseInclude(const Node& element, const String& folder);
    void parseColor(const Node& element);
    void parseFont(const Node& element, const String& name, const FontEntry& base);
    void parseWidget(const Node& element);
    void parseTemplate(const Node& element, const String& folder);
    void parseIcon(const Node& element, const String& folder);
    std::pair<double, ImagePtr> parseIconEntry(const Node& element, const String& folder);
    void parsePart(const Node& element, const String& folder);
    std::pair<String, State> parseState(const Node& element, const String& folder, Part& part);
    void parseStateGroup(const Node& element, const String& folder, Part& part);
    void parseStateContent(const Node& element, const String& folder, Part& part, State& state);
    void useTemplate(const String& name, Part& part, State& state);
    ImagePtr decodeImage(const String& path);
    static bool hasAction(const Node& element, const char* word);

    std::map<String, DrawerFactory> _drawerFactories;
    std::map<String, WidgetMetrics> _widgets;
    std::map<String, Template> _templates;
    std::map<String, Part> _parts;
    std::map<String, ImagePtr> _imageCache;
    std::map<String, Variants> _icons;
    std::map<String, ColorPtr> _colors;
    double _scaleFactor = 1.0;
    std::map<String, FontEntry> _fonts;

    // The files being read and the templates being expanded, outermost first.
    std::vector<String> _openFiles;
    std::vector<String> _openTemplates;
    // Parts whose drawing failed; each is reported once.
    std::set<String> _failedParts;
};

// Loads the skin at `path` as the current style of a viewport; throws StyleException.
util::SharedPtr<Style> loadStyleSheet(const Style::String& path);

}  // namespace lumo::gui
