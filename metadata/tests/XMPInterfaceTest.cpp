/*
 * Writes properties through the XMP wrapper and checks the outcome with the Exempi toolkit itself,
 * so the wrapper is not judged by its own reading. Before properties are set or a file is read,
 * each case calls parsePacket, with an empty string for a fresh packet. The result is then
 * serialised and parsed again by a helper, searched as text, walked with an iterator, or sent
 * through a JPEG file and back.
 */
#include "metadata/XMPInterface.h"

#include <exempi/xmp.h>
#include <gtest/gtest.h>

#include "metadata/tests/Fixtures.h"

namespace lumo::metadata {
namespace {

using test::TempFolder;

// The toolkit finds a property by its namespace URI, so these must match the registered strings
// exactly, down to the final slash.
const char* const kExif = "http://ns.adobe.com/exif/1.0/";
const char* const kDc = "http://purl.org/dc/elements/1.1/";
const char* const kTiff = "http://ns.adobe.com/tiff/1.0/";
const char* const kXmpMM = "http://ns.adobe.com/xap/1.0/mm/";

// The toolkit's view of a serialised packet, to read back what the interface wrote.
class Packet {
public:
    // Works on a snapshot: changes made to the interface later are not seen here. EXPECT is used
    // because the ASSERT macros return from the function, which a constructor does not allow.
    explicit Packet(XMPInterface& xmp) {
        std::string text;
        EXPECT_EQ(xmp.serialize(text), 0);
        xmp_ = xmp_new(text.data(), text.size());
        EXPECT_NE(xmp_, nullptr);
    }
    // The handle belongs to this object alone, so a Packet must not be copied, or both copies
    // would free it.
    ~Packet() { xmp_free(xmp_); }

