#include "installer/plist/SuitePreferenceList.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/bundle/PropertyList.h"

namespace orvane::installer {

int integerValue(const std::string& text) {
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > 0x7fffffff) {
            return 0x7fffffff;
        }
    }
    return static_cast<int>(value);
}

std::string escapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

SuitePreferenceList SuitePreferenceList::load(const std::string& path) {
    SuitePreferenceList list;
    try {
        list.entries = bundle::PropertyList::load(path).values();
        list.found = true;
    } catch (const std::exception&) {
        list.entries.clear();
    }
    return list;
}

std::string SuitePreferenceList::value(const std::string& key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? std::string() : it->second;
}

int SuitePreferenceList::integer(const std::string& key) const {
    return integerValue(value(key));
}

std::vector<std::pair<std::string, std::string>> SuitePreferenceList::hosts() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    const int count = integer("count");
    for (int k = 1; k <= count; ++k) {
        pairs.emplace_back(value(std::to_string(2 * k - 1)), value(std::to_string(2 * k)));
    }
    return pairs;
}

void SuitePreferenceList::setHosts(const std::vector<std::pair<std::string, std::string>>& hosts) {
    for (int k = 1; k <= integer("count"); ++k) {
        entries.erase(std::to_string(2 * k - 1));
        entries.erase(std::to_string(2 * k));
    }
    for (std::size_t k = 1; k <= hosts.size(); ++k) {
        entries[std::to_string(2 * k - 1)] = hosts[k - 1].first;
        entries[std::to_string(2 * k)] = hosts[k - 1].second;
    }
    entries["count"] = std::to_string(hosts.size());
}

std::string SuitePreferenceList::toXml() const {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        xml += "\t<key>" + escapeXml(key) + "</key>\n\t<string>" + escapeXml(value) + "</string>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

bool SuitePreferenceList::save(const std::string& path) const {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toXml();
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace orvane::installer
