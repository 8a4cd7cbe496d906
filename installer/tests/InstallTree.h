/*
 * Builds the material for tests of a whole installation and compares the machine before and after
 * it. packResources fills a tree's resource folder with small archives whose contents follow the
 * product descriptors, so the engine under test has something to unpack. A test then takes a
 * snapshot, runs the engine and takes another; differences turns the two into readable lines, and
 * an empty result means that nothing outside the excepted parts has changed.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "installer/commands/Tool.h"
#include "installer/descriptors/ProductPlugin.h"
#include "installer/tests/HostTree.h"

namespace orvane::installer::testing {

// Every file and folder below a tree, by its path relative to the tree: a file's content, or
// "<folder>". Paths below an excepted part (the installers' logs, the working folder) are left
// out.
inline std::map<std::string, std::string> snapshot(const std::string& root,
                                                   const std::vector<std::string>& except = {
                                                       "Installer Logs", "/tmp"}) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    // Errors go into the error code and not into an exception: a root that is missing gives an
    // empty map, and a failing step ends the walk with the entries gathered so far.
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        const std::string relative = it->path().string().substr(root.size());
        bool skip = false;
        for (const std::string& part : except) {
            // The parts are matched anywhere in the relative path, so "/tmp" also leaves out a
            // file such as "/a/tmpfile". What lies below a skipped folder is skipped too, because
            // its path contains the same part.
            skip = skip || relative.find(part) != std::string::npos;
        }
        if (skip) {
            continue;
        }
        if (it->is_directory()) {
            entries[relative] = "<folder>";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream content;
            // For an empty file this sets the stream's fail bit, which does no harm here: str()
            // still gives the empty string.
            content << in.rdbuf();
            entries[relative] = content.str();
        }
    }
    return entries;
}

// What differs between two snapshots, one line per path, contents shortened.
inline std::vector<std::string> differences(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
    const auto shown = [](const std::string& content) {
        // Shortening affects the printed line, not the comparison, so a change after the 80th
        // character is reported with two texts that look alike.
        return content.size() > 80 ? content.substr(0, 80) + "..." : content;
    };
    std::vector<std::string> lines;
    for (const auto& [path, content] : before) {
        const auto it = after.find(path);
        if (it == after.end()) {
            lines.push_back("gone: " + path);
        } else if (it->second != content) {
            lines.push_back("changed: " + path + ": " + shown(content) + " -> " +
                            shown(it->second));
        }
    }
    // The first pass has dealt with the paths known before; this one adds those that exist only
    // afterwards, so no path is listed twice.
    for (const auto& [path, content] : after) {
        if (!before.count(path)) {
            lines.push_back("new: " + path);
        }
    }
    return lines;
}

// The installer's bundle in a tree's resource folder: an archive per product holding every
// item its descriptor names (applications with Frameworks and Resources), the palette's
// archive, "repair.sh" and, in the Helpers folder beside it, "Uninstaller.app".
inline void packResources(const HostTree& tree) {
    namespace fs = std::filesystem;
    const std::string resources = tree.places.resources;
    const std::string staging = tree.folder.file("staging");
    const auto pack = [&](const std::string& name, const std::vector<std::string>& files) {
        const std::string folder = staging + "/" + name;
        fs::create_directories(folder);
        for (const std::string& file : files) {
            fs::create_directories(fs::path(folder + "/" + file).parent_path());
            // The content names the archive and the path inside it, which lets a test tell where
            // an installed file came from, as in "Quenby4 Quenby
            // 4.app/Contents/Frameworks/lib.so".
            std::ofstream(folder + "/" + file) << name << " " << file << "\n";
        }
        // Packing "." from within the folder keeps the staging path out of the archive, so its
        // entries start at the product's own items.
        runTool("/usr/bin/tar", {"-czf", resources + "/" + name + ".tar.gz", "-C", folder, "."});
    };
    for (const auto& p : makeProductList()) {
        // This comes before the names are asked for. The tests make the same call, so that both
        // sides speak of the same items.
        p->useNewNames(true);
        std::vector<std::string> files;
        for (const std::string& app : p->getLightroomApplicationName()) {
            files.push_back(app + "/Contents/MacOS/app");
            files.push_back(app + "/Contents/Frameworks/lib.so");
            files.push_back(app + "/Contents/Resources/texts.loc");
        }
        for (const auto& list :
             {p->getPhotoshopPlugInName(), p->getDezorazaPlugInName(), p->getBridgeFileName()}) {
            for (const std::string& item : list) {
                // Bundles are folders; settings files and scripts are files.
                const std::string kind = std::filesystem::path(item).extension().string();
                files.push_back(
                    kind == ".config" || kind == ".jsx" ? item : item + "/Contents/MacOS/main");
            }
        }
        const Texts plugins = p->getPhotoshopPlugInName(), edits = p->getDezorazaPlugInName();
        if (p->useCopyBundleFiles() && !plugins.empty() && !edits.empty()) {
            // These older files sit inside the plug-ins so that a test can see the installed
            // application's own files take their place.
            files.push_back(plugins.front() + "/Contents/PlugIns/" + p->getPluginName() +
                            ".bundle/Contents/Frameworks/old.so");
            files.push_back(edits.front() + "/Contents/Resources/old.loc");
        }
        if (p->getLightroomPlugInsFolder() == "Modules") {
            for (const std::string& item : p->getLightroomPlugInName()) {
                files.push_back(item + "/Info.lua");
            }
        }
        pack(p->getPluginNameWithoutSpaces(), files);
    }
    pack("Stenway", {"StenwayPalette.plugin/Contents/MacOS/StenwayPalette",
                     "StenwayPalette.plugin/Contents/Resources/StnToolInst.cfg"});
    // put expects a path below the prefix, while the resource folder is a full path, so the root
    // is cut off first.
    tree.put(resources.substr(tree.places.root.size()) + "/repair.sh", "exit 0\n");
    tree.put(resources.substr(tree.places.root.size()) +
                 "/../Helpers/Uninstaller.app/Contents/MacOS/Uninstaller",
             "uninstaller\n");
    // The staging folder lies inside the tree and would otherwise turn up in every snapshot.
    fs::remove_all(staging);
}

}  // namespace orvane::installer::testing
