/*
 * Keeps the parser's user data pointing at the handler whose turn it is, so element events reach
 * that handler alone. Each handler counts its own open elements; an end event at depth 0 belongs
 * to an element opened before the handler took over, so control goes back up the chain first.
 */
#include "common/libs/stdlib-classic/LanguageSDK/expatpp/expatppNesting.h"

#include "common/libs/stdlib-classic/assert/Assert.h"

#include <expat.h>

expatppNesting::expatppNesting() : expatpp(true) {
    if (mParser != nullptr) {
        XML_SetElementHandler(mParser, nestedStartElement, nestedEndElement);
    }
}

void expatppNesting::reset() {
    // A nested handler shares its parent's parser and leaves it alone.
    if (mParent != nullptr) {
        return;
    }
    expatpp::reset();
    mDepth = 0;
    if (mParser != nullptr) {
        XML_SetElementHandler(mParser, nestedStartElement, nestedEndElement);
    }
}

expatppNesting::expatppNesting(expatppNesting* parent) : expatpp(false), mParent(parent) {
    mParser = parent != nullptr ? parent->mParser : nullptr;
    LUMO_ASSERT(mParser);
    if (mParser != nullptr) {
        XML_SetUserData(mParser, this);
    }
}

expatppNesting::~expatppNesting() {
    LUMO_ASSERT(!mParent);
    // A handler that shares a parser with its parent must not free it.
    if (mParent != nullptr) {
        mParser = nullptr;
    }
}

expatppNesting* expatppNesting::returnToParent() {
    expatppNesting* parent = mParent;
    if (parent != nullptr && mParser != nullptr) {
        XML_SetUserData(mParser, parent);
    }
    // Both are cleared before the delete: the destructor asserts that no parent is left, and the
    // base destructor would free a parser still held here.
    mParser = nullptr;
    mParent = nullptr;
    delete this;
    return parent;
}

void expatppNesting::nestedStartElement(void* userData, const char* name, const char** attributes) {
    auto* handler = static_cast<expatppNesting*>(userData);
    ++handler->mDepth;
    handler->startElement(name, attributes);
}

void expatppNesting::nestedEndElement(void* userData, const char* name) {
    auto* handler = static_cast<expatppNesting*>(userData);
    // One end tag can end several handlers in turn; the parent reached last then gets the
    // endElement() call for it.
    while (handler->mDepth == 0 && handler->mParent != nullptr) {
        handler = handler->returnToParent();
    }
    handler->endElement(name);
    --handler->mDepth;
}