    bool has(const char* ns, const char* name) const { return xmp_has_property(xmp_, ns, name); }
    uint32_t options(const char* ns, const char* name) const {
        uint32_t bits = 0;
        xmp_get_property(xmp_, ns, name, nullptr, &bits);
        return bits;
    }
    std::string value(const char* ns, const char* name) const {
        XmpStringPtr s = xmp_string_new();
        xmp_get_property(xmp_, ns, name, s, nullptr);
        // The C string belongs to the toolkit's string object, so it is copied before that object
        // is freed.
        std::string text = xmp_string_cstr(s);
        xmp_string_free(s);
        return text;
    }

private:
    XmpPtr xmp_;
};

// Option bits as the toolkit reports them. An ordered array carries 0x200 and 0x400 together, so
// masking with both tells an ordered list (0x600) from an unordered one (0x200).
constexpr uint32_t kArray = 0x200;
constexpr uint32_t kOrdered = 0x400;
constexpr uint32_t kAltText = 0x1000;
constexpr uint32_t kStruct = 0x100;

TEST(XMPInterfaceTest, PropertiesTakeTheFormTheirNameAndKindAsk) {
    XMPInterface xmp;
    ASSERT_EQ(xmp.parsePacket(""), 0);
    // The call reports success for the whole list, even though some of its names do not reach the
    // packet, as the checks below show.
    EXPECT_TRUE(xmp.setProperties({
        {"tiff:ImageWidth", "6000"},
        {"tiff:Artist", "Someone"},
        {"exif:ISOSpeedRatings", "200"},
        {"exif:FNumber", "28/10"},
        {"dc:subject",
         "a\x1F"
         "b"},
        {"dc:format", "image/jpeg"},
        {"exif:ExifVersion", "0220"},
        {"exif:ComponentsConfiguration",
         "1\x1F"
         "2\x1F"
         "3\x1F"
         "0"},
        {"dc:description", "Sunset"},
        {"exif:Flash/exif:Fired", "True"},
        {"exif:CFAPattern/exif:Values",
         "0\x1F"
         "1\x1F"
         "1\x1F"
         "2"},
        {"tiff:Make", ""},
        {"xmpMM:History", ""},
        {"unknown:Thing", "x"},
    }));
    const Packet packet(xmp);
    // These two names are left out of the packet although they have values, while tiff:Make
    // further down is written. The prefix alone therefore does not decide.
    EXPECT_FALSE(packet.has(kTiff, "tiff:ImageWidth"));
    EXPECT_FALSE(packet.has(kTiff, "tiff:Artist"));
    EXPECT_EQ(packet.options(kExif, "exif:ISOSpeedRatings") & (kArray | kOrdered),
              kArray | kOrdered);
    // XMP counts array items from 1, so even a single ISO value is read back as item [1] of a
    // list.
    EXPECT_EQ(packet.value(kExif, "exif:ISOSpeedRatings[1]"), "200");
    EXPECT_EQ(packet.value(kExif, "exif:FNumber"), "28/10");
    EXPECT_NE(packet.options(kDc, "dc:subject") & kArray, 0u);
    EXPECT_EQ(packet.value(kDc, "dc:subject[2]"), "b");
    EXPECT_EQ(packet.options(kDc, "dc:format") & kArray, 0u);
    // Comparing the masked bits with kArray alone also proves that the ordered bit is clear.
    EXPECT_EQ(packet.options(kExif, "exif:ExifVersion") & (kArray | kOrdered), kArray);
    EXPECT_EQ(packet.value(kExif, "exif:ComponentsConfiguration[4]"), "0");
    // Plain text given for a description is wrapped as a language alternative, and the text
    // becomes its first item.
    EXPECT_NE(packet.options(kDc, "dc:description") & kAltText, 0u);
    EXPECT_EQ(packet.value(kDc, "dc:description[1]"), "Sunset");
    EXPECT_NE(packet.options(kExif, "exif:Flash") & kStruct, 0u);
    EXPECT_EQ(packet.value(kExif, "exif:Flash/exif:Fired"), "True");
    // The list sits inside a structure, so the path names the structure first and the item index
    // comes last.
    EXPECT_EQ(packet.options(kExif, "exif:CFAPattern/exif:Values") & kOrdered, kOrdered);
    EXPECT_EQ(packet.value(kExif, "exif:CFAPattern/exif:Values[4]"), "2");
    // An empty value still creates tiff:Make but not xmpMM:History. Presence has to be asked for
    // separately, because an empty text alone does not prove that the property exists.
    EXPECT_TRUE(packet.has(kTiff, "tiff:Make"));
    EXPECT_EQ(packet.value(kTiff, "tiff:Make"), "");
    EXPECT_FALSE(packet.has(kXmpMM, "xmpMM:History"));
}

TEST(XMPInterfaceTest, ExistingAlternativeTextKeepsItsForm) {
    XMPInterface xmp;
    // The packet already holds UserComment as a language alternative and a description in two
    // languages, so the new values meet existing forms.
    ASSERT_EQ(xmp.parsePacket(
                  "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                  "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
                  "rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
                  "xmlns:dc='http://purl.org/dc/elements/1.1/'><exif:UserComment><rdf:Alt><rdf:li "
                  "xml:lang='x-default'>old</rdf:li></rdf:Alt></exif:UserComment><dc:description>"
                  "<rdf:Alt><rdf:li xml:lang='x-default'>a</rdf:li><rdf:li "
                  "xml:lang='de'>b</rdf:li></rdf:Alt></dc:description></rdf:Description></"
                  "rdf:RDF></x:xmpmeta>"),
              0);
    // UserComment keeps its alternative form and only the text changes. For the description the
    // new text replaces the whole set, so the German item is gone and [2] no longer exists.
    xmp.setProperties({{"exif:UserComment", "hello"}, {"dc:description", "Sunset"}});
    const Packet packet(xmp);
    EXPECT_NE(packet.options(kExif, "exif:UserComment") & kAltText, 0u);
    EXPECT_EQ(packet.value(kExif, "exif:UserComment[1]"), "hello");
    EXPECT_EQ(packet.value(kDc, "dc:description[1]"), "Sunset");
    EXPECT_FALSE(packet.has(kDc, "dc:description[2]"));

    // Without an earlier form in the packet, the same property is written as a plain element. The
    // search is done in the serialised text, since that shows the exact markup.
    XMPInterface plain;
    plain.parsePacket("");
    plain.setProperties({{"exif:UserComment", "hello"}});
    std::string text;
    plain.serialize(text);
    EXPECT_NE(text.find("<exif:UserComment>hello</exif:UserComment>"), std::string::npos) << text;
}

TEST(XMPInterfaceTest, UnparsablePacketIsEight) {
    XMPInterface xmp;
    // The packet ends inside an open tag, so it cannot be parsed.
    EXPECT_EQ(xmp.parsePacket("<x:xmpmeta xmlns:x='adobe:ns:meta/'><broken"), 8);
}

TEST(XMPInterfaceTest, LightroomPrefixIsRegisteredOnce) {
    // The toolkit keeps one prefix table for the whole process. Creating two interfaces shows that
    // the second does not disturb the prefix, and it can still write under it.
    XMPInterface first;
    XMPInterface second;
    XmpStringPtr ns = xmp_string_new();
    ASSERT_TRUE(xmp_prefix_namespace_uri("lr", ns));
    EXPECT_STREQ(xmp_string_cstr(ns), "http://ns.adobe.com/lightroom/1.0/");
    xmp_string_free(ns);
    second.parsePacket("");
    second.setProperties({{"lr:hierarchicalSubject",
                           "a|b\x1F"
                           "c"}});
    EXPECT_EQ(
        Packet(second).value("http://ns.adobe.com/lightroom/1.0/", "lr:hierarchicalSubject[2]"),
        "c");
}

TEST(XMPInterfaceTest, FileRoundTripKeepsWhatTheRecordDoesNotName) {
    const TempFolder folder;
    const std::string path = folder.write("plain.jpg", test::jpeg({}));
    XMPInterface first;
    first.parsePacket("");
    // The picture has no packet yet, so reading reports false. The interface remains usable after
    // that and can write a first packet into the file.
    EXPECT_FALSE(first.readFromFile(path));
    ASSERT_TRUE(first.setProperties({{"dc:creator", "Ann"}, {"xmp:CreatorTool", "Tool"}}));
    ASSERT_TRUE(first.writeToFile(path));

    XMPInterface second;
    second.parsePacket("");
    ASSERT_TRUE(second.readFromFile(path));
    // Only the creator is named in this round. The file is read first, so CreatorTool from the
    // first round is carried along, while the old creator is replaced and not joined by a second
    // item.
    ASSERT_TRUE(second.setProperties({{"dc:creator", "Bob"}}));
    ASSERT_TRUE(second.writeToFile(path));

    XMPInterface check;
    check.parsePacket("");
    ASSERT_TRUE(check.readFromFile(path));
    const Packet packet(check);
    EXPECT_EQ(packet.value(kDc, "dc:creator[1]"), "Bob");
    EXPECT_FALSE(packet.has(kDc, "dc:creator[2]"));
    EXPECT_EQ(packet.value("http://ns.adobe.com/xap/1.0/", "xmp:CreatorTool"), "Tool");

    // A path that does not exist gives false for both reading and writing, with no exception, and
    // writing does not create the picture.
    EXPECT_FALSE(check.readFromFile(folder.path("missing.jpg")));
    EXPECT_FALSE(check.writeToFile(folder.path("missing.jpg")));
}

TEST(XMPInterfaceTest, IteratorVisitsPaths) {
    XMPInterface xmp;
    xmp.parsePacket("");
    xmp.setProperties({{"dc:subject",
                        "a\x1F"
                        "b"}});
    std::unique_ptr<XMPIterator> iterator = xmp.createIterator();
    ASSERT_TRUE(iterator);
    std::vector<std::string> paths;
    std::string path, value;
    // The iterator fills both strings on each step and ends the loop by returning false. Only one
    // path is looked for, so the test does not depend on the other nodes visited or on their
    // order.
    while (iterator->next(&path, &value)) {
        paths.push_back(path);
    }
    EXPECT_NE(std::find(paths.begin(), paths.end(), "dc:subject[2]"), paths.end());
}

}  // namespace
}  // namespace lumo::metadata
