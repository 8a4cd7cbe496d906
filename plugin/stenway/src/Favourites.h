#pragma once

#include <string>
#include <vector>

#include "plugin/stenway/src/PaletteProduct.h"

// A product's favourites: the palette's own list ("str:SelectedFilter=" + value, kept in
// sysidstring + ".favs" in the preferences folder) or, when that is empty, the product's own
// favourite files (name + "@tab" + n + "::" + label). `preferences` ends in "/".
std::vector<std::string> LoadFavourites(const PaletteProduct& product,
                                        const std::string& preferences);
// Writes the palette's list into the user's file; false when it cannot be written (the file
// is left as it was).
bool SaveFavourites(const PaletteProduct& product, const std::vector<std::string>& list,
                    const std::string& preferences);
