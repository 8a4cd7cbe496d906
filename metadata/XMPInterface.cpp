/*
 * Fills one XMP toolkit object from a packet, a file or a property map, and gives it back as
 * packet text, as an iterator or written into a file. setProperties sorts the names into language
 * alternatives, arrays, structure fields and simple values; each setter first turns the name's
 * prefix into a namespace and leaves the object alone when there is none. Small owner classes free
 * the toolkit's strings and files on every return path. The toolkit must be initialised before an
 * XMPInterface is constructed, because the constructor already calls it.
 */
#include "metadata/XMPInterface.h"

#include <exempi/xmp.h>

#include <set>

#include "metadata/MetaDataText.h"
#include "metadata/ParserCodes.h"
#include "metadata/TagTables.h"

namespace lumo::metadata {

namespace {

constexpr XmpFileType kUnknownFormat = XmpFileType(0x20202020);
constexpr uint32_t kOpenForReading = 0x31;
constexpr uint32_t kOpenForUpdate = 0x132;
constexpr uint32_t kPlainArray = 0x200;
constexpr uint32_t kOrderedArray = 0x400;
constexpr uint32_t kStructure = 0x100;
constexpr uint32_t kAlternativeText = 0x1000;
const char* const kLightroomNamespace = "http://ns.adobe.com/lightroom/1.0/";

XmpPtr asXmp(void* xmp) {
    return static_cast<XmpPtr>(xmp);
}

// A toolkit string, freed with its owner.
class ToolkitString {
public:
    // Owns one toolkit string. Copying is deleted because two owners would free the same pointer
    // twice.
    ToolkitString() : string_(xmp_string_new()) {}
    ~ToolkitString() { xmp_string_free(string_); }
    ToolkitString(const ToolkitString&) = delete;
    ToolkitString& operator=(const ToolkitString&) = delete;

    // Hands out a writable pointer even from a const object, so a const ToolkitString can still be
    // filled by the toolkit, as readFromFile does.
    XmpStringPtr get() const { return string_; }
    std::string text() const {
        // The length is passed explicitly, so a zero byte inside the string does not cut the text
        // short.
        return std::string(xmp_string_cstr(string_), xmp_string_len(string_));
    }

private:
    XmpStringPtr string_;
};

// A file opened through the toolkit; freed (without writing) when it goes away.
class ToolkitFile {
public:
    // A failed open leaves a null pointer instead of throwing: callers must test get() before they
    // use the file.
    ToolkitFile(const std::string& path, uint32_t options)
        : file_(xmp_files_open_new(path.c_str(), XmpOpenFileOptions(options))) {}
    ~ToolkitFile() {
        if (file_) {
            xmp_files_free(file_);
        }
    }
    ToolkitFile(const ToolkitFile&) = delete;
    ToolkitFile& operator=(const ToolkitFile&) = delete;

