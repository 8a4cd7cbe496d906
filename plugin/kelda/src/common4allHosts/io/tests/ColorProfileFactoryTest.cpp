// The four working profiles built into the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "plugin/kelda/src/common4allHosts/io/ColorProfileFactory.h"

namespace kelda_profiles_test {

using lumo::kelda::ColorProfileFactory;

// ICC profiles store numbers with the high byte first. Each byte is widened before the shift,
// since a byte of 0x80 or more shifted by 24 would overflow an int.
uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// Signed 16.16 fixed point: 0x00010000 reads as 1.0. The cast to int32_t keeps negative values
// negative.
double s15(const std::vector<uint8_t>& d, size_t at) {
    return int32_t(be32(d, at)) / 65536.0;
}

// The offset of a tag's data.
size_t tag(const std::vector<uint8_t>& d, const char* signature) {
    // The tag count follows the 128-byte header, and the entries of 12 bytes start at 132:
    // signature, offset, size.
    const uint32_t count = be32(d, 128);
    for (uint32_t i = 0; i < count; ++i) {
        if (std::memcmp(&d[132 + 12 * i], signature, 4) == 0) {
            return be32(d, 132 + 12 * i + 4);
        }
    }
    // No tag's data can start at 0, where the header is, so 0 stands for a tag that was not found.
    return 0;
}

TEST(ColorProfileFactory, EachProfileHasItsHeaderPrimariesAndCurve) {
    // The position in this table is the index passed to the factory, so the order of the rows
    // matters.
    const struct {
        const char* fileName;
        double red[3], green[3], blue[3];
        double gamma;
    } cases[] = {
        {"sRGBGamma1.0.icc",
         {0.43585, 0.22238, 0.01392},
         {0.38533, 0.71704, 0.09714},
         {0.14302, 0.06059, 0.71384},
         1.0},
        {"AdobeRGBGamma1.0.icc",
         {0.60963, 0.31104, 0.01947},
         {0.20540, 0.62576, 0.06090},
         {0.14917, 0.06319, 0.74452},
         1.0},
        {"ProPhotoGamma1.0.icc",
         {0.79755, 0.28803, 0.0},
         {0.13532, 0.71190, 0.0},
         {0.03134, 0.00008, 0.82492},
         1.0},
        {"ProPhotoGamma1.8.icc",
         {0.79755, 0.28803, 0.0},
         {0.13532, 0.71190, 0.0},
         {0.03134, 0.00008, 0.82492},
         1.8},
    };
    for (int index = 0; index < 4; ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.fileName);
        EXPECT_STREQ(ColorProfileFactory::fileName(index), c.fileName);
        const auto profile = ColorProfileFactory::getWorkingColorProfile(index);
        ASSERT_TRUE(profile);
        const std::vector<uint8_t>& d = profile->data();
        ASSERT_GE(d.size(), 132u);
        // The header's first field is the profile's own length; it has to match the bytes held.
        EXPECT_EQ(be32(d, 0), d.size());
        EXPECT_EQ(be32(d, 8), 0x04300000u);
        EXPECT_EQ(std::memcmp(&d[12], "mntrRGB XYZ ", 12), 0);
        EXPECT_EQ(std::memcmp(&d[36], "acsp", 4), 0);
        // The illuminant of the connection space, which ICC fixes at D50.
        EXPECT_NEAR(s15(d, 68), 0.9642, 1e-4);
        EXPECT_NEAR(s15(d, 72), 1.0, 1e-4);
        EXPECT_NEAR(s15(d, 76), 0.8249, 1e-4);
        const size_t white = tag(d, "wtpt");
        // The values start 8 bytes into the tag, after its type and a reserved word. The sum
        // expected is D50's 0.9642 + 1.0 + 0.8249 = 2.7891.
        EXPECT_NEAR(s15(d, white + 8) + s15(d, white + 12) + s15(d, white + 16), 2.7891, 1e-4);
        const char* columns[] = {"rXYZ", "gXYZ", "bXYZ"};
        const double* expected[] = {c.red, c.green, c.blue};
        for (int k = 0; k < 3; ++k) {
            const size_t at = tag(d, columns[k]);
            // Stops here if the tag is missing, as the reads below would otherwise take header
            // bytes for a colour.
            ASSERT_NE(at, 0u);
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(s15(d, at + 8 + 4 * j), expected[k][j], 2e-5) << columns[k] << j;
            }
        }
        // One parametric power curve shared by the channels.
        const size_t curve = tag(d, "rTRC");
        EXPECT_EQ(curve, tag(d, "gTRC"));
        EXPECT_EQ(curve, tag(d, "bTRC"));
        EXPECT_EQ(std::memcmp(&d[curve], "para", 4), 0);
        // Function type 0 is the plain power curve, whose single parameter, the exponent, stands
        // at offset 12.
        EXPECT_EQ(d[curve + 8] * 256 + d[curve + 9], 0);
        EXPECT_NEAR(s15(d, curve + 12), c.gamma, 1e-4);
    }
    // Compares addresses: both calls must hand out the same object, not equal copies.
    EXPECT_EQ(ColorProfileFactory::getProPhotoGamma18Profile().get(),
              ColorProfileFactory::getWorkingColorProfile(3).get());
    // An index outside 0 to 3 gives a null pointer and no exception.
    EXPECT_FALSE(ColorProfileFactory::getWorkingColorProfile(4));
    EXPECT_FALSE(ColorProfileFactory::getWorkingColorProfile(-1));
}

// Requests of one index from several threads at once get one object.
TEST(ColorProfileFactory, FirstRequestsFromSeveralThreadsBuildOneProfile) {
    // Sized before the threads start, so each thread writes its own element and no lock is needed.
    std::vector<const void*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] {
            seen[i] = ColorProfileFactory::getWorkingColorProfile(int(i % 2)).get();
        });
    }
    // Joined before `seen` is read; the joins also make the threads' writes visible here.
    for (auto& t : threads) {
        t.join();
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        // Even threads asked for profile 0 and odd ones for profile 1, so elements 0 and 1 are the
        // references for the others.
        EXPECT_EQ(seen[i], seen[i % 2]);
        EXPECT_NE(seen[i], nullptr);
    }
}

}  // namespace kelda_profiles_test
