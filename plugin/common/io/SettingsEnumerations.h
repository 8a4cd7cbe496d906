#pragma once

#include <cstdint>
#include <cstring>

namespace lumo::plugin_common {

// The named values of the settings dialog's choices. A setting stores the name, never the
// number or the displayed text; the numbers follow the declaration order, which the readers
// rely on (the preview kind, the zoom stage).
enum class DefaultPreviewMode : int64_t {
    SINGLE_VIEW,
    SPLIT_VIEW,
    SIDE_BY_SIDE_VIEW,
    LAST_SETTING
};
enum class DefaultBackgroundColor : int64_t { WHITE, GRAY, BLACK, LAST_SETTING };
enum class DefaultZoomState : int64_t {
    Z_400,
    Z_200,
    Z_100,
    Z_050,
    Z_025,
    Z_012,
    Z_006,
    LAST_SETTING
};
enum class TiffCompression : int64_t { NONE, LZW, ZIP };
enum class TiffSaveType : int64_t { STRIPE, TILE };

// The names of an enumeration's values in declaration order.
template <class E>
struct SettingNames;

template <>
struct SettingNames<DefaultPreviewMode> {
    static constexpr const char* names[] = {"SINGLE_VIEW", "SPLIT_VIEW", "SIDE_BY_SIDE_VIEW",
                                            "LAST_SETTING"};
};
template <>
struct SettingNames<DefaultBackgroundColor> {
    static constexpr const char* names[] = {"WHITE", "GRAY", "BLACK", "LAST_SETTING"};
};
template <>
struct SettingNames<DefaultZoomState> {
    static constexpr const char* names[] = {"Z_400", "Z_200", "Z_100", "Z_050",
                                            "Z_025", "Z_012", "Z_006", "LAST_SETTING"};
};
template <>
struct SettingNames<TiffCompression> {
    static constexpr const char* names[] = {"NONE", "LZW", "ZIP"};
};
template <>
struct SettingNames<TiffSaveType> {
    static constexpr const char* names[] = {"STRIPE", "TILE"};
};

template <class E>
const char* settingName(E value) {
    return SettingNames<E>::names[static_cast<int64_t>(value)];
}

// The first value whose name equals `name` in its first 80 characters, else `fallback`.
template <class E>
E settingFromName(const char* name, E fallback) {
    if (name == nullptr) {
        return fallback;
    }
    int64_t id = 0;
    for (const char* candidate : SettingNames<E>::names) {
        if (std::strncmp(candidate, name, 80) == 0) {
            return static_cast<E>(id);
        }
        ++id;
    }
    return fallback;
}

}  // namespace lumo::plugin_common
