#pragma once

#include "common/libs/stdlib/filesystem/Path.h"

// A path made from a copy of `text`.
inline lumo::filesystem::Path P(const char* text) {
    return lumo::filesystem::Path(text, lumo::text::MrmCopy);
}
