#include "classic/params/ProfileParam.h"

#include <cstring>
#include <vector>

#include "classic/params/ParamWriter.h"
#include "common/libs/stdlib-classic/plugin_common/base/Base64Record.h"

namespace {

// The byte-order marker written before the record: 0x33345678 in little-endian order.
constexpr unsigned char kMarker[4] = {0x78, 0x56, 0x34, 0x33};
constexpr size_t kIntegerWords = 2;

uint32_t Swapped(uint32_t word) {
    return __builtin_bswap32(word);
}

}  // namespace

ProfileParam::ProfileParam() : ParamObject(true) {
    _words.fill(0);
}

ProfileParam::ProfileParam(const rinmoor2_Profile* profile, bool swap) : ParamObject(true) {
    SetValue(profile, swap);
}

int ProfileParam::SetValue(const rinmoor2_Profile* profile, bool swap) {
    if (!profile) {
        _words.fill(0);
        return 0;
    }
    std::memcpy(_words.data(), profile, kProfileRecordSize);
    if (swap) {
        for (uint32_t& word : _words) {
            word = Swapped(word);
        }
    }
    return 0;
}

const rinmoor2_Profile* ProfileParam::GetValue() const {
    return reinterpret_cast<const rinmoor2_Profile*>(_words.data());
}

long ProfileParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kProfileRecordSize);
}

int ProfileParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    std::memcpy(WriteEntryHead(entry, name, GetType(), IsActive(), kProfileRecordSize),
                _words.data(), kProfileRecordSize);
    return 0;
}

int ProfileParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    const wxScopedCharBuffer utf8 = name.utf8_str();
    if (utf8.length() + 5 > 254) {
        return -50;
    }
    std::vector<char> text;
    const char prefix[] = "prof:";
    text.insert(text.end(), prefix, prefix + 5);
    text.insert(text.end(), utf8.data(), utf8.data() + utf8.length());
    text.push_back('=');
    text.push_back('\0');
    text.insert(text.end(), kMarker, kMarker + 4);
    const size_t at = text.size();
    text.resize(at + kProfileBase64Size);
    EncodeBase64(text.data() + at, reinterpret_cast<const char*>(_words.data()),
                 kProfileRecordSize);
    writer->writeTextParam(kProfileDescriptorKey, text.data(), static_cast<long>(text.size()));
    return 0;
}

int ProfileParam::SetValue(const _ParamEntry* entry) {
    const unsigned char* value = GetEntryValue(entry, kProfileRecordSize);
    if (!value) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    std::memcpy(_words.data(), value, kProfileRecordSize);
    return 0;
}

int ProfileParam::SetValue(const wxString& text, bool update) {
    _words.fill(0);
    return 0;
}

ParamObject* ProfileParam::Copy() const {
    return new ProfileParam(GetValue(), false);
}

bool ProfileParam::Equals(const ParamObject* other) const {
    if (!other || other->GetType() != GetType()) {
        return false;
    }
    const auto& theirs = static_cast<const ProfileParam*>(other)->_words;
    if (!std::equal(_words.begin(), _words.begin() + kIntegerWords, theirs.begin())) {
        return false;
    }
    for (size_t i = kIntegerWords; i < kWords; ++i) {
        float mine;
        float their;
        std::memcpy(&mine, &_words[i], sizeof mine);
        std::memcpy(&their, &theirs[i], sizeof their);
        if (!(mine == their)) {
            return false;
        }
    }
    return true;
}
