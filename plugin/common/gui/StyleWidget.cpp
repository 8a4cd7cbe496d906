/*
 * Keeps three maps of named values, one each for strings, metrics and margins, and fills them from
 * a style under one entry name. The order of calls matters: fields are added first, readFromStyle
 * then visits just those names, and the getters answer from the maps without asking the style
 * again. A field added after the read keeps the value it was added with until another read.
 */
#include "plugin/common/gui/StyleWidget.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::plugin_common {

StyleWidget::StyleWidget(const String& entryName) : _entryName(entryName) {}

void StyleWidget::addString(const String& name, const String& value) {
    _strings[name] = value;
}

void StyleWidget::addMetric(const String& name, double value) {
    _metrics[name] = value;
}

void StyleWidget::addMargins(const String& name, const gui::Margins& value) {
    _margins[name] = value;
}

// An empty result can also come from a declared field; the log entry is what tells the two apart.
StyleWidget::String StyleWidget::getString(const String& name) const {
    const auto it = _strings.find(name);
    if (it == _strings.end()) {
        LUMO_LOGF(ERROR, "The <string> field '%*' was not added to the style widget '%*'") % name %
            _entryName;
        return String();
    }
    return it->second;
}

double StyleWidget::getMetric(const String& name) const {
    const auto it = _metrics.find(name);
    if (it == _metrics.end()) {
        LUMO_LOGF(ERROR, "The <metric> field '%*' was not added to the style widget '%*'") % name %
            _entryName;
        return 0.0;
    }
    return it->second;
}

gui::Margins StyleWidget::getMargins(const String& name) const {
    const auto it = _margins.find(name);
    if (it == _margins.end()) {
        LUMO_LOGF(ERROR, "The <margins> field '%*' was not added to the style widget '%*'") % name %
            _entryName;
        return gui::Margins();
    }
    return it->second;
}

void StyleWidget::readFromStyle(gui::Style* style) {
    LUMO_ASSERT_MSG(style,
                    "\"Must provide a valid pointer to a style object for reading a \" "
                    "\"style widget.\"");
    // Without a style every field falls back to its neutral value.
    for (auto& [name, value] : _strings) {
        value = style ? style->stringMetric(_entryName, name) : String();
    }
    for (auto& [name, value] : _metrics) {
        // The value given to addMetric is no fallback here: a metric added with 4.0 becomes 0.0 if
        // the sheet lacks it.
        value = style ? style->metric(_entryName, name, 0.0) : 0.0;
    }
    for (auto& [name, value] : _margins) {
        value = style ? style->margins(_entryName, name, gui::Margins()) : gui::Margins();
    }
}

}  // namespace lumo::plugin_common
