/*
 * Finds font files through fontconfig, opens them with FreeType and turns code points or clusters
 * into RGBA coverage images with their metrics. The constructor of a font picks its face and reads
 * metrics and kerning once; later calls use that face or, for a character it lacks, a cached
 * fallback. Rendering measures the outlines, rasterises them, filters the sub-pixel samples and
 * encodes each pixel. The manager and its fonts share one FreeType library, which must outlive the
 * faces opened from it.
 */
#include "gui/mac/FontMac.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Exception.h"
#include "gui/FontMultiRes.h"

namespace lumo::gui {

// The FreeType library, shared by the manager and every font it made.
class FreeTypeLibrary {
public:
    // A failed start leaves a null library instead of throwing; includeFontFile and the FontMacCT
    // constructor test for it before opening a face.
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
    }
    ~FreeTypeLibrary() {
        if (library) {
            FT_Done_FreeType(library);
        }
    }
    FT_Library library = nullptr;
};

struct FontMacCT::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

namespace {

// A face that fontconfig matched: its file and index, whether its family is the one asked
// for, and whether it has the asked style.
struct Match {
    std::string file;
    int index = 0;
    bool family = false;
    bool style = false;
};

// Asks fontconfig for the nearest face; an empty file in the result means no match. With a null
// family, as for fallbacks, `family` stays false, so callers then judge by the file alone.
Match matchFont(const char* family, uint32_t flags, FcCharSet* charset = nullptr) {
    Match result;
    FcPattern* pattern = FcPatternCreate();
    if (family) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    }
    if (flags & FontBold) {
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    }
    if (flags & FontItalic) {
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    }
    if (charset) {
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &outcome);
    FcPatternDestroy(pattern);
    if (!found) {
        return result;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the found pattern, so it is copied before that is destroyed.
        result.file = reinterpret_cast<const char*>(file);
    }
    FcPatternGetInteger(found, FC_INDEX, 0, &result.index);
    // fontconfig answers some font for any family: found only when a family name is equal.
    FcChar8* name = nullptr;
    for (int i = 0; family && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch;
         ++i) {
        result.family =
            result.family || strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
    }
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // Only the asked traits are tested: a request without bold accepts a bold face, a bold one
    // takes bold or heavier, and italic takes any slant but roman, so oblique passes.
    result.style = (!(flags & FontBold) || weight >= FC_WEIGHT_BOLD) &&
                   (!(flags & FontItalic) || slant != FC_SLANT_ROMAN);
    FcPatternDestroy(found);
    return result;
}

std::string hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}

// Loads a glyph's outline, unhinted, into the face's slot; false when it has none.
bool loadOutline(FT_Face face, uint32_t glyph) {
    return FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

// Adds the outline's coverage into `coverage` (width x height, top row first), keeping the
// larger value per sample; `columns` samples per row.
void addCoverage(FT_Library library, FT_Outline* outline, std::vector<uint8_t>& coverage,
                 int columns, int rows) {
    // Each outline gets its own buffer so that overlaps can be merged by the larger value: samples
    // of 200 and 100 stay 200.
    std::vector<uint8_t> buffer(size_t(columns) * rows, 0);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.rows = unsigned(rows);
    bitmap.width = unsigned(columns);
    // A positive pitch makes FreeType write the top row first, the order in which renderCluster
    // reads the samples.
    bitmap.pitch = columns;
    bitmap.buffer = buffer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(library, outline, &bitmap) != 0) {
        return;
    }
    for (size_t i = 0; i < buffer.size(); ++i) {
        coverage[i] = std::max(coverage[i], buffer[i]);
    }
}

// The five-tap filter that spreads sub-pixel coverage over its neighbours.
std::vector<uint8_t> lcdFilter(const std::vector<uint8_t>& samples, int columns, int rows) {
    // The taps add up to 256, so the shift by 8 keeps full coverage: 255 * 256 >> 8 is 255. A lone
    // sample of 255 spreads as 7, 76, 85, 76, 7.
    static const int taps[5] = {8, 77, 86, 77, 8};
    std::vector<uint8_t> out(samples.size(), 0);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* in = &samples[size_t(y) * columns];
        for (int x = 0; x < columns; ++x) {
            int sum = 0;
            for (int k = -2; k <= 2; ++k) {
                if (x + k >= 0 && x + k < columns) {
                    sum += taps[k + 2] * in[x + k];
                }
            }
            out[size_t(y) * columns + x] = uint8_t(std::min(255, sum >> 8));
        }
    }
    return out;
}

