// Times the load of a large skin: 400 parts of three states and two groups, 240 icons and
// nine-part frames over 120 PNG images of 64 by 64 pixels, in five included files,
// through XmlStyle, beside a peer doing the same parse and decode work in the same run: expat
// reading the same files (every element and attribute handed to a callback that keeps the
// attributes), then libpng decoding every image the skin names once each.

#include <expat.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "gui/XmlStyle.h"
#include "platform/imagefile/ImageFile.h"

namespace {

const int kImages = 120;
const int kImageSide = 64;
const int kParts = 400;
// Counts only the files of parts; icons.xml comes on top, hence the `kFiles + 1` in the report.
const int kFiles = 4;

std::string imageName(int i) {
    return "img" + std::to_string(i) + ".png";
}

// The noise depends on the seed alone, so each image differs from the others but is the same in
// every run.
void writeImage(const std::filesystem::path& file, int seed) {
    orvane::imagefile::ImageFile png;
    png.type = orvane::imagefile::FileType::Png;
    png.width = kImageSide;
    png.height = kImageSide;
    png.colorChannels = 3;
    png.alpha = true;
    png.samples.resize(png.rowBytes() * kImageSide);
    uint32_t state = 2654435761u * uint32_t(seed + 1);
    for (size_t i = 0; i < png.samples.size(); ++i) {
        // Unsigned arithmetic wraps at 32 bits, as the generator needs. The noise comes from bits
        // 24 to 27, since the low bits of such a generator repeat quickly. A sample is at most 127
        // + 15 = 142, so the cast loses nothing.
        state = state * 1664525u + 1013904223u;
        // Smooth ramps with some noise: compresses like drawn skin art, not like white noise.
        png.samples[i] = uint8_t((i % 256) / 2 + ((state >> 24) & 15));
    }
    orvane::imagefile::writeImageFile(png, file.string());
}

// Writes the skin and its images into `folder`; answers the main file's path.
std::string writeSkin(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kImages; ++i) {
        writeImage(folder / imageName(i), i);
    }
    std::ostringstream main;
    main << "<skin>\n";
    // Twenty colours, matching the `% 20` in the parts. For example c7 is 0.4;0.5;0.3;1.
    for (int c = 0; c < 20; ++c) {
        main << "<color name=\"c" << c << "\" value=\"" << (c % 5) * 0.2 << ";0.5;" << (c % 3) * 0.3
             << ";1\"/>\n";
    }
    main << "<template name=\"frame\"><colorrect color=\"c1\" outline=\"1\"/></template>\n";
    // The icons first, in a file of their own: a part may only name icons defined before it.
    std::ostringstream icons;
    icons << "<skin>\n";
    // Two icons share each image: icon5 takes 0;0;32;32 of img5.png and icon125 takes 32;32;64;64
    // of the same file. Each also names the whole image as its variant of factor 2.
    for (int i = 0; i < kImages * 2; ++i) {
        const int image = i % kImages;
        const int cell = (i / kImages) * 32;
        icons << "<icon name=\"icon" << i << "\"><v img=\"" << imageName(image) << "\" subrect=\""
              << cell << ";" << cell << ";" << cell + 32 << ";" << cell + 32 << "\"/><v img=\""
              << imageName(image) << "\" subrect=\"0;0;64;64\" factor=\"2\"/></icon>\n";
    }
    icons << "</skin>\n";
    std::ofstream(folder / "icons.xml") << icons.str();
    main << "<include href=\"icons.xml\"/>\n";
    for (int f = 0; f < kFiles; ++f) {
        main << "<include href=\"parts" << f << ".xml\"/>\n";
        std::ostringstream part;
        part << "<skin>\n";
        // Deals the parts out in turn, 100 to a file: parts0.xml gets 0, 4, 8 and so on. Part 25
        // lands in parts1.xml with img25.png, text colour c5, pressed tint c8 and hover icon 175.
        for (int p = f; p < kParts; p += kFiles) {
            const std::string img = imageName(p % kImages);
            part << "<part name=\"part" << p << "\">\n"
                 << " <state name=\"normal\"><xrect><v img=\"" << img
                 << "\" subrect=\"0;0;32;32\" border=\"8;8;8;8\"/><v img=\"" << img
                 << "\" subrect=\"0;0;64;64\" border=\"16;16;16;16\" factor=\"2\"/></xrect>"
                 << "<text font=\"label\" flags=\"center;middle\" color=\"c" << p % 20
                 << "\" margin=\"4;2;4;2\"/></state>\n"
                 << " <state name=\"pressed\" tinting=\"c" << (p + 3) % 20
                 << "\"><use state=\"normal\"/><colorrect color=\"0;0;0;0.2\" cornerradius=\"3\"/>"
                 << "</state>\n"
                 << " <state name=\"disabled\" tinting=\"0.5;0.5;0.5;1\"><use template=\"frame\"/>"
                 << "</state>\n"
                 << " <group><state name=\"hover\"><icon name=\"icon" << (p * 7) % (kImages * 2)
                 << "\" pos=\"right;center;4;0\"/></state></group>\n"
                 << " <group><state name=\"focused\"><colorrect color=\"c2\" outline=\"2\" "
                    "margin=\"1;1;1;1\"/></state></group>\n"
                 << "</part>\n";
        }
        part << "</skin>\n";
        std::ofstream(folder / ("parts" + std::to_string(f) + ".xml")) << part.str();
    }
    main << "</skin>\n";
    const std::filesystem::path path = folder / "skin.xml";
    std::ofstream(path) << main.str();
    return path.string();
}

