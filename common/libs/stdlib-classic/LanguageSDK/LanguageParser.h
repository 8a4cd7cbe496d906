#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace GUI_Common {

class DOMElement;

// The translation table: the texts of one language and region, read from
// localisation documents and looked up by key without regard to ASCII case.
class LanguageParser {
public:
    struct FormatTag {
        enum Kind : std::int32_t { TEXT = 1, MILLIMETRES = 2, INCHES = 3, VERBATIM = 4 };
        std::uint64_t position;  // index of the "%"
        std::int32_t kind;
    };

    LanguageParser(const std::string& language, const std::string& region, bool isMetric);

    // Adds the texts of one document for this table's region code; the first
    // text loaded for a key wins. A text that does not parse adds nothing.
    void addEntriesFromXml(const std::string& xmlText, const std::string& modulePrefix);

    // The text of a key; plain texts, missing keys and empty texts come back unchanged.
    std::string getStringForID(const std::string& key) const;
    // The text of a key with its format tags filled from `arguments`.
    std::string getStringForIDFormat(const std::string& key,
                                     const std::vector<std::string>& arguments) const;

    // A composed text: "@'pattern', argument, argument ...".
    std::string getAdvancedLocalizationForKey(const std::string& key) const;
    static std::vector<FormatTag> findFormatTags(const std::string& text);
    // Fills the tags when their count equals the arguments' count; otherwise the text as is.
    std::string replacePlaceholders(const std::string& text,
                                    const std::vector<std::string>& arguments) const;
    // A length argument written in this table's unit; none when it is not a number.
    std::optional<std::string> buildValueString(const std::string& argument,
                                                bool isMillimetres) const;

    const std::string& getLanguage() const { return mLanguage; }
    const std::string& getRegion() const { return mRegion; }
    bool isMetric() const { return mMetric; }
    double millimeterToCurrent(double x) const;
    double inchToCurrent(double x) const;
    std::string getCurrentUnit() const;

    // Removes leading spaces; a text made only of spaces stays as it is.
    static std::string removeWhiteSpaces(const std::string& text);
    // Writes every entry to stderr in key order.
    void log() const;

    std::size_t size() const { return mEntries.size(); }

private:
    void walk(const DOMElement& element, const std::string& path);

    std::string mLanguage;
    std::string mRegion;
    bool mMetric;
    std::map<std::string, std::string> mEntries;
};

}  // namespace GUI_Common