// One pixel of the coverage image from the rasterised value of black text on white.
void encodePixel(int red, int green, int blue, bool noSubpixel, uint8_t* out) {
    // Equal channels carry no colour, so the coverage goes unchanged into all four bytes: white
    // gives 0, black 255. Rendering without sub-pixels ends here, as renderCluster then passes one
    // sample three times.
    if (red == green && green == blue) {
        out[0] = out[1] = out[2] = out[3] = uint8_t(255 - red);
        return;
    }
    auto linear = [](int v) { return int(255 * std::pow(v / 255.0, 1.8)) & 255; };
    const int r = linear(red), g = linear(green), b = linear(blue);
    const int avg = (r + g + b) / 3;
    const double w = noSubpixel ? 1.0 : 0.5;
    // Pulls a channel half way to the average in linear light, which softens colour fringes. For
    // 255, 255, 0 the average is 170: red gets m = 212 and is stored as 25, blue gets m = 85 and
    // is stored as 117, and the fourth byte is 85.
    auto encode = [&](int c) {
        const int m = int(c * (1 - w) + avg * w) & 255;
        return uint8_t(255 - int(255 * std::pow(m / 255.0, 0.5555555555555556)));
    };
    out[0] = encode(r);
    out[1] = encode(g);
    out[2] = encode(b);
    out[3] = uint8_t(255 - avg);
}

}  // namespace

FontManagerMac::FontManagerMac() : _library(std::make_shared<FreeTypeLibrary>()) {}

FontManagerMac::~FontManagerMac() {
    dropFonts();
    bool any = false;
    for (const Included& file : _included) {
        any = any || file.registered;
    }
    // fontconfig drops application fonts all together, so one call covers the registered files;
    // the loop after it only logs.
    if (any) {
        FcConfigAppFontClear(nullptr);
    }
    for (const Included& file : _included) {
        if (file.registered) {
            LUMO_LOGF(TRACE, "Unregistered font at '%*'") % file.path.c_str();
        } else {
            LUMO_LOGF(ERROR, "Could not unregister the previously included font at '%*'") %
                file.path.c_str();
        }
    }
}

