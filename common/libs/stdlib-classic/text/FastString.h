#pragma once

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/thread/Atomic.h"
#include "common/libs/stdlib-classic/thread/ScratchPad.h"

namespace lumo {
namespace text {

// How a string constructed over a caller's array treats it.
enum MemoryReuseMode {
    MRM_REFERENCE = 0,  // refer to it for ever (string literals)
    MRM_BORROW = 1,     // refer to it; copies and substrings copy the text
    MRM_ADOPT = 2,      // take over an array allocated with new[]
    MRM_COPY = 3,       // copy the text into a shared block
};

namespace detail {

// Shared block of a string. When adopted is null the text follows the header
// in the same allocation, terminated by a NUL of the string's width.
struct StringBlock {
    void* adopted;
    volatile int refCount;
};

inline StringBlock* borrowedMarker() {
    return reinterpret_cast<StringBlock*>(16);
}

}  // namespace detail

// The classic build's string over UTF-8 bytes (char), UTF-16 units (unsigned
// short) or UCS-4 code points (unsigned int). Copies and substrings share the
// text's block instead of copying it; the length counts characters of T.
template <typename T>
class FastString {
public:
    typedef T value_type;
    static constexpr unsigned long npos = static_cast<unsigned long>(-1);

    FastString() : _data(emptyText()), _length(0), _buffer(nullptr) {}

    FastString(const T* szstr, MemoryReuseMode mode = MRM_COPY) : FastString() {
        LUMO_ASSERT(szstr != 0);
        if (szstr) {
            FastString text(szstr, lengthOf(szstr), mode);
            swap(text);
        }
    }

    // length characters (which may include NULs) of a longer or terminated
    // text, treated as mode says; an adopted array holds length + 1
    // characters, allocated with new[] and terminated with NUL.
    FastString(const T* str, unsigned long length, MemoryReuseMode mode = MRM_COPY) : FastString() {
        LUMO_ASSERT(str != 0);
        if (!str || length == 0) {
            if (mode == MRM_ADOPT) {
                delete[] str;
            }
            return;
        }
        switch (mode) {
            case MRM_REFERENCE:
            case MRM_BORROW:
                _data = str;
                _length = length;
                _buffer = mode == MRM_BORROW ? detail::borrowedMarker() : nullptr;
                break;
            case MRM_ADOPT:
                adoptArray(const_cast<T*>(str), length);
                break;
            default:
                copyText(str, length);
                break;
        }
    }

    template <typename S, typename = typename std::enable_if<std::is_same<S, std::string>::value &&
                                                             std::is_same<T, char>::value>::type>
    FastString(const S& str) : FastString() {
        if (!str.empty()) {
            copyText(str.data(), str.size());
        }
    }

    // Substring; len npos means to the end.
    FastString(const FastString& src, unsigned long begin, unsigned long len = npos)
        : FastString() {
        LUMO_ASSERT(begin <= src.length());
        LUMO_ASSERT(len == npos || begin + len <= src.length());
        if (begin > src._length) {
            begin = src._length;
        }
        if (len == npos || begin + len > src._length) {
            len = src._length - begin;
        }
        if (len == 0) {
            return;
        }
        if (src._buffer == detail::borrowedMarker()) {
            copyText(src._data + begin, len);
            return;
        }
        _data = src._data + begin;
        _length = len;
        _buffer = src._buffer;
        addRef();
    }

    FastString(const FastString& other) : FastString() { assign(other); }

    FastString(FastString&& other) noexcept
        : _data(other._data), _length(other._length), _buffer(other._buffer) {
        other._data = emptyText();
        other._length = 0;
        other._buffer = nullptr;
    }

    ~FastString() { release(); }

    FastString& operator=(const FastString& other) {
        if (this != &other) {
            FastString copy(other);
            swap(copy);
        }
        return *this;
    }

    FastString& operator=(FastString&& other) noexcept {
        swap(other);
        return *this;
    }

    FastString& operator+=(const FastString& other) {
        if (other._length == 0) {
            return *this;
        }
        if (_length == 0) {
            return *this = other;
        }
        T* text;
        FastString joined = createBuffer(_length + other._length, text);
        std::memcpy(text, _data, _length * sizeof(T));
        std::memcpy(text + _length, other._data, other._length * sizeof(T));
        swap(joined);
        return *this;
    }

    FastString operator+(const FastString& other) const {
        FastString result(*this);
        result += other;
        return result;
    }

    void swap(FastString& other) noexcept {
        std::swap(_data, other._data);
        std::swap(_length, other._length);
        std::swap(_buffer, other._buffer);
    }

    const T* data() const { return _data; }
    unsigned long length() const { return _length; }
    unsigned long size() const { return _length; }
    bool empty() const { return _length == 0; }
    T operator[](unsigned long index) const { return _data[index]; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _length; }

