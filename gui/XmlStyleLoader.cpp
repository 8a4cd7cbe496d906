// Reading a style sheet: the top-level definitions, state content, and the skin images.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/text/convert.h"
#include "gui/FontManager.h"
#include "gui/StyleValues.h"
#include "gui/XmlStyle.h"
#include "gui/XmlStyleFactories.h"
#include "imaging/DrawParameters.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imgio/ImageIOException.h"
#include "imgio/PngLoader.h"

namespace lumo::gui {

namespace {

using String = Style::String;
using Node = XmlStyle::Node;

// Used for string constants, which live as long as the program; the text is handed over with the
// MrmStatic mode, so do not pass a temporary buffer.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

// One code shared by every style in the process. The string is allocated once and not deleted, so
// it can still be read while other static objects are being destroyed.
String& languageCode() {
    static String* code = new String();
    return *code;
}

// The folder of a file, ending in "/"; "./" for a bare file name.
String folderOf(const String& path) {
    if (path.find('/') == String::npos && path.find('\\') == String::npos) {
        return literal("./");
    }
    return filesystem::parentPath(path) + "/";
}

// The name a file is known by when looking for includes that come back to it.
String identity(const String& path) {
    // Resolves dots and links, so that "skins/a.xml" and "skins/../skins/a.xml" count as one file.
    // When that fails, the path as written has to do.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(text(path), error);
    return error ? path : String(resolved.string());
}

// "a -> b -> a": the names from the first occurrence of `repeated` on, then `repeated` again.
std::string cycleText(const std::vector<String>& chain, const String& repeated) {
    std::string out;
    // Names before the first occurrence led to the loop but are not part of it. With the chain
    // main, a, b and a repeated, main is left out.
    for (auto it = std::find(chain.begin(), chain.end(), repeated); it != chain.end(); ++it) {
        out += text(*it) + " -> ";
    }
    return out + text(repeated);
}

// Pops the last name of a chain when the reading it marks ends, thrown out of or not.
class ChainEntry {
public:
    // Keeps a reference, so the chain must outlive the entry. Entries must also end in reverse
    // order of their making, which scoped locals guarantee, because the destructor drops whatever
    // name is last.
    ChainEntry(std::vector<String>& chain, const String& name) : _chain(chain) {
        _chain.push_back(name);
    }
    ~ChainEntry() { _chain.pop_back(); }
    // A copy would pop a second name off the chain.
    ChainEntry(const ChainEntry&) = delete;
    ChainEntry& operator=(const ChainEntry&) = delete;

private:
    std::vector<String>& _chain;
};

bool contains(const std::vector<String>& chain, const String& name) {
    return std::find(chain.begin(), chain.end(), name) != chain.end();
}

}  // namespace

// Loads the whole sheet or throws, so a caller never holds a style that was read halfway.
XmlStyle::XmlStyle(const String& path) {
    // The factories must be in place before parsing starts, because state content looks them up by
    // tag as it is read. The tag "use" must not be added here: parseStateContent handles it before
    // it consults this table.
    _drawerFactories[literal("xrect")] = &createXRectDrawer;
    _drawerFactories[literal("pattern")] = &createPatternDrawer;
    _drawerFactories[literal("text")] = &createTextDrawer;
    _drawerFactories[literal("colorrect")] = &createColorDrawer;
    _drawerFactories[literal("icon")] = &createIconDrawer;
    LUMO_LOGF(DEBUG, "Loading XML style %*") % path;
    LUMO_LOGF(DEBUG, "parsing file... ");
    parseFile(path);
    LUMO_LOGF(DEBUG, "parsing done.");
}

// The code is read while fonts are parsed, so it has to be set before a style is constructed.
// Styles already loaded keep the fonts they chose.
void XmlStyle::setLanguage(const String& code) {
    languageCode() = code;
}

Style::String XmlStyle::language() {
    return languageCode();
}

// An element without the attribute counts as not having the action, so redefinitions are refused
// unless the sheet asks for them.
bool XmlStyle::hasAction(const Node& element, const char* word) {
    const auto action = element.findAttribute(literal("action"));
    return action.valid() && action.value() == word;
}

// Reads one file and, through parseInclude, the files it names, all into the same tables.
// Definitions therefore take effect in reading order, with an included file's content standing at
// the place of its include.
void XmlStyle::parseFile(const String& path) {
    const String self = identity(path);
    // The chain holds just the files being read at this moment, so including a file twice side by
    // side is no cycle. It is then read twice, and a colour in it without action="replace" is
    // refused the second time.
    if (contains(_openFiles, self)) {
        throw StyleException("Skin file includes itself: " + cycleText(_openFiles, self));
    }
    const ChainEntry reading(_openFiles, self);
    const String folder = folderOf(path);
    const xml::XmlDocumentRapid::Ptr document = xml::XmlDocumentRapid::load(path, true);
    if (!document) {
        throw StyleException("Cannot open XmlDocument: " + text(path));
    }
    try {
        const Node root = document->rootNode();
        // A document without a root adds nothing and is not an error.
        if (!root.valid()) {
            return;
        }
        for (Node child = root.beginChildren(); child.valid(); ++child) {
            parseDefinition(child, path, folder);
        }
    } catch (const xml::XmlException&) {
        throw StyleException("XmlStyle failed to parse file");
    }
}

// Each definition is carried out at once, so it can use only what stands before it. The folder
// goes to those kinds that load files now or, for templates, later.
void XmlStyle::parseDefinition(const Node& element, const String& path, const String& folder) {
    const String name = element.name();
    if (name == "include") {
        parseInclude(element, folder);
    } else if (name == "color") {
        parseColor(element);
    } else if (name == "font") {
        parseFont(element, String(), FontEntry());
    } else if (name == "widget") {
        parseWidget(element);
    } else if (name == "template") {
        parseTemplate(element, folder);
    } else if (name == "icon") {
        parseIcon(element, folder);
    } else if (name == "part") {
        parsePart(element, folder);
    } else {
        throw StyleException("unknown tag in the skin file");
    }
}

void XmlStyle::parseInclude(const Node& element, const String& folder) {
    const auto href = element.findAttribute(literal("href"));
    if (!href.valid()) {
        throw StyleException("Invalid include format.");
    }
    // The path is taken relative to the folder of the including file, not to that of the first
    // sheet or the working directory.
    parseFile(filesystem::pathJoin(folder, href.value()));
}

void XmlStyle::parseColor(const Node& element) {
    const auto name = element.findAttribute(literal("name"));
    const auto value = element.findAttribute(literal("value"));
    if (!name.valid() || !value.valid()) {
        throw StyleException("Cannot parse color.");
    }
    const String colorName = name.value();
    // The value is read as a literal; colours defined earlier are not looked up here by name.
    const Color color = parseColorLiteral(value.value());
    const auto existing = _colors.find(colorName);
    if (existing == _colors.end()) {
        _colors[colorName] = ColorPtr(new Color(color));
        return;
    }
    // Writing the colour's name a second time needs an explicit request, even if the value is the
    // same.
    if (!hasAction(element, "replace")) {
        throw StyleException("Trying to redefine color '" + text(colorName) +
                             "' without 'action=\"replace\"'");
    }
    // Every tint and drawer colour holding the shared object sees the new value.
    *existing->second = color;
}

// Calls itself for a matching language: the sheet's font element starts with an empty name and
// entry, and the lang child starts from what its parent had worked out. Values come from the base
// first, then from the inherited font, then from the element's own attributes, with the later
// source winning.
void XmlStyle::parseFont(const Node& element, const String& baseName, const FontEntry& base) {
    String name = baseName;
    FontEntry entry;
    // The loaded font is deliberately not among the copied fields. An entry that already had one
    // would skip the family lookup below and keep the old face in spite of a new size or family.
    entry.family = base.family;
    entry.size = base.size;
    entry.flags = base.flags;
    entry.leadingOffset = base.leadingOffset;

    const auto inherits = element.findAttribute(literal("inherits"));
    if (inherits.valid() && !inherits.value().empty()) {
        // The parent must already be registered, so it has to stand earlier in the sheet or in a
        // file included earlier.
        const auto found = _fonts.find(inherits.value());
        if (found == _fonts.end()) {
            const auto ownName = element.findAttribute(literal("name"));
            throw StyleException("Font '" + text(ownName.valid() ? ownName.value() : name) +
                                 "' inherits from '" + text(inherits.value()) +
                                 "' which does not exist at this " +
                                 "point. Please check the initialization order.");
        }
        // Replaces all four values, including those handed down from an enclosing font element.
        entry.family = found->second.family;
        entry.size = found->second.size;
        entry.flags = found->second.flags;
        entry.leadingOffset = found->second.leadingOffset;
    }

    // Each attribute switches one bit of the flags, so the values must stay distinct powers of
    // two.
    static const struct {
        const char* attribute;
        int bit;
    } kFlags[] = {{"bold", 1}, {"italic", 2}, {"underline", 4}, {"blurred", 8}, {"no_subpix", 32}};
    // Unknown names are passed over here, unlike in other elements, as "inherits", "action" and a
    // lang child's "code" also come through this loop.
    for (auto a = element.beginAttributes(); a.valid(); ++a) {
        const String attribute = a.name();
        if (attribute == "name") {
            name = a.value();
        } else if (attribute == "family") {
            entry.family = a.value();
        } else if (attribute == "size") {
            entry.size = a.valueInt();
        } else if (attribute == "leadingOffset") {
            entry.leadingOffset = a.valueInt();
        }
        for (const auto& flag : kFlags) {
            if (attribute == flag.attribute) {
                // Nonzero sets the bit and zero clears an inherited one: from flags 3, italic="0"
                // gives 3 & ~2 = 1, leaving bold.
                entry.flags = a.valueInt() != 0 ? entry.flags | flag.bit : entry.flags & ~flag.bit;
            }
        }
    }
    // Checked before the lang children are looked at, so a size given only in one of them comes
    // too late.
    if (entry.size == 0) {
        throw StyleException("Font '" + text(name) + "' does not have a size");
    }
    // The first child whose code list names the current language takes over. With code="de;fr" and
    // language "fr" the child is parsed and registers the font, and the return keeps the outer
    // version from being registered over it.
    for (Node child = element.beginChildren(); child.valid(); ++child) {
        if (child.name() != "lang") {
            throw StyleException("Font '" + text(name) + "' has an invalid subnode.");
        }
        if (!child.beginAttributes().valid()) {
            continue;
        }
        for (const String& code :
             text::split(child.findAttributeChecked(literal("code")).value(), literal(";"))) {
            if (code == languageCode()) {
                parseFont(child, name, entry);
                return;
            }
        }
    }
    if (_fonts.count(name) && !hasAction(element, "replace")) {
        throw StyleException("Trying to redefine font '" + text(name) +
                             "' without 'action=\"replace\"'");
    }
    FontManager* manager = fontManager();
    // The family is a list in order of preference: the first one the manager can supply is kept
    // and the rest are not asked for. Without a manager no font is found, and the definition is
    // refused below.
    for (const String& family : text::split(entry.family, literal(";"))) {
        if (manager && !entry.font) {
            entry.font =
                manager->getFont(family, entry.size, uint32_t(entry.flags), entry.leadingOffset);
        }
    }
    if (!entry.font) {
        throw StyleException("cannot load font " + text(entry.family));
    }
    _fonts[name] = entry;
}

// Works on a local record that is stored at the very end, so an element refused halfway leaves the
// earlier widget as it was.
void XmlStyle::parseWidget(const Node& element) {
    WidgetMetrics record;
    try {
        record.name = element.findAttributeChecked(literal("name")).value();
        const auto existing = _widgets.find(record.name);
        if (existing != _widgets.end()) {
            if (!hasAction(element, "modify")) {
                throw StyleException("Trying to redefine widget '" + text(record.name) +
                                     "' without 'action=\"modify\"'");
            }
            // Modifying starts from a copy of the old record: entries named again are overwritten
            // and all others are kept. The action is needed only when the widget exists.
            record = existing->second;
        }
        for (Node child = element.beginChildren(); child.valid(); ++child) {
            const String tag = child.name();
            if (tag != "metric" && tag != "string" && tag != "margins") {
                throw StyleException("Unknown tag in widgets: " + text(tag));
            }
            String entryName;
            String value;
            bool hasValue = false;
            // Goes through the attributes for every tag, so that a stray one is refused even where
            // the value is read in another way below.
            for (auto a = child.beginAttributes(); a.valid(); ++a) {
                const String attribute = a.name();
                if (attribute == "name") {
                    entryName = a.value();
                } else if (attribute == "value") {
                    value = a.value();
                    hasValue = true;
                } else {
                    throw StyleException("Unknown attribute in metrics: " + text(attribute));
                }
            }
            if (tag == "metric") {
                // A metric without a value is refused as malformed.
                record.metrics[entryName] =
                    child.findAttributeChecked(literal("value")).valueDouble();
            } else if (tag == "string") {
                record.strings[entryName] = value;
            } else {
                // Margins without a value are stored as default margins, which also lets a
                // modification reset earlier ones.
                record.margins[entryName] = hasValue ? parseMargins(value) : Margins();
            }
        }
    } catch (const xml::XmlException&) {
        throw StyleException("Invalid format of widget.");
    }
    _widgets[record.name] = record;
}

// Stores the element without reading its content, so mistakes inside show up only when a state
// uses the template. The folder of the defining file is kept with it, because its image paths are
// relative to that file. A later template of the same name takes its place without any action
// attribute.
void XmlStyle::parseTemplate(const Node& element, const String& folder) {
    _templates[element.findAttributeChecked(literal("name")).value()] = Template{folder, element};
}

// An icon may be defined more than once without an action attribute, and the definition with more
// scale factors wins. Against an icon with factors 1 and 2, a new one with two variants is ignored
// and one with three replaces it.
void XmlStyle::parseIcon(const Node& element, const String& folder) {
    Variants variants;
    // All images are loaded before the comparison, so a broken file is refused even in a
    // definition that would be ignored. A factor given twice keeps its first image and counts
    // once.
    forEachVariant(element,
                   [&](const Node& variant) { variants.insert(parseIconEntry(variant, folder)); });
    const String name = element.findAttributeChecked(literal("name")).value();
    const auto existing = _icons.find(name);
    if (existing == _icons.end() || variants.size() > existing->second.size()) {
        _icons[name] = variants;
    }
}

std::pair<double, XmlStyle::ImagePtr> XmlStyle::parseIconEntry(const Node& element,
                                                               const String& folder) {
    String img;
    math::Recti subrect;
    double factor = 1.0;
    try {
        for (auto a = element.beginAttributes(); a.valid(); ++a) {
            const String attribute = a.name();
            if (attribute == "img") {
                img = a.value();
            } else if (attribute == "subrect") {
                subrect = parseIntRect(a.value());
            } else if (attribute == "factor") {
                factor = parseNumber(a.value());
            } else if (attribute != "name") {
                throw StyleException("Invalid attribute in icon. " + text(attribute));
            }
        }
    } catch (const xml::XmlException& e) {
        throw StyleException(e.what());
    }
    // Refused before loading, as the path would otherwise be nothing but the folder.
    if (img.empty() && isUnset(subrect)) {
        throw StyleException("Invalid icon format.");
    }
    return {factor, loadImage(folder + img, subrect)};
}

// Builds the part locally and registers it last, so a refused redefinition leaves the old part
// alone. Replacing swaps the whole part; nothing of the old states is merged in.
void XmlStyle::parsePart(const Node& element, const String& folder) {
    Part part;
    try {
        part.name = element.findAttributeChecked(literal("name")).value();
        for (Node child = element.beginChildren(); child.valid(); ++child) {
            if (child.name() == "state") {
                // The unfinished part is passed along so that a state can use the drawers of those
                // before it. A state name given twice keeps the later one.
                std::pair<String, State> state = parseState(child, folder, part);
                part.states[state.first] = state.second;
            } else {
                // Whatever child is not a state is taken as a group, whatever its tag.
                parseStateGroup(child, folder, part);
            }
        }
    } catch (const xml::XmlException&) {
        throw StyleException("Invalid format of part.");
    }
    if (_parts.count(part.name) && !hasAction(element, "replace")) {
        throw StyleException("Trying to redefine part '" + text(part.name) +
                             "' without 'action=\"replace\"'");
    }
    _parts[part.name] = part;
}

std::pair<Style::String, XmlStyle::State> XmlStyle::parseState(const Node& element,
                                                               const String& folder, Part& part) {
    const String name = element.findAttributeChecked(literal("name")).value();
    State state;
    // Opaque white stands until the content names a tint, so a state always has a tint object.
    state.tint = ColorPtr(new Color(1.0f, 1.0f, 1.0f, 1.0f));
    parseStateContent(element, folder, part, state);
    return {name, state};
}

// Multiplies the states so far by those in the group. With normal and hover before it, a group of
// checked and disabled adds normal.checked, hover.checked, normal.disabled and hover.disabled. The
// two originals stay, so a following group would combine with all six.
void XmlStyle::parseStateGroup(const Node& element, const String& folder, Part& part) {
    // The states the group combines with, as they stand at its start.
    const std::vector<std::pair<String, State>> before(part.states.begin(), part.states.end());
    for (Node child = element.beginChildren(); child.valid(); ++child) {
        if (child.name() != "state") {
            throw StyleException("Invalid format of part.");
        }
        const std::pair<String, State> added = parseState(child, folder, part);
        // A group that comes first has nothing to combine with, so its states go in under their
        // plain names.
        if (before.empty()) {
            part.states[added.first] = added.second;
            continue;
        }
        for (const auto& base : before) {
            State combined;
            // The tint comes from the earlier state, and its drawers go ahead of those the group
            // adds.
            combined.tint = base.second.tint;
            combined.drawers = base.second.drawers;
            combined.drawers.insert(combined.drawers.end(), added.second.drawers.begin(),
                                    added.second.drawers.end());
            part.states[base.first + "." + added.first] = combined;
        }
    }
}

// Adds to the state it is given instead of starting a new one, because a template's content is
// poured into the state that uses it. Drawers end up in document order, with used templates and
// states expanded in place.
void XmlStyle::parseStateContent(const Node& element, const String& folder, Part& part,
                                 State& state) {
    try {
        const auto tinting = element.findAttribute(literal("tinting"));
        if (tinting.valid()) {
            // A template is read after this point of the using state, so if it has a tint of its
            // own, that one wins.
            state.tint = colorValue(tinting.value());
        }
        for (Node child = element.beginChildren(); child.valid(); ++child) {
            const String tag = child.name();
            if (tag != "use") {
                const auto factory = _drawerFactories.find(tag);
                if (factory == _drawerFactories.end()) {
                    throw StyleException("Unknown drawer: " + text(tag));
                }
                state.drawers.push_back(factory->second(child, folder, *this));
                continue;
            }
            // Only the first attribute counts: its name says what to use and its value which one.
            const auto attr = child.beginAttributes();
            LUMO_ASSERT(attr.valid());
            const String kind = attr.name();
            const String value = attr.value();
            if (kind == "template") {
                useTemplate(value, part, state);
            } else if (kind == "state") {
                // Finds states already finished in this part; the one being read is not among them
                // yet. States made by a group are found under their combined name, such as
                // normal.checked.
                const auto found = part.states.find(value);
                if (found == part.states.end()) {
                    LUMO_FAIL("found != part.states.end()");
                    continue;
                }
                // Takes over the drawers but not the tint, which remains that of the state being
                // read.
                state.drawers.insert(state.drawers.end(), found->second.drawers.begin(),
                                     found->second.drawers.end());
            } else {
                throw StyleException("Cannot 'use' " + text(kind) + "=" + text(value));
            }
        }
    } catch (const xml::XmlException& e) {
        throw StyleException(std::string("Cannot parse state: ") + e.what());
    }
}

// Expands a template where it is used and, through parseStateContent, any templates it uses in
// turn.
void XmlStyle::useTemplate(const String& name, Part& part, State& state) {
    const auto found = _templates.find(name);
    if (found == _templates.end()) {
        LUMO_FAIL("templateValid");
        LUMO_LOGF(WARNING, "template not found: %*") % name;
        return;
    }
    // Checks the templates being expanded right now, so using one twice in a row is fine, while a
    // use inside its own content would recurse without end.
    if (contains(_openTemplates, name)) {
        throw StyleException("Template uses itself: " + cycleText(_openTemplates, name));
    }
    const ChainEntry expanding(_openTemplates, name);
    const Template used = found->second;
    // Image paths follow the template's folder, but the part is the user's, so a "use" of a state
    // inside the template refers to the states of the part being built.
    parseStateContent(used.element, used.folder, part, state);
}

// A defined name comes before a literal. It returns the shared object, which follows later
// replacements, while a literal gets an object of its own that stays fixed. A name must be defined
// before its use, or it is read as a literal.
ColorPtr XmlStyle::colorValue(const String& text) {
    const auto found = _colors.find(text);
    if (found != _colors.end()) {
        return found->second;
    }
    return ColorPtr(new Color(parseColorLiteral(text)));
}

XmlStyle::ImagePtr XmlStyle::loadImage(const String& path, const math::Recti& subrect) {
    // Whole images are cached, so many sub-images of one skin file decode it once. The key is the
    // path as written: two spellings of one file make two entries.
    auto cached = _imageCache.find(path);
    if (cached == _imageCache.end()) {
        // If decoding throws, nothing is entered, so the cache holds only images that loaded.
        cached = _imageCache.emplace(path, decodeImage(path)).first;
    }
    const math::Vec2i size = cached->second->size();
    // Order is tested apart from containment, so a rectangle running from 10 back to 5 is refused
    // whatever the other test says. Equal corners pass, which the 0;0;0;0 default needs.
    const bool ordered = subrect.mins.x <= subrect.maxs.x && subrect.mins.y <= subrect.maxs.y;
    if (!ordered || !math::Recti(size).contains(subrect)) {
        throw StyleException("Sub-image " + text(text::itostr(subrect.mins.x, 10)) + ";" +
                             text(text::itostr(subrect.mins.y, 10)) + ";" +
                             text(text::itostr(subrect.maxs.x, 10)) + ";" +
                             text(text::itostr(subrect.maxs.y, 10)) + " lies outside the " +
                             text(text::itostr(size.x, 10)) + " by " +
                             text(text::itostr(size.y, 10)) + " image " + text(path));
    }
    return cached->second->subImage(subrect);
}

// Turns every failure it meets, from opening to decoding, into a StyleException, so loadImage
// receives an image or nothing at all.
XmlStyle::ImagePtr XmlStyle::decodeImage(const String& path) {
    // Held by pointer so that it can be opened inside the try block and still be there for the
    // loader, which reads from it until decoding is done.
    std::unique_ptr<filesystem::RandomAccessFileStd> file;
    try {
        file.reset(new filesystem::RandomAccessFileStd(path, filesystem::RFRead));
    } catch (const filesystem::RAFException& e) {
        // A skin image that is missing fails the load like any other refusal.
        throw StyleException(e.what());
    }
    imgio::PngLoader loader(*file);
    if (!loader.readHeader()) {
        throw StyleException("Cannot create/init image loader for " + text(path));
    }
    util::SharedPtr<imaging::ImageSource> source;
    try {
        source = loader.loadImage(util::Function1<void, double>());
    } catch (const imgio::ImageIOException&) {
        // A decoding error is turned into an empty source, so that the check below gives one
        // message for both ways of failing.
        source = util::SharedPtr<imaging::ImageSource>();
    }
    if (!source) {
        throw StyleException("cannot load image " + text(path));
    }
    const ImagePtr image = imaging::Image::create(source);
    std::vector<math::Vec2i> tiles;
    image->tileLayout().allTiles(tiles);
    // Goes over the whole tile grid before the image is returned, and so before loadImage caches
    // it and cuts sub-images from it.
    for (const math::Vec2i& at : tiles) {
        const util::SharedPtr<const imaging::ImageTile> tile = image->getTile(at.x, at.y, false);
        if (tile) {
            // getTile hands out const tiles, hence the cast; positions without a tile are skipped.
            const_cast<imaging::ImageTile&>(*tile).setDrawParameters(
                imaging::DrawParameters(0, 1, 1));
        }
    }
    return image;
}

}  // namespace lumo::gui
