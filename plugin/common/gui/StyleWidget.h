#pragma once

#include <map>

#include "common/libs/stdlib/text/FastString.h"
#include "gui/Style.h"

namespace lumo::plugin_common {

// The style values a screen reads from the style sheet under one entry name: it declares the
// strings, metrics and margins it needs, reads them all at once when its style is known, then
// builds its widgets from them. Not a widget: it has no geometry and is never drawn.
class StyleWidget {
public:
    using String = text::FastString<char>;

    explicit StyleWidget(const String& entryName);
    StyleWidget(const StyleWidget&) = delete;
    StyleWidget& operator=(const StyleWidget&) = delete;
    virtual ~StyleWidget() = default;

    // Declaring a field again replaces its value; the value lasts until the first read.
    virtual void addString(const String& name, const String& value);
    virtual void addMetric(const String& name, double value);
    virtual void addMargins(const String& name, const gui::Margins& value);
    // A field that was never declared is logged and answered with the neutral value.
    virtual String getString(const String& name) const;
    virtual double getMetric(const String& name) const;
    virtual gui::Margins getMargins(const String& name) const;
    // Every declared field takes the sheet's value, or the neutral one where the sheet has
    // none.
    virtual void readFromStyle(gui::Style* style);

    void addString(const String& name) { addString(name, String()); }
    void addMetric(const String& name) { addMetric(name, 0.0); }
    void addMargins(const String& name) { addMargins(name, gui::Margins()); }

    const String& entryName() const { return _entryName; }

private:
    String _entryName;
    std::map<String, String> _strings;
    std::map<String, gui::Margins> _margins;
    std::map<String, double> _metrics;
};

}  // namespace lumo::plugin_common