bool FontManagerMac::includeFontFile(const text::FastString<char>& path) {
    // Only a file that FreeType opens as a font is registered.
    bool registered = false;
    FT_Face probe = nullptr;
    if (_library->library && FT_New_Face(_library->library, path.c_str(), 0, &probe) == 0) {
        FT_Done_Face(probe);
        registered = FcConfigAppFontAddFile(
                         nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
    }
    // Rejected files are recorded too, so the destructor can name them in its log; a path included
    // twice is listed twice.
    _included.push_back(Included{path, registered});
    return registered;
}

// Turns the constructor's lumo Exception into an empty reference, so callers must test the result.
Font::Ref FontManagerMac::createFont(const FontDescriptor& descriptor) {
    try {
        return Font::Ref(new FontMacCT(this, _library, descriptor));
    } catch (const Exception& e) {
        LUMO_LOGF(DEBUG, "FontManagerMac::loadFont(%*): failed with '%*'") %
            descriptor.family.c_str() % e.what();
        return Font::Ref();
    }
}

FontMac::FontMac(FontManagerSingleGlyph* manager, const FontDescriptor& descriptor, int32_t steps)
    : FontSingleGlyph(manager, steps) {
    _family = descriptor.family;
    _size = descriptor.size;
    _flags = int32_t(descriptor.flags);
    _letterSpacing = descriptor.letterSpacing;
}

// A 0 for a missing character is cached as well, so the face is not asked again.
uint32_t FontMac::cachedGlyph(unsigned int codePoint) const {
    const auto found = _glyphCache.find(codePoint);
    if (found != _glyphCache.end()) {
        return found->second;
    }
    const uint32_t glyph = glyphForCharacter(codePoint);
    _glyphCache.emplace(codePoint, glyph);
    return glyph;
}

double FontMac::kerning(unsigned int previous, unsigned int codePoint) const {
    const auto found = _kerning.find({cachedGlyph(previous), cachedGlyph(codePoint)});
    return found == _kerning.end() ? 0.0 : found->second;
}

// Halves round upwards: 1.5 becomes 2 and -1.5 becomes -1.
int FontMac::roundedKerning(unsigned int previous, unsigned int codePoint) const {
    return int(std::floor(kerning(previous, codePoint) + 0.5));
}

// Matches the family without style first, to learn whether it exists, then prefers a styled face
// if one truly fits. If a later step throws, `_face` closes whatever was opened.
FontMacCT::FontMacCT(FontManagerSingleGlyph* manager,
                     const std::shared_ptr<FreeTypeLibrary>& library,
                     const FontDescriptor& descriptor)
    : FontMac(manager, descriptor, 8), _library(library), _face(new Face()) {
    const char* family = descriptor.family.c_str();
    const Match plain = matchFont(family, 0);
    if (!plain.family || !_library->library) {
        throw Exception("FontMacCT: Couldn't create font");
    }
    Match chosen = plain;
    const uint32_t style = descriptor.flags & (FontBold | FontItalic);
    if (style) {
        const Match styled = matchFont(family, style);
        if (styled.family && styled.style) {
            chosen = styled;
        } else {
            LUMO_LOGF(WARNING, "Cannot find version of font %* with style 0x%*") % family %
                hex(descriptor.flags).c_str();
        }
    }
    // FreeType takes the size in 1/64 point, and at 72 dpi a point is a pixel: size 12 passes 768.
    if (descriptor.size <= 0 ||
        FT_New_Face(_library->library, chosen.file.c_str(), chosen.index, &_face->face) != 0 ||
        FT_Set_Char_Size(_face->face, 0, FT_F26Dot6(descriptor.size) * 64, 72, 72) != 0) {
        throw Exception("FontMacCT: Couldn't create font");
    }
    _file = chosen.file;
    const FT_Face face = _face->face;
    const double scale = double(descriptor.size) / face->units_per_EM;
    _ascent = face->ascender * scale;
    // FreeType counts y upwards, so the descender is normally negative; the sign is turned to
    // store a distance below the baseline.
    _descent = -face->descender * scale;
    _leading = descriptor.leadingOffset + (face->height - face->ascender + face->descender) * scale;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 table has sCapHeight only from version 2; otherwise the ascent stands in.
    _capHeight = os2 && os2->version >= 2 ? os2->sCapHeight * scale : _ascent;
    _underlinePosition = -face->underline_position * scale;
    _underlineThickness = face->underline_thickness * scale;

    FT_ULong length = 0;
    // The first call, without a buffer, only asks for the table's length; the second fills a
    // buffer of that size.
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) == 0 && length > 0) {
        std::vector<uint8_t> table(length);
        if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) == 0) {
            _hasKerning = readKerningTable(table.data(), table.size(), scale, _kerning);
        }
    }
}

// Defined here because the unique_ptr members need the complete Face. The header declares
// `_library` before the faces, so they are closed before the font releases the library; keep that
// order.
FontMacCT::~FontMacCT() = default;

uint32_t FontMacCT::glyphForCharacter(unsigned int codePoint) const {
    return FT_Get_Char_Index(_face->face, codePoint);
}

bool FontMacCT::glyphIdForCodePoint(unsigned int codePoint, int32_t& id) const {
    id = int32_t(cachedGlyph(codePoint));
    return id != 0;
}

// Answers null when no face is found or opened. The font's family and style are not passed to the
// match, so the fallback may look different. The pointer stays owned by `_fallbacks`.
FontMacCT::Face* FontMacCT::fallbackFor(unsigned int codePoint) {
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, codePoint);
    const Match match = matchFont(nullptr, 0, charset);
    FcCharSetDestroy(charset);
    if (match.file.empty()) {
        return nullptr;
    }
    auto& slot = _fallbacks[match.file + "#" + std::to_string(match.index)];
    if (!slot) {
        slot.reset(new Face());
        if (FT_New_Face(_library->library, match.file.c_str(), match.index, &slot->face) != 0 ||
            FT_Set_Char_Size(slot->face, 0, FT_F26Dot6(_size) * 64, 72, 72) != 0) {
            // The map keeps an empty entry, so a later call tries to open the file again.
            slot.reset();
            return nullptr;
        }
    }
    return slot.get();
}

bool FontMacCT::renderCodePoint(unsigned int codePoint, GlyphInfo& out, double offset) {
    const unsigned int text[] = {codePoint};
    return renderCluster(Utf32(text, 1, text::MrmCopy), out, offset);
}

