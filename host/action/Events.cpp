// The events of the action system and what they do to the open documents.
#include <algorithm>
#include <filesystem>

#include "host/action/ActionHost.h"
#include "host/action/Vocabulary.h"
#include "host/run/StringIds.h"

namespace orvane::host {
namespace fs = std::filesystem;

// Carries out one event for the action host; every method answers a result code and
// explains a refusal in the log.
class EventPlayer {
public:
    // Keeps references only, so the host, the descriptor and the answer slot must outlive the
    // player. carryOut builds one for a single play() call and then drops it.
    EventPlayer(ActionHost& host, const Descriptor& d, std::optional<Descriptor>& result)
        : _host(host), _d(d), _result(result) {}

    // Filter plug-ins are asked first, so one whose event equals a built-in event takes it over. A
    // built-in event answers noErr or the code passed to refuse(); its method reads the parameters
    // from _d, and `options` reaches filters only.
    OSErr play(std::uint32_t event, int options) {
        for (ActionHost::FilterPlugin& plugin : _host._plugins) {
            if (plugin.event == event) {
                return _host.runFilter(plugin, _d, options, _result);
            }
        }
        // These two events are known by string name, so their ids are looked up and compared
        // before the switch over four-character codes.
        if (event == typeIdOfString("newPlacedLayer")) {
            return placedLayer();
        }
        if (event == typeIdOfString("assignProfile")) {
            return assignProfile();
        }
        switch (event) {
            case code("Opn "):
                return open();
            case code("Plc "):
                return place();
            case code("save"):
                return save();
            case code("Cls "):
                return close();
            case code("Dplc"):
                return duplicate();
            case code("Mk  "):
                return make();
            case code("slct"):
                return select();
            case code("setd"):
                return set();
            case code("CnvM"):
                return convertMode();
            case code("ImgS"):
                return resolution();
            case code("FltI"):
                return flatten();
            case code("copy"):
                return copy();
            case code("past"):
                return paste();
            case code("Dlt "):
                return remove();
            case code("move"):
                return move();
            case code("undo"):
                return undo();
            case code("Fl  "):
                return fill();
            case code("MrgV"):
                return stamp();
            case code("Mrg2"):
            case code("MrgL"):
                return mergeDown();
            case code("Shw "):
            case code("Hd  "):
                return show(event == code("Shw "));
            default:
                return refuse(errEventNotHandled, "no such event");
        }
    }

private:
    // Logs the reason and hands the code back, so a check can end with a single return. The
    // methods below run their checks before remember(), which means a refusal adds no history
    // state.
    OSErr refuse(OSErr code, const std::string& why) {
        _host.note("refused: " + why);
        return code;
    }

    // The answer repeats the event's own descriptor unless one is already set. An event that
    // answers something else, like open(), fills _result itself.
    OSErr done() {
        if (!_result) {
            _result = _d;
        }
        return noErr;
    }

    Document* document() { return _host.currentDocument(); }

    // The document a reference names, the current one when it names none.
    Document* documentOf(const std::vector<ReferenceElement>& reference) {
        // Indexes count from 1 in the order of _documents, so 1 is docs[0], while 0 and values
        // past the end give null. Forms not handled here and names without a match end in null
        // too, which callers turn into errNoSuchObject.
        const ReferenceElement* e = elementOf(reference, code("Dcmn"));
        auto& docs = _host._documents;
        if (!e || e->form == formEnumerated) {
            return document();
        }
        if (e->form == formIndex) {
            return e->value >= 1 && e->value <= docs.size() ? docs[e->value - 1].get() : nullptr;
        }
        if (e->form == formOffset && document()) {
            // An offset counts from the current document's place in _documents: -1 from the second
            // document gives the first. The sum is signed, so a step before the first is caught as
            // negative instead of wrapping.
            const auto at = std::find_if(docs.begin(), docs.end(),
                                         [&](const auto& d) { return d.get() == document(); });
            const std::int64_t index = (at - docs.begin()) + std::int64_t(e->offset);
            return index >= 0 && index < std::int64_t(docs.size()) ? docs[index].get() : nullptr;
        }
        if (e->form == formName) {
            for (const auto& d : docs) {
                if (d->title == e->name) {
                    return d.get();
                }
            }
        }
        return nullptr;
    }

