#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"

namespace lumo::gui {

// A range of composed text drawn underlined while an input method composes.
struct CompositionUnderline {
    int start = 0;
    int length = 0;
    bool thick = false;
};

// Implemented by widgets that take composed text from the platform's input methods.
class ITextInput {
public:
    virtual ~ITextInput() = default;
    virtual void insertText(const std::u32string& text) = 0;
    // An empty text with no underlines ends the composition.
    virtual void setComposition(const std::u32string& text,
                                const std::vector<CompositionUnderline>& underlines,
                                int cursor) = 0;
    // Where the input method's candidate window goes, in the widget's coordinates.
    virtual math::GenRect<double> characterRect(int position, int length) = 0;
};

}  // namespace lumo::gui
