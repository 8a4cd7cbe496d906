#include "plugin/stenway/src/HostRequests.h"

#include <vector>

namespace HostRequests {

Descriptor::Descriptor() {
    if (Palette().descriptor) {
        Palette().descriptor->Make(&_d);
    }
}

Descriptor::~Descriptor() {
    if (_d) {
        Palette().descriptor->Free(_d);
    }
}

Reference::Reference() {
    if (Palette().reference) {
        Palette().reference->Make(&_r);
    }
}

Reference::~Reference() {
    if (_r) {
        Palette().reference->Free(_r);
    }
}

namespace {
int gOwnPlays = 0;
}  // namespace

bool PlayingOwnEvent() {
    return gOwnPlays > 0;
}

int16 Play(std::uint32_t event, PIActionDescriptor d, int options, Descriptor* reply) {
    PIActionDescriptor result = nullptr;
    ++gOwnPlays;
    const SPErr error = Palette().control->Play(&result, event, d, options);
    --gOwnPlays;
    if (reply) {
        *reply->out() = result;
    } else if (result) {
        Palette().descriptor->Free(result);
    }
    return static_cast<int16>(error);
}

std::uint32_t StringId(const char* word) {
    DescriptorClassID id = 0;
    Palette().control->StringIDToTypeID(word, &id);
    return id;
}

std::int32_t IntegerOf(PIActionDescriptor d, std::uint32_t key, std::int32_t fallback) {
    uint32 count = 0;
    if (!d || Palette().descriptor->GetCount(d, &count) != 0) {
        return fallback;
    }
    for (uint32 i = 0; i < count; ++i) {
        DescriptorKeyID k = 0;
        int32 value = 0;
        if (Palette().descriptor->GetKey(d, i, &k) == 0 && k == key &&
            Palette().descriptor->GetInteger(d, key, &value) == 0) {
            return value;
        }
    }
    return fallback;
}

std::string StringOf(PIActionDescriptor d, std::uint32_t key, std::uint32_t buffer) {
    std::vector<char> text(buffer, '\0');
    if (!d || Palette().descriptor->GetString(d, key, text.data(), buffer) != 0) {
        return std::string();
    }
    text.back() = '\0';
    return text.data();
}

bool ParamsAppearIn(PIActionDescriptor d, const std::vector<std::string>& params) {
    std::vector<std::string> texts;
    uint32 count = 0;
    if (d && Palette().descriptor->GetCount(d, &count) == 0) {
        for (uint32 i = 0; i < count; ++i) {
            DescriptorKeyID key = 0;
            DescType type = 0;
            if (Palette().descriptor->GetKey(d, i, &key) == 0 && ((key >> 24) | 0x20) == 'p' &&
                Palette().descriptor->GetType(d, key, &type) == 0 && type == typeChar) {
                texts.push_back(StringOf(d, key, 256));
            }
        }
    }
    for (const std::string& param : params) {
        bool found = false;
        for (const std::string& text : texts) {
            found = found || text == param;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

int16 GetTarget(std::uint32_t targetClass, std::uint32_t property, Descriptor& reply) {
    Reference r;
    if (property) {
        Palette().reference->PutProperty(r.get(), code("Prpr"), property);
    }
    Palette().reference->PutEnumerated(r.get(), targetClass, code("Ordn"), code("Trgt"));
    return static_cast<int16>(Palette().control->Get(reply.out(), r.get()));
}

}  // namespace HostRequests