    // The layer index a reference names in `doc`, the target layer for 'Trgt'.
    std::optional<std::size_t> layerOf(Document& doc, const ReferenceElement& e) {
        // 'Trgt' is the only enumerated value understood. Indexes count from 1 at the bottom, so
        // index 1 is layers[0], the lowest layer. Nothing found gives nullopt, and the caller
        // chooses the refusal.
        if (e.form == formEnumerated && e.value == code("Trgt")) {
            return doc.target;
        }
        if (e.form == formIndex && e.value >= 1 && e.value <= doc.layers.size()) {
            return e.value - 1;
        }
        if (e.form == formName) {
            // Searches from the top, so of two layers with the same name the upper one is found.
            for (std::size_t i = doc.layers.size(); i-- > 0;) {
                if (doc.layers[i].name == e.name) {
                    return i;
                }
            }
        }
        return std::nullopt;
    }

    // Moves the document to the end of the activation order, or adds it if it is new. Erasing
    // first keeps one entry per document, which close() removes again.
    void activate(Document* doc) {
        auto& order = _host._activation;
        order.erase(std::remove(order.begin(), order.end(), doc), order.end());
        order.push_back(doc);
    }

    // A missing alias and an empty one both give an empty path, and callers refuse both.
    std::string aliasPath(std::uint32_t key) {
        const DescriptorItem* alias = itemOf(_d, key, typeAlias);
        return alias ? alias->text : std::string();
    }

    // The existence test comes first so that a missing file gets its own code, -43; a failure
    // inside openDocument answers -1 with the exception's text.
    OSErr open() {
        const std::string path = aliasPath(code("null"));
        if (path.empty()) {
            return refuse(paramErr, "'null' holds no alias of the file to open");
        }
        std::error_code error;
        if (!fs::exists(path, error)) {
            return refuse(-43, path + ": no such file");
        }
        try {
            _host.openDocument(path);
        } catch (const std::exception& e) {
            return refuse(-1, e.what());
        }
        _host.note("opened " + _host._documents.back()->title);
        // The answer is the event's descriptor with an OK result item added, so done() is not used
        // here.
        Descriptor answer = _d;
        answer.items.push_back(enumItem(code("Rslt"), code("Rslt"), code("OK  ")));
        _result = std::move(answer);
        return noErr;
    }

    // A file of the document's size and mode placed as a smart object above the target.
    OSErr place() {
        Document* doc = document();
        const std::string path = aliasPath(code("null"));
        if (!doc || path.empty()) {
            return refuse(!doc ? errNoSuchObject : paramErr,
                          "place which file into which document?");
        }
        std::error_code error;
        if (!fs::exists(path, error)) {
            return refuse(-43, path + ": no such file");
        }
        Layer layer;
        try {
            layer.pixels = readImageFile(path);
        } catch (const std::exception& e) {
            return refuse(-1, e.what());
        }
        // Refers into the bottom layer, so it must not be used after the insert below, which may
        // move the layers.
        const ImageFile& format = doc->format();
        // blendOver walks both images with the same pixel and channel indexes, so size, mode and
        // alpha have to agree. Depth need not, since it is converted next.
        if (layer.pixels.width != format.width || layer.pixels.height != format.height ||
            layer.pixels.mode != format.mode || layer.pixels.alpha != format.alpha) {
            return refuse(paramErr, "a placed file must have the document's size and mode");
        }
        layer.pixels = withDepth(layer.pixels, format.bitsPerSample);
        layer.name = fs::path(path).stem().string();
        layer.smartObject = true;
        doc->remember();
        // The layer goes one above the target, which then moves up to it: with target 0 the layer
        // lands at index 1 and target becomes 1.
        doc->layers.insert(doc->layers.begin() + doc->target + 1, std::move(layer));
        ++doc->target;
        doc->dirty = true;
        return done();
    }