// Works in two passes, first to find pen positions and the ink box, then to draw. Outlines are
// loaded again for the second, because a face has one glyph slot that each load overwrites. The
// first code point decides the face for the whole cluster.
bool FontMacCT::renderCluster(const Utf32& cluster, GlyphInfo& out, double offset) {
    if (cluster.empty()) {
        LUMO_FAIL("text.length() >= 1");
        return false;
    }
    FT_Face face = _face->face;
    if (glyphForCharacter(cluster[0]) == 0) {
        if (Face* fallback = fallbackFor(cluster[0])) {
            face = fallback->face;
        }
    }
    // The outlines of the cluster, each at its pen position plus the sub-pixel offset.
    struct Piece {
        uint32_t glyph;
        FT_Pos x;
    };
    std::vector<Piece> pieces;
    // Pen positions count 1/64 pixel: an offset of 0.375 starts at 24.
    FT_Pos pen = FT_Pos(std::lround(offset * 64));
    bool first = true;
    FT_BBox box{0, 0, 0, 0};
    bool inked = false;
    for (unsigned int c : cluster) {
        const uint32_t glyph = FT_Get_Char_Index(face, c);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            continue;
        }
        if (first) {
            out.advance = math::GenVec<double, 2>(face->glyph->linearHoriAdvance / 65536.0, 0);
            first = false;
        }
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
            FT_Outline_Translate(&face->glyph->outline, pen, 0);
            FT_BBox b;
            FT_Outline_Get_BBox(&face->glyph->outline, &b);
            // The first inked glyph replaces the box; joining it with the initial zeros would
            // stretch the box to the origin.
            box = inked ? FT_BBox{std::min(box.xMin, b.xMin), std::min(box.yMin, b.yMin),
                                  std::max(box.xMax, b.xMax), std::max(box.yMax, b.yMax)}
                        : b;
            inked = true;
        }
        pieces.push_back(Piece{glyph, pen});
        // From 1/65536 to 1/64 pixel: an advance of 10.5 pixels is 688128 and moves the pen by
        // 672.
        pen += FT_Pos(std::lround(face->glyph->linearHoriAdvance / 1024.0));
    }
    // The ink box in pixels, y up from the baseline, with one pixel of margin on every side.
    const int left = inked ? int(std::floor(box.xMin / 64.0)) : int(std::floor(offset));
    const int right = inked ? int(std::ceil(box.xMax / 64.0)) : int(std::ceil(offset));
    const int bottom = inked ? int(std::floor(box.yMin / 64.0)) : 0;
    const int top = inked ? int(std::ceil(box.yMax / 64.0)) : 0;
    const int width = right - left + 2;
    const int height = top - bottom + 2;
    out.width = width;
    out.height = height;
    out.bearingX = left - 1;
    out.bearingY = top + 1;

    const bool subpixel = !(_flags & FontNoSubpixel);
    const int factor = subpixel ? 3 : 1;
    std::vector<uint8_t> coverage(size_t(width) * factor * height, 0);
    for (const Piece& piece : pieces) {
        if (!loadOutline(face, piece.glyph)) {
            continue;
        }
        FT_Outline* outline = &face->glyph->outline;
        // Puts the image's bottom left corner, margin included, at the origin. This must precede
        // the stretch, so that the shift is tripled along with the shape.
        FT_Outline_Translate(outline, piece.x - (left - 1) * 64, -(bottom - 1) * 64);
        if (subpixel) {
            FT_Matrix stretch{3 << 16, 0, 0, 1 << 16};
            FT_Outline_Transform(outline, &stretch);
        }
        addCoverage(_library->library, outline, coverage, width * factor, height);
    }
    if (subpixel) {
        // The filter reaches two samples sideways, less than the three of the margin pixel, so the
        // ink's spread stays inside the image.
        coverage = lcdFilter(coverage, width * factor, height);
    }
    out.imageData = imaging::ImageData<uint8_t, 4>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* c = &coverage[(size_t(y) * width + x) * factor];
            const int red = 255 - c[0];
            const int green = 255 - c[subpixel ? 1 : 0];
            const int blue = 255 - c[subpixel ? 2 : 0];
            encodePixel(red, green, blue, !subpixel, out.imageData->pixel(x, y));
        }
    }
    return true;
}

// Only hands over the factory; both managers are built when it runs.
void installFontBackEnd() {
    setFontManagerFactory(util::Function0<FontManager*>(
        [] { return static_cast<FontManager*>(new FontManagerMultiRes(new FontManagerMac())); }));
}

}  // namespace lumo::gui
