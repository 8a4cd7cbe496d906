/*
 * Checks parseProfile against damaged, borderline and valid profiles. Most inputs start from
 * matrixProfileTags and are changed in one of two ways: editing the tag list before serialising,
 * which keeps offsets and sizes consistent, or patching finished bytes, which makes the profile
 * contradict itself. Refusals are matched by their exact message, accepted profiles by their
 * parsed fields, and the last test runs whatever still parses through transformPixels. Lookup tags
 * depend on a process-wide switch, so tests that need them call enableLutProfiles before parsing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "icc/ColorProfile.h"
#include "icc/ProfileReader.h"
#include "icc/TransformEngine.h"
#include "icc/tests/LcmsProfiles.h"
#include "icc/tests/ProfileBuilder.h"

namespace lumo {
namespace icc {
namespace {

using testing::Bytes;
using testing::Tag;

struct Outcome {
    bool accepted;
    std::string message;
};

// Turns lookup tables on first, so the outcome does not depend on which tests ran earlier in the
// process.
Outcome parse(const Bytes& bytes) {
    enableLutProfiles();
    const char* message = nullptr;
    const std::unique_ptr<ParsedProfile> profile =
        parseProfile(bytes.data(), bytes.size(), &message);
    // A missing message becomes an empty string, which is how the tables below spell a silent
    // refusal.
    return {profile != nullptr, message ? message : ""};
}

Bytes withTags(std::vector<Tag> tags, const std::function<void(std::vector<Tag>&)>& change) {
    // The change comes before serialising, so the tag table describes the edited elements
    // correctly and only the content of the edit is at fault.
    change(tags);
    return testing::buildProfile(tags);
}

// Swaps the element of the tags with this signature; if none matches, the profile comes out
// unchanged. For "rTRC" the green and blue curves follow, because they share that element.
Bytes replacing(const char* signature, Bytes element) {
    return withTags(testing::matrixProfileTags(), [&](std::vector<Tag>& tags) {
        for (Tag& tag : tags) {
            if (tag.signature == signature) {
                tag.element = element;
            }
        }
    });
}

Bytes adding(const char* signature, Bytes element) {
    return withTags(testing::matrixProfileTags(), [&](std::vector<Tag>& tags) {
        tags.push_back({signature, element});
    });
}

// Works on its own copy, so one good profile can serve many cases. The offset counts from the
// start of the profile and needs four bytes after it.
Bytes patched(Bytes bytes, size_t offset, uint32_t value) {
    testing::set32(bytes, offset, value);
    return bytes;
}

TEST(ProfileReader, RefusesBrokenProfilesWithTheirReason) {
    const Bytes good = testing::buildProfile(testing::matrixProfileTags());
    Bytes reserved = good;
    // Byte 10 belongs to the version field at 8 to 11, of which buildProfile sets only the first
    // two bytes.
    reserved[10] = 1;
    // One byte short of the 132 that the header and tag count take. The declared length matches
    // the buffer and the class and colour spaces are filled in, so that the earlier checks pass
    // and the tag count is what fails.
    Bytes shortHeader(131, 0);
    testing::set32(shortHeader, 0, 131);
    std::memcpy(&shortHeader[12], "mntr", 4);
    std::memcpy(&shortHeader[16], "RGB ", 4);
    std::memcpy(&shortHeader[20], "XYZ ", 4);
    Bytes noTags = shortHeader;
    // The added byte completes a tag count of zero, so parsing gets as far as looking for the
    // description.
    noTags.resize(132, 0);
    testing::set32(noTags, 0, 132);
    Bytes grayNoCurve = testing::buildProfile({{"desc", testing::descElement("g")}}, "GRAY");
    Bytes hugeCurve = testing::curvElement({});
    // Offset 8 holds the entry count. Both counts claim more data than the profile has, 80,002 and
    // 2,000 bytes, so the differing messages also show that the count limit is checked before the
    // bounds.
    testing::set32(hugeCurve, 8, 40001);
    Bytes truncatedCurve = testing::curvElement({});
    testing::set32(truncatedCurve, 8, 1000);
    Bytes mft2Huge = testing::mft2Element(2);
    // Offset 10 is the grid size: 80^3 = 512,000 points exceeds the limit of 500,000, while 79^3 =
    // 493,039 below stays under it and fails only for lack of data.
    mft2Huge[10] = 80;
    Bytes mft2Gray = testing::mft2Element(2);
    // Offset 8 is the number of input channels.
    mft2Gray[8] = 1;
    Bytes mft2NoEntries = testing::mft2Element(2);
    // Offset 48, after the 12-byte header and the 36-byte matrix, is the number of input table
    // entries.
    mft2NoEntries[48] = mft2NoEntries[49] = 0;
    Bytes mft2Unfilled = testing::mft2Element(2);
    mft2Unfilled[10] = 79;  // 79^3 grid points declared, 8 stored
    Bytes chadXyz = testing::xyzElement(1, 1, 1);
    Bytes selfNested = testing::abElement("mAB ", 2);
    testing::set32(selfNested, 12, 0 + 8);  // B curves point into the element's own header

    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;  // "" for a silent refusal
    };
    // The patched offsets are the length (0), device class (12), colour space (16), connection
    // space (20), rendering intent (64) and tag count (128). Offset 136 is the offset field of the
    // first tag entry, which is the description. A count of 1025 breaks the limit itself; 1000 is
    // within it, but its table would need 12,000 bytes.
    const Case cases[] = {
        {"three bytes", Bytes{0, 0, 1}, ""},
        {"declared length beyond the buffer", patched(good, 0, uint32_t(good.size() + 1)), ""},
        {"declared length below 65", patched(good, 0, 64), ""},
        {"declared length above 4 MiB - 1", patched(good, 0, 0x400000), ""},
        {"header shorter than the tag count", shortHeader, "Invalid offset"},
        {"no tags", noTags, "invalid description"},
        {"reserved bytes", reserved, "Invalid reserved bytes"},
        {"device class", patched(good, 12, 0x6C696E6B), "Invalid  Profile/Device Class signature"},
        {"rendering intent", patched(good, 64, 4), "unknown rendering intent"},
        {"colour space", patched(good, 16, 0x434D594B), "Unsupported colorspace"},
        {"connection space", patched(good, 20, 0x52474220), "Unsupported pcs"},
        {"1025 tags", patched(good, 128, 1025), "max number of tags exceeded"},
        {"tag table beyond the end", patched(good, 128, 1000), "Invalid offset"},
        {"description beyond the end", patched(good, 136, uint32_t(good.size())),
         "invalid description"},
        {"description of another type", replacing("desc", testing::xyzElement(0, 0, 0)),
         "invalid description"},
        {"description at the header (self-reference)", patched(good, 136, 0),
         "invalid description"},
        {"odd Unicode length",
         replacing("desc",
                   [] {
                       Bytes e = testing::mlucElement("ab");
                       // Offset 20 is the byte length in the first record; 3 bytes cannot be a
                       // whole number of 16-bit units.
                       testing::set32(e, 20, 3);
                       return e;
                   }()),
         "invalid description"},
        {"gray without kTRC", grayNoCurve, "missing curvetag"},
        {"colorant missing",
         withTags(testing::matrixProfileTags(),
                  [](std::vector<Tag>& t) { t.erase(t.begin() + 2); }),
         "missing xyztag"},
        {"colorant of another type", replacing("gXYZ", testing::paraElement(0, {1.0})),
         "unexpected type, expected XYZ"},
        {"curve of another type", replacing("rTRC", testing::xyzElement(0, 0, 0)),
         "unexpected type, expected CURV or PARA"},
        {"40,001 curve entries", replacing("rTRC", hugeCurve), "curve size too large"},
        {"curve entries beyond the end", replacing("rTRC", truncatedCurve), "Invalid offset"},
        {"parametric type 5", replacing("rTRC", testing::paraElement(5, {1, 1, 1, 1, 1, 1, 1})),
         "parametric function type not supported."},
        {"parametric type 1 with a = 0", replacing("rTRC", testing::paraElement(1, {2.2, 0, 0})),
         "parametricCurve definition causes division by zero."},
        {"chad of type XYZ", adding("chad", chadXyz), "unexpected type, expected 'sf32'"},
        {"16-bit lookup without table entries", adding("A2B0", mft2NoEntries), "Bad channel count"},
        {"lookup grid above 500,000 points", adding("A2B0", mft2Huge), "CLUT too large"},
        {"lookup of one input channel", adding("A2B0", mft2Gray), "CLUT only supports RGB"},
        {"lookup grid of 0 points", adding("A2B0", testing::mft2Element(0)), "bad grid_points"},
        {"lookup grid of 1 point", adding("B2A0", testing::mft2Element(1)), "bad grid_points"},
        {"lookup grid larger than its data", adding("A2B0", mft2Unfilled), "Invalid offset"},
        {"A-to-B without grid", adding("A2B0", testing::abElement("mAB ", 2, 2, false)),
         "bad grid_points"},
        {"A-to-B grid of 1 point", adding("A2B0", testing::abElement("mAB ", 1)),
         "bad grid_points"},
        {"A-to-B grid precision 3", adding("A2B0", testing::abElement("mAB ", 2, 3)),
         "Invalid clut precision"},
        {"A-to-B curves pointing into the element", adding("A2B0", selfNested),
         "invalid nested curveType curve"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = parse(c.bytes);
        EXPECT_FALSE(outcome.accepted) << c.name;
        // Comparing the message shows that the intended check refused the profile, not an earlier
        // one.
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
}

TEST(ProfileReader, AcceptsWhatTheLimitsAllow) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Fills the table to exactly 1024 tags, the largest count accepted; repeated unknown
    // signatures do no harm.
    std::vector<Tag> many = testing::matrixProfileTags();
    while (many.size() < 1024) {
        many.push_back({"zzzz", testing::xyzElement(0, 0, 0)});
    }
    // These are the accepted neighbours of the refusals above. Parametric type 1 finds its
    // threshold as -b / a, so a = 0 cannot work there, while type 3 stores its threshold as a
    // parameter of its own.
    const Case cases[] = {
        {"1024 tags", testing::buildProfile(many)},
        {"parametric type 3 with a = 0",
         replacing("rTRC", testing::paraElement(3, {2.2, 0, 0, 0.5, 0.5}))},
        {"gray", testing::buildProfile({{"desc", testing::descElement("gray")},
                                        {"kTRC", testing::curvElement({0, 65535})}},
                                       "GRAY")},
        {"16-bit lookup beside the matrix", adding("A2B0", testing::mft2Element(2))},
        {"A-to-B of 8-bit grid values", adding("A2B0", testing::abElement("mAB ", 3, 1))},
        {"an unknown A2B0 type is ignored", adding("A2B0", testing::xyzElement(0, 0, 0))},
    };
    for (const Case& c : cases) {
        const Outcome outcome = parse(c.bytes);
        EXPECT_TRUE(outcome.accepted) << c.name << ": " << outcome.message;
    }
    enableLutProfiles();
    const Bytes withChad = adding("chad", [] {
        Bytes e;
        testing::put32(e, signature("sf32"));
        testing::put32(e, 0);
        // A 3x3 matrix by rows: entries 0, 4 and 8 are the diagonal, which makes it the identity.
        for (int i = 0; i < 9; ++i) {
            testing::put32(e, testing::fixed(i % 4 == 0 ? 1.0 : 0.0));
        }
        return e;
    }());
    const auto adapted = parseProfile(withChad.data(), withChad.size());
    ASSERT_TRUE(adapted);
    EXPECT_FALSE(adapted->chad.invalid);
    EXPECT_FLOAT_EQ(adapted->chad.m[1][1], 1.0f);
    const Bytes plain = testing::buildProfile(testing::matrixProfileTags());
    // A profile without the tag still parses; the invalid flag is how its absence shows.
    EXPECT_TRUE(parseProfile(plain.data(), plain.size())->chad.invalid);
}

TEST(ProfileReader, ReadsLookupElementsAtTheirOffsets) {
    const Bytes bytes = adding("A2B0", testing::mft2Element(2));
    enableLutProfiles();
    const auto profile = parseProfile(bytes.data(), bytes.size());
    ASSERT_TRUE(profile && profile->A2B0Lut);
    const LutElement& lut = *profile->A2B0Lut;
    EXPECT_EQ(lut.gridPoints, 2);
    // The matrix keeps its raw 16.16 numbers, whereas the tables and grid are scaled to 0..1.
    EXPECT_EQ(lut.e[0][0], 0x10000);
    EXPECT_EQ(lut.inputEntries, 2);
    EXPECT_EQ(lut.inputTables, (std::vector<float>{0, 1, 0, 1, 0, 1}));
    // Two points on three axes give 8 nodes of 3 values. The last node has index 7, so its values
    // start at 21.
    ASSERT_EQ(lut.grid.size(), 24u);
    EXPECT_EQ(lut.grid[21], 1.0f);  // node (1, 1, 1)
    EXPECT_EQ(lut.outputTables.size(), 6u);

    const Bytes ab = adding("B2A0", testing::abElement("mBA ", 3, 1));
    const auto reversed = parseProfile(ab.data(), ab.size());
    ASSERT_TRUE(reversed && reversed->B2A0AB);
    EXPECT_TRUE(reversed->B2A0AB->reversed);
    // 3^3 nodes of 3 values make 81; the last is stored as the byte 255 and must read as 1.
    EXPECT_EQ(reversed->B2A0AB->grid.size(), 81u);
    EXPECT_FLOAT_EQ(reversed->B2A0AB->grid[80], 1.0f);
    // The A and B curve offsets point at the same bytes, and both sets must still be filled.
    EXPECT_TRUE(reversed->B2A0AB->aCurves[2] && reversed->B2A0AB->bCurves[2]);
}

TEST(ProfileReader, DescriptionsAreTakenByteByByte) {
    const std::string hundred(100, 'x');
    const std::string u = "Display";
    struct Case {
        const char* name;
        Bytes desc;
        std::vector<Tag> extra;
        std::string expected;
    };
    Bytes mmod;
    testing::put32(mmod, signature("mmod"));
    // Zero bytes appear as dots in the expected text, which covers the first 16 of these 40 bytes.
    mmod.resize(40, 0);
    mmod[8] = 'A';
    // The text is not decoded: each ASCII character of a Unicode record has a zero high byte, so
    // "sRGB" reads ".s.R.G.B". A hundred characters are cut to 63. With the description "Display",
    // a dscm or mmod tag supplies the text instead.
    const Case cases[] = {
        {"version 2 text", testing::descElement("sRGB IEC61966"), {}, "sRGB IEC61966"},
        {"Unicode text", testing::mlucElement("sRGB"), {}, ".s.R.G.B"},
        {"100 characters", testing::descElement(hundred), {}, std::string(63, 'x')},
        {"Display with an English dscm",
         testing::descElement(u),
         {{"dscm", testing::mlucElement("Panel")}},
         "dscm:.P.a.n.e.l"},
        {"Display with mmod", testing::descElement(u), {{"mmod", mmod}}, "mmod....A......."},
        {"Display alone", testing::descElement(u), {}, "Display"},
    };
    for (const Case& c : cases) {
        std::vector<Tag> tags = testing::matrixProfileTags();
        // The description is the first tag; extra tags go at the end, which leaves the others in
        // place.
        tags[0].element = c.desc;
        tags.insert(tags.end(), c.extra.begin(), c.extra.end());
        const Bytes bytes = testing::buildProfile(tags);
        const auto profile = parseProfile(bytes.data(), bytes.size());
        ASSERT_TRUE(profile) << c.name;
        EXPECT_EQ(std::string(profile->description), c.expected) << c.name;
    }
}

// With the switch off the reader passes over the lookup tables and fails on the missing colorants.
// If an earlier test in the same process has turned it on, only the accepting half runs.
TEST(ProfileReader, LookupOnlyProfilesNeedTheSwitch) {
    const Bytes bytes = testing::lcmsLutProfile(2.1);
    // Each test runs in a process of its own under CTest, where the switch starts off.
    if (!lutProfilesEnabled()) {
        const char* message = nullptr;
        EXPECT_FALSE(parseProfile(bytes.data(), bytes.size(), &message));
        EXPECT_STREQ(message, "missing xyztag");
    }
    enableLutProfiles();
    EXPECT_TRUE(parse(bytes).accepted);
}

// Truncations, byte flips and random bytes: every outcome is a clean refusal or a profile
// that the engine can take; AddressSanitizer watches the reads.
TEST(ProfileReader, SurvivesDamagedAndRandomInput) {
    enableLutProfiles();
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    // Uses an accepted profile once as source and once as destination, on two pixels that include
    // 0 and 1. The results are not compared; the point is that the calls finish without a bad
    // read.
    const auto exercise = [&](const Bytes& bytes) {
        const auto profile = parseProfile(bytes.data(), bytes.size());
        if (profile) {
            std::vector<float> a = {0.2f, 0.5f, 0.9f, 1.0f, 0.0f, 0.3f};
            std::vector<float> b(a.size());
            transformPixels(*profile, srgb->parsed(), a.data(), b.data(), a.size());
            transformPixels(srgb->parsed(), *profile, a.data(), b.data(), a.size());
        }
    };
    const Bytes sources[] = {testing::lcmsSrgb(2.1), testing::lcmsLutProfile(2.1),
                             testing::lcmsLutProfile(4.3), testing::lcmsGray(),
                             ColorProfile::standard(kAdobeRGBCompatible)->data()};
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(20261218);
    for (const Bytes& source : sources) {
        // The step grows with the length: each length up to 8 is tried, then 10, 12 and so on,
        // which is dense in the header and sparse in large tables.
        for (size_t length = 0; length < source.size(); length += 1 + length / 8) {
            Bytes cut(source.begin(), source.begin() + length);
            exercise(cut);
            // The first attempt still declares the full length and stops at the length check.
            // Correcting the length lets the cut reach the tag table and elements; it needs four
            // bytes to write into.
            if (length >= 4) {
                testing::set32(cut, 0, uint32_t(length));
                exercise(cut);
            }
        }
        for (int round = 0; round < 120; ++round) {
            Bytes damaged = source;
            for (int flips = 0; flips < 4; ++flips) {
                // Bytes 0 to 3 are spared, because a wrong length would usually end the parse
                // before the damage is reached.
                damaged[4 + random() % (damaged.size() - 4)] = uint8_t(random());
            }
            exercise(damaged);
        }
    }
    for (int round = 0; round < 300; ++round) {
        // At least 132 bytes, so that the header and tag count copied in below fit.
        Bytes noise(132 + random() % 2000);
        for (uint8_t& byte : noise) {
            byte = uint8_t(random());
        }
        const Bytes good = testing::buildProfile(testing::matrixProfileTags());
        std::copy(good.begin(), good.begin() + 132, noise.begin());
        testing::set32(noise, 0, uint32_t(noise.size()));
        // Keeps the count between 0 and 15: a fully random one would nearly always break the tag
        // limit, and the random table entries would never be read.
        testing::set32(noise, 128, random() % 16);
        exercise(noise);
    }
}

}  // namespace
}  // namespace icc
}  // namespace lumo