    // Writes the flattened image, so the file holds no layers; those stay in the open document.
    // The format comes from the class of 'As  ' and is TIFF when that is left out. A class other
    // than the three below is refused before the file is touched.
    OSErr save() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to save");
        }
        const std::string path = aliasPath(code("In  "));
        if (path.empty()) {
            return refuse(paramErr, "'In  ' holds no alias of the file to write");
        }
        ImageFile image = doc->composite();
        const DescriptorItem* as = itemOf(_d, code("As  "), typeObject);
        const std::uint32_t format = as ? as->unit : code("TIFF");
        if (format == code("TIFF")) {
            image.type = FileType::Tiff;
        } else if (format == code("PNGF")) {
            image.type = FileType::Png;
        } else if (format == code("JPEG")) {
            image.type = FileType::Jpeg;
        } else {
            return refuse(paramErr, "cannot save as " + formatCode(format));
        }
        try {
            writeImageFile(image, path);
        } catch (const std::exception& e) {
            return refuse(-1, e.what());
        }
        // Saving a copy leaves the document's file, title and changed mark alone. Otherwise the
        // document takes over the new path, which a later close with 'Ys  ' writes to.
        const DescriptorItem* copy = itemOf(_d, code("Cpy "), typeBoolean);
        if (!copy || !copy->integer) {
            doc->file = path;
            doc->title = fs::path(path).filename().string();
            doc->dirty = false;
        }
        _host.note("saved " + doc->title + " as " + fs::path(path).filename().string());
        return done();
    }

    // Only 'Ys  ' in 'Svng' writes the document first, and a failed write refuses the close so the
    // document stays open. Any other value, or none, drops the changes without a question.
    OSErr close() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to close");
        }
        const DescriptorItem* saving = itemOf(_d, code("Svng"), typeEnumerated);
        if (saving && saving->value == code("Ys  ")) {
            if (doc->file.empty()) {
                return refuse(paramErr, doc->title + " has no file to save into");
            }
            ImageFile image = doc->composite();
            try {
                writeImageFile(image, doc->file);
            } catch (const std::exception& e) {
                return refuse(-1, e.what());
            }
        }
        _host.note("closed " + doc->title);
        // The title is logged and the activation entry removed while the document exists; erasing
        // it from _documents destroys it and leaves `doc` dangling.
        auto& order = _host._activation;
        order.erase(std::remove(order.begin(), order.end(), doc), order.end());
        auto& docs = _host._documents;
        docs.erase(
            std::remove_if(docs.begin(), docs.end(), [&](const auto& d) { return d.get() == doc; }),
            docs.end());
        return done();
    }

    // Takes the descriptor as a parameter because set() looks for the name in the object under 'T
    // ', not in the event itself.
    std::string nameIn(const Descriptor& d, const std::string& fallback) {
        const DescriptorItem* name = itemOf(d, code("Nm  "), typeChar);
        return name ? name->text : fallback;
    }

    // A layer element in the reference selects the layer branch, otherwise the whole document is
    // copied. The copy is then made the active one: a layer as doc->target, a document through
    // activate().
    OSErr duplicate() {
        const std::vector<ReferenceElement> target = referenceOf(_d, code("null"));
        if (const ReferenceElement* layerRef = elementOf(target, code("Lyr "))) {
            Document* doc = documentOf(target);
            if (!doc) {
                return refuse(errNoSuchObject, "no such document");
            }
            const std::optional<std::size_t> index = layerOf(*doc, *layerRef);
            if (!index) {
                return refuse(errNoSuchObject, "no such layer");
            }
            doc->remember();
            // Copied into a local first, because inserting may move the layers. A layer at index 2
            // gets its copy at index 3, directly above.
            Layer copy = doc->layers[*index];
            copy.name = nameIn(_d, copy.name + " copy");
            copy.background = false;
            doc->layers.insert(doc->layers.begin() + *index + 1, std::move(copy));
            doc->target = *index + 1;
            doc->dirty = true;
            return done();
        }
        Document* doc = documentOf(target);
        if (!doc) {
            return refuse(errNoSuchObject, "no such document");
        }
        auto copy = std::make_unique<Document>(*doc);
        copy->title = nameIn(_d, doc->title + " copy");
        // Without a file, the copy cannot be saved over the original by close(), and without
        // history, undo in it does not reach changes made before the duplication.
        copy->file.clear();
        copy->history.clear();
        copy->dirty = true;
        _host.note("duplicated " + doc->title + " as " + copy->title);
        // The pointer stays good after the move below, since moving a unique_ptr leaves the
        // document where it is.
        activate(copy.get());
        _host._documents.push_back(std::move(copy));
        return done();
    }

    // What to make is read in turn: an object of class 'Dcmn' under 'Nw  ', then the channel class
    // there, then a layer element in 'null'. The first match wins.
    OSErr make() {
        const DescriptorItem* made = itemOf(_d, code("Nw  "), typeObject);
        const std::vector<ReferenceElement> target = referenceOf(_d, code("null"));
        if (made && made->unit == code("Dcmn")) {
            return makeDocument(made->items);
        }
        const DescriptorItem* madeClass = itemOf(_d, code("Nw  "), typeType);
        if (madeClass && madeClass->unit == code("Chnl")) {
            return makeMask();
        }
        if (elementOf(target, code("Lyr "))) {
            Document* doc = document();
            if (!doc) {
                return refuse(errNoSuchObject, "a new layer needs an open document");
            }
            doc->remember();
            // The number in the name is the new index: above target 0 comes Layer 1. The layer
            // starts with coverage 0, so it hides nothing until something is filled in.
            const std::size_t at = doc->target + 1;
            doc->layers.insert(
                doc->layers.begin() + at,
                filledLayer(doc->format(), "Layer " + std::to_string(at), kFillTransparent));
            doc->target = at;
            doc->dirty = true;
            return done();
        }
        return refuse(paramErr,
                      "make what? ('Nw  ' names no document or channel, 'null' no layer)");
    }

    // The items are wrapped in a descriptor so itemOf can search them. Width and height from 1 to
    // 30000 are accepted and fractions cut off, so 100.7 becomes 100.
    OSErr makeDocument(const std::vector<DescriptorItem>& items) {
        Descriptor n;
        n.items = items;
        const DescriptorItem* width = itemOf(n, code("Wdth"), typeUnitFloat);
        const DescriptorItem* height = itemOf(n, code("Hght"), typeUnitFloat);
        const DescriptorItem* depth = itemOf(n, code("Dpth"), typeInteger);
        if (!width || !height || width->real < 1 || height->real < 1 || width->real > 30000 ||
            height->real > 30000) {
            return refuse(paramErr, "a new document needs 'Wdth' and 'Hght' of 1 to 30000");
        }
        const int bits = depth ? depth->integer : 8;
        if (bits != 8 && bits != 16) {
            return refuse(paramErr, "documents are 8 or 16 bits deep, not " + std::to_string(bits));
        }
        const DescriptorItem* mode = itemOf(n, code("Md  "), typeType);
        ImageFile format;
        if (mode && mode->unit == code("Grys")) {
            format.mode = ColorMode::Grey;
            format.colorChannels = 1;
        } else if (mode && mode->unit != code("RGBM")) {
            return refuse(paramErr, "new documents are RGB ('RGBM') or grey ('Grys')");
        }
        format.width = static_cast<std::int32_t>(width->real);
        format.height = static_cast<std::int32_t>(height->real);
        format.bitsPerSample = bits;
        const DescriptorItem* fillItem = itemOf(n, code("Fl  "), typeEnumerated);
        // No fill item means white, and a value other than white or black means transparent; such
        // a document gets no background layer.
        const int fill = !fillItem || fillItem->value == code("Wht ") ? kFillWhite
                         : fillItem->value == code("Blck")            ? kFillBlack
                                                                      : kFillTransparent;
        auto doc = std::make_unique<Document>();
        doc->title = "Untitled-" + std::to_string(++_host._untitled);
        doc->layers.push_back(filledLayer(format, "Background", fill));
        doc->layers.back().background = fill != kFillTransparent;
        doc->dirty = true;
        _host.note("made " + doc->title);
        activate(doc.get());
        _host._documents.push_back(std::move(doc));
        return done();
    }

    // Hides everything with 'HdAl' (0) and shows everything otherwise (255). The new mask becomes
    // the selected channel, so a following fill() paints the mask rather than the pixels.
    OSErr makeMask() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "a mask needs an open document");
        }
        Layer& layer = doc->layers[doc->target];
        if (layer.mask) {
            return refuse(paramErr, "the layer " + layer.name + " already has a mask");
        }
        const DescriptorItem* using_ = itemOf(_d, code("Usng"), typeEnumerated);
        const std::uint8_t value = using_ && using_->value == code("HdAl") ? 0 : 255;
        // Copies the layers without moving them, so the reference `layer` still holds afterwards.
        doc->remember();
        layer.mask.emplace(std::size_t(layer.pixels.width) * layer.pixels.height, value);
        doc->maskChannel = true;
        return done();
    }

    // The first element of the reference decides what is selected. No history state is kept, as
    // selecting changes no layer.
    OSErr select() {
        const std::vector<ReferenceElement> target = referenceOf(_d, code("null"));
        if (target.empty()) {
            return refuse(paramErr, "'null' holds no reference of what to select");
        }
        const ReferenceElement& e = target.front();
        if (e.desiredClass == code("Dcmn")) {
            Document* doc = documentOf(target);
            if (!doc) {
                return refuse(errNoSuchObject, "no such document");
            }
            activate(doc);
            return done();
        }
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to select in");
        }
        if (e.desiredClass == code("Lyr ")) {
            const std::optional<std::size_t> index = layerOf(*doc, e);
            if (!index) {
                return refuse(errNoSuchObject, "no such layer");
            }
            doc->target = *index;
            doc->maskChannel = false;
            return done();
        }
        if (e.desiredClass == code("Chnl") && e.form == formEnumerated) {
            // 'Msk ' needs a mask on the target layer. Any other enumerated channel selects the
            // composite.
            if (e.value == code("Msk ") && !doc->layers[doc->target].mask) {
                return refuse(-25920,
                              "the layer " + doc->layers[doc->target].name + " has no mask");
            }
            doc->maskChannel = e.value == code("Msk ");
            return done();
        }
        if (e.form == formClass || e.desiredClass == code("SnpS") ||
            e.desiredClass == code("HstS")) {
            return done();  // tools and history states: nothing to keep here
        }
        return refuse(paramErr, "cannot select " + formatCode(e.desiredClass));
    }

    OSErr set() {
        Document* doc = document();
        const std::vector<ReferenceElement> target = referenceOf(_d, code("null"));
        if (target.empty()) {
            return refuse(paramErr, "'null' holds no reference of what to set");
        }
        const ReferenceElement& e = target.front();
        // Answered before the document test, so setting a colour works with no document open.
        if (e.desiredClass == code("Clr ")) {
            return done();  // the tools' colours
        }
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document");
        }
        if (e.form == formProperty && e.value == code("fsel")) {
            doc->selectAll = true;
            return done();
        }
        const DescriptorItem* to = itemOf(_d, code("T   "), typeObject);
        std::optional<std::size_t> index;
        // The 'Bckg' property finds the layer by its background flag; if several carry it, the
        // highest index wins.
        if (e.form == formProperty && e.desiredClass == code("Lyr ") && e.value == code("Bckg")) {
            for (std::size_t i = 0; i < doc->layers.size(); ++i) {
                if (doc->layers[i].background) {
                    index = i;
                }
            }
        } else if (e.desiredClass == code("Lyr ")) {
            index = layerOf(*doc, e);
        }
        if (!index || !to || to->unit != code("Lyr ")) {
            return refuse(errNoSuchObject, "no such layer to set");
        }
        // A layer keeps its name if the object brings none. The background mark goes either way,
        // which turns a background into an ordinary layer.
        Descriptor body;
        body.items = to->items;
        doc->remember();
        Layer& layer = doc->layers[*index];
        layer.name = nameIn(body, layer.name);
        layer.background = false;
        doc->dirty = true;
        return done();
    }

    OSErr convertMode() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to convert");
        }
        const DescriptorItem* depth = itemOf(_d, code("Dpth"), typeInteger);
        if (!depth || (depth->integer != 8 && depth->integer != 16)) {
            return refuse(paramErr, "documents convert to 8 or 16 bits only");
        }
        // All layers change together, because blending mixes raw sample values: 255 is full at 8
        // bits but close to black at 16. Going down loses detail, as 1000 becomes 4 and back up
        // 1028; the state kept here still has the original samples.
        doc->remember();
        for (Layer& layer : doc->layers) {
            layer.pixels = withDepth(layer.pixels, depth->integer);
        }
        doc->dirty = true;
        return done();
    }

    // The resolution alone; the pixels stay as they are.
    OSErr resolution() {
        Document* doc = document();
        const DescriptorItem* rslt = itemOf(_d, code("Rslt"), typeUnitFloat);
        // Written as a negated range so that NaN, which fails the comparisons, is refused too.
        if (!doc || !rslt || rslt->unit != code("#Rsl") || !(rslt->real > 0 && rslt->real < 1e6)) {
            return refuse(!doc ? errNoSuchObject : paramErr,
                          "'Rslt' must be a resolution in '#Rsl' above 0");
        }
        // Each layer carries its own metadata and composite() takes that of the bottom one, so all
        // are set and a later reordering does not bring back the old value.
        for (Layer& layer : doc->layers) {
            layer.pixels.metadata.xResolution = layer.pixels.metadata.yResolution = rslt->real;
        }
        doc->dirty = true;
        return done();
    }

    OSErr placedLayer() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document");
        }
        doc->remember();
        doc->layers[doc->target].smartObject = true;
        doc->layers[doc->target].background = false;
        return done();
    }

    OSErr assignProfile() {
        Document* doc = document();
        const DescriptorItem* name = itemOf(_d, typeIdOfString("profile"), typeChar);
        if (!doc || !name) {
            return refuse(!doc ? errNoSuchObject : paramErr,
                          "assign which profile to which document?");
        }
        doc->profile = name->text;
        _host.note("assigned " + name->text + " to " + doc->title);
        return done();
    }

    OSErr flatten() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to flatten");
        }
        doc->remember();
        Layer flat;
        flat.name = "Background";
        flat.background = true;
        // The composite is taken before assign() replaces the layers it reads. Hidden layers are
        // lost here, and uncovered areas turn white; undo brings the layers back.
        flat.pixels = doc->composite();
        doc->layers.assign(1, std::move(flat));
        doc->target = 0;
        return done();
    }

    OSErr copy() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to copy from");
        }
        // A full copy with coverage and mask, kept by the host, so it can be pasted into another
        // document or after this one is closed.
        _host._clipboard = doc->layers[doc->target];
        return done();
    }

    OSErr paste() {
        Document* doc = document();
        if (!doc || !_host._clipboard) {
            return refuse(!doc ? errNoSuchObject : paramErr, "nothing to paste, or nowhere");
        }
        // Works on a copy so the clipboard can be pasted again. The coverage stays, while the
        // layer mask and background mark are dropped.
        Layer layer = *_host._clipboard;
        const ImageFile& format = doc->format();
        if (layer.pixels.width != format.width || layer.pixels.height != format.height ||
            layer.pixels.mode != format.mode || layer.pixels.alpha != format.alpha) {
            return refuse(paramErr, "the clipboard's image differs in size or mode");
        }
        layer.pixels = withDepth(layer.pixels, format.bitsPerSample);
        layer.name = "Layer " + std::to_string(doc->layers.size());
        layer.background = false;
        layer.mask.reset();
        doc->remember();
        doc->layers.insert(doc->layers.begin() + doc->target + 1, std::move(layer));
        ++doc->target;
        doc->dirty = true;
        return done();
    }

    OSErr remove() {
        Document* doc = document();
        const std::vector<ReferenceElement> target = referenceOf(_d, code("null"));
        if (!doc || target.empty()) {
            return refuse(!doc ? errNoSuchObject : paramErr, "delete what?");
        }
        const ReferenceElement& e = target.front();
        // A channel reference means the target layer's mask, whichever channel it names.
        if (e.desiredClass == code("Chnl")) {
            Layer& layer = doc->layers[doc->target];
            if (!layer.mask) {
                return refuse(errNoSuchObject, "the layer " + layer.name + " has no mask");
            }
            doc->remember();
            const DescriptorItem* apply = itemOf(_d, code("Aply"), typeBoolean);
            if (apply && apply->integer) {
                // Applying multiplies the mask into the coverage, rounded: 128 under mask 128
                // gives (16384 + 127) / 255 = 64. A layer without coverage starts from 255
                // everywhere. Without 'Aply' the mask is simply dropped and the hidden parts show
                // again.
                std::vector<std::uint8_t> coverage =
                    layer.coverage.value_or(std::vector<std::uint8_t>(layer.mask->size(), 255));
                for (std::size_t i = 0; i < coverage.size(); ++i) {
                    coverage[i] =
                        static_cast<std::uint8_t>((coverage[i] * (*layer.mask)[i] + 127) / 255);
                }
                layer.coverage = std::move(coverage);
            }
            layer.mask.reset();
            doc->maskChannel = false;
            return done();
        }
        const std::optional<std::size_t> index = layerOf(*doc, e);
        if (!index) {
            return refuse(errNoSuchObject, "no such layer");
        }
        // format() reads the first layer and undo() subtracts 1 from the count, so the list must
        // not become empty.
        if (doc->layers.size() == 1) {
            return refuse(paramErr, "a document keeps at least one layer");
        }
        doc->remember();
        doc->layers.erase(doc->layers.begin() + *index);
        doc->target = *index > 0 ? *index - 1 : 0;
        doc->dirty = true;
        return done();
    }

    // 'Nxt ' goes one up and 'Prvs' one down from the layer's own index, stopping at the ends of
    // the stack; 'Frnt' and 'Back' go straight to the top and the bottom.
    OSErr move() {
        Document* doc = document();
        const std::vector<ReferenceElement> from = referenceOf(_d, code("null"));
        const std::vector<ReferenceElement> to = referenceOf(_d, code("T   "));
        const ReferenceElement* fromLayer = elementOf(from, code("Lyr "));
        const ReferenceElement* toLayer = elementOf(to, code("Lyr "));
        if (!doc || !fromLayer || !toLayer || toLayer->form != formEnumerated) {
            return refuse(paramErr, "move needs a layer in 'null' and a place in 'T   '");
        }
        const std::optional<std::size_t> index = layerOf(*doc, *fromLayer);
        if (!index) {
            return refuse(errNoSuchObject, "no such layer");
        }
        const std::size_t top = doc->layers.size() - 1;
        std::size_t place = *index;
        if (toLayer->value == code("Nxt ")) {
            place = std::min(top, *index + 1);
        } else if (toLayer->value == code("Frnt")) {
            place = top;
        } else if (toLayer->value == code("Prvs")) {
            place = *index > 0 ? *index - 1 : 0;
        } else if (toLayer->value == code("Back")) {
            place = 0;
        } else {
            return refuse(paramErr, "no place " + formatCode(toLayer->value));
        }
        doc->remember();
        // `place` is the index after the move, so it is used once the old slot is erased: moving A
        // with 'Nxt ' in A, B, C gives B, C and then B, A, C.
        Layer moved = std::move(doc->layers[*index]);
        doc->layers.erase(doc->layers.begin() + *index);
        doc->layers.insert(doc->layers.begin() + place, std::move(moved));
        doc->target = place;
        doc->dirty = true;
        return done();
    }

    OSErr undo() {
        Document* doc = document();
        if (!doc || !doc->undo()) {
            return refuse(paramErr, "there is nothing to undo");
        }
        return done();
    }

    OSErr fill() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document to fill");
        }
        const DescriptorItem* using_ = itemOf(_d, code("Usng"), typeEnumerated);
        if (!using_ || (using_->value != code("Wht ") && using_->value != code("Blck"))) {
            return refuse(paramErr, "fill with 'Wht ' or 'Blck' ('Usng')");
        }
        const bool white = using_->value == code("Wht ");
        doc->remember();
        Layer& layer = doc->layers[doc->target];
        // maskChannel belongs to the document and not to the layer, so the mask itself is tested
        // too.
        if (doc->maskChannel && layer.mask) {
            std::fill(layer.mask->begin(), layer.mask->end(), white ? 255 : 0);
        } else {
            fillImage(layer.pixels, white ? kFillWhite : kFillBlack);
            // Without coverage the layer counts as covering everything, so a transparent layer
            // turns solid.
            layer.coverage.reset();
        }
        doc->dirty = true;
        return done();
    }

    // Puts the blend of the visible layers into the target layer and leaves the others in place.
    // composite() returns a new image, so the target may be one of its sources. Coverage is
    // dropped because that image is opaque.
    OSErr stamp() {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document");
        }
        doc->remember();
        Layer& layer = doc->layers[doc->target];
        layer.pixels = doc->composite();
        layer.coverage.reset();
        doc->dirty = true;
        return done();
    }

    // Blending uses the upper layer's coverage and mask, so both are worked into the lower layer,
    // which keeps its name and becomes the target. A hidden upper layer is discarded without
    // leaving a trace in the pixels.
    OSErr mergeDown() {
        Document* doc = document();
        if (!doc || doc->target == 0) {
            return refuse(paramErr, "there is no layer below the target layer");
        }
        doc->remember();
        const Layer upper = doc->layers[doc->target];
        Layer& lower = doc->layers[doc->target - 1];
        if (upper.visible) {
            blendOver(lower.pixels, lower.coverage, upper);
        }
        doc->layers.erase(doc->layers.begin() + doc->target);
        --doc->target;
        doc->maskChannel = false;
        doc->dirty = true;
        return done();
    }

    OSErr show(bool visible) {
        Document* doc = document();
        if (!doc) {
            return refuse(errNoSuchObject, "there is no document");
        }
        std::vector<std::vector<ReferenceElement>> targets;
        if (const DescriptorItem* list = itemOf(_d, code("null"), typeValueList)) {
            for (const DescriptorItem& element : list->items) {
                targets.push_back(element.reference);
            }
        } else {
            targets.push_back(referenceOf(_d, code("null")));
        }
        std::vector<std::size_t> layers;
        // The references are all resolved before a layer changes, so one that names no layer
        // refuses the whole event and shows or hides nothing.
        for (const auto& reference : targets) {
            const ReferenceElement* e = elementOf(reference, code("Lyr "));
            const std::optional<std::size_t> index = e ? layerOf(*doc, *e) : std::nullopt;
            if (!index) {
                return refuse(errNoSuchObject, "no such layer to show or hide");
            }
            layers.push_back(*index);
        }
        doc->remember();
        for (const std::size_t index : layers) {
            doc->layers[index].visible = visible;
        }
        return done();
    }

    ActionHost& _host;
    const Descriptor& _d;
    std::optional<Descriptor>& _result;
};

OSErr ActionHost::carryOut(std::uint32_t event, const Descriptor& descriptor, int options,
                           std::optional<Descriptor>& result) {
    // Exceptions that a method lets through end here as result codes. bad_alloc comes first, since
    // the general handler would catch it too and answer -1 instead of memFullErr.
    try {
        return EventPlayer(*this, descriptor, result).play(event, options);
    } catch (const std::bad_alloc&) {
        note("refused: not enough memory");
        return memFullErr;
    } catch (const std::exception& e) {
        note(std::string("refused: ") + e.what());
        return -1;
    }
}

}  // namespace orvane::host
