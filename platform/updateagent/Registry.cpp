#include "platform/updateagent/Registry.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace orvane::updateagent {

namespace {

std::string escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            out.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            out.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out.back() += line[i];
        }
    }
    return out;
}

}  // namespace

bool Registry::load() {
    entries.clear();
    std::ifstream in(file);
    if (!in) {
        std::FILE* probe = std::fopen(file.c_str(), "r");
        if (probe) {
            std::fclose(probe);
        }
        return !probe;
    }
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = fields(line);
        if (f.size() == 4 && !f[0].empty()) {
            entries[f[0]] = {f[1], f[2], f[3]};
        }
    }
    return !in.bad();
}

bool Registry::save() const {
    const std::string temporary = file + ".new";
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& [id, r] : entries) {
        out << escape(id) << '\t' << escape(r.version) << '\t' << escape(r.path) << '\t'
            << escape(r.url) << '\n';
    }
    out.close();
    if (!out || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace orvane::updateagent
