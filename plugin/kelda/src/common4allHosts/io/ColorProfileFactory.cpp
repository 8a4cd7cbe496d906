/*
 * Hands out ICC profiles that are held in the program as base64 text, building each at its first
 * successful request. A request checks the index, locks the table of slots shared by the whole
 * process, and fills the slot if it is still empty. Filling decodes the text into a buffer on the
 * stack and parses those bytes into a profile. Callers then share the object in the slot, and a
 * slot that stays empty is tried again by the next request.
 */
#include "plugin/kelda/src/common4allHosts/io/ColorProfileFactory.h"

#include <mutex>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo::kelda {
namespace {

// Both pointers refer to string literals, so they stay valid for the whole run and nobody frees
// them. The position in the table is the index that callers pass, so the rows must keep the order
// of the enum WorkingColorProfile.
struct StoredProfile {
    const char* fileName;
    const char* base64;
};

// ICC 4.3 display profiles, RGB over XYZ, D50 illuminant and white point, the primaries'
// D50-adapted colourants and one parametric curve (a pure power) for the three channels.
const StoredProfile kProfiles[ColorProfileFactory::kProfileCount] = {
    {"sRGBGamma1.0.icc",
     "AAAB5AAAAAAEMAAAbW50clJHQiBYWVogB+oAAQABAAAAAAAAYWNzcAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAPbWAAEAAAAA0y0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAJ"
     "ZGVzYwAAAPAAAABIY3BydAAAATgAAABMd3RwdAAAAYQAAAAUclhZWgAAAZgAAAAUZ1hZWgAAAawAAAAUYlhZWgAA"
     "AcAAAAAUclRSQwAAAdQAAAAQZ1RSQwAAAdQAAAAQYlRSQwAAAdQAAAAQbWx1YwAAAAAAAAABAAAADGVuVVMAAAAs"
     "AAAAHABzAFIARwBCACAAcAByAGkAbQBhAHIAaQBlAHMALAAgAGwAaQBuAGUAYQBybWx1YwAAAAAAAAABAAAADGVu"
     "VVMAAAAwAAAAHABOAG8AIABjAG8AcAB5AHIAaQBnAGgAdAAsACAAdQBzAGUAIABmAHIAZQBlAGwAeVhZWiAAAAAA"
     "AAD21gABAAAAANMtWFlaIAAAAAAAAG+UAAA47gAAA5BYWVogAAAAAAAAYqUAALeQAAAY3lhZWiAAAAAAAAAknQAA"
     "D4MAALa+cGFyYQAAAAAAAAAAAAEAAA=="},
    {"AdobeRGBGamma1.0.icc",
     "AAAB/AAAAAAEMAAAbW50clJHQiBYWVogB+oAAQABAAAAAAAAYWNzcAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAPbWAAEAAAAA0y0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAJ"
     "ZGVzYwAAAPAAAABgY3BydAAAAVAAAABMd3RwdAAAAZwAAAAUclhZWgAAAbAAAAAUZ1hZWgAAAcQAAAAUYlhZWgAA"
     "AdgAAAAUclRSQwAAAewAAAAQZ1RSQwAAAewAAAAQYlRSQwAAAewAAAAQbWx1YwAAAAAAAAABAAAADGVuVVMAAABE"
     "AAAAHABBAGQAbwBiAGUAIABSAEcAQgAgACgAMQA5ADkAOAApACAAcAByAGkAbQBhAHIAaQBlAHMALAAgAGwAaQBu"
     "AGUAYQBybWx1YwAAAAAAAAABAAAADGVuVVMAAAAwAAAAHABOAG8AIABjAG8AcAB5AHIAaQBnAGgAdAAsACAAdQBz"
     "AGUAIABmAHIAZQBlAGwAeVhZWiAAAAAAAAD21gABAAAAANMtWFlaIAAAAAAAAJwRAABPoAAABPxYWVogAAAAAAAA"
     "NJUAAKAyAAAPl1hZWiAAAAAAAAAmMAAAEC0AAL6ZcGFyYQAAAAAAAAAAAAEAAA=="},
    {"ProPhotoGamma1.0.icc",
     "AAAB9AAAAAAEMAAAbW50clJHQiBYWVogB+oAAQABAAAAAAAAYWNzcAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAPbWAAEAAAAA0y0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAJ"
     "ZGVzYwAAAPAAAABYY3BydAAAAUgAAABMd3RwdAAAAZQAAAAUclhZWgAAAagAAAAUZ1hZWgAAAbwAAAAUYlhZWgAA"
     "AdAAAAAUclRSQwAAAeQAAAAQZ1RSQwAAAeQAAAAQYlRSQwAAAeQAAAAQbWx1YwAAAAAAAAABAAAADGVuVVMAAAA8"
     "AAAAHABQAHIAbwBQAGgAbwB0AG8AIABSAEcAQgAgAHAAcgBpAG0AYQByAGkAZQBzACwAIABsAGkAbgBlAGEAcm1s"
     "dWMAAAAAAAAAAQAAAAxlblVTAAAAMAAAABwATgBvACAAYwBvAHAAeQByAGkAZwBoAHQALAAgAHUAcwBlACAAZgBy"
     "AGUAZQBsAHlYWVogAAAAAAAA9tYAAQAAAADTLVhZWiAAAAAAAADMLAAASbwAAAAAWFlaIAAAAAAAACKkAAC2PwAA"
     "AABYWVogAAAAAAAACAYAAAAFAADTLnBhcmEAAAAAAAAAAAABAAA="},
    {"ProPhotoGamma1.8.icc",
     "AAAB/AAAAAAEMAAAbW50clJHQiBYWVogB+oAAQABAAAAAAAAYWNzcAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAPbWAAEAAAAA0y0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAJ"
     "ZGVzYwAAAPAAAABgY3BydAAAAVAAAABMd3RwdAAAAZwAAAAUclhZWgAAAbAAAAAUZ1hZWgAAAcQAAAAUYlhZWgAA"
     "AdgAAAAUclRSQwAAAewAAAAQZ1RSQwAAAewAAAAQYlRSQwAAAewAAAAQbWx1YwAAAAAAAAABAAAADGVuVVMAAABC"
     "AAAAHABQAHIAbwBQAGgAbwB0AG8AIABSAEcAQgAgAHAAcgBpAG0AYQByAGkAZQBzACwAIABnAGEAbQBtAGEAIAAx"
     "AC4AOAAAbWx1YwAAAAAAAAABAAAADGVuVVMAAAAwAAAAHABOAG8AIABjAG8AcAB5AHIAaQBnAGgAdAAsACAAdQBz"
     "AGUAIABmAHIAZQBlAGwAeVhZWiAAAAAAAAD21gABAAAAANMtWFlaIAAAAAAAAMwsAABJvAAAAABYWVogAAAAAAAA"
     "IqQAALY/AAAAAFhZWiAAAAAAAAAIBgAAAAUAANMucGFyYQAAAAAAAAAAAAHMzQ=="},
};

// One mutex guards all the slots, so a build for one index also holds up requests for the others.
// An empty pointer means not built yet, or that the last attempt failed.
struct Slots {
    std::mutex mutex;
    icc::ColorProfile::Ptr profiles[ColorProfileFactory::kProfileCount];
};

// The language makes the initialisation of a local static thread-safe, so two threads arriving
// first still share one table and one mutex.
Slots& slots() {
    // Built on first use, released at exit.
    static Slots all;
    return all;
}

}  // namespace

