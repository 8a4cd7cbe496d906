#pragma once

#include "common/libs/stdlib-classic/LanguageSDK/expatpp/expatpp.h"

// A handler that lets nested handler objects take turns on one expat parser.
// A nested handler is made with `new expatppNesting(parent)` (or a subclass),
// takes the parser over and hands it back to its parent when the element that
// was open at its creation closes, destroying itself.
class expatppNesting : public expatpp {
public:
    // Owns a new parser whose element events pass through the nesting handlers.
    expatppNesting();
    // Takes over the parent's parser; the parent must have one.
    explicit expatppNesting(expatppNesting* parent);
    ~expatppNesting() override;

    // A fresh parser whose element events pass through the nesting handlers.
    void reset() override;

    // Gives the parser back to the parent, destroys this handler and returns the parent.
    expatppNesting* returnToParent();

    int depth() const { return mDepth; }
    expatppNesting* parent() const { return mParent; }

private:
    static void nestedStartElement(void* userData, const char* name, const char** attributes);
    static void nestedEndElement(void* userData, const char* name);

    int mDepth = 0;
    expatppNesting* mParent = nullptr;
};
