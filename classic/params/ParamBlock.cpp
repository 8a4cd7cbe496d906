// The host parameter block: reading it into the store and writing the store
// into it (the host's handle or a plain buffer).
#include <algorithm>
#include <cstring>
#include <limits>

#include "classic/params/ByteOrder.h"
#include "classic/params/DynamicParameters.h"
#include "classic/params/ParamObject.h"

namespace {

constexpr size_t kTotalSizeAt = 0;
constexpr size_t kUsedSizeAt = 8;
constexpr size_t kCountAt = 16;
constexpr size_t kHandleGranule = 2048;

}  // namespace

uint64_t GetBlockLimit(const _ParamHead* block, size_t available) {
    if (!block || available < kParamHeadSize) {
        return 0;
    }
    const unsigned char* base = block->bytes;
    return std::min<uint64_t>(
        {available, GetLE(base + kUsedSizeAt, 8), GetLE(base + kTotalSizeAt, 8)});
}

const _ParamEntry* GetFramedEntry(const unsigned char* at, uint64_t room) {
    if (room < kParamEntryHeadSize) {
        return nullptr;
    }
    const _ParamEntry* head = reinterpret_cast<const _ParamEntry*>(at);
    const uint64_t nameLength = GetEntryNameLength(head);
    const uint64_t size = GetEntrySize(head);
    if (nameLength < 1 || nameLength > room || size < kParamEntryHeadSize + nameLength + 1 ||
        size > room) {
        return nullptr;
    }
    if (!std::memchr(GetEntryName(head), 0, nameLength)) {
        return nullptr;
    }
    return head;
}

void DynamicParameters::ReadParameters(const _ParamHead* block, size_t available,
                                       bool refreshControls) {
    const uint64_t limit = GetBlockLimit(block, available);
    if (limit == 0) {
        return;
    }
    const unsigned char* base = block->bytes;
    const int32_t count = static_cast<int32_t>(GetLE(base + kCountAt, 8));
    uint64_t offset = kParamHeadSize;
    for (int32_t i = 0; i < count && offset < limit; ++i) {
        const _ParamEntry* entry = GetFramedEntry(base + offset, limit - offset);
        if (!entry) {
            return;
        }
        const wxString name = wxString::FromUTF8(GetEntryName(entry));
        offset += GetEntrySize(entry);
        ParamObject* held = Find(name);
        if (!held) {
            if (ParamObject* made = NewParameter(entry)) {
                Store(name, made);
            }
            continue;
        }
        if (held->GetType() != GetEntryType(entry) || held->SetValue(entry) != 0 ||
            !refreshControls) {
            continue;
        }
        if (!held->IsActive()) {
            UpdateAncestorControl(name, held, name);
        } else if (held->GetControl()) {
            held->UpdateControl(name, held->GetControl());
        }
    }
}

size_t DynamicParameters::BlockSize() const {
    size_t need = kParamHeadSize + kParamBlockSlack;
    for (const auto& entry : _params) {
        need += static_cast<size_t>(entry.second->GetParamEntrySpace(entry.first));
    }
    return need;
}

void DynamicParameters::WriteBlock(_ParamHead* block, size_t size, bool destroy) {
    unsigned char* base = block->bytes;
    size_t cursor = kParamHeadSize;
    int32_t count = 0;
    for (auto& entry : _params) {
        ParamObject* param = entry.second;
        const size_t space = static_cast<size_t>(param->GetParamEntrySpace(entry.first));
        if (cursor + std::max(space, kParamBlockSlack) <= size) {
            _ParamEntry* at = reinterpret_cast<_ParamEntry*>(base + cursor);
            param->WriteParamEntry(at, entry.first);
            const uint64_t written = GetEntrySize(at);
            count += written > 0 ? 1 : 0;
            cursor += static_cast<size_t>(written);
        }
        if (destroy) {
            delete param;
        }
    }
    if (destroy) {
        _params.clear();
    }
    PutLE(base + kTotalSizeAt, size, 8);
    PutLE(base + kUsedSizeAt, cursor, 8);
    PutLE(base + kCountAt, static_cast<uint32_t>(count), 8);
}

void DynamicParameters::WriteBack() {
    if (!_handle || !_handleProcs) {
        return;
    }
    const size_t need = BlockSize();
    const size_t rounded = (need + kHandleGranule - 1) / kHandleGranule * kHandleGranule;
    if (rounded > static_cast<size_t>(std::numeric_limits<int32>::max())) {
        return;
    }
    Handle handle = *_handle;
    if (!handle || static_cast<size_t>(std::max(0, _handleProcs->getSizeProc(handle))) < need) {
        // The old block stays until its successor exists: a failed allocation
        // keeps the settings of the last run.
        Handle fresh = _handleProcs->newProc(static_cast<int32>(rounded));
        if (!fresh) {
            return;
        }
        if (handle) {
            _handleProcs->disposeProc(handle);
        }
        *_handle = handle = fresh;
    }
    Ptr block = _handleProcs->lockProc(handle, true);
    if (!block) {
        return;
    }
    WriteBlock(reinterpret_cast<_ParamHead*>(block),
               static_cast<size_t>(_handleProcs->getSizeProc(handle)), true);
    _handleProcs->unlockProc(handle);
}
