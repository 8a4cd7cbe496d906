#include "common/libs/stdlib-classic/LanguageSDK/LanguageParser.h"

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace GUI_Common {

namespace {

constexpr double kMillimetresPerInch = 25.4;

std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string expandLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

// A whole argument as a finite number; trailing spaces are allowed.
std::optional<double> parseLength(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* last = text.data() + end + 1;
    const auto [stop, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || stop != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int tagKind(char letter) {
    switch (letter) {
        case 's':
        case 'S':
            return LanguageParser::FormatTag::TEXT;
        case 'm':
        case 'M':
            return LanguageParser::FormatTag::MILLIMETRES;
        case 'i':
        case 'I':
            return LanguageParser::FormatTag::INCHES;
        case 'd':
        case 'D':
            return LanguageParser::FormatTag::VERBATIM;
        default:
            return 0;
    }
}

}  // namespace

LanguageParser::LanguageParser(const std::string& language, const std::string& region,
                               bool isMetric)
    : mLanguage(asciiLower(language)), mRegion(asciiLower(region)), mMetric(isMetric) {}

void LanguageParser::addEntriesFromXml(const std::string& xmlText,
                                       const std::string& modulePrefix) {
    // A byte-order mark or other bytes before the first tag are not part of the document.
    const std::size_t start = xmlText.find('<');
    if (start == std::string::npos) {
        return;
    }
    DOMParser parser;
    const std::unique_ptr<DOMDocument> document =
        parser.parseData(xmlText.data() + start, xmlText.size() - start);
    if (!document) {
        return;
    }
    const auto* root = dynamic_cast<const DOMElement*>(document->getRoot());
    if (root != nullptr && root->nodeName() == "localization") {
        walk(*root, modulePrefix);
    }
}

void LanguageParser::walk(const DOMElement& element, const std::string& path) {
    if (!element.hasChildren()) {
        return;
    }
    std::string ownPath;
    if (element.nodeName() == "localization") {
        ownPath = path;
    } else if (element.nodeName() == "key" && element.hasAttributeNamed("name")) {
        ownPath = path + "." + element.valueOfAttributeNamed("name");
    } else {
        return;
    }
    const std::string regionCode = mLanguage + ":" + mRegion;
    for (const auto& child : *element.children()) {
        const auto* childElement = dynamic_cast<const DOMElement*>(child.get());
        if (childElement == nullptr) {
            continue;
        }
        if (childElement->nodeName() == "key") {
            walk(*childElement, ownPath);
        } else if (childElement->nodeName() == "language" &&
                   childElement->hasAttributeNamed("regioncode") &&
                   asciiLower(childElement->valueOfAttributeNamed("regioncode")) == regionCode) {
            mEntries.emplace(asciiLower(ownPath), childElement->textContent());
            return;
        }
    }
}

std::string LanguageParser::getStringForID(const std::string& key) const {
    if (key.empty() || key[0] != '@') {
        return key;
    }
    if (key.size() > 1 && key[1] == '\'') {
        const std::string composed = getAdvancedLocalizationForKey(key);
        return composed.empty() ? key : composed;
    }
    const auto found = mEntries.find(asciiLower(key));
    if (found == mEntries.end() || found->second.empty()) {
        return key;
    }
    return expandLineBreaks(found->second);
}

std::string LanguageParser::getStringForIDFormat(const std::string& key,
                                                 const std::vector<std::string>& arguments) const {
    return expandLineBreaks(replacePlaceholders(getStringForID(key), arguments));
}

std::string LanguageParser::getAdvancedLocalizationForKey(const std::string& key) const {
    const std::size_t first = key.find('\'');
    const std::size_t last = key.rfind('\'');
    if (first == std::string::npos || first == last) {
        return std::string();
    }
    const std::string pattern = key.substr(first + 1, last - first - 1);
    std::vector<std::string> arguments;
    std::size_t comma = key.find(',', last + 1);
    while (comma != std::string::npos) {
        const std::size_t next = key.find(',', comma + 1);
        const std::size_t end = next == std::string::npos ? key.size() : next;
        arguments.push_back(removeWhiteSpaces(key.substr(comma + 1, end - comma - 1)));
        comma = next;
    }
    if (arguments.empty()) {
        return expandLineBreaks(pattern);
    }
    return expandLineBreaks(replacePlaceholders(pattern, arguments));
}

std::vector<LanguageParser::FormatTag> LanguageParser::findFormatTags(const std::string& text) {
    std::vector<FormatTag> tags;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        const int kind = tagKind(text[i + 1]);
        if (kind != 0) {
            tags.push_back(FormatTag{i, kind});
            ++i;
        }
    }
    return tags;
}

std::string LanguageParser::replacePlaceholders(const std::string& text,
                                                const std::vector<std::string>& arguments) const {
    const std::vector<FormatTag> tags = findFormatTags(text);
    if (tags.size() != arguments.size()) {
        return text;
    }
    std::string result = text;
    // From the last tag to the first, so that earlier positions stay valid.
    for (std::size_t n = tags.size(); n-- > 0;) {
        const FormatTag& tag = tags[n];
        std::optional<std::string> replacement;
        switch (tag.kind) {
            case FormatTag::TEXT:
                replacement = getStringForID(arguments[n]);
                break;
            case FormatTag::VERBATIM:
                replacement = arguments[n];
                break;
            default:
                replacement = buildValueString(arguments[n], tag.kind == FormatTag::MILLIMETRES);
                break;
        }
        if (replacement) {
            result.replace(static_cast<std::size_t>(tag.position), 2, *replacement);
        }
    }
    return result;
}

std::optional<std::string> LanguageParser::buildValueString(const std::string& argument,
                                                            bool isMillimetres) const {
    const std::optional<double> length = parseLength(argument);
    if (!length) {
        return std::nullopt;
    }
    const double value = isMillimetres ? millimeterToCurrent(*length) : inchToCurrent(*length);
    const int decimals = value == std::trunc(value) ? 0 : 2;
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) {
        return std::nullopt;
    }
    return std::string(buffer, written.ptr) + getCurrentUnit();
}

double LanguageParser::millimeterToCurrent(double x) const {
    return mMetric ? x : x / kMillimetresPerInch;
}

double LanguageParser::inchToCurrent(double x) const {
    return mMetric ? x * kMillimetresPerInch : x;
}

std::string LanguageParser::getCurrentUnit() const {
    return mMetric ? " mm" : " inch";
}

std::string LanguageParser::removeWhiteSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

void LanguageParser::log() const {
    for (const auto& [key, text] : mEntries) {
        std::cerr << "key:" << key << " value:" << text << '\n';
    }
}

}  // namespace GUI_Common