icc::ColorProfile::Ptr ColorProfileFactory::getWorkingColorProfile(int index) {
    // The index is a plain int, so it is checked before it selects a slot or a row; kProfileCount
    // itself, 4, is already out of range.
    if (index < 0 || index >= kProfileCount) {
        LUMO_LOGF(ERROR, "Working color profile not available in executable: %*") % index;
        return icc::ColorProfile::Ptr();
    }
    Slots& all = slots();
    // Two first requests of one index build it once.
    std::lock_guard<std::mutex> lock(all.mutex);
    // Only a filled slot skips the build. After a failure the slot is still empty, so a later
    // request decodes the text again instead of remembering the failure.
    if (!all.profiles[index]) {
        // The buffer is fixed at 1024 bytes. A new profile that decodes to more than that is
        // turned away by the size test below, so enlarge the buffer when adding one.
        unsigned char bytes[1024];
        const text::FastString<char> stored(kProfiles[index].base64);
        size_t size = 0;  // asks for the decoded size first
        // The order of the tests matters: the first call only fills in size, the comparisons then
        // prove that the result is not empty and fits the buffer, and only then does the second
        // call write into it.
        if (text::base64Decode(stored, nullptr, &size) && size > 0 && size <= sizeof bytes &&
            text::base64Decode(stored, bytes, &size)) {
            all.profiles[index] = icc::ColorProfile::fromMemory(bytes, size);
        } else {
            LUMO_FAIL("base64Decode(kProfiles[index].base64, bytes, &size)");
        }
    }
    // Tested separately from the decoding, because the text can decode well and fromMemory can
    // still give no profile. The caller then receives the empty pointer.
    if (!all.profiles[index]) {
        LUMO_LOGF(ERROR, "Working color profile not available in executable: %*") %
            kProfiles[index].fileName;
    }
    // The returned pointer is copied while the lock is still held, since the guard is released
    // only after the return value is made.
    return all.profiles[index];
}

icc::ColorProfile::Ptr ColorProfileFactory::getProPhotoGamma18Profile() {
    return getWorkingColorProfile(kProPhotoGamma18);
}

// Never null: an index out of range gives an empty text, so the result can go straight into a
// message.
const char* ColorProfileFactory::fileName(int index) {
    return index >= 0 && index < kProfileCount ? kProfiles[index].fileName : "";
}

}  // namespace lumo::kelda
