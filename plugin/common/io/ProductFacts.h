#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// What the image files need to know of the product: whether it is built for Photoshop (whose
// images skip the data-representation check) and the creator tool stamped into saved files.
// The product's constants store registers them when it is stored, so that this folder need
// not reach up to it; until then the product is no Photoshop build and stamps nothing.
struct ProductFacts {
    bool isPhotoshop = false;
    text::FastString<char> creatorTool;
};

void setProductFacts(const ProductFacts& facts);
ProductFacts productFacts();

}  // namespace lumo::plugin_common
