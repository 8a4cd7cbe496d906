/*
 * Holds an image's properties and colour profile, and moves them between memory and files through
 * a metadata parser. Loading reads the whole file into memory, parses it together with an optional
 * XMP text and only then replaces the stored properties and profile; writing converts the
 * properties to standard strings and hands them to a parser. Each parser shares a guard that keeps
 * the process-wide XMP toolkit initialised, so loads and writes may overlap without one ending the
 * toolkit under another.
 */
#include "imgio/ImageMetaData.h"

#include <exception>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imgio/ProfileFromMetaData.h"
#include "metadata/MetaDataParser.h"

namespace lumo {
namespace imgio {
namespace {

// The XMP toolkit is initialised while one of these lives.
class ToolkitGuard {
public:
    ToolkitGuard() { lumo::metadata::MetaDataParser::initializeToolkit(); }
    ~ToolkitGuard() { lumo::metadata::MetaDataParser::terminateToolkit(); }
    ToolkitGuard(const ToolkitGuard&) = delete;
    ToolkitGuard& operator=(const ToolkitGuard&) = delete;
};

// The guard that the living parsers share, and the mutex under which it is handed over.
struct ToolkitState {
    lumo::thread::Mutex mutex;
    // Weak, so that this static state does not itself keep the toolkit alive: after the last
    // parser has let go, lock() gives null and the next parser starts a new period.
    lumo::util::WeakSharedPtr<ToolkitGuard> current;
};

ToolkitState& toolkitState() {
    static ToolkitState s_state;
    return s_state;
}

std::string standardText(const ImageMetaData::Text& text) {
    return std::string(text.data(), text.length());
}

}  // namespace

// A metadata parser that keeps the XMP toolkit initialised while it lives: the first of a
// period of living parsers initialises it, the last one to go terminates it.
class MetaDataParser : public lumo::metadata::MetaDataParser {
public:
    MetaDataParser() {
        ToolkitState& state = toolkitState();
        // Held over both the look-up and the creation. Otherwise two parsers starting together
        // could each find no guard and initialise the toolkit twice.
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(state.mutex);
        _guard = state.current.lock();
        if (!_guard) {
            _guard = lumo::util::SharedPtr<ToolkitGuard>(new ToolkitGuard);
            state.current = _guard;
        }
    }
    ~MetaDataParser() override {
        // The guard is dropped explicitly while the mutex is held, since this may terminate the
        // toolkit. Left to the member's own destruction, it would go after the lock was released
        // and could cross with a new parser's initialisation.
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(toolkitState().mutex);
        _guard = lumo::util::SharedPtr<ToolkitGuard>();
    }

private:
    lumo::util::SharedPtr<ToolkitGuard> _guard;
};

bool ImageMetaData::getProperty(const Text& name, Text& value) const {
    const auto found = _properties.find(name);
    if (found == _properties.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void ImageMetaData::setProperty(const Text& name, const Text& value) {
    _properties[name] = value;
}

bool ImageMetaData::removeProperty(const Text& name) {
    return _properties.erase(name) != 0;
}

std::vector<ImageMetaData::Text> ImageMetaData::propertyNames() const {
    std::vector<Text> names;
    names.reserve(_properties.size());
    for (const auto& property : _properties) {
        names.push_back(property.first);
    }
    return names;
}

lumo::icc::ColorProfile::Ptr ImageMetaData::colorProfile() const {
    Text samples;
    // Only the exact text "1" hides the profile; with the property absent or different, the stored
    // one is returned.
    if (getProperty(Text("tiff:SamplesPerPixel", lumo::text::MrmBorrow), samples) &&
        samples == "1") {
        return {};
    }
    return _profile;
}

void ImageMetaData::setColorProfile(const lumo::icc::ColorProfile::Ptr& profile) {
    _profile = profile;
}

bool ImageMetaData::loadFromFile(lumo::filesystem::RandomAccessFile& file) {
    int64_t size = 0;
    if (!file.Size(&size)) {
        return false;
    }
    if (size < 1) {
        return true;
    }
    if (!file.Seek(0, lumo::filesystem::RandomAccessFile::OriginBegin)) {
        return false;
    }
    std::vector<uint8_t> bytes;
    // The size comes from the file and may exceed the memory available; that is logged and
    // answered with false instead of an exception.
    try {
        bytes.resize(static_cast<uint64_t>(size));
    } catch (const std::exception&) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR,
                         "Out of memory in metadata loading");
        return false;
    }
    if (file.Read(bytes.size(), bytes.data()) < bytes.size()) {
        return false;
    }
    return loadFromBytes(lumo::binary_parse::ByteCursor(bytes.data(), bytes.size()), Text());
}

bool ImageMetaData::loadFromBytes(const lumo::binary_parse::ByteCursor& cursor,
                                  const Text& xmpText) {
    MetaDataParser parser;
    const int32_t parsed = parser.parse(cursor);
    if (parsed != 0) {
        LUMO_LOGF(ERROR, "Error while parsing metadata. Errorcode: '%*'") % parsed;
        LUMO_FAIL("false");
        return false;
    }
    // The XMP text goes into the same parser after the file, so the properties read below come
    // from both.
    if (xmpText.length() != 0) {
        const int32_t loaded = parser.parseXmpText(standardText(xmpText));
        if (loaded != 0) {
            LUMO_LOGF(ERROR, "loadXMPData returned error: '%*'") % loaded;
            return false;
        }
    }
    // Both parses have succeeded by now; clearing any earlier would lose the old properties on a
    // failed load.
    _properties.clear();
    for (auto property = parser.propertiesBegin(); property != parser.propertiesEnd(); ++property) {
        _properties[Text(property->first)] = Text(property->second);
    }
    _profile = getProfileFromMetaData(parser);
    return true;
}

bool ImageMetaData::writeToFile(const Text& path) const {
    lumo::metadata::MetaData::PropertyMap properties;
    for (const auto& property : _properties) {
        properties[standardText(property.first)] = standardText(property.second);
    }
    // Nothing is parsed here: the parser does the writing and keeps the toolkit initialised
    // meanwhile.
    MetaDataParser parser;
    return parser.writePropertiesToFile(properties, standardText(path));
}

}  // namespace imgio
}  // namespace lumo
