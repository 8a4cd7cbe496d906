/*
 * Finds product configuration files below the search root and turns the accepted ones into entries
 * of the product table. ReadProductTable walks the files, ReadProductConfiguration checks
 * architecture, host and language and reads one product, and readTab and readFilter fill its tabs
 * and its flat list of filters. The ConfigurationContext passes through them all and keeps the
 * host's plug-in list once it has been asked for. A refused file or filter is left out without a
 * message and reading goes on. ExtractPluginList and PluginListHolds cut and search the host's
 * text for the "psname" check.
 */
#include "plugin/stenway/src/ProductConfiguration.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"

namespace fs = std::filesystem;
using GUI_Common::DOMElement;
using GUI_Common::DOMNode;

namespace {

// 16 << 20 is 16777216 bytes; the type is the one fs::file_size returns.
constexpr std::uintmax_t kMaxConfigurationBytes = std::uintmax_t(16) << 20;

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A whole base-10 number with an optional sign; `value` is left alone otherwise.
void readInteger(const std::string& text, long& value) {
    // strtol would skip leading blanks and accept " 5"; this check refuses such text.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return;
    }
    errno = 0;
    char* end = nullptr;
    const long read = std::strtol(text.c_str(), &end, 10);
    // The end must be the end of the text, so "12px" changes nothing; a number too large for long
    // sets errno and changes nothing either.
    if (errno == 0 && end == text.c_str() + text.size()) {
        value = read;
    }
}

// Serves the 32-bit fields, while a long argument picks the plain overload above. The number must
// fit a signed 32-bit integer even when T is unsigned: "3000000000" leaves the old value in place.
template <typename T>
void readInteger(const std::string& text, T& value) {
    long wide = value;
    readInteger(text, wide);
    if (wide >= static_cast<long>(INT32_MIN) && wide <= static_cast<long>(INT32_MAX)) {
        value = static_cast<T>(wide);
    }
}

// The code points of a UTF-8 text; a byte that starts no valid sequence counts as one.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes must follow: none, one, two or three.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask drops the length bits of the lead byte. For the bytes C3 A9 it leaves 3, and
        // the loop then makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t point = extra == 0 ? c : c & (0x3F >> extra);
        std::size_t k = 1;
        for (; k <= static_cast<std::size_t>(extra) && i + k < text.size() &&
               (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
             ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // The sequence was cut short or broken, so the first byte alone counts and reading resumes
        // at the next byte.
        if (k != static_cast<std::size_t>(extra) + 1) {
            point = c;
            k = 1;
        }
        out.push_back(point);
        i += k;
    }
    return out;
}

// Lists the direct child elements only; a null node gives an empty list. The pointers belong to
// the parsed document and must not outlive it.
std::vector<const DOMElement*> elements(const DOMNode* node) {
    std::vector<const DOMElement*> out;
    if (node && node->children()) {
        for (const auto& child : *node->children()) {
            if (child->nodeType() == DOMNode::ELEMENT) {
                out.push_back(static_cast<const DOMElement*>(child.get()));
            }
        }
    }
    return out;
}

const DOMElement* childNamed(const DOMNode* node, const std::string& name) {
    for (const DOMElement* e : elements(node)) {
        if (e->nodeName() == name) {
            return e;
        }
    }
    return nullptr;
}

// One child with a yes value is enough, even when another child of the same name says no.
bool childSaysYes(const DOMNode* node, const std::string& name) {
    for (const DOMElement* e : elements(node)) {
        if (e->nodeName() == name && IsYesValue(e->textContent())) {
            return true;
        }
    }
    return false;
}

bool folderExists(const std::string& path) {
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return fs::is_directory(path, error);
}

// Upper and lower case are alike; an unknown word gives 0, the unspecified mode of FilterEntry.
std::int32_t layerModeOf(const std::string& text) {
    const std::string word = lower(text);
    if (word == "cl" || word == "currentlayer") {
        return 1;
    }
    if (word == "nl" || word == "newlayer") {
        return 2;
    }
    if (word == "b" || word == "brush") {
        return 3;
    }
    return 0;
}

