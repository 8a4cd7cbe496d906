#include "classic/params/ParamWriter.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

#include "classic/params/ParamText.h"

namespace {

constexpr size_t kMaxText = 254;

DescriptorKeyID MakeKey(int n, char low, char high) {
    const char first = n < 1000 ? low : n < 2000 ? high : 0;
    return ORVANE_FOUR_CC(first, '0' + (n / 100) % 10, '0' + (n / 10) % 10, '0' + n % 10);
}

size_t Utf8Length(const wxString& text) {
    return text.utf8_str().length();
}

bool IsNumberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-';
}

}  // namespace

ParamWriter::ParamWriter(WriteDescriptorProcs* writeProcs, HandleProcs* handleProcs)
    : _count(0), _writeProcs(writeProcs), _handleProcs(handleProcs), _token(nullptr) {}

void ParamWriter::openDescriptor() {
    _token = _writeProcs->openWriteDescriptorProc();
}

PIDescriptorHandle ParamWriter::closeDescriptor() {
    PIDescriptorHandle descriptor = nullptr;
    _writeProcs->closeWriteDescriptorProc(_token, &descriptor);
    _token = nullptr;
    return descriptor;
}

bool ParamWriter::writeChecked(ParamText& text, const wxString& name, size_t nameLimit) {
    if (Utf8Length(name) + nameLimit > kMaxText || !text.Fits()) {
        return false;
    }
    writeFormattedParam(text.Pascal());
    return true;
}

void ParamWriter::writeIntParam(const wxString& name, int value) {
    ParamText text("int:");
    text << name << "=" << static_cast<long>(value);
    writeChecked(text, name, 5);
}

void ParamWriter::writeDoubleParam(const wxString& name, double value) {
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number.setf(std::ios::fixed, std::ios::floatfield);
    number.precision(4);
    number << value;
    ParamText text("dbl:");
    text << name << "=" << number.str().c_str();
    writeChecked(text, name, 5);
}

void ParamWriter::writeBoolParam(const wxString& name, bool value) {
    ParamText text("bool:");
    text << name << "=" << (value ? "true" : "false");
    writeChecked(text, name, 6);
}

void ParamWriter::writeStringParam(const wxString& name, const wxString& value) {
    // Name and value together are limited as the name alone is elsewhere.
    if (Utf8Length(name) + Utf8Length(value) + 6 > kMaxText) {
        return;
    }
    ParamText text("str:");
    text << name << "=" << value;
    writeChecked(text, name, 6);
}

void ParamWriter::writeUnknownParam(const wxString& name) {
    ParamText text("???:");
    text << name << "=???";
    text.AddNul();
    writeChecked(text, name, 10);
}

int ParamWriter::writeKindParam(const char* prefix, const wxString& name, const wxString& value) {
    ParamText text(prefix);
    text << name << "=" << value;
    return writeChecked(text, name, std::strlen(prefix) + 1) ? 0 : -50;
}

void ParamWriter::writeFormattedParam(const unsigned char* text) {
    _writeProcs->putStringProc(_token, formatParamID(), text);
    ++_count;
}

void ParamWriter::writeIntParam(long key, int value) {
    _writeProcs->putIntegerProc(_token, static_cast<DescriptorKeyID>(key), value);
}

void ParamWriter::writeTextParam(long key, char* data, long length) {
    if (!_handleProcs || length <= 0 || !_handleProcs->newProc) {
        return;
    }
    Handle handle = _handleProcs->newProc(static_cast<int32>(length));
    if (!handle) {
        return;
    }
    Ptr at = _handleProcs->lockProc(handle, true);
    if (at) {
        std::memcpy(at, data, static_cast<size_t>(length));
        _writeProcs->putTextProc(_token, static_cast<DescriptorKeyID>(key), handle);
        _handleProcs->unlockProc(handle);
    }
    _handleProcs->disposeProc(handle);
}

DescriptorKeyID ParamWriter::formatParamID() const {
    return MakeKey(_count, 'p', 'P');
}

DescriptorKeyID ParamWriter::formatValID(int n) const {
    return MakeKey(n, 'v', 'V');
}

char* FixParamStringFloat(char* text, bool skipLeading, int fractionDigits) {
    if (skipLeading) {
        while (*text && !IsNumberChar(*text)) {
            ++text;
        }
    }
    while (IsNumberChar(*text)) {
        ++text;
    }
    if (*text) {
        *text++ = '.';
    }
    for (int moved = 0; (fractionDigits < 0 || moved < fractionDigits) &&
                        std::isdigit(static_cast<unsigned char>(*text));
         ++moved) {
        ++text;
    }
    return text;
}

double ParseParamStringFloat(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, nullptr, cLocale);
}
