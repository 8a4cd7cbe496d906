#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Font.h"

namespace lumo::gui {

struct FontDescriptor {
    text::FastString<char> family;
    int32_t size = 0;
    uint32_t flags = 0;
    int32_t leadingOffset = 0;
    // Extra advance after every glyph, as a fraction of the size.
    float letterSpacing = 0.0f;

    // "family@size:flags:leadingOffset:letterSpacing"; equal identifiers are the same font.
    text::FastString<char> identifier() const;
};

// The factory and cache of fonts: equal requests share one font. Font files can be made known
// to the platform; the release signal makes every font of the manager drop its platform
// resources. GUI thread only.
class FontManager {
public:
    FontManager() = default;
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;
    virtual ~FontManager() = default;

    // Emits the release signal.
    virtual void releaseFonts();
    virtual bool includeFontFile(const text::FastString<char>& path);
    // A new font, empty on failure; never consults the cache.
    virtual Font::Ref createFont(const FontDescriptor& descriptor) = 0;

    // The cached font of the request, created on first use; an empty result is not kept.
    Font::Ref getFont(const FontDescriptor& descriptor);
    Font::Ref getFont(const text::FastString<char>& family, int32_t size, uint32_t flags = 0,
                      int32_t leadingOffset = 0, float letterSpacing = 0.0f);

    util::Signal0& releaseSignal() { return _releaseSignal; }

protected:
    // Drops the manager's references to its fonts.
    void clearFonts() { _fonts.clear(); }

private:
    util::Signal0 _releaseSignal;
    std::map<text::FastString<char>, std::pair<FontDescriptor, Font::Ref>> _fonts;
};

// The process-wide font manager, made on first use by the factory that the platform back end
// installs; null (after a report) while none is installed.
FontManager* fontManager();
// Releases the fonts of the process-wide manager and deletes it; a later fontManager() makes
// a new one.
void releaseFontManager();
void setFontManagerFactory(const util::Function0<FontManager*>& factory);

}  // namespace lumo::gui
