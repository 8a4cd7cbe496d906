/*
 * Decides whether a photometric value is accepted by pairing each known decimal text with the
 * virtual query that answers for it, so the concrete product class supplies the policy.
 */
#include "plugin/common/io/SupportedFileType.h"

namespace lumo::plugin_common {

bool SupportedFileType::supportsPhotometricValue(const text::FastString<char>& value) const {
    using Query = bool (SupportedFileType::*)() const;
    const struct {
        const char* value;
        Query query;
    } checks[] = {
        {"0", &SupportedFileType::supportsWhiteIsZero},
        {"1", &SupportedFileType::supportsBlackIsZero},
        {"2", &SupportedFileType::supportsRGB},
        {"3", &SupportedFileType::supportsPalette},
        {"5", &SupportedFileType::supportsSeparated},
        {"6", &SupportedFileType::supportsYCbCr},
        {"8", &SupportedFileType::supportsCIELab},
        {"9", &SupportedFileType::supportsICCLab},
        {"10", &SupportedFileType::supportsITULab},
        {"32803", &SupportedFileType::supportsCFA},
        {"34892", &SupportedFileType::supportsLinearRaw},
        {"32844", &SupportedFileType::supportsLogL},
        {"32845", &SupportedFileType::supportsLogLuv},
    };
    for (const auto& check : checks) {
        // Both the query and the text must agree. With `BaseSupportedFileType`, "6" passes at the
        // YCbCr entry, while "5" matches its text but is refused, and the loop ends in false.
        if ((this->*check.query)() && value == check.value) {
            return true;
        }
    }
    return false;
}

}  // namespace lumo::plugin_common
