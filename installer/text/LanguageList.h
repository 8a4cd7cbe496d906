#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::installer {

// One entry of the installer's language pop-ups: the language key and its own name.
struct LanguageEntry {
    std::string key;
    std::string title;
};

// Every language the pop-ups can offer, in the order of the region type "all".
const std::vector<LanguageEntry>& languageList();

// The entries a pop-up offers for a region type ("all", "zh" or one language key); `supported`
// decides which languages "all" takes.
std::vector<LanguageEntry> regionEntries(const std::string& regionType,
                                         const std::function<bool(const std::string&)>& supported);

// The key of the entry with this title; empty when none has it.
std::string keyForTitle(const std::string& title);

// The addresses of the terms of service and of the privacy policy in a language, on the
// maker's site `host`.
std::pair<std::string, std::string> policyAddresses(const std::string& key,
                                                    const std::string& host);

}  // namespace orvane::installer
