#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumo::metadata {

// Walks the properties of an XMP object: path (for example "dc:creator[1]" or
// "exif:Flash/exif:Fired") and value of each node in the toolkit's order.
class XMPIterator {
public:
    virtual ~XMPIterator();
    bool next(std::string* path, std::string* value);

private:
    friend class XMPInterface;
    explicit XMPIterator(void* iterator) : iterator_(iterator) {}
    void* iterator_;
};

// The metadata code's only user of the XMP toolkit: one XMP object, parsed from a packet
// or read from a file, filled from a property map and written back into a file. Toolkit
// errors never leave this class; the operations report them as results.
//
// Property names are qualified ("dc:creator"); a structure field is written
// "exif:Flash/exif:Fired", and the components of a multi-valued value are separated by
// the unit separator.
class XMPInterface {
public:
    // 0 on success, -1 when the toolkit cannot be initialised.
    static int32_t initializeToolkit();
    static void terminateToolkit();

    XMPInterface();
    virtual ~XMPInterface();
    XMPInterface(const XMPInterface&) = delete;
    XMPInterface& operator=(const XMPInterface&) = delete;

    // 0, or 8 when the toolkit cannot parse the text.
    int32_t parsePacket(const std::string& packet);
    bool readFromFile(const std::string& path);
    bool setProperties(const std::map<std::string, std::string>& properties);
    bool writeToFile(const std::string& path);
    int32_t serialize(std::string& text);
    std::unique_ptr<XMPIterator> createIterator();

private:
    bool serializePacket(std::string* text);
    int32_t setLocalizedText(const std::string& name, const std::string& text);
    int32_t setArray(const std::string& name, const std::vector<std::string>& components,
                     uint32_t arrayOptions);
    int32_t setSimpleOrField(const std::string& name, const std::string& text);
    void setSimpleProperty(const std::string& ns, const std::string& name, const std::string& text);
    void setStructField(const std::string& ns, const std::string& structure,
                        const std::string& fieldPrefix, const std::string& field,
                        const std::string& text);

    std::string packet_;
    void* xmp_;
};

}  // namespace lumo::metadata
