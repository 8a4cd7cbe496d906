/*
 * Pins the film preset catalogue: names, list order, curves, band shifts and grain values. The
 * tests lean on one index rule, that preset n belongs to place n / 3 and is variant n % 3 + 1, so
 * presets 3t to 3t + 2 form one family. Presets 0 to 29 are the colour looks and the rest have
 * saturation -100. The list order is a separate layer that maps a position in the list to a preset
 * index, and the groups cut that list into consecutive runs. Broad shape and family rules come
 * first, then exact values for five chosen presets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"

namespace lumo {
namespace pluginfilter {
namespace presetstest {

std::string str(const lumo::text::FastString<char>& s) {
    return std::string(s.c_str());
}

// Floats are compared exactly, which suits table data that is stored and not computed. Nodes are
// compared in stored order, so the same nodes in another order count as a different curve, and
// entries past nodeCount are ignored.
bool sameCurve(const FilmTypeCurve& a, const FilmTypeCurve& b) {
    if (a.nodeCount != b.nodeCount || a.lower.x != b.lower.x || a.lower.y != b.lower.y ||
        a.upper.x != b.upper.x || a.upper.y != b.upper.y) {
        return false;
    }
    for (int k = 0; k < a.nodeCount; ++k) {
        if (a.nodes[k].x != b.nodes[k].x || a.nodes[k].y != b.nodes[k].y) {
            return false;
        }
    }
    return true;
}

// Looks at the three per-band tables and leaves out the overall saturation, the curves and the
// grain, so two presets can match here and still look different.
bool sameShifts(const FilmTypePreset& a, const FilmTypePreset& b) {
    for (int k = 0; k < kFilmTypeBandCount; ++k) {
        if (a.hue[k] != b.hue[k] || a.saturationShift[k] != b.saturationShift[k] ||
            a.luminance[k] != b.luminance[k]) {
            return false;
        }
    }
    return true;
}

// A curve without nodes that runs from (0, 0) to (1, 1) leaves its channel unchanged.
bool isIdentity(const FilmTypeCurve& c) {
    return c.nodeCount == 0 && c.lower.x == 0 && c.lower.y == 0 && c.upper.x == 1 && c.upper.y == 1;
}

// Preset 4 is place 1, variant 2, hence "Asai 2". Up to preset 29 the thumbnail carries the index
// plus one, so 4 gives "filmtype__5"; from 30 on it carries place and variant. The capital in
// "filmtype_Snowdonia_1" is part of the stored name and must be kept.
TEST(FilmTypePresets, NamesAndThumbnailsFollowPlaceAndVariant) {
    const struct {
        int preset;
        const char* name;
        const char* thumbnail;
    } cases[] = {{0, "Akan 1", "filmtype__1"},
                 {4, "Asai 2", "filmtype__5"},
                 {29, "Saikai 3", "filmtype__30"},
                 {30, "Snowdonia 1", "filmtype_Snowdonia_1"},
                 {31, "Snowdonia 2", "filmtype_snowdonia_2"},
                 {40, "Pembrokeshire 2", "filmtype_pembrokeshire_2"},
                 {56, "Kornati 3", "filmtype_kornati_3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(str(filmTypePresetNames()[c.preset]), c.name);
        EXPECT_EQ(str(filmTypeThumbnailNames()[c.preset]), c.thumbnail);
    }
    EXPECT_EQ(str(filmTypePlaceNames()[13]), "Pembrokeshire");
}

TEST(FilmTypePresets, ListOrderIsAPermutationGroupedByPlace) {
    // Position 3 shows preset 9, so the second place in the list is place 3 (9 / 3). Position 27
    // shows preset 3, which is place 1, Asai, the last place of the third group.
    EXPECT_EQ(filmTypeListOrder[3], 9);
    EXPECT_EQ(filmTypeListOrder[27], 3);
    // A set drops repeats, so reaching the full count means that no preset is listed twice.
    std::set<int> seen(filmTypeListOrder, filmTypeListOrder + kFilmTypePresetCount);
    EXPECT_EQ(seen.size(), size_t(kFilmTypePresetCount));
    for (int p = 30; p < kFilmTypePresetCount; ++p) {
        EXPECT_EQ(filmTypeListOrder[p], p);
    }
    // The places of each heading, in list order.
    const char* const expected[kFilmTypeGroupCount] = {
        "Akan Bolton Nikko", "Glacier Saikai Bennett", "Oze Sable Fundy Asai",
        "Snowdonia Dartmoor Exmoor Pembrokeshire Northumberland",
        "Paklenica Risnjak Mljet Kornati"};
    // Running end of the groups seen so far. Each group has to start exactly here, which rules out
    // gaps and overlaps between headings.
    int next = 0;
    for (int g = 0; g < kFilmTypeGroupCount; ++g) {
        const FilmTypeGroup& group = filmTypeGroups[g];
        EXPECT_EQ(group.firstPosition, next);
        std::string places;
        for (int p = group.firstPosition; p < group.firstPosition + group.positionCount; ++p) {
            const int preset = filmTypeListOrder[p];
            // Three variants of one place side by side, 1 to 3.
            EXPECT_EQ(preset % 3, (p - group.firstPosition) % 3);
            // Adds a place name once per three variants, at the first of them, so the joined
            // string shows the places in list order.
            if (preset % 3 == 0) {
                places += (places.empty() ? "" : " ") + str(filmTypePlaceNames()[preset / 3]);
            }
        }
        EXPECT_EQ(places, expected[g]) << group.heading;
        next += group.positionCount;
    }
    // The last group must end at the end of the list: the 19 places named above, with three
    // variants each, give 57 positions.
    EXPECT_EQ(next, kFilmTypePresetCount);
    EXPECT_STREQ(filmTypeGroups[3].heading, "B&W neutral");
}

TEST(FilmTypePresets, EveryPresetKeepsTheCatalogueShape) {
    // Node counts "RGB/R/G/B" by preset.
    const char* const nodes[kFilmTypePresetCount] = {
        "2333", "2333", "2333", "3333", "3333", "3333", "5555", "5555", "5555", "6654",
        "6654", "6654", "1555", "3555", "3555", "3464", "3464", "3464", "3444", "3444",
        "3444", "2452", "2452", "2452", "2454", "3454", "3454", "3534", "3534", "3534",
        "2000", "1000", "2000", "3000", "2000", "4000", "2000", "2000", "2000", "2000",
        "2000", "2000", "2000", "2000", "2000", "3343", "3333", "3333", "3333", "3333",
        "3333", "3333", "3333", "3333", "3333", "3333", "3333"};
    const int strength[kFilmTypePresetCount] = {
        500, 460, 440, 500, 440, 400, 500, 470, 430, 500, 460, 440, 500, 480, 410,
        500, 470, 420, 500, 470, 430, 500, 450, 430, 500, 460, 400, 500, 475, 445,
        500, 467, 400, 500, 450, 435, 500, 480, 415, 500, 480, 460, 500, 450, 400,
        500, 450, 390, 500, 450, 400, 500, 460, 428, 500, 435, 400};
    // Both tables above are indexed by preset number and not by list position.
    for (int n = 0; n < kFilmTypePresetCount; ++n) {
        SCOPED_TRACE(n);
        const FilmTypePreset& preset = filmTypePreset(n);
        for (int c = 0; c < kFilmTypeCurveChannels; ++c) {
            const FilmTypeCurve& curve = preset.curves[c];
            // Each digit is the count for one channel: "6654" for preset 9 means six nodes for
            // RGB, six for red, five for green and four for blue. Subtracting '0' turns the
            // character into its number.
            EXPECT_EQ(curve.nodeCount, nodes[n][c] - '0');
            // The end points are pinned in x alone; their y may differ from 0 and 1, which lifts
            // the blacks or lowers the whites.
            EXPECT_EQ(curve.lower.x, 0.0f);
            EXPECT_EQ(curve.upper.x, 1.0f);
            // A tone curve: nodes inside the square at distinct x, rising with x.
            std::set<std::pair<float, float>> sorted;
            for (int k = 0; k < curve.nodeCount; ++k) {
                EXPECT_GT(curve.nodes[k].x, 0.0f);
                EXPECT_LT(curve.nodes[k].x, 1.0f);
                // Nodes may be stored in any order, so they are sorted before the rise is checked;
                // pairs order by x first.
                sorted.insert({curve.nodes[k].x, curve.nodes[k].y});
            }
            EXPECT_EQ(sorted.size(), size_t(curve.nodeCount));
            // Starts below the valid range so that a first node at y = 0 still passes the strict
            // comparison.
            float lastY = -1.0f;
            for (const auto& node : sorted) {
                EXPECT_GT(node.second, lastY);
                EXPECT_LE(node.second, 1.0f);
                lastY = node.second;
            }
        }
        EXPECT_EQ(preset.grain.strength, float(strength[n]));
        const bool colour = n < 30;
        EXPECT_EQ(preset.saturation, colour ? 0 : -100);
        // Three presets have a softness of their own. They must be tested before the colour rule,
        // since all three lie above 29 and would otherwise be expected at -100.
        const float softness = n == 38   ? -38.0f
                               : n == 40 ? -82.0f
                               : n == 41 ? -47.0f
                               : colour  ? 0.0f
                                         : -100.0f;
        EXPECT_EQ(preset.grain.softness, softness);
        for (int b = 0; b < kFilmTypeBandCount; ++b) {
            EXPECT_LE(std::abs(preset.hue[b]), 200);
            EXPECT_LE(std::abs(preset.saturationShift[b]), 200);
            EXPECT_LE(std::abs(preset.luminance[b]), 200);
        }
    }
}

// Walks the catalogue place by place. The pairs are compared in all three combinations, because
// two differences in a row would still allow the first and third variant to be equal.
TEST(FilmTypePresets, VariantsOfOnePlaceFollowTheirFamilyRules) {
    for (int t = 0; t < kFilmTypePlaceCount; ++t) {
        SCOPED_TRACE(t);
        const FilmTypePreset* v[3] = {&filmTypePreset(3 * t), &filmTypePreset(3 * t + 1),
                                      &filmTypePreset(3 * t + 2)};
        EXPECT_EQ(v[0]->grain.strength, 500.0f);
        // Together with the next line this makes grain strength fall strictly from variant 1 to 3,
        // for example 500, 460, 440 for place 0.
        EXPECT_GT(v[0]->grain.strength, v[1]->grain.strength);
        EXPECT_GT(v[1]->grain.strength, v[2]->grain.strength);
        EXPECT_FALSE(sameCurve(v[0]->curves[0], v[1]->curves[0]));
        EXPECT_FALSE(sameCurve(v[1]->curves[0], v[2]->curves[0]));
        EXPECT_FALSE(sameCurve(v[0]->curves[0], v[2]->curves[0]));
        for (int c = 1; c < kFilmTypeCurveChannels; ++c) {
            if (t < 10) {
                // Colour films: one set of colour curves, three tone curves.
                EXPECT_TRUE(sameCurve(v[0]->curves[c], v[1]->curves[c]));
                EXPECT_TRUE(sameCurve(v[0]->curves[c], v[2]->curves[c]));
            } else if (t < 15) {
                // Places 10 to 14 are presets 30 to 44: their colour channels are untouched and
                // the variants differ through the RGB curve. This agrees with the zeros in node
                // counts such as "2000".
                for (const FilmTypePreset* p : v) {
                    EXPECT_TRUE(isIdentity(p->curves[c]));
                }
            } else {
                // From place 15 on, presets 45 to 56, the variants share no channel curve with one
                // another.
                EXPECT_FALSE(sameCurve(v[0]->curves[c], v[1]->curves[c]));
                EXPECT_FALSE(sameCurve(v[1]->curves[c], v[2]->curves[c]));
                EXPECT_FALSE(sameCurve(v[0]->curves[c], v[2]->curves[c]));
            }
        }
        if (t < 10) {
            // Place 9 covers presets 27 to 29 and is the one colour place whose variants share
            // their band shifts. Comparing with the flag demands equality there and a difference
            // at the other nine.
            const bool saikai = t == 9;
            EXPECT_EQ(sameShifts(*v[0], *v[1]), saikai);
            EXPECT_EQ(sameShifts(*v[1], *v[2]), saikai);
            EXPECT_EQ(sameShifts(*v[0], *v[2]), saikai);
        }
    }
}

// The literals carry the f suffix, so exact equality compares float with float; a double literal
// such as 0.043137 would not match the stored value.
TEST(FilmTypePresets, TheHouseLooksHoldTheirValues) {
    const FilmTypePreset& akan = filmTypePreset(0);
    EXPECT_EQ(akan.curves[0].lower.y, 0.043137f);
    EXPECT_EQ(akan.curves[0].upper.y, 0.976471f);
    EXPECT_EQ(akan.curves[1].nodes[0].x, 0.183333f);
    EXPECT_EQ(akan.curves[1].nodes[0].y, 0.0777778f);
    EXPECT_EQ(akan.curves[3].nodes[2].y, 0.75f);
    EXPECT_EQ(akan.hue[6], 41);
    EXPECT_EQ(akan.saturationShift[5], -49);
    EXPECT_EQ(akan.luminance[7], -45);

    const FilmTypePreset& bennett = filmTypePreset(6);
    // Stored as given, not sorted.
    EXPECT_EQ(bennett.curves[0].nodes[4].x, 0.25f);
    EXPECT_EQ(bennett.curves[2].nodes[0].y, 0.0969239f);
    EXPECT_EQ(bennett.curves[3].lower.y, 0.090196f);
    EXPECT_EQ(bennett.luminance[6], 25);

    const FilmTypePreset& snowdonia = filmTypePreset(30);
    EXPECT_EQ(snowdonia.curves[0].nodes[1].x, 0.772222f);
    for (int b = 0; b < kFilmTypeBandCount; ++b) {
        // The bitwise or of three integers is 0 only if all three are 0, so one check covers the
        // three shifts of a band.
        EXPECT_EQ(snowdonia.hue[b] | snowdonia.saturationShift[b] | snowdonia.luminance[b], 0);
    }

    const FilmTypePreset& exmoor = filmTypePreset(37);
    const int exmoorSat[8] = {123, 116, 116, 116, 116, 114, 119, 103};
    const int exmoorLum[8] = {200, 200, 103, -52, -179, -188, -48, 48};
    for (int b = 0; b < kFilmTypeBandCount; ++b) {
        EXPECT_EQ(exmoor.saturationShift[b], exmoorSat[b]);
        EXPECT_EQ(exmoor.luminance[b], exmoorLum[b]);
    }

    const FilmTypePreset& kornati = filmTypePreset(54);
    EXPECT_EQ(kornati.curves[0].nodes[2].y, 0.513305f);
    EXPECT_EQ(kornati.curves[1].nodes[1].x, 0.411111f);
    // Two looks far apart in the catalogue share their green curve, so an edit to one table entry
    // has to be repeated in the other.
    EXPECT_TRUE(sameCurve(kornati.curves[2], akan.curves[2]));
    EXPECT_EQ(kornati.hue[0], -76);
    EXPECT_EQ(kornati.saturationShift[2], -3);
    EXPECT_EQ(kornati.luminance[5], -5);
}

}  // namespace presetstest
}  // namespace pluginfilter
}  // namespace lumo
