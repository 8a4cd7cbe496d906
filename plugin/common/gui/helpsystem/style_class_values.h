#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Style.h"

namespace lumo::plugin_common {

// The values one widget class of the style sheet gives its widgets by key: 0, the empty text
// and no margins where the class has none, or without a sheet or a class name.
class StyleClassValues {
public:
    using String = text::FastString<char>;

    StyleClassValues(const util::SharedPtr<gui::Style>& style, const String& styleClass)
        : _style(styleClass.empty() ? util::SharedPtr<gui::Style>() : style), _class(styleClass) {}

    double number(const char* key) const {
        return _style ? _style->metric(_class, String(key), 0.0) : 0.0;
    }
    String text(const char* key) const {
        return _style ? _style->stringMetric(_class, String(key)) : String();
    }
    gui::Margins margins(const char* key) const {
        return _style ? _style->margins(_class, String(key), gui::Margins()) : gui::Margins();
    }

private:
    util::SharedPtr<gui::Style> _style;
    String _class;
};

}  // namespace lumo::plugin_common