// Reads the tags in file order, so a later tag of the same name replaces a single value and adds
// to a list. A failed check on folder, plug-in or host gives no filter; a check whose tag is
// absent does not count against it.
std::optional<FilterEntry> readFilter(const DOMElement* element, const std::string& productFolder,
                                      ConfigurationContext& context) {
    FilterEntry filter;
    bool valid = true;
    bool automation = false;
    for (const DOMElement* e : elements(element)) {
        const std::string name = e->nodeName();
        const std::string text = e->textContent();
        if (name == "id") {
            filter.id = text;
        } else if (name == "psid") {
            readInteger(text, filter.eventId);
        } else if (name == "psid4c") {
            const std::vector<std::uint32_t> points = codePoints(text);
            // Counts characters, not bytes, and packs the low eight bits of each, the first one
            // highest: "abcd" gives 0x61626364. With any other length, an event number read
            // earlier stays.
            if (points.size() == 4) {
                filter.eventId = 0;
                for (const std::uint32_t point : points) {
                    filter.eventId = (filter.eventId << 8) | (point & 0xFF);
                }
            }
        } else if (name == "name") {
            filter.name = text;
        } else if (name == "param") {
            std::string param = e->valueOfAttributeNamed("name");
            const std::vector<const DOMElement*> inner = elements(e);
            // A "param" named x whose first element is a "string" with the text v becomes
            // "str:x=v"; otherwise the name attribute alone is kept.
            if (!inner.empty() && inner[0]->nodeName() == "string") {
                param = "str:" + param + "=" + inner[0]->textContent();
            }
            filter.params.push_back(param);
        } else if (name == "psparam") {
            filter.psparams.push_back(text);
        } else if (name == "handle" || name == "clear" || name == "automation") {
            // Starts from the present flag, so text that is not a number keeps it; any number but
            // 0 switches it on.
            long value = name == "handle"  ? filter.handleEvents
                         : name == "clear" ? filter.clearReplay
                                           : automation;
            readInteger(text, value);
            (name == "handle"  ? filter.handleEvents
             : name == "clear" ? filter.clearReplay
                               : automation) = value != 0;
        } else if (name == "dialog") {
            readInteger(text, filter.dialogMode);
        } else if (name == "layer") {
            filter.layerMode = layerModeOf(text);
        } else if (name == "action") {
            filter.convertTo16 = lower(text) == "32to16" ? 1 : 0;
        } else if (name == "macfilename") {
            // Each check is joined to the earlier ones, so once one has failed the filter stays
            // refused.
            valid = valid && folderExists(productFolder + text);
        } else if (name == "psname") {
            // The list is fetched at the first "psname" and kept in the context, so one reading of
            // the table asks the host once at most.
            if (!context.pluginList) {
                context.pluginList = context.readPluginList ? context.readPluginList() : "";
            }
            valid = valid &&
                    (context.pluginList->empty() || PluginListHolds(*context.pluginList, text));
        } else if (name == "worksinhost") {
            valid = valid && childSaysYes(e, context.hostKey);
        }
    }
    // Applied after the loop so that it overrides the layer, handle and clear tags wherever they
    // stand in the file.
    if (automation) {
        filter.layerMode = 1;
        filter.handleEvents = false;
        filter.clearReplay = false;
    }
    // A number from "psid" or "psid4c" takes precedence; the name is turned into an event only
    // when none was given.
    if (filter.eventId == 0 && !filter.id.empty() && context.stringToTypeId) {
        filter.eventId = context.stringToTypeId(filter.id);
    }
    return valid ? std::optional<FilterEntry>(std::move(filter)) : std::nullopt;
}

void readTab(const DOMElement* tab, PaletteProduct& product, const std::string& productFolder,
             ConfigurationContext& context) {
    std::int32_t columns = 0;
    std::int32_t kept = 0;
    bool captioned = false;
    for (const DOMElement* e : elements(tab)) {
        const std::string name = e->nodeName();
        if (name == "tabcaption") {
            if (captioned) {
                // A second caption ends the reading of this tab; what was gathered up to there is
                // still recorded below.
                break;
            }
            captioned = true;
            const std::string text = e->textContent();
            product.tabCaptions.push_back(context.translate ? context.translate(text) : text);
        } else if (name == "filepath") {
            product.filePaths.push_back(e->textContent());
        } else if (name == "descName") {
            product.descNames.push_back(e->textContent());
        } else if (name == "columns") {
            long value = columns;
            readInteger(e->textContent(), value);
            // The range is 0 to 2: "5" becomes 2, "-1" becomes 0, and unreadable text keeps the
            // earlier value.
            columns = static_cast<std::int32_t>(std::clamp(value, 0L, 2L));
        } else if (name == "filter") {
            if (std::optional<FilterEntry> filter = readFilter(e, productFolder, context)) {
                product.filters.push_back(std::move(*filter));
                // Counts accepted filters only, so the tab counts add up to the size of
                // product.filters and mark where each tab's part begins.
                ++kept;
            }
        }
    }
    // Every tab has a caption, so that the sections walk captions and pages in step.
    if (!captioned) {
        product.tabCaptions.emplace_back();
    }
    product.tabColumns.push_back(columns);
    product.tabFilterCounts.push_back(kept);
}

}  // namespace

