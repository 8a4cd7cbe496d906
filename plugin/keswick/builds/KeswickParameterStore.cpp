/*
 * Keeps byte-block parameters in the table and turns the table into flat little-endian blocks and
 * back. StoreParams builds a block from the table, CopyParams filters one block into another
 * without touching a table, and LoadParams hands a block to the inherited reader. Both builders
 * add up the room first, fill a fresh zeroed buffer, swap it into the caller's block and then
 * write the head, so the head's total is the size of the finished buffer.
 */
#include "plugin/keswick/builds/KeswickParameterStore.h"

#include <algorithm>
#include <cstring>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamEntry.h"
#include "classic/params/ParamObject.h"
#include "plugin/keswick/builds/BinaryParam.h"

void DynamicParametersHostZUZ::SetBinaryParam(const wxString& name, const void* data,
                                              size_t length) {
    if (MyBinaryParam* held = FindKind<MyBinaryParam>(name)) {
        held->SetValue(data, length);
    } else if (!Find(name)) {
        // Reached when no parameter of any kind has the name, so a parameter of another kind is
        // not replaced.
        auto* param = new MyBinaryParam;
        param->SetValue(data, length);
        Store(name, param);
    }
}

bool DynamicParametersHostZUZ::GetBinaryParam(const wxString& name, void** data,
                                              size_t* length) const {
    const MyBinaryParam* held = FindKind<MyBinaryParam>(name);
    if (!held) {
        return false;
    }
    if (data) {
        *data = const_cast<unsigned char*>(held->Data());
    }
    if (length) {
        *length = held->Length();
    }
    return true;
}

namespace {

constexpr size_t kTotalSizeAt = 0;
constexpr size_t kUsedSizeAt = 8;
constexpr size_t kCountAt = 16;
// The head and the end word after the last entry.
constexpr uint64_t kBlockFrame = kParamHeadSize + 8;

bool HoldsAny(const wxString& text, const std::vector<const char*>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* part) { return text.Contains(part); });
}

// The prefix is compared as plain text with no stop at a dot: "KSW_3_0.OutputSharpening" also
// takes "KSW_3_0.OutputSharpeningX".
bool TakesPart(const wxString& name, const wxString& prefix, const ParameterSetForm& form) {
    return (prefix.empty() || name.StartsWith(prefix)) && !HoldsAny(name, form.unblockedParts);
}

// Needs a block of at least the head's size, which both callers ensure by starting their total at
// kBlockFrame. `used` counts the head too, so an empty block has 24 used of 32 bytes.
void WriteHead(ParamBlockBytes* block, uint64_t used, uint64_t count) {
    unsigned char* base = block->data();
    PutLE(base + kTotalSizeAt, block->size(), 8);
    PutLE(base + kUsedSizeAt, used, 8);
    PutLE(base + kCountAt, count, 8);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DynamicParametersHostZUZ, DynamicParametersCommon);

void DynamicParametersHostZUZ::StoreParams(const wxString& prefix, ParamBlockBytes* block) const {
    if (!block) {
        return;
    }
    uint64_t total = kBlockFrame;
    for (const auto& entry : _params) {
        if (TakesPart(entry.first, prefix, SetForm())) {
            total += static_cast<uint64_t>(entry.second->GetParamEntrySpace(entry.first));
        }
    }
    // The zero fill is relied on: an entry that writes nothing leaves its size word 0, and the
    // word after the last entry stays 0 as the end word.
    ParamBlockBytes fresh(total, 0);
    uint64_t position = kParamHeadSize;
    uint64_t count = 0;
    for (const auto& entry : _params) {
        if (!TakesPart(entry.first, prefix, SetForm())) {
            continue;
        }
        const uint64_t space = static_cast<uint64_t>(entry.second->GetParamEntrySpace(entry.first));
        auto* at = reinterpret_cast<_ParamEntry*>(fresh.data() + position);
        entry.second->WriteParamEntry(at, entry.first);
        // An entry stays inside the room it asked for; one that wrote none is not counted
        // and the next takes its place.
        const uint64_t written = std::min(GetEntrySize(at), space);
        count += written > 0 ? 1 : 0;
        position += written;
    }
    block->swap(fresh);
    WriteHead(block, position, count);
}

void DynamicParametersHostZUZ::LoadParams(const ParamBlockBytes* block, bool update) {
    if (!block) {
        return;
    }
    ReadParameters(reinterpret_cast<const _ParamHead*>(block->data()), block->size(), update);
}

void DynamicParametersHostZUZ::CopyParams(const wxString& prefix, const ParamBlockBytes* source,
                                          ParamBlockBytes* destination) {
    if (!source || !destination) {
        return;
    }
    const auto* head = reinterpret_cast<const _ParamHead*>(source->data());
    // With a limit of 0 the count word is not read, so a source too short for a head gives an
    // empty block.
    const uint64_t limit = GetBlockLimit(head, source->size());
    // The count as the store's reader takes it: its low 32 bits, signed.
    const int32_t count = limit > 0 ? static_cast<int32_t>(GetLE(source->data() + kCountAt, 8)) : 0;
    // These point into `source`, so the destination is replaced after the bytes are copied; one
    // block can therefore be both source and destination.
    std::vector<const _ParamEntry*> taken;
    uint64_t total = kBlockFrame;
    uint64_t offset = kParamHeadSize;
    for (int32_t i = 0; i < count && offset < limit; ++i) {
        const _ParamEntry* entry = GetFramedEntry(source->data() + offset, limit - offset);
        if (!entry) {
            break;
        }
        // A static method has no object whose SetForm() it could ask, so the sharpening form
        // decides here whatever the store's class.
        if (TakesPart(wxString::FromUTF8(GetEntryName(entry)), prefix, SharpeningForm())) {
            taken.push_back(entry);
            total += GetEntrySize(entry);
        }
        offset += GetEntrySize(entry);
    }
    ParamBlockBytes fresh(total, 0);
    uint64_t position = kParamHeadSize;
    for (const _ParamEntry* entry : taken) {
        const uint64_t size = GetEntrySize(entry);
        std::memcpy(fresh.data() + position, entry, size);
        position += size;
    }
    destination->swap(fresh);
    WriteHead(destination, position, taken.size());
}

void DynamicParametersHostZUZ::DeleteParams(const wxString& prefix) {
    // The names are copied first because Delete removes entries from the table this loop walks.
    // The form is not consulted, so parameters kept out of blocks are deleted as well.
    std::vector<wxString> names;
    for (const auto& entry : _params) {
        if (prefix.empty() || entry.first.StartsWith(prefix)) {
            names.push_back(entry.first);
        }
    }
    for (const wxString& name : names) {
        Delete(name);
    }
}
