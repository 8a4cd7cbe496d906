// orvane-host: the stand-in host editor. See README.md for the commands.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/action/Commands.h"
#include "host/edit/ExternalEdit.h"
#include "host/run/FilterRun.h"

namespace {

using orvane::host::ApplyOptions;
using orvane::host::RunError;

constexpr int kUsage = 1;

const char kUsageText[] =
    "usage: orvane-host apply BUNDLE --in IMAGE --out IMAGE [--settings FILE] [--record FILE]\n"
    "                         [--dialog] [--layout interleaved|planar] [--selection MASK]\n"
    "                         [--rect LEFT,TOP,RIGHT,BOTTOM] [--progress] [--abort-after N]\n"
    "                         [--smart-object] [--smart-filter FILE] [--advance-cursor]\n"
    "       orvane-host automate BUNDLE [--doc IMAGE]... --out-dir DIR [--plugins DIR]\n"
    "                            [--descriptor FILE] [--dialog]\n"
    "       orvane-host palette BUNDLE --plugins DIR --doc IMAGE --script FILE [--out-dir DIR]\n"
    "       orvane-host edit APP --in IMAGE --out IMAGE\n"
    "       orvane-host about BUNDLE\n"
    "       orvane-host info BUNDLE\n";

// Throws instead of exiting, so main prints the message and returns the status. Being noreturn, it
// lets the parsers go on after a check without a return.
[[noreturn]] void usage(const std::string& message) {
    throw RunError(kUsage, message + "\n" + kUsageText);
}

long long parseNumber(const std::string& text, const std::string& option) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test, since end then points at the terminator as after a full
    // parse. "12x" stops at the x and is refused.
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        usage(option + ": \"" + text + "\" is not a number");
    }
    return value;
}

// The option gives left first, VRect takes top first: "10,20,110,220" becomes VRect{20, 10, 220,
// 110}.
VRect parseRect(const std::string& text) {
    long long v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        // A comma must follow each of the first three numbers and none the fourth: "1,2,3" fails
        // at the third number, "1,2,3,4,5" at the fourth.
        if ((i < 3) != (comma != std::string::npos)) {
            usage("--rect: expected LEFT,TOP,RIGHT,BOTTOM");
        }
        // For the last number comma is npos, and substr cuts the huge length down to the rest of
        // the text.
        v[i] = parseNumber(text.substr(start, comma - start), "--rect");
        // Checked while still long long, because the casts below would silently change a larger
        // value.
        if (v[i] < INT32_MIN || v[i] > INT32_MAX) {
            usage("--rect: coordinates must fit 32 bits");
        }
        start = comma + 1;
    }
    return VRect{static_cast<int32>(v[1]), static_cast<int32>(v[0]), static_cast<int32>(v[3]),
                 static_cast<int32>(v[2])};
}

// The bundle is taken by position, and options follow in any order. When an option with a value is
// repeated, the last one wins.
ApplyOptions parseApply(int argc, char** argv) {
    ApplyOptions options;
    if (argc < 3) {
        usage("apply: no bundle given");
    }
    options.bundle = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        // Moves the loop's own i on, so the value is not read as an option next. It is taken as it
        // stands: "--in --out" makes "--out" the input.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage(option + " needs a value");
            }
            return argv[++i];
        };
        if (option == "--in") {
            options.input = value();
        } else if (option == "--out") {
            options.output = value();
        } else if (option == "--settings") {
            options.settings = value();
        } else if (option == "--record") {
            options.record = value();
        } else if (option == "--selection") {
            options.selection = value();
        } else if (option == "--rect") {
            options.rect = parseRect(value());
        } else if (option == "--dialog") {
            options.dialog = true;
        } else if (option == "--advance-cursor") {
            options.advanceCursor = true;
        } else if (option == "--smart-object") {
            options.smartObject = true;
        } else if (option == "--smart-filter") {
            options.smartFilter = value();
            // A smart filter implies a smart object, so --smart-object need not be given as well.
            options.smartObject = true;
        } else if (option == "--progress") {
            options.progress = true;
        } else if (option == "--layout") {
            const std::string layout = value();
            if (layout != "planar" && layout != "interleaved") {
                usage("--layout: \"" + layout + "\" is neither interleaved nor planar");
            }
            options.planar = layout == "planar";
        } else if (option == "--abort-after") {
            options.abortAfter = parseNumber(value(), option);
            // 0 is accepted; only counts below it are refused.
            if (options.abortAfter < 0) {
                usage("--abort-after: the count must not be negative");
            }
        } else {
            usage("unknown option " + option);
        }
    }
    // Can only be tested after the loop, as the order is free. An empty value counts as not given.
    if (options.input.empty() || options.output.empty()) {
        usage("apply needs --in and --out");
    }
    return options;
}

orvane::host::EditOptions parseEdit(int argc, char** argv) {
    orvane::host::EditOptions options;
    if (argc < 3) {
        usage("edit: no application given");
    }
    options.application = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        // Checking the name first reports an unknown option as such even when it comes last, and
        // lets the assignment below take whatever is not --in as --out.
        if (option != "--in" && option != "--out") {
            usage("unknown option " + option);
        }
        if (i + 1 >= argc) {
            usage(option + " needs a value");
        }
        (option == "--in" ? options.input : options.output) = argv[++i];
    }
    if (options.input.empty() || options.output.empty()) {
        usage("edit needs --in and --out");
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "apply") {
            orvane::host::applyInDocument(parseApply(argc, argv));
        } else if (command == "edit") {
            orvane::host::editInApplication(parseEdit(argc, argv));
        } else if (command == "automate" || command == "palette") {
            // A matched command means argc is at least 2, so the range is valid, and empty when
            // nothing follows the command.
            const std::vector<std::string> arguments(argv + 2, argv + argc);
            if (command == "automate") {
                orvane::host::automate(arguments, std::cout);
            } else {
                orvane::host::palette(arguments, std::cout);
            }
        } else if (command == "about" || command == "info") {
            // Exactly the program, the command and the bundle; extra arguments are refused, not
            // ignored.
            if (argc != 3) {
                usage(command + " takes one bundle");
            }
            if (command == "about") {
                orvane::host::playAbout(argv[2], std::cout);
            } else {
                orvane::host::printInfo(argv[2], std::cout);
            }
        } else if (command == "--help" || command == "-h") {
            // Help that was asked for goes to standard output with status 0; after a mistake the
            // same text goes to standard error with status 1.
            std::cout << kUsageText;
        } else {
            usage(command.empty() ? "no command given" : "unknown command " + command);
        }
    } catch (const RunError& e) {
        std::cerr << "orvane-host: " << e.what() << "\n";
        // A RunError brings its own exit status, while other exceptions end with 1, the same
        // number as a usage error.
        return e.status();
    } catch (const std::exception& e) {
        std::cerr << "orvane-host: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
