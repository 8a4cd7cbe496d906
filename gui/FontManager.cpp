#include "gui/FontManager.h"

#include <clocale>
#include <cstdio>
#include <string>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

namespace {

struct Instance {
    FontManager* manager = nullptr;
    util::Function0<FontManager*> factory;
};

Instance& instance() {
    static Instance* s = new Instance();
    return *s;
}

// The shortest "%g" form in the C locale, whatever the process's locale is.
std::string shortestFloat(float value) {
    char buffer[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    std::string text(buffer);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : text) {
        if (c == point) {
            c = '.';
        }
    }
    return text;
}

}  // namespace

text::FastString<char> FontDescriptor::identifier() const {
    const std::string id = std::string(family.c_str()) + "@" + std::to_string(size) + ":" +
                           std::to_string(flags) + ":" + std::to_string(leadingOffset) + ":" +
                           shortestFloat(letterSpacing);
    return text::FastString<char>(id);
}

void FontManager::releaseFonts() {
    _releaseSignal.emit();
}

bool FontManager::includeFontFile(const text::FastString<char>&) {
    return false;
}

Font::Ref FontManager::getFont(const FontDescriptor& descriptor) {
    const text::FastString<char> id = descriptor.identifier();
    const auto found = _fonts.find(id);
    if (found != _fonts.end()) {
        return found->second.second;
    }
    Font::Ref font = createFont(descriptor);
    if (font) {
        _fonts.emplace(id, std::make_pair(descriptor, font));
    }
    return font;
}

Font::Ref FontManager::getFont(const text::FastString<char>& family, int32_t size, uint32_t flags,
                               int32_t leadingOffset, float letterSpacing) {
    FontDescriptor descriptor;
    descriptor.family = family;
    descriptor.size = size;
    descriptor.flags = flags;
    descriptor.leadingOffset = leadingOffset;
    descriptor.letterSpacing = letterSpacing;
    return getFont(descriptor);
}

FontManager* fontManager() {
    Instance& s = instance();
    if (!s.manager) {
        if (!s.factory) {
            LUMO_FAIL_MSG("factory", "no font back end is installed");
            return nullptr;
        }
        s.manager = s.factory();
    }
    return s.manager;
}

void releaseFontManager() {
    Instance& s = instance();
    if (s.manager) {
        s.manager->releaseFonts();
        delete s.manager;
    }
    s.manager = nullptr;
}

void setFontManagerFactory(const util::Function0<FontManager*>& factory) {
    instance().factory = factory;
}

}  // namespace lumo::gui