// The peer's parse: expat over one file, every element's attributes kept, every "include"
// followed and every "img" collected.
struct PeerParse {
    // Must be set before the first parse, because `start` joins each image name to it.
    std::filesystem::path folder;
    // A set of full paths, so an image named by several icons and parts is decoded once.
    std::set<std::string> images;
    std::vector<std::string> includes;
    std::vector<std::map<std::string, std::string>> elements;

    // Static because expat calls a plain function; `self` is the user data set in `parseFile`.
    static void start(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* p = static_cast<PeerParse*>(self);
        std::map<std::string, std::string> kept;
        // Expat hands over names and values in turn, ended by a null pointer, so the loop steps by
        // two.
        for (int i = 0; attributes[i]; i += 2) {
            kept[attributes[i]] = attributes[i + 1];
        }
        if (std::string(name) == "include") {
            p->includes.push_back(kept["href"]);
        }
        const auto img = kept.find("img");
        if (img != kept.end()) {
            p->images.insert((p->folder / img->second).string());
        }
        // Moved last, since `img` above points into `kept`.
        p->elements.push_back(std::move(kept));
    }
    static void end(void*, const XML_Char*) {}

    // Reads the whole file first and passes it as a single final chunk, so expat also reports a
    // document that breaks off early. On an error the elements seen so far stay collected and the
    // load goes on.
    void parseFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // A new parser for each file, as each is a document of its own, while the collected lists
        // live on in this object.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &PeerParse::start, &PeerParse::end);
        if (XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_ERROR) {
            std::fprintf(stderr, "expat: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
        }
        XML_ParserFree(parser);
    }
};

size_t peerLoad(const std::string& path) {
    PeerParse parse;
    parse.folder = std::filesystem::path(path).parent_path();
    parse.parseFile(path);
    // Goes by index and reads the size anew each time, because parsing a file may append further
    // includes and move the vector's storage.
    for (size_t i = 0; i < parse.includes.size(); ++i) {
        parse.parseFile((parse.folder / parse.includes[i]).string());
    }
    size_t bytes = 0;
    for (const std::string& file : parse.images) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // An image that can't be opened or has a bad header is skipped and adds no bytes, which
        // shows as a smaller peer work figure.
        if (!png_image_begin_read_from_file(&image, file.c_str())) {
            continue;
        }
        // Set between the two read calls: it asks libpng for four bytes a pixel and makes the
        // buffer size 64 * 64 * 4 = 16,384 bytes.
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        bytes += pixels.size();
    }
    // A sum that depends on both the parse and the decoding. With everything read it is 120 *
    // 16,384 bytes plus 7,553 elements, or 1,973,633.
    return bytes + parse.elements.size();
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvane-bench-skin-" + std::to_string(getpid()));
    // Written once before the timing, so both sides read the same files and neither pays for
    // making them.
    const std::string path = writeSkin(folder);
    size_t parts = 0;
    size_t peerWork = 0;
    const orvane::bench::Versus v = orvane::bench::interleaved(
        [&] {
            // Built anew in each run and destroyed at the end of the lambda, so no run reuses the
            // style object of the one before.
            lumo::gui::XmlStyle style{lumo::text::FastString<char>(path)};
            parts = style.partNames()->size();
        },
        [&] { peerWork = peerLoad(path); }, 9);
    // The part count and the peer's work come from the last run of each side; anything but 400
    // parts means that the skin did not load whole.
    std::printf("skin of %zu parts, %d images of %d x %d, %d included files (peer work %zu)\n",
                parts, kImages, kImageSide, kImageSide, kFiles + 1, peerWork);
    orvane::bench::printInterleaved("skin load", "expat+libpng", v);
    std::filesystem::remove_all(folder);
    return 0;
}
