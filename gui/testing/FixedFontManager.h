#pragma once

#include <vector>

#include "gui/FontManager.h"
#include "gui/testing/FixedWidthFont.h"

namespace lumo::gui::testing {

// While it lives, the process-wide font manager knows one family, "Fixed" (FixedWidthFont),
// and keeps every request it is asked to create a font for.
class FixedFontManager {
public:
    FixedFontManager() {
        releaseFontManager();
        setFontManagerFactory(util::Function0<FontManager*>(
            [this]() -> FontManager* { return new Manager(&requests); }));
    }
    ~FixedFontManager() {
        releaseFontManager();
        setFontManagerFactory(util::Function0<FontManager*>());
    }
    FixedFontManager(const FixedFontManager&) = delete;
    FixedFontManager& operator=(const FixedFontManager&) = delete;

    std::vector<FontDescriptor> requests;

private:
    class Manager : public FontManager {
    public:
        explicit Manager(std::vector<FontDescriptor>* requests) : _requests(requests) {}
        Font::Ref createFont(const FontDescriptor& descriptor) override {
            _requests->push_back(descriptor);
            return descriptor.family == "Fixed" ? Font::Ref(new FixedWidthFont()) : Font::Ref();
        }

    private:
        std::vector<FontDescriptor>* _requests;
    };
};

}  // namespace lumo::gui::testing
