// What Get answers about the application, the documents and their layers.
#include "host/action/ActionHost.h"
#include "host/action/Vocabulary.h"
#include "host/run/Session.h"
#include "host/run/StringIds.h"

namespace orvane::host {
namespace {

// Grey, CMYK and Lab have codes of their own; every other mode is reported as RGB.
std::uint32_t modeCode(ColorMode mode) {
    switch (mode) {
        case ColorMode::Grey:
            return code("Grys");
        case ColorMode::CMYK:
            return code("CMYC");
        case ColorMode::Lab:
            return code("LbCl");
        default:
            return code("RGBC");
    }
}

// The rectangle starts at the origin and spans the whole image, so bottom and right equal its
// height and width: 640 by 480 pixels gives 0, 0, 480, 640.
Descriptor bounds(const ImageFile& image) {
    Descriptor r;
    r.items.push_back(unitItem(code("Top "), code("#Pxl"), 0));
    r.items.push_back(unitItem(code("Left"), code("#Pxl"), 0));
    r.items.push_back(unitItem(code("Btom"), code("#Pxl"), image.height));
    r.items.push_back(unitItem(code("Rght"), code("#Pxl"), image.width));
    return r;
}

// Unpacks the version from one integer: the part above bit 16, then one byte each for the other
// two. A value of 0x00190102 would be reported as 25, 1 and 2.
Descriptor applicationDescriptor(std::size_t documents) {
    Descriptor version;
    version.items.push_back(integerItem(code("VrsM"), Session::kHostVersion >> 16));
    version.items.push_back(integerItem(code("VrsN"), (Session::kHostVersion >> 8) & 0xFF));
    version.items.push_back(integerItem(code("VrsF"), Session::kHostVersion & 0xFF));
    Descriptor app;
    app.items.push_back(objectItem(code("HstV"), code("Vrsn"), std::move(version)));
    app.items.push_back(integerItem(code("NmbD"), static_cast<std::int32_t>(documents)));
    return app;
}

// Expects index already counted from 1 and reports it unchanged, unlike layerDescriptor. The file
// and profile items are left out when their strings are empty, so asking for one of them then
// yields an empty result rather than an empty string.
Descriptor documentDescriptor(const Document& doc, std::size_t index) {
    const ImageFile& format = doc.format();
    Descriptor d;
    d.items.push_back(textItem(code("Ttl "), doc.title, typeChar));
    if (!doc.file.empty()) {
        d.items.push_back(textItem(code("FilR"), doc.file, typeAlias));
    }
    d.items.push_back(booleanItem(code("IsDr"), doc.dirty));
    d.items.push_back(integerItem(code("ItmI"), static_cast<std::int32_t>(index)));
    d.items.push_back(integerItem(code("Dpth"), format.bitsPerSample));
    d.items.push_back(enumItem(code("Md  "), code("ClrS"), modeCode(format.mode)));
    d.items.push_back(unitItem(code("Wdth"), code("#Pxl"), format.width));
    d.items.push_back(unitItem(code("Hght"), code("#Pxl"), format.height));
    d.items.push_back(integerItem(code("NmbL"), static_cast<std::int32_t>(doc.layers.size())));
    if (!doc.profile.empty()) {
        d.items.push_back(textItem(typeIdOfString("profile"), doc.profile, typeChar));
    }
    return d;
}

// Takes the position in the layer vector, counted from 0, and reports it counted from 1. That is
// the number get accepts for a layer named by index, so an answer can be used in the next request.
Descriptor layerDescriptor(const Layer& layer, std::size_t index) {
    Descriptor d;
    d.items.push_back(textItem(code("Nm  "), layer.name, typeChar));
    d.items.push_back(integerItem(code("ItmI"), static_cast<std::int32_t>(index + 1)));
    d.items.push_back(booleanItem(code("Vsbl"), layer.visible));
    d.items.push_back(booleanItem(code("Bckg"), layer.background));
    d.items.push_back(booleanItem(typeIdOfString("hasUserMask"), layer.mask.has_value()));
    d.items.push_back(objectItem(typeIdOfString("bounds"), code("Rctn"), bounds(layer.pixels)));
    // Present only for a smart object, as true: some ask whether the key is there, some
    // read it as a boolean.
    if (layer.smartObject) {
        d.items.push_back(booleanItem(typeIdOfString("smartObject"), true));
    }
    return d;
}

}  // namespace

// Builds the full descriptor of the object asked for, then cuts it down to the one property if the
// reference names one. The result is written only on success; each error return leaves the
// caller's descriptor as it was.
OSErr ActionHost::get(const std::vector<ReferenceElement>& reference, Descriptor& result) {
    // Elements come innermost first: an optional property, then the object, then its
    // containers.
    std::size_t at = 0;
    std::optional<std::uint32_t> property;
    // Only the first element can be the property. Stepping past it makes the next element the
    // object, whether or not a property was given.
    if (at < reference.size() && reference[at].form == formProperty) {
        property = reference[at].value;
        ++at;
    }
    const ReferenceElement* object = at < reference.size() ? &reference[at] : nullptr;
    Descriptor answer;
    // An empty reference, or a property with nothing after it, is taken as a question about the
    // application. This branch runs before any document is looked up, so it also answers when none
    // is open.
    if (!object || object->desiredClass == code("capp")) {
        answer = applicationDescriptor(_documents.size());
    } else {
        // Resolve the document: the one named after the object, or the object itself.
        Document* doc = currentDocument();
        std::size_t docIndex = 0;
        // The object itself is used if it is a document, otherwise the document among its
        // containers. With neither, docRef is null and the current document stands.
        const ReferenceElement* docRef =
            object->desiredClass == code("Dcmn") ? object : elementOf(reference, code("Dcmn"));
        // Indexes count from 1, so 0 and anything above the number of documents give a null doc,
        // reported below as no such document.
        if (docRef && docRef->form == formIndex) {
            doc = docRef->value >= 1 && docRef->value <= _documents.size()
                      ? _documents[docRef->value - 1].get()
                      : nullptr;
        } else if (docRef && docRef->form != formEnumerated) {
            refuseGet("documents are named by index or as the target");
            return paramErr;
        }
        // The document may have come from currentDocument as a bare pointer, so its position is
        // looked up here, counted from 1 for the descriptor.
        for (std::size_t i = 0; doc && i < _documents.size(); ++i) {
            if (_documents[i].get() == doc) {
                docIndex = i + 1;
            }
        }
        // Catches both an index out of range and the lack of a current document; the code below
        // dereferences doc freely.
        if (!doc) {
            refuseGet("no such document");
            return errNoSuchObject;
        }
        // A set property means that reference[0] exists, so reading its class is in bounds.
        if (object->desiredClass == code("Dcmn") && property == code("Bckg") &&
            reference[0].desiredClass == code("BckL")) {
            // The background layer of a document, asked as its property.
            answer = layerDescriptor(doc->layers.front(), 0);
            // Without the reset, the last step would look up "Bckg" in the layer's descriptor and
            // return just that boolean instead of the whole layer.
            property.reset();
        } else if (object->desiredClass == code("Dcmn")) {
            answer = documentDescriptor(*doc, docIndex);
        } else if (object->desiredClass == code("Lyr ") || object->desiredClass == code("BckL")) {
            // Stays empty until a layer is matched, which keeps a valid index 0 apart from finding
            // nothing.
            std::optional<std::size_t> index;
            if (object->desiredClass == code("BckL") ||
                (object->form == formEnumerated && object->value == code("Trgt"))) {
                // A "BckL" object means layer 0 whatever its form; the enumerated target means the
                // document's target layer.
                index = object->desiredClass == code("BckL") ? 0 : doc->target;
            } else if (object->form == formIndex && object->value >= 1 &&
                       object->value <= doc->layers.size()) {
                // From the reference's count from 1 to the vector's count from 0: value 3 is
                // layers[2].
                index = object->value - 1;
            } else if (object->form == formName) {
                // The loop runs on after a match, so among layers of the same name the last one in
                // the vector wins.
                for (std::size_t i = 0; i < doc->layers.size(); ++i) {
                    if (doc->layers[i].name == object->name) {
                        index = i;
                    }
                }
            }
            // Reached with no index for a number out of range, an unknown name, or a form not
            // handled above.
            if (!index) {
                refuseGet("no such layer");
                return errNoSuchObject;
            }
            answer = layerDescriptor(doc->layers[*index], *index);
            if (object->desiredClass == code("BckL") && property == code("Bckg")) {
                property.reset();  // the background layer itself
            }
        } else {
            refuseGet("cannot get " + formatCode(object->desiredClass));
            return paramErr;
        }
    }
    // Clears whatever the caller passed in, so a property that is not found leaves an empty
    // descriptor.
    result = Descriptor();
    if (!property) {
        result = std::move(answer);
    } else if (const DescriptorItem* item = answer.find(*property)) {
        // Copies the single item under its own key. A property the answer lacks, such as
        // "smartObject" on an ordinary layer, is no error: the caller gets noErr and must check
        // whether the key is there.
        result.items.push_back(*item);
    }
    return noErr;
}

}  // namespace orvane::host
