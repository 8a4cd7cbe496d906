// The metadata parser and writer beside exempi on the same JPEG file: one EXIF segment of
// 48 tags (with EXIF and GPS directories), an APP13 block of 12 IPTC datasets and an XMP
// packet of 24 properties. Reading runs the parser over the bytes in memory and over the
// file, beside exempi's library reading the file's XMP and its command-line tool
// (`exempi -x`, when installed) doing the same in a process of its own. Writing puts 24
// properties into the file's XMP, beside `exempi -w -s`.
#include <benchmark/benchmark.h>
#include <exempi/xmp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "metadata/MetaDataParser.h"

namespace {

using Bytes = std::vector<uint8_t>;
using lumo::metadata::MetaData;
using lumo::metadata::MetaDataParser;

// Byte buffer in big-endian order. The adders return the writer itself, so calls chain and the
// order of the chain is the order of the bytes.
struct Writer {
    Bytes bytes;
    // Keeps the low eight bits only, which lets u16 and u32 pass shifted values without masking
    // them first.
    Writer& u8(uint32_t v) {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    // High byte first: 0xFFD8 goes out as FF, then D8. u32 builds on this with the upper half
    // first.
    Writer& u16(uint32_t v) { return u8(v >> 8).u8(v); }
    Writer& u32(uint32_t v) { return u16(v >> 16).u16(v); }
    // Adds the characters with neither a length nor a terminator. NULs inside the string are kept,
    // so a caller that needs a closing zero supplies it.
    Writer& text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

// A big-endian TIFF directory of SHORT, LONG, RATIONAL and ASCII entries at `at`; values
// that do not fit follow it. Returns the directory's bytes.
struct Field {
    // One directory entry before encoding. Type 2 takes its value from `text`, other types from
    // `numbers`. A rational uses two numbers per value, numerator then denominator.
    uint16_t tag;
    uint16_t type;
    std::vector<uint32_t> numbers;
    std::string text;
};

// Builds two buffers in one walk over the fields: `head` gets the fixed 12-byte entries, `values`
// the data too long for them, and the second is appended to the first at the end. `at` must be the
// directory's real distance from the start of the TIFF header, because the pointers written here
// count from there.
Bytes directory(uint32_t at, const std::vector<Field>& fields, uint32_t next) {
    Writer head;
    Writer values;
    // Out-of-line data begins after the two-byte entry count, the entries and the four-byte link
    // to the next directory. With 12 fields at offset 8 that is 8 + 2 + 144 + 4 = 158.
    const uint32_t valuesAt = at + 2 + 12 * uint32_t(fields.size()) + 4;
    head.u16(uint32_t(fields.size()));
    for (const Field& f : fields) {
        Writer value;
        // The terminating zero belongs to an ASCII value and is counted: "N" becomes two bytes
        // with a count of 2.
        if (f.type == 2) {
            value.text(f.text).u8(0);
        }
        for (uint32_t n : f.numbers) {
            if (f.type == 3) {
                value.u16(n);
            } else {
                value.u32(n);
            }
        }
        // The count is in values, not bytes, so the six numbers of a latitude of type 5 count as
        // three rationals.
        const uint32_t count = f.type == 2   ? uint32_t(value.bytes.size())
                               : f.type == 5 ? uint32_t(f.numbers.size() / 2)
                                             : uint32_t(f.numbers.size());
        head.u16(f.tag).u16(f.type).u32(count);
        // Up to four bytes sit in the entry itself, left-justified and padded with zeros: the
        // SHORT 1 is stored as 00 01 00 00. Longer values leave only a pointer here.
        if (value.bytes.size() <= 4) {
            value.bytes.resize(4, 0);
            head.bytes.insert(head.bytes.end(), value.bytes.begin(), value.bytes.end());
        } else {
            // `values` has not yet received this value, so its current size is where the value
            // will start.
            head.u32(valuesAt + uint32_t(values.bytes.size()));
            values.bytes.insert(values.bytes.end(), value.bytes.begin(), value.bytes.end());
        }
    }
    // Zero here ends the chain of directories.
    head.u32(next);
    head.bytes.insert(head.bytes.end(), values.bytes.begin(), values.bytes.end());
    return head.bytes;
}

// Joins three directories behind an eight-byte header: main, EXIF, GPS. The main one refers to the
// other two by offset, so their places must be known before it can be written for good.
Bytes exifTiff() {
    std::vector<Field> main = {{271, 2, {}, "Camera Maker"},
                               {272, 2, {}, "Model 5"},
                               {274, 3, {1}, ""},
                               {282, 5, {300, 1}, ""},
                               {283, 5, {300, 1}, ""},
                               {296, 3, {2}, ""},
                               {305, 2, {}, "Firmware 1.0"},
                               {306, 2, {}, "2024:05:01 10:20:30"},
                               {315, 2, {}, "Photographer"},
                               {33432, 2, {}, "Copyright notice"},
                               {34665, 4, {0}, ""},
                               {34853, 4, {0}, ""}};
    std::vector<Field> exif = {{33434, 5, {1, 250}, ""},
                               {33437, 5, {28, 10}, ""},
                               {34850, 3, {2}, ""},
                               {34855, 3, {200}, ""},
                               {36867, 2, {}, "2024:05:01 10:20:30"},
                               {36868, 2, {}, "2024:05:01 10:20:30"},
                               {37377, 10, {8, 1}, ""},
                               {37378, 5, {3, 1}, ""},
                               {37380, 10, {0, 1}, ""},
                               {37383, 3, {5}, ""},
                               {37385, 3, {25}, ""},
                               {37386, 5, {50, 1}, ""},
                               {37521, 2, {}, "12"},
                               {40961, 3, {1}, ""},
                               {40962, 3, {6000}, ""},
                               {40963, 3, {4000}, ""},
                               {41986, 3, {0}, ""},
                               {41987, 3, {0}, ""},
                               {41989, 3, {75}, ""},
                               {41990, 3, {0}, ""},
                               {42016, 2, {}, "0123456789"},
                               {50736, 2, {}, "Lens 50mm"},
                               {41988, 5, {1, 1}, ""},
                               {41992, 3, {0}, ""}};
    std::vector<Field> gps = {{0, 1, {0x02020000}, ""},
                              {1, 2, {}, "N"},
                              {2, 5, {35, 1, 42, 1, 1234, 100}, ""},
                              {3, 2, {}, "E"},
                              {4, 5, {139, 1, 41, 1, 3000, 100}, ""},
                              {6, 5, {40, 1}, ""},
                              {7, 5, {12, 1, 34, 1, 56, 1}, ""},
                              {18, 2, {}, "WGS-84"},
                              {29, 2, {}, "2024:05:01"},
                              {5, 1, {0}, ""},
                              {16, 2, {}, "T"},
                              {17, 5, {90, 1}, ""}};
    // Lay out twice: the first pass gives the sizes, the second the pointers.
    const uint32_t mainAt = 8;
    const Bytes firstPass = directory(mainAt, main, 0);
    // The main directory takes 150 bytes of entries and 100 of longer values, so this one starts
    // at 8 + 250 = 258.
    const uint32_t exifAt = mainAt + uint32_t(firstPass.size());
    const Bytes exifBytes = directory(exifAt, exif, 0);
    const uint32_t gpsAt = exifAt + uint32_t(exifBytes.size());
    // Indexes 10 and 11 are the entries 34665 and 34853, still holding zero from the first pass;
    // adding or moving a field in `main` means changing these. A LONG fits inside its entry
    // whatever its value, so filling in the pointers leaves the directory's size, and with it both
    // offsets, unchanged.
    main[10].numbers = {exifAt};
    main[11].numbers = {gpsAt};
    const Bytes mainBytes = directory(mainAt, main, 0);
    const Bytes gpsBytes = directory(gpsAt, gps, 0);
    Writer tiff;
    tiff.text("MM").u16(42).u32(mainAt);
    // The order must match the offsets worked out above: main, EXIF, GPS, with no gap between
    // them.
    for (const Bytes* part : {&mainBytes, &exifBytes, &gpsBytes}) {
        tiff.bytes.insert(tiff.bytes.end(), part->begin(), part->end());
    }
    return tiff.bytes;
}

// Twenty simple properties become attributes of one rdf:Description; subject, creator, title and
// rights follow as child elements holding a Bag, a Seq and two Alts, which makes 24.
std::string xmpPacket() {
    std::string body;
    const char* simple[] = {"xmp:CreatorTool",
                            "xmp:Rating",
                            "photoshop:City",
                            "photoshop:State",
                            "photoshop:Country",
                            "photoshop:Headline",
                            "photoshop:Credit",
                            "photoshop:Source",
                            "photoshop:Instructions",
                            "photoshop:AuthorsPosition",
                            "photoshop:CaptionWriter",
                            "photoshop:TransmissionReference",
                            "xmp:Label",
                            "xmp:Nickname",
                            "photoshop:Category",
                            "photoshop:Urgency",
                            "xmp:BaseURL",
                            "photoshop:ColorMode",
                            "photoshop:ICCProfile",
                            "xmp:MetadataDate"};
    for (const char* name : simple) {
        // The leading space parts each attribute from the one before it, the first from the last
        // namespace declaration. Values are quoted with apostrophes and not escaped, so a name
        // added to the list must not contain one.
        body += std::string(" ") + name + "='value of " + name + "'";
    }
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta "
           "xmlns:x='adobe:ns:meta/'><rdf:RDF "
           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
           "rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
           "xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' "
           "xmlns:dc='http://purl.org/dc/elements/1.1/'" +
           body +
           "><dc:subject><rdf:Bag><rdf:li>one</rdf:li><rdf:li>two</rdf:li><rdf:li>three</"
           "rdf:li></rdf:Bag></dc:subject><dc:creator><rdf:Seq><rdf:li>Ann</rdf:li></rdf:Seq></"
           "dc:creator><dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Title</rdf:li></"
           "rdf:Alt></dc:title><dc:rights><rdf:Alt><rdf:li "
           "xml:lang='x-default'>Rights</rdf:li></rdf:Alt></dc:rights></rdf:Description></"
           "rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
}

// Wraps the IPTC datasets in a Photoshop image resource, the form in which an APP13 segment
// carries them.
Bytes iptcBlock() {
    Writer iptc;
    const std::pair<uint32_t, const char*> datasets[] = {
        {5, "Title"},    {25, "one"},     {25, "two"},        {80, "Ann"},
        {90, "City"},    {95, "State"},   {101, "Country"},   {105, "Headline"},
        {110, "Credit"}, {115, "Source"}, {116, "Copyright"}, {120, "Caption"}};
    for (const auto& [dataset, text] : datasets) {
        // Five bytes precede each text: the 0x1C marker, record 2, the dataset number and a
        // two-byte length. Dataset 25 appears twice because a repeated dataset is how IPTC stores
        // a list.
        iptc.u8(0x1C).u8(2).u8(dataset).u16(uint32_t(std::string(text).size())).text(text);
    }
    Writer block;
    // The explicit length 14 keeps the NUL that ends the signature; built from the literal alone,
    // the string would stop before it.
    block.text(std::string("Photoshop 3.0\0", 14))
        .text("8BIM")
        .u16(1028)
        .u16(0)
        .u32(uint32_t(iptc.bytes.size()));
    block.bytes.insert(block.bytes.end(), iptc.bytes.begin(), iptc.bytes.end());
    // Resource data is padded to an even length, and the size field above leaves the padding out.
    // The present datasets take 60 bytes of headers and 66 of text, 126 in all, so no pad is added
    // until a text changes.
    if (iptc.bytes.size() % 2 == 1) {
        block.u8(0);
    }
    return block.bytes;
}

// Only the metadata segments are real. There are no tables and no frame header, so the result
// suits metadata readers and not an image decoder.
Bytes sampleJpeg() {
    Writer out;
    auto segment = [&](uint16_t marker, const Bytes& payload) {
        // A JPEG segment's length counts its own two bytes but not the marker: the 14-byte JFIF
        // payload is announced as 16. Being 16 bits wide, it limits a payload to 65,533 bytes.
        out.u16(marker).u16(uint32_t(payload.size() + 2));
        out.bytes.insert(out.bytes.end(), payload.begin(), payload.end());
    };
    out.u16(0xFFD8);
    segment(0xFFE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    // Offsets in the TIFF data count from the byte after these six, which is why exifTiff can
    // ignore them.
    Bytes exif = {'E', 'x', 'i', 'f', 0, 0};
    const Bytes tiff = exifTiff();
    exif.insert(exif.end(), tiff.begin(), tiff.end());
    segment(0xFFE1, exif);
    // 28 characters and the NUL that separates the namespace from the packet; the explicit length
    // preserves that NUL.
    const std::string header("http://ns.adobe.com/xap/1.0/\0", 29);
    const std::string xmp = header + xmpPacket();
    segment(0xFFE1, Bytes(xmp.begin(), xmp.end()));
    segment(0xFFED, iptcBlock());
    out.u16(0xFFDA).u16(8).u8(3).u8(1).u8(0).u8(0).u8(0x3F).u8(0);
    // Filler for the scan data. 0x55 never forms an 0xFF, so the next marker found is the end of
    // the image.
    out.bytes.insert(out.bytes.end(), 4096, 0x55);
    out.u16(0xFFD9);
    return out.bytes;
}

// Shared by the benchmarks: the JPEG in memory, the same bytes on disk, and the toolkit's
// lifetime. `bytes` is initialised before the constructor's body runs, so write() can already use
// it there.
struct Sample {
    Bytes bytes = sampleJpeg();
    std::string folder;
    std::string path;

    Sample() {
        // A named, writable string is needed because mkdtemp replaces the six X's in place.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-bench-metadata-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string(".");
        path = folder + "/sample.jpg";
        write(path);
        MetaDataParser::initializeToolkit();
    }
    ~Sample() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        MetaDataParser::terminateToolkit();
    }
    // Truncates first, so calling it on a file that a benchmark has modified restores the original
    // sample.
    void write(const std::string& to) const {
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Built on the first call and destroyed at normal exit. Benchmarks call it before their loop,
    // which keeps the set-up out of the measured time.
    static Sample& get() {
        static Sample sample;
        return sample;
    }
};

bool haveTool() {
    return std::system("command -v exempi > /dev/null 2>&1") == 0;
}

void BM_ParseBuffer(benchmark::State& state) {
    const Sample& sample = Sample::get();
    for (auto _ : state) {
        // A fresh parser per iteration carries nothing over from the last parse; its construction
        // and destruction are part of the time.
        MetaDataParser parser;
        benchmark::DoNotOptimize(parser.parseBuffer(sample.bytes.data(), sample.bytes.size()));
    }
    // Parses once more outside the timed loop, to report how many properties the parser finds in
    // the sample.
    MetaDataParser check;
    check.parseBuffer(sample.bytes.data(), sample.bytes.size());
    MetaData::PropertyMap properties;
    check.propertyMap(properties);
    state.counters["properties"] = double(properties.size());
}
BENCHMARK(BM_ParseBuffer);

void BM_ParseFile(benchmark::State& state) {
    const Sample& sample = Sample::get();
    for (auto _ : state) {
        MetaDataParser parser;
        benchmark::DoNotOptimize(parser.parseFile(sample.path));
    }
}
BENCHMARK(BM_ParseFile);

void BM_ExempiLibraryReadFile(benchmark::State& state) {
    const Sample& sample = Sample::get();
    for (auto _ : state) {
        XmpFilePtr file = xmp_files_open_new(sample.path.c_str(), XmpOpenFileOptions(0x31));
        // The caller owns this XMP object, so it is freed separately from the file handle, which
        // is closed and then freed. All of that is inside the measured time.
        XmpPtr xmp = xmp_files_get_new_xmp(file);
        benchmark::DoNotOptimize(xmp);
        xmp_free(xmp);
        xmp_files_close(file, XMP_CLOSE_NOOPTION);
        xmp_files_free(file);
    }
}
BENCHMARK(BM_ExempiLibraryReadFile);

void BM_ExempiToolReadFile(benchmark::State& state) {
    const Sample& sample = Sample::get();
    if (!haveTool()) {
        // After SkipWithError the loop must not be entered, hence the return.
        state.SkipWithError("exempi's command-line tool is not installed");
        return;
    }
    const std::string command = "exempi -x '" + sample.path + "' > /dev/null";
    for (auto _ : state) {
        // Each iteration pays for a shell and a new process. Their work is not in this process's
        // CPU time, so the wall-clock column is the one to compare.
        benchmark::DoNotOptimize(std::system(command.c_str()));
    }
}
BENCHMARK(BM_ExempiToolReadFile)->Unit(benchmark::kMillisecond);

MetaData::PropertyMap writtenProperties() {
    MetaData::PropertyMap properties;
    const char* names[] = {"xmp:CreatorTool",
                           "xmp:Rating",
                           "photoshop:City",
                           "photoshop:State",
                           "photoshop:Country",
                           "photoshop:Headline",
                           "photoshop:Credit",
                           "photoshop:Source",
                           "exif:FNumber",
                           "exif:ExposureTime",
                           "tiff:Make",
                           "tiff:Model",
                           "dc:format",
                           "xmp:Nickname",
                           "photoshop:Category",
                           "photoshop:Urgency",
                           "xmp:BaseURL",
                           "photoshop:ColorMode",
                           "photoshop:AuthorsPosition",
                           "photoshop:CaptionWriter"};
    for (const char* name : names) {
        properties[name] = std::string("new ") + name;
    }
    // Three values joined by 0x1F bytes. The literal is split because a hex escape takes every hex
    // digit that follows: "\x1Fb" in one piece would be read as a single escape.
    properties["dc:subject"] =
        "a\x1F"
        "b\x1F"
        "c";
    properties["dc:description"] = "Description";
    return properties;
}

void BM_WriteProperties(benchmark::State& state) {
    const Sample& sample = Sample::get();
    const std::string target = sample.folder + "/written.jpg";
    const MetaData::PropertyMap properties = writtenProperties();
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the file with the clock stopped, so each write starts from the same XMP and not
        // from the result of the previous iteration.
        sample.write(target);
        state.ResumeTiming();
        MetaDataParser parser;
        benchmark::DoNotOptimize(parser.writePropertiesToFile(properties, target));
    }
    state.counters["properties"] = double(properties.size());
}
BENCHMARK(BM_WriteProperties)->Unit(benchmark::kMillisecond);

void BM_ExempiToolWriteProperty(benchmark::State& state) {
    const Sample& sample = Sample::get();
    if (!haveTool()) {
        state.SkipWithError("exempi's command-line tool is not installed");
        return;
    }
    const std::string target = sample.folder + "/tool.jpg";
    // Sets one property per run, while BM_WriteProperties hands over its whole map in one call;
    // keep that in mind when comparing the two times.
    const std::string command =
        "exempi -w -s xmp:CreatorTool -v 'new value' '" + target + "' > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        sample.write(target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(std::system(command.c_str()));
    }
}
BENCHMARK(BM_ExempiToolWriteProperty)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
