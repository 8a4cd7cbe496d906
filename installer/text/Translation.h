#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvane::installer {

// One entry of one language.
class Item {
public:
    Item(std::string id, std::string translation)
        : langID(std::move(id)), langTrans(std::move(translation)) {}
    const std::string& getID() const { return langID; }
    const std::string& getTranslation() const { return langTrans; }

private:
    std::string langID;
    std::string langTrans;
};

// One language: its "LangCode" item first, then its texts in catalogue order.
class Group {
public:
    explicit Group(const std::string& language);
    void addItem(Item item) { items.push_back(std::move(item)); }
    const std::string& getLanguage() const { return language; }
    // The text of the first item with the key, or "@".
    const std::string& getTranslationFor(const std::string& key) const;
    const std::vector<Item>& getItems() const { return items; }

private:
    std::string language;
    std::vector<Item> items;
};

using TranslationPairs = std::vector<std::pair<std::string, std::string>>;

// The installer's text catalogue: the same 72 keys in 18 languages, built into the program.
// Read-only after construction, so lookups from any thread are safe.
class Translation {
public:
    Translation();

    // The text for the key in the language; the English text when the language lacks it, "@"
    // when nobody holds the key, "" for the empty key.
    std::string getTranslationFor(const std::string& key, const std::string& language) const;

    static Group createGroupWithTranslations(const TranslationPairs& pairs,
                                             const std::string& languageKey);
    const std::vector<Group>& getGroups() const { return translations; }

private:
    std::vector<Group> translations;
};

// Fills each "%@" of a catalogue text, left to right, with the next value.
std::string fillTemplate(const std::string& text, const std::vector<std::string>& values);

}  // namespace orvane::installer