// Letter case does not matter; all other text, the empty one included, means no.
bool IsYesValue(const std::string& text) {
    const std::string word = lower(text);
    return word == "y" || word == "yes" || word == "ok" || text == "1";
}

std::vector<std::string> FindProductConfigurations(const std::string& root, int maxDepth) {
    std::vector<std::string> found;
    std::error_code error;
    // When the root cannot be opened the error is set, the loop below does not run and the result
    // is empty.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        // Looks at the entry itself and not at a link's target, so linked files are not taken.
        const fs::file_status status = it->symlink_status(error);
        if (error) {
            // One entry that cannot be examined must not end the walk, which the loop condition
            // would do if the error stayed set.
            error.clear();
            continue;
        }
        if (fs::is_directory(status)) {
            // Entries directly in the root have depth 0. With a maxDepth of 3, a folder at depth 2
            // is not entered, so files are found at depths 0 to 2.
            if (it.depth() + 1 >= maxDepth) {
                it.disable_recursion_pending();
            }
        } else if (fs::is_regular_file(status) && endsWith(it->path().string(), ".config")) {
            found.push_back(it->path().string());
        }
    }
    // The file system promises no order. Sorting gives the same one each time, and
    // ProductTable::insert keeps it for products of equal section position.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<PaletteProduct> ReadProductConfiguration(const std::string& path,
                                                       const std::string& xml,
                                                       ConfigurationContext& context) {
    const std::string folder = fs::path(path).parent_path().string();
    std::string productFolder = folder + "/";
    // Tests whether the path begins with the installation folder's text; only for such files does
    // the "folder" tag move the product folder.
    const bool ownFile =
        !context.installationFolder.empty() && path.rfind(context.installationFolder, 0) == 0;
    GUI_Common::DOMParser parser;
    const std::unique_ptr<GUI_Common::DOMDocument> document = parser.parseString(xml);
    const DOMNode* root = document ? document->getRoot() : nullptr;
    if (!root || !root->hasChildren()) {
        return std::nullopt;
    }
    bool architecture = false;
    bool sawHost = false;
    bool host = false;
    const DOMElement* localization = nullptr;
    for (const DOMElement* e : elements(root)) {
        const std::string name = e->nodeName();
        if (name == "arch") {
            // One "arch" element with a yes for "m64" is enough, and without it the file is
            // refused.
            architecture = architecture || childSaysYes(e, "m64");
        } else if (name == "host") {
            sawHost = true;
            host = host || childSaysYes(e, context.hostKey);
        } else if (name == "localization") {
            const std::vector<const DOMElement*> inner = elements(e);
            if (inner.empty() || inner[0]->nodeName() != "language") {
                continue;
            }
            // The first usable localization serves as the fallback until one in the wanted
            // language replaces it. With sections "en" and "de", the language "de" picks "de" and
            // "nl" picks "en". The "language" element must come first in its section to count.
            if (!localization || inner[0]->textContent() == context.language) {
                localization = e;
            }
        }
    }
    const DOMElement* twirler = localization ? childNamed(localization, "twirler") : nullptr;
    // A file without a "host" element suits each host; once there is one, at least one must say
    // yes to the host key.
    if (!architecture || (sawHost && !host) || !twirler) {
        return std::nullopt;
    }
    PaletteProduct product;
    for (const DOMElement* e : elements(twirler)) {
        const std::string name = e->nodeName();
        const std::string text = e->textContent();
        if (name == "caption") {
            product.caption = text;
        } else if (name == "layerPrefix") {
            product.layerPrefix = text;
        } else if (name == "sectionPosition") {
            product.sectionPosition = text;
        } else if (name == "sysidstring") {
            product.sysidstring = text;
        } else if (name == "folder") {
            product.folder = text;
            if (ownFile) {
                // Tabs get the product folder as it is when they are read, so "folder" must stand
                // before them in the file to affect their "macfilename" checks. With the search
                // root "/opt/p" and the text "Sharp" it becomes "/opt/p/Sharp/".
                productFolder = context.searchRoot + "/" + text + "/";
                if (!folderExists(context.searchRoot + "/" + text)) {
                    return std::nullopt;
                }
            }
        } else if (name == "filtertabs") {
            long value = product.filterTabs;
            readInteger(text, value);
            // Negative numbers become 0, and the upper limit keeps the cast to 32 bits in range.
            product.filterTabs = static_cast<std::int32_t>(std::clamp(value, 0L, long(INT32_MAX)));
        } else if (name == "tab") {
            readTab(e, product, productFolder, context);
        }
    }
    // Covers files whose filters were all refused as well as files that list none.
    if (product.filters.empty()) {
        return std::nullopt;
    }
    return product;
}

