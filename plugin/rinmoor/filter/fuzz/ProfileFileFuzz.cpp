// Feeds arbitrary bytes as a profile file to Read and CheckFile: a refused file must
// leave the profile untouched and score 0, an accepted one must hold only finite,
// non-negative noise values.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "plugin/rinmoor/filter/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The temporary file is made once per process and rewritten for each input; mkstemp only
    // reserves the name, so its descriptor is closed at once.
    static const std::string path = [] {
        char pattern[] = "/tmp/rinmoor-profile-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) {
            close(fd);
        }
        return std::string(pattern);
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const wxString name = wxString::FromUTF8(path);
    auto profile = std::make_unique<rinmoor2_Profile>();
    // With a non-zero fill, even zeros written by a Read that then refuses the file show up in the
    // comparison below.
    std::memset(profile.get(), 0xA5, sizeof *profile);
    auto untouched = std::make_unique<rinmoor2_Profile>(*profile);
    const bool read = ProfileFile::Read(profile.get(), name);
    if (!read && std::memcmp(profile.get(), untouched.get(), sizeof *profile) != 0) {
        std::abort();
    }
    if (read) {
        // Walks the nested band array as one flat run; the quotient of the sizes counts the bands
        // over all its dimensions.
        const rinmoor2_Band* band = &profile->band[0][0][0];
        for (size_t i = 0; i < sizeof profile->band / sizeof *band; ++i) {
            if (!std::isfinite(band[i].amplitude) || band[i].amplitude < 0.0f) {
                std::abort();
            }
        }
    }
    const double score = ProfileFile::CheckFile(name, "", 0);
    const double scored = ProfileFile::CheckFile(name, "Camera", 800);
    // The range test is written as a negated conjunction so that a NaN score, for which each
    // comparison is false, aborts too.
    if (!(score >= 0.0 && score <= 1.0 && scored >= 0.0 && scored <= 1.0) ||
        (!read && (score != 0.0 || scored != 0.0))) {
        std::abort();
    }
    return 0;
}