    // The text with a NUL after it: the string's own when it is terminated,
    // else a copy in the calling thread's scratch buffer, valid until that
    // thread asks for a scratch buffer again.
    const T* terminated() const {
        if (_data[_length] == 0) {
            return _data;
        }
        T* copy = static_cast<T*>(thread::globalScratchPad()->getBuffer((_length + 1) * sizeof(T)));
        std::memcpy(copy, _data, _length * sizeof(T));
        copy[_length] = 0;
        return copy;
    }

    // First position at or after offset where the needle occurs, or npos.
    unsigned long find(const FastString& needle, unsigned long offset = 0) const {
        LUMO_ASSERT(offset <= _length);
        if (offset > _length || needle._length > _length - offset) {
            return npos;
        }
        for (unsigned long i = offset; i + needle._length <= _length; ++i) {
            if (std::memcmp(_data + i, needle._data, needle._length * sizeof(T)) == 0) {
                return i;
            }
        }
        return npos;
    }

    unsigned long find(T c, unsigned long offset = 0) const {
        for (unsigned long i = offset; i < _length; ++i) {
            if (_data[i] == c) {
                return i;
            }
        }
        return npos;
    }

    unsigned long rfind(T c) const {
        for (unsigned long i = _length; i > 0; --i) {
            if (_data[i - 1] == c) {
                return i - 1;
            }
        }
        return npos;
    }

    // Byte order of the characters; a text that is a prefix of another orders first.
    int compare(const FastString& other) const {
        const unsigned long common = _length < other._length ? _length : other._length;
        for (unsigned long i = 0; i < common; ++i) {
            if (_data[i] != other._data[i]) {
                return _data[i] < other._data[i] ? -1 : 1;
            }
        }
        return _length == other._length ? 0 : (_length < other._length ? -1 : 1);
    }

    bool operator==(const FastString& other) const {
        return _length == other._length &&
               std::memcmp(_data, other._data, _length * sizeof(T)) == 0;
    }
    bool operator!=(const FastString& other) const { return !(*this == other); }
    bool operator<(const FastString& other) const { return compare(other) < 0; }

    template <typename U = T>
    typename std::enable_if<std::is_same<U, char>::value, std::string>::type str() const {
        return std::string(_data, _length);
    }

    // A string of the given length in a new block whose text the caller fills.
    static FastString createBuffer(unsigned long length, T*& text) {
        FastString result;
        if (length == 0) {
            text = nullptr;
            return result;
        }
        void* memory = ::operator new(sizeof(detail::StringBlock) + (length + 1) * sizeof(T));
        detail::StringBlock* block = new (memory) detail::StringBlock{nullptr, 1};
        text = reinterpret_cast<T*>(block + 1);
        text[length] = 0;
        result._data = text;
        result._length = length;
        result._buffer = block;
        return result;
    }

    // Adopts an array of length + 1 characters allocated with new[], NUL-terminated.
    static FastString adopt(T* array, unsigned long length) {
        return FastString(array, length, MRM_ADOPT);
    }

    static const T* emptyText() {
        static const T s_empty = 0;
        return &s_empty;
    }

private:
    static unsigned long lengthOf(const T* text) {
        unsigned long length = 0;
        while (text[length] != 0) {
            ++length;
        }
        return length;
    }

    bool ownsBlock() const { return _buffer && _buffer != detail::borrowedMarker(); }

    void copyText(const T* text, unsigned long length) {
        T* target;
        FastString copy = createBuffer(length, target);
        std::memcpy(target, text, length * sizeof(T));
        swap(copy);
    }

    void adoptArray(T* array, unsigned long length) {
        _buffer = new detail::StringBlock{array, 1};
        _data = array;
        _length = length;
    }

    void assign(const FastString& other) {
        if (other._buffer == detail::borrowedMarker()) {
            copyText(other._data, other._length);
            return;
        }
        _data = other._data;
        _length = other._length;
        _buffer = other._buffer;
        addRef();
    }

    void addRef() {
        if (ownsBlock()) {
            thread::atomicIncrementAcquire(&_buffer->refCount);
        }
    }

    void release() {
        if (ownsBlock() && thread::atomicDecrementRelease(&_buffer->refCount) == 0) {
            if (_buffer->adopted) {
                delete[] static_cast<T*>(_buffer->adopted);
                delete _buffer;
            } else {
                _buffer->~StringBlock();
                ::operator delete(_buffer);
            }
        }
        _data = emptyText();
        _length = 0;
        _buffer = nullptr;
    }

    const T* _data;
    unsigned long _length;
    detail::StringBlock* _buffer;
};

template <typename T>
FastString<T> operator+(const T* left, const FastString<T>& right) {
    return FastString<T>(left) + right;
}

}  // namespace text
}  // namespace lumo
