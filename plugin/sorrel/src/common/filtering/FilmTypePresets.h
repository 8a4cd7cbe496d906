#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace pluginfilter {

// The 57 built-in film types: 19 places, each in three variants; preset n is variant n % 3 + 1
// of place n / 3. Places 0 to 9 are colour films, 10 to 14 neutral and 15 to 18 toned
// black-and-white films.
constexpr int kFilmTypePlaceCount = 19;
constexpr int kFilmTypePresetCount = 57;
constexpr int kFilmTypeCurveChannels = 4;
constexpr int kFilmTypeBandCount = 8;
constexpr int kFilmTypeMaxNodes = 6;

// One tone curve: its two ends and up to six nodes in the order they are handed on (not
// always ascending in x). The gamma is 0 in every preset.
struct FilmTypePoint {
    float x;
    float y;
};

struct FilmTypeCurve {
    FilmTypePoint lower;
    FilmTypePoint upper;
    int nodeCount;
    FilmTypePoint nodes[kFilmTypeMaxNodes];
};

struct FilmTypeGrain {
    float strength;
    float softness;
};

// What one preset writes into the film-type filter: curves of the channels "RGB", "R", "G",
// "B"; hue, saturation and luminance shifts of the bands red, orange, yellow, green, cyan,
// blue, purple, magenta; the grain; the overall saturation.
struct FilmTypePreset {
    FilmTypeCurve curves[kFilmTypeCurveChannels];
    int hue[kFilmTypeBandCount];
    int saturationShift[kFilmTypeBandCount];
    int luminance[kFilmTypeBandCount];
    FilmTypeGrain grain;
    int saturation;
};

// The preset of index 0 to 56; the caller checks the range.
const FilmTypePreset& filmTypePreset(int index);

// The place names, translated, by place.
const lumo::text::FastString<char>* filmTypePlaceNames();
// Display names by preset index: the place name and " 1", " 2" or " 3".
const lumo::text::FastString<char>* filmTypePresetNames();
// Thumbnail image names by preset index.
const lumo::text::FastString<char>* filmTypeThumbnailNames();

// The preset index shown at each position of the film-type list.
extern const int filmTypeListOrder[kFilmTypePresetCount];

// The five runs of list positions under one heading each.
struct FilmTypeGroup {
    const char* heading;
    int firstPosition;
    int positionCount;
};
constexpr int kFilmTypeGroupCount = 5;
extern const FilmTypeGroup filmTypeGroups[kFilmTypeGroupCount];

}  // namespace pluginfilter
}  // namespace lumo