    XmpFilePtr get() const { return file_; }

private:
    XmpFilePtr file_;
};

// Turns a prefix without its colon, such as "exif", into its namespace URI. On false `uri` is
// untouched; an empty prefix is refused before the toolkit is asked.
bool namespaceOfPrefix(const std::string& prefix, std::string* uri) {
    if (prefix.empty()) {
        return false;
    }
    ToolkitString ns;
    if (!xmp_prefix_namespace_uri(prefix.c_str(), ns.get())) {
        return false;
    }
    *uri = ns.text();
    return true;
}

// The namespace of a qualified name's prefix (the text before its first ":").
bool namespaceOfName(const std::string& name, std::string* uri) {
    const size_t colon = name.find(':');
    return colon != std::string::npos && namespaceOfPrefix(name.substr(0, colon), uri);
}

// Names that setProperties skips even when the map holds them; whatever the object already has
// under these names stays as it was.
const std::set<std::string>& neverWritten() {
    static const std::set<std::string> s_names = {
        "exif:ThumbnailLength", "exif:ThumbnailOffset", "tiff:ImageDescription", "tiff:Copyright",
        "tiff:Artist",          "tiff:ImageWidth",      "tiff:ImageLength"};
    return s_names;
}

// These three sets are looked up before or together with the tag table's kind, so they decide the
// form of names for which the table has no row: kindOf answers Simple for those.
const std::set<std::string>& languageAlternatives() {
    static const std::set<std::string> s_names = {"dc:rights", "dc:description",
                                                  "xmpRights:UsageTerms"};
    return s_names;
}

const std::set<std::string>& unorderedArrays() {
    static const std::set<std::string> s_names = {
        "photoshop:DocumentAncestors", "xmpMM:Pantry", "photoshop:SupplementalCategories",
        "lr:hierarchicalSubject",      "xmpBJ:JobRef", "xmpMM:Ingredients",
        "xmpDM:contributedMedia",      "xmpDM:markers"};
    return s_names;
}

const std::set<std::string>& orderedArrays() {
    static const std::set<std::string> s_names = {
        "Iptc4xmpCore:SubjectCode", "Iptc4xmpCore:Scene", "photoshop:TextLayers",
        "xmpMM:Versions",           "xmpMM:History",      "xmpTPg:Colorants",
        "xmpTPg:PlateNames",        "crs:ToneCurve"};
    return s_names;
}

}  // namespace

XMPIterator::~XMPIterator() {
    xmp_iterator_free(static_cast<XmpIteratorPtr>(iterator_));
}

// Copies the next node's path and value out. At the end it returns false and leaves both outputs
// unchanged.
bool XMPIterator::next(std::string* path, std::string* value) {
    ToolkitString propertyPath;
    ToolkitString propertyValue;
    uint32_t options = 0;
    if (!xmp_iterator_next(static_cast<XmpIteratorPtr>(iterator_), nullptr, propertyPath.get(),
                           propertyValue.get(), &options)) {
        return false;
    }
    *path = propertyPath.text();
    *value = propertyValue.text();
    return true;
}

int32_t XMPInterface::initializeToolkit() {
    return xmp_init() ? 0 : -1;
}

void XMPInterface::terminateToolkit() {
    xmp_terminate();
}

// The check and the registration concern the toolkit's shared prefix table, not this object.
// Without the "lr" prefix, namespaceOfName would fail for "lr:hierarchicalSubject" and setArray
// would write nothing.
XMPInterface::XMPInterface() : xmp_(xmp_new_empty()) {
    if (!xmp_prefix_namespace_uri("lr", nullptr)) {
        xmp_register_namespace(kLightroomNamespace, "lr", nullptr);
    }
}

XMPInterface::~XMPInterface() {
    if (xmp_) {
        xmp_free(asXmp(xmp_));
    }
}

// Keeps its own copy of the packet in packet_ and parses that copy, so the caller's string is not
// needed afterwards.
int32_t XMPInterface::parsePacket(const std::string& packet) {
    packet_ = packet;
    return xmp_parse(asXmp(xmp_), packet_.data(), packet_.size()) ? 0 : kUnparsablePacket;
}

bool XMPInterface::readFromFile(const std::string& path) {
    const ToolkitFile file(path, kOpenForReading);
    if (!file.get()) {
        return false;
    }
    // The toolkit answers true with an empty object for a file without XMP.
    const ToolkitString packet;
    // The order matters: the packet text is fetched and found non-empty before xmp_ is filled, so
    // a file without XMP leaves the current object as it was.
    const bool found = xmp_files_get_xmp_xmpstring(file.get(), packet.get(), nullptr) &&
                       xmp_string_len(packet.get()) != 0 &&
                       xmp_files_get_xmp(file.get(), asXmp(xmp_));
    // Reached whether or not XMP was found; the destructor then frees the handle.
    xmp_files_close(file.get(), XMP_CLOSE_NOOPTION);
    return found;
}

// Applies the map name by name. False comes only from an exception, and properties set before it
// remain. A name whose prefix has no namespace changes nothing and does not stop the loop.
bool XMPInterface::setProperties(const std::map<std::string, std::string>& properties) {
    try {
        for (const auto& [name, value] : properties) {
            if (neverWritten().count(name) != 0) {
                continue;
            }
            const std::vector<std::string> components = splitText(value, UnitSeparator);
            const int32_t kind = ExifTagTable::kindOf(name);
            // Language alternatives are tested first and get the undivided value, so a unit
            // separator in a "dc:rights" text never turns it into an array.
            if (languageAlternatives().count(name) != 0) {
                setLocalizedText(name, value);
            } else if (unorderedArrays().count(name) != 0 || kind == Bag) {
                // Reached before the component count is looked at, so a bag with a single value is
                // still written as an array.
                setArray(name, components, kPlainArray);
            } else if (orderedArrays().count(name) != 0 || kind == Sequence ||
                       components.size() >= 2) {
                // Two or more components force an ordered array even for a name of kind Simple,
                // since a simple property holds one value. One component of such a name goes on to
                // setSimpleOrField.
                setArray(name, components, kOrderedArray);
            } else {
                setSimpleOrField(name, value);
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

int32_t XMPInterface::setLocalizedText(const std::string& name, const std::string& text) {
    std::string ns;
    if (!namespaceOfName(name, &ns)) {
        return kUnregisteredPrefix;
    }
    // Removing the old property drops its other languages too; only the "x-default" text remains
    // afterwards.
    xmp_delete_property(asXmp(xmp_), ns.c_str(), name.c_str());
    xmp_set_localized_text(asXmp(xmp_), ns.c_str(), name.c_str(), "", "x-default", text.c_str(), 0);
    return 0;
}

int32_t XMPInterface::setArray(const std::string& name, const std::vector<std::string>& components,
                               uint32_t arrayOptions) {
    std::string ns;
    if (!namespaceOfName(name, &ns)) {
        return kUnregisteredPrefix;
    }
    // Without this the components would be appended to the items already there. If all components
    // are empty, the property ends up removed.
    xmp_delete_property(asXmp(xmp_), ns.c_str(), name.c_str());
    for (const std::string& component : components) {
        if (component.empty()) {
            continue;
        }
        // The first append creates the array, which is why the array form goes with every call. A
        // refused item ends the list and the items before it stay.
        if (!xmp_append_array_item(asXmp(xmp_), ns.c_str(), name.c_str(), arrayOptions,
                                   component.c_str(), 0)) {
            break;
        }
    }
    return 0;
}

int32_t XMPInterface::setSimpleOrField(const std::string& name, const std::string& text) {
    std::string ns;
    if (!namespaceOfName(name, &ns)) {
        return kUnregisteredPrefix;
    }
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
        setSimpleProperty(ns, name, text);
        return 0;
    }
    // For "exif:Flash/exif:Fired" colon is 4, slash 10 and lastColon 15: structure is the 5
    // characters from 5, "Flash", fieldPrefix the 4 from 11, "exif", and field the rest from 16,
    // "Fired". If no colon follows the slash, fieldPrefix is empty and setStructField writes
    // nothing.
    const size_t colon = name.find(':');
    const size_t lastColon = name.rfind(':');
    const std::string structure = name.substr(colon + 1, slash > colon ? slash - colon - 1 : 0);
    const std::string fieldPrefix =
        lastColon > slash ? name.substr(slash + 1, lastColon - slash - 1) : std::string();
    const std::string field = name.substr(lastColon + 1);
    setStructField(ns, name.substr(0, colon + 1) + structure, fieldPrefix, field, text);
    return 0;
}

void XMPInterface::setSimpleProperty(const std::string& ns, const std::string& name,
                                     const std::string& text) {
    ToolkitString existing;
    uint32_t options = 0;
    if (xmp_get_property(asXmp(xmp_), ns.c_str(), name.c_str(), existing.get(), &options)) {
        // Must come before the array test: a language alternative is also an array and would be
        // deleted there. Replacing item 1 keeps the other languages.
        if ((options & kAlternativeText) != 0) {
            xmp_set_array_item(asXmp(xmp_), ns.c_str(), name.c_str(), 1, text.c_str(), 0);
            return;
        }
        // The toolkit gives no simple value to an array or structure: the record's value
        // replaces the file's, so the old form goes first.
        if ((options & (kPlainArray | kStructure)) != 0) {
            xmp_delete_property(asXmp(xmp_), ns.c_str(), name.c_str());
        }
    }
    xmp_set_property(asXmp(xmp_), ns.c_str(), name.c_str(), text.c_str(), 0);
}

void XMPInterface::setStructField(const std::string& ns, const std::string& structure,
                                  const std::string& fieldPrefix, const std::string& field,
                                  const std::string& text) {
    std::string fieldNamespace;
    // The URI itself is not used below. The lookup only makes sure that the prefix is registered,
    // because the path names the field by prefix.
    if (!namespaceOfPrefix(fieldPrefix, &fieldNamespace)) {
        return;
    }
    // Creates the structure only when it is absent, so fields set earlier or read from the file
    // survive.
    if (!xmp_has_property(asXmp(xmp_), ns.c_str(), structure.c_str())) {
        xmp_set_property(asXmp(xmp_), ns.c_str(), structure.c_str(), "", kStructure);
    }
    const std::string path = structure + "/" + fieldPrefix + ":" + field;
    xmp_set_property(asXmp(xmp_), ns.c_str(), path.c_str(), text.c_str(), 0);
}

// `text` is assigned only on success.
bool XMPInterface::serializePacket(std::string* text) {
    ToolkitString packet;
    if (!xmp_serialize_and_format(asXmp(xmp_), packet.get(), 0, 0, "", "", 0)) {
        return false;
    }
    *text = packet.text();
    return true;
}

int32_t XMPInterface::serialize(std::string& text) {
    serializePacket(&text);
    return 0;
}

bool XMPInterface::writeToFile(const std::string& path) {
    std::string packet;
    // Serialising comes before opening, so a failure here leaves the file unopened.
    if (!serializePacket(&packet)) {
        return false;
    }
    const ToolkitFile file(path, kOpenForUpdate);
    if (!file.get() || !xmp_files_can_put_xmp_cstr(file.get(), packet.data(), packet.size())) {
        return false;
    }
    // The result is kept instead of returned at once, so that the file is closed even after a
    // failed put.
    const bool put = xmp_files_put_xmp_cstr(file.get(), packet.data(), packet.size());
    // Closing writes the file; a failure there is a failed write.
    const bool closed = xmp_files_close(file.get(), XMP_CLOSE_NOOPTION);
    return put && closed;
}

// Null schema and property names make the walk cover the whole object. The caller owns the result,
// or gets null on failure.
std::unique_ptr<XMPIterator> XMPInterface::createIterator() {
    XmpIteratorPtr iterator = xmp_iterator_new(asXmp(xmp_), nullptr, nullptr, XmpIterOptions(0));
    if (!iterator) {
        return nullptr;
    }
    return std::unique_ptr<XMPIterator>(new XMPIterator(iterator));
}

}  // namespace lumo::metadata
