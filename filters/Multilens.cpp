/*
 * Feeds one input image to four texture samplers and joins their results in one blend filter. The
 * placements are stored here per lens and type, while a sampler holds one set at a time. A change
 * of "type" copies the stored set into the samplers, and a change of a single placement is passed
 * on at once if it belongs to the current type. Sampler settings are written under that filter's
 * write lock.
 */
#include "filters/Multilens.h"

#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/BlendLenses.h"
#include "filters/LensLayout.h"
#include "filters/TextureSamplerMultiscaleFront.h"

namespace lumo {
namespace filtering {

namespace {

using String = FilterData::String;
using lumo::math::Vec2f;

// The four placements of a lens, in declaration order within each type.
const char* const kPlacements[] = {"scaleFactor", "angle", "posX", "posY"};

// Lens 2 in type 4 has its "posX" under the name "posX2_4". `parsePlacement` takes the same
// pattern apart, so the two have to change together.
String lensParameter(const char* word, int lens, int type) {
    return String((std::string(word) + std::to_string(lens) + "_" + std::to_string(type)).c_str());
}

// The default positions by type and lens: each lens starts against the outer side of its cell.
Vec2f defaultPosition(int type, int lens) {
    // Types 0 and 1 have three cells, so their fourth pair is a filler that still becomes the
    // default of a declared parameter.
    static const float kTable[5][4][2] = {
        {{1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}},
        {{0.5f, 1.0f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}},
        {{1.0f, 0.5f}, {0.666666f, 0.5f}, {0.333333f, 0.5f}, {0.0f, 0.5f}},
        {{0.5f, 1.0f}, {0.5f, 0.666666f}, {0.5f, 0.333333f}, {0.5f, 0.0f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    };
    return Vec2f(kTable[type][lens][0], kTable[type][lens][1]);
}

void addLensParameters(FilterData& data, int lens) {
    for (int t = 0; t < lens::kTypeCount; ++t) {
        const Vec2f pos = defaultPosition(t, lens);
        const float scale[3] = {t == 4 ? 0.5f : 1.0f, 0.5f, 4.0f};
        const float angle[3] = {0.0f, 0.0f, 360.0f};
        const float x[3] = {pos.x, 0.0f, 1.0f};
        const float y[3] = {pos.y, 0.0f, 1.0f};
        // Same order as `kPlacements`, since p picks both the name and its triple of default,
        // lower and upper limit.
        const float* specs[4] = {scale, angle, x, y};
        for (int p = 0; p < 4; ++p) {
            data.addParameter(lensParameter(kPlacements[p], lens, t), 1, &specs[p][0], &specs[p][1],
                              &specs[p][2]);
        }
    }
}

// Maps NaN and magnitudes above 1e9 to -1, because casting a float that does not fit an int is
// undefined. Fractions drop towards zero, so 2.9 gives 2 and -0.5 gives 0.
int truncated(float v) {
    return std::isnan(v) || std::fabs(v) > 1e9f ? -1 : static_cast<int>(v);
}

// Lens and type of a per-lens placement name ("posX2_4"), or false.
bool parsePlacement(const String& name, int& placement, int& lens, int& type) {
    const std::string s = name.c_str();
    for (int p = 0; p < 4; ++p) {
        const std::string word = kPlacements[p];
        // For "posX2_4" the word has 4 characters and the name 7: the lens digit is at index 4,
        // the underscore at 5 and the type digit at 6. Lens and type therefore have to stay single
        // digits.
        if (s.size() == word.size() + 3 && s.compare(0, word.size(), word) == 0 &&
            s[word.size() + 1] == '_') {
            lens = s[word.size()] - '0';
            type = s[word.size() + 2] - '0';
            placement = p;
            return lens >= 0 && lens < 4 && type >= 0 && type < lens::kTypeCount;
        }
    }
    return false;
}

}  // namespace

Multilens::Multilens(bool cacheTiles)
    : CombinedFilter(0, false), _blend(Filter::makeSharedFilter(new BlendLenses(cacheTiles))) {
    addSource(String("inputImage"));
    for (SharedFilter& lens : _lenses) {
        lens = Filter::makeSharedFilter(new TextureSamplerMultiscale(cacheTiles));
    }
    for (int i = 0; i < 4; ++i) {
        connectInput(_lenses[i], String("inputImage"), 0);
        connectInput(_lenses[i], String("texture"), 0);
        connect(_blend, String(("inputImage" + std::to_string(i)).c_str()), _lenses[i]);
    }
    setResultFilter(_blend);
    for (int l = 0; l < 4; ++l) {
        addLensParameters(*this, l);
        mapParameter(String("originalWidth"), _lenses[l]);
        mapParameter(String("originalHeight"), _lenses[l]);
        // Held to the end of the loop body, so both modes are set under one lock. 3 is also the
        // border mode that `parameterChanged` picks for a "borderType" other than 2.
        const auto locked = _lenses[l]->writeLock();
        locked->setParameter(String("borderMode"), 3.0f);
        locked->setParameter(String("posMode"), 4.0f);
    }
    mapAllParameters(_blend);
    // Places the lenses for the initial type. It comes last because `applyLayout` reads the
    // placements added above, and the index of "type" is looked up after the blend's parameters
    // are mapped.
    parameterChanged(parameterIndex(String("type")));
}

Multilens::~Multilens() {
    _blend = SharedFilter();
    for (int i = 3; i >= 0; --i) {
        _lenses[i] = SharedFilter();
    }
}

// `type` has to be a known one, which `parameterChanged` checks first. Lenses beyond the type's
// count keep their earlier placement.
void Multilens::applyLayout(int type) {
    const Vec2f size = lens::cellSize(type);
    for (int b = 0; b < lens::lensCount(type); ++b) {
        const Vec2f centre = lens::cellCentre(type, b);
        // One locked step per lens, so that nobody sees a lens half placed.
        const auto locked = _lenses[b]->writeLock();
        locked->setParameter(String("sub_center_x"), centre.x);
        locked->setParameter(String("sub_center_y"), centre.y);
        locked->setParameter(String("sub_size_x"), size.x);
        locked->setParameter(String("sub_size_y"), size.y);
        for (const char* word : kPlacements) {
            // The stored "angle1_3" becomes plain "angle" on lens 1 when type 3 is applied.
            locked->setParameter(String(word), parameterValues(lensParameter(word, b, type))[0]);
        }
    }
}

void Multilens::parameterChanged(int32_t pidx) {
    const String name = parameterName(pidx);
    if (name == String("type")) {
        // The lenses take the new layout before the blend is told, so that the blend's last
        // change marks every tile drawn with half a layout outdated.
        const int type = truncated(parameterValues(pidx)[0]);
        // An unknown type leaves the lenses as they are, but the change is still passed on below.
        if (type >= 0 && type < lens::kTypeCount) {
            applyLayout(type);
        }
        CombinedFilter::parameterChanged(pidx);
        return;
    }
    CombinedFilter::parameterChanged(pidx);
    const float v = parameterValues(pidx)[0];
    if (name == String("borderType")) {
        const float mode = truncated(v) == 2 ? 4.0f : 3.0f;
        for (const SharedFilter& lens : _lenses) {
            lens->writeLock()->setParameter(String("borderMode"), mode);
        }
        return;
    }
    int placement = 0;
    int lensIndex = 0;
    int type = 0;
    // With type 4 current, "posX2_4" moves lens 2 at once, while "posX2_0" stays stored until
    // `applyLayout` reads it for type 0.
    if (parsePlacement(name, placement, lensIndex, type) &&
        type == truncated(parameterValues(String("type"))[0])) {
        _lenses[lensIndex]->writeLock()->setParameter(String(kPlacements[placement]), v);
    }
}

int Multilens::lensCount(int type) {
    return lens::lensCount(type);
}

Vec2f Multilens::lensCenter(int type, int lensIndex) {
    if (lens::lensCount(type) == 0 || lensIndex < 0 || lensIndex >= lens::lensCount(type)) {
        LUMO_FAIL("false");
        return Vec2f(0.0f, 0.0f);
    }
    return lens::cellCentre(type, lensIndex);
}

Vec2f Multilens::lensSize(int type) {
    return lens::cellSize(type);
}

int Multilens::columnCount(int type) {
    static const int kColumns[] = {3, 1, 4, 1, 2};
    // Tested before the table is indexed, as an unknown type has a count of 0.
    if (lens::lensCount(type) == 0) {
        LUMO_FAIL("false");
        return -1;
    }
    return kColumns[type];
}

int Multilens::rowCount(int type) {
    static const int kRows[] = {1, 3, 1, 4, 2};
    if (lens::lensCount(type) == 0) {
        LUMO_FAIL("false");
        return -1;
    }
    return kRows[type];
}

}  // namespace filtering
}  // namespace lumo