void ReadProductTable(ConfigurationContext& context, ProductTable& table) {
    for (const std::string& path : FindProductConfigurations(context.searchRoot)) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        // Checked before reading, so that an oversized file is not loaded into memory.
        if (error || size > kMaxConfigurationBytes) {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        if (std::optional<PaletteProduct> product = ReadProductConfiguration(path, xml, context)) {
            // insert finds the place by section position, so the file order matters only between
            // equal positions.
            table.insert(std::move(*product));
        }
    }
}

std::string ExtractPluginList(const std::string& info) {
    const auto find = [&](const char* what, std::size_t from) {
        return from > info.size() ? std::string::npos : info.find(what, from);
    };
    // The search starts at the first empty line and then takes five steps, each looking for the
    // next mark beyond the one just found. They pass one heading with its indented lines and stop
    // at the first double blank after the second heading's colon. A mark that is missing ends the
    // walk with an empty result.
    std::size_t at = find("\r\r", 0);
    const char* const steps[] = {":", "  ", "\r\r", ":", "  "};
    const std::size_t skips[] = {2, 2, 1, 2, 1};
    for (int i = 0; i < 5 && at != std::string::npos; ++i) {
        at = find(steps[i], at + skips[i]);
    }
    if (at == std::string::npos) {
        return std::string();
    }
    const std::size_t start = at;
    // Takes whole lines as long as they start with a blank. From "  A 1.0\r  B 2.0\r\rEnd" it
    // keeps "  A 1.0\r  B 2.0\r", because the next line is empty. A last line without '\r' runs to
    // the end of the text.
    while (at < info.size() && info[at] == ' ') {
        const std::size_t line = info.find('\r', at);
        at = line == std::string::npos ? info.size() : line + 1;
    }
    return info.substr(start, at - start);
}

bool PluginListHolds(const std::string& list, const std::string& name) {
    // The blanks on both sides make the name match whole words only.
    const std::string needle = " " + name + " ";
    for (std::size_t at = list.find(needle); at != std::string::npos;
         at = list.find(needle, at + 1)) {
        std::size_t back = at;
        while (back > 0 && list[back - 1] == ' ') {
            --back;
        }
        // Only blanks may stand between the start of the line and the name, so "Blur" is not found
        // in "  Gaussian Blur 1.0"; the search then goes on behind this place.
        if (back != 0 && list[back - 1] != '\r') {
            continue;
        }
        const std::size_t after = at + needle.size();
        // The text after the name must be this mark or a version, which tells a name from the
        // beginning of a longer one.
        if (list.compare(after, 10, "NO VERSION") == 0) {
            return true;
        }
        std::size_t digits = after;
        while (digits < list.size() && std::isdigit(static_cast<unsigned char>(list[digits]))) {
            ++digits;
        }
        // A version is at least one digit followed by a point: "  Blur 12.0" holds "Blur", while "
        // Blur More 1.0" does not, as "More" follows the name.
        if (digits > after && digits < list.size() && list[digits] == '.') {
            return true;
        }
    }
    return false;
}
