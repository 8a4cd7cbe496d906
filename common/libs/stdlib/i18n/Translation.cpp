/*
 * Forwards the translation calls to one GettextParser that the process shares and that parser()
 * creates when first needed. The mutex guards only the creation and deletion of that object, not
 * its contents, so callers have to order the calls that change it. After releaseTranslations the
 * next call builds a new parser, and the folder has to be set again before a language is loaded.
 */
#include "common/libs/stdlib/i18n/Translation.h"

#include <atomic>

#include "common/libs/stdlib/i18n/GettextParser.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo {
namespace i18n {

namespace {

std::atomic<GettextParser*> s_parser{nullptr};

lumo::thread::Mutex& creationMutex() {
    // Not deleted anywhere, so it can still be locked while static objects are being destroyed.
    static lumo::thread::Mutex* mutex = new lumo::thread::Mutex();
    return *mutex;
}

// Made on first use; two threads that look up at once still get the same object.
GettextParser& parser() {
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object.
    GettextParser* existing = s_parser.load(std::memory_order_acquire);
    if (existing != nullptr) {
        return *existing;
    }
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(creationMutex());
    // Another thread may have created the object while this one waited. The lock already orders
    // this load, so relaxed is enough.
    existing = s_parser.load(std::memory_order_relaxed);
    if (existing == nullptr) {
        existing = new GettextParser();
        s_parser.store(existing, std::memory_order_release);
    }
    return *existing;
}

}  // namespace

void setTranslationFolder(const String& folder) {
    parser().setTranslationFolder(folder);
}

void clearTranslations() {
    parser().clearTranslations();
}

void loadLanguage(const String& code) {
    parser().loadLanguage(code);
}

String translate(const String& text) {
    return parser().translate(String(), text);
}

String translate(const String& context, const String& text) {
    return parser().translate(context, text);
}

String translatePlural(const String& singular, const String& plural, uint64_t count) {
    return parser().translatePlural(singular, plural, count);
}

void addTranslation(const String& text, const String& context, const String& translation) {
    parser().addTranslation(text, context, translation);
}

String currentLanguage() {
    return parser().currentLanguage();
}

std::vector<String> availableLanguages() {
    return parser().availableLanguages();
}

String languageCode(const String& name) {
    return parser().languageCode(name);
}

String languageName(const String& code) {
    return parser().languageName(code);
}

void releaseTranslations() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(creationMutex());
    // References obtained from parser() end here; deleting null does nothing, so a repeated call
    // is harmless.
    delete s_parser.exchange(nullptr);
}

}  // namespace i18n
}  // namespace lumo
