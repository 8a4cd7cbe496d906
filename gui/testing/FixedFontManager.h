#pragma once

#include <vector>

#include "gui/FontManager.h"
#include "gui/testing/FixedWidthFont.h"

namespace lumo::gui::testing {

// While it lives, the process-wide font manager knows one family, "Fixed" (FixedWidthFont), or
// with `everyFamily` answers every family with it, and keeps every request it is asked to create
// a font for.
class FixedFontManager {
public:
    explicit FixedFontManager(bool everyFamily = false) {
        releaseFontManager();
        setFontManagerFactory(util::Function0<FontManager*>(
            [this, everyFamily]() -> FontManager* { return new Manager(&requests, everyFamily); }));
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
        Manager(std::vector<FontDescriptor>* requests, bool everyFamily)
            : _requests(requests), _everyFamily(everyFamily) {}
        Font::Ref createFont(const FontDescriptor& descriptor) override {
            _requests->push_back(descriptor);
            return _everyFamily || descriptor.family == "Fixed" ? Font::Ref(new FixedWidthFont())
                                                                : Font::Ref();
        }

    private:
        std::vector<FontDescriptor>* _requests;
        bool _everyFamily;
    };
};

}  // namespace lumo::gui::testing
