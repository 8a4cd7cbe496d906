#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/FontSingleGlyph.h"
#include "gui/mac/KerningTable.h"

namespace lumo::gui {

class FreeTypeLibrary;

// The platform's font manager: registers font files with fontconfig for the process and makes
// FreeType fonts with 8 sub-pixel positions.
class FontManagerMac : public FontManagerSingleGlyph {
public:
    FontManagerMac();
    ~FontManagerMac() override;

    bool includeFontFile(const text::FastString<char>& path) override;
    Font::Ref createFont(const FontDescriptor& descriptor) override;

private:
    struct Included {
        text::FastString<char> path;
        bool registered;
    };
    std::vector<Included> _included;
    std::shared_ptr<FreeTypeLibrary> _library;
};

// Metrics, kerning pairs and the code-point-to-glyph cache of a platform font.
class FontMac : public FontSingleGlyph {
public:
    FontMac(FontManagerSingleGlyph* manager, const FontDescriptor& descriptor, int32_t steps);

    bool hasKerning() const override { return _hasKerning; }
    int roundedKerning(unsigned int previous, unsigned int codePoint) const override;
    double kerning(unsigned int previous, unsigned int codePoint) const override;
    // The font's glyph of the whole code point; 0 when it has none.
    virtual uint32_t glyphForCharacter(unsigned int codePoint) const = 0;

protected:
    uint32_t cachedGlyph(unsigned int codePoint) const;

    bool _hasKerning = false;
    KerningPairs _kerning;

private:
    mutable std::map<unsigned int, uint32_t> _glyphCache;
};

// A FreeType face found through fontconfig; renders each glyph or cluster into a coverage image
// with a one-pixel margin, shifted by its sub-pixel offset, falling back to a font that has the
// character when this one lacks it.
class FontMacCT : public FontMac {
public:
    // Throws lumo::Exception when no face of the family exists.
    FontMacCT(FontManagerSingleGlyph* manager, const std::shared_ptr<FreeTypeLibrary>& library,
              const FontDescriptor& descriptor);
    ~FontMacCT() override;

    bool renderCodePoint(unsigned int codePoint, GlyphInfo& out, double subPixelOffset) override;
    bool renderCluster(const Utf32& cluster, GlyphInfo& out, double subPixelOffset) override;
    // The record of a cluster has the geometry of its whole image (the advance stays that of
    // its first code point), so that the image is drawn at its own size.
    bool measureCluster(const Utf32& cluster, GlyphInfo& out, double subPixelOffset) override {
        return renderCluster(cluster, out, subPixelOffset);
    }
    bool glyphIdForCodePoint(unsigned int codePoint, int32_t& id) const override;
    uint32_t glyphForCharacter(unsigned int codePoint) const override;

    // The font file in use (the regular face when the asked style is missing).
    const std::string& file() const { return _file; }

private:
    struct Face;
    Face* fallbackFor(unsigned int codePoint);

    std::shared_ptr<FreeTypeLibrary> _library;
    std::unique_ptr<Face> _face;
    std::map<std::string, std::unique_ptr<Face>> _fallbacks;
    std::string _file;
};

// Makes the process-wide font manager (made on first use) a multi-resolution manager over this
// back end's manager.
void installFontBackEnd();

}  // namespace lumo::gui
