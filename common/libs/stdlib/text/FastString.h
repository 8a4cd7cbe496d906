/*
 * Provides a string whose characters are static, borrowed from the caller or held in a counted
 * block, with one status word telling which. Constructors set pointer, length and status together,
 * mostly through init and allocateBlock. Copies and assignments pass through takeOver, which adds
 * a reference or turns borrowed text into an owned block. A slice points into its source's
 * characters and keeps the whole block alive. Destruction and assignment call release, which frees
 * the block with the last reference.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/MemoryReuseMode.h"
#include "common/libs/stdlib/thread/Atomic.h"

namespace lumo {
namespace text {

namespace detail {
// A buffer of at least `bytes` bytes owned by the calling thread until its next
// request; backs c_str() of strings that are not terminated.
void* scratchBuffer(size_t bytes);
}  // namespace detail

// The framework's immutable string: three words, cheap to copy and to slice.
// Literals are referenced (MrmStatic), owned text lives in one reference-counted
// block shared by every copy and substring.
template <typename T>
class FastString {
public:
    // Means "not found" as a result of find and "to the end" as a slice length.
    static constexpr size_t npos = static_cast<size_t>(-1);

    FastString() : _memory(emptyText()), _length(0), _status(StatusStatic) {}

    FastString(const T* szstr, MemoryReuseMode mode) : FastString() {
        if (szstr == nullptr) {
            LUMO_FAIL("szstr != 0");
            return;
        }
        init(szstr, textLength(szstr), mode);
    }

    FastString(const T* str, size_t length, MemoryReuseMode mode) : FastString() {
        if (str == nullptr) {
            LUMO_FAIL("str != 0");
            return;
        }
        init(str, length, mode);
    }

    template <typename U = T, typename = std::enable_if_t<std::is_same<U, char>::value>>
    explicit FastString(const std::string& str) : FastString() {
        // Copies by size, so zero bytes inside the std::string are kept.
        if (!str.empty()) {
            copyFrom(str.data(), str.size());
        }
    }

    FastString(size_t count, T ch) : FastString() {
        if (count == 0) {
            return;
        }
        T* chars = allocateBlock(count);
        for (size_t i = 0; i < count; ++i) {
            chars[i] = ch;
        }
    }

    // A copy of borrowed text allocates, because the copy may outlive the caller's buffer; static
    // and counted text is shared.
    FastString(const FastString& other) { takeOver(other); }

    FastString(const FastString& src, size_t begin, size_t len = npos) : FastString() {
        if (begin > src._length) {
            LUMO_FAIL("begin <= src.length()");
            begin = src._length;
        }
        // Written as a subtraction because begin + len could overflow; begin is already known not
        // to exceed the length. A length that is too large is cut to the end after the report.
        if (len != npos && len > src._length - begin) {
            LUMO_FAIL("len == npos || begin + len <= src.length()");
            len = npos;
        }
        if (len == npos) {
            len = src._length - begin;
        }
        if (len == 0) {
            return;
        }
        // Borrowed memory has no count that could keep it alive, so the slice gets its own copy.
        if (src._status == StatusBorrowed) {
            copyFrom(src._memory + begin, len);
            return;
        }
        // Slicing "hello" from 1 with length 3 points at "ell" in the same memory, without copying
        // characters.
        _memory = src._memory + begin;
        _length = len;
        _status = src._status;
        if (_status != StatusStatic) {
            block()->addReference();
        }
    }

    ~FastString() { release(); }

    FastString& operator=(const FastString& other) {
        if (this != &other) {
            // Releasing first is fine when both strings share a block, since the other one still
            // holds its own reference.
            release();
            takeOver(other);
        }
        return *this;
    }

    size_t length() const { return _length; }
    bool empty() const { return _length == 0; }
    const T* data() const { return _memory; }
    const T& operator[](size_t i) const { return _memory[i]; }
    const T* begin() const { return _memory; }
    const T* end() const { return _memory + _length; }

    // The characters followed by a zero. For a string that is not terminated
    // the text is copied into the calling thread's scratch buffer, valid until
    // that thread next asks for one.
    const T* c_str() const {
        // A block ends with a zero, so a whole string or a slice reaching its end is returned
        // directly. The slice "ell" of "hello" is followed by "o" and has to be copied.
        if (_memory[_length] == T(0)) {
            return _memory;
        }
        // One more element is requested for the terminator. A second c_str call on the same thread
        // that also needs the buffer may overwrite this result.
        T* buffer = static_cast<T*>(detail::scratchBuffer((_length + 1) * sizeof(T)));
        std::memcpy(buffer, _memory, _length * sizeof(T));
        buffer[_length] = T(0);
        return buffer;
    }

    size_t find(const FastString& what, size_t offset = 0) const {
        if (offset > _length) {
            LUMO_FAIL("offset <= _length");
            return npos;
        }
        // This test comes first so that the subtraction for the last position cannot wrap around.
        // An empty pattern passes it and is found at the offset itself.
        if (what._length > _length - offset) {
            return npos;
        }
        const size_t last = _length - what._length;
        for (size_t pos = offset; pos <= last; ++pos) {
            if (equalChars(_memory + pos, what._memory, what._length)) {
                return pos;
            }
        }
        return npos;
    }

    size_t find(T ch, size_t offset = 0) const {
        if (offset > _length) {
            LUMO_FAIL("offset <= _length");
            return npos;
        }
        for (size_t pos = offset; pos < _length; ++pos) {
            if (_memory[pos] == ch) {
                return pos;
            }
        }
        return npos;
    }

    bool operator==(const FastString& other) const {
        return _length == other._length &&
               (_memory == other._memory || equalChars(_memory, other._memory, _length));
    }
    bool operator!=(const FastString& other) const { return !(*this == other); }

    // Borrowing the text for the comparison avoids an allocation; the temporary is gone before the
    // caller's pointer can be.
    bool operator==(const T* text) const { return *this == FastString(text, MrmBorrow); }
    bool operator!=(const T* text) const { return !(*this == text); }

    // Lexicographic; `char` compares as signed bytes, a common prefix puts the
    // shorter string first.
    bool operator<(const FastString& other) const {
        const size_t n = _length < other._length ? _length : other._length;
        for (size_t i = 0; i < n; ++i) {
            // For char the byte E9 becomes -23 and sorts before "a", which is 97.
            const Ordered a = static_cast<Ordered>(_memory[i]);
            const Ordered b = static_cast<Ordered>(other._memory[i]);
            if (a != b) {
                return a < b;
            }
        }
        return _length < other._length;
    }

    FastString& operator+=(const FastString& other) {
        *this = concat(_memory, _length, other._memory, other._length);
        // The new block is complete before the old one is released, so appending a string to
        // itself works. Other holders of the old block keep their text.
        return *this;
    }

    // A new terminated block holding the two ranges one after the other.
    static FastString concat(const T* a, size_t lengthA, const T* b, size_t lengthB) {
        FastString result;
        T* chars = result.allocateBlock(lengthA + lengthB);
        std::memcpy(chars, a, lengthA * sizeof(T));
        std::memcpy(chars + lengthA, b, lengthB * sizeof(T));
        return result;
    }

    static size_t textLength(const T* text) {
        size_t n = 0;
        while (text[n] != T(0)) {
            ++n;
        }
        return n;
    }

private:
    // Fixes the order of char to signed on every platform, since the signedness of plain char
    // varies.
    typedef std::conditional_t<std::is_same<T, char>::value, signed char, T> Ordered;

    // These two values mark text without a block; another status is the address of a buffer
    // header. They must therefore differ from any address that the allocator returns.
    static constexpr uintptr_t StatusStatic = 0;
    static constexpr uintptr_t StatusBorrowed = 16;

    // The counted header of a block. A non-null _external is an adopted array allocated
    // separately; with null, the characters follow the header in the same allocation.
    struct buffer {
        T* _external;
        volatile int _useCount;

        void addReference() { lumo::thread::atomicIncrementAcquire(&_useCount); }
        // True for the holder that gave up the last reference, which then has to free the memory.
        bool dropReference() { return lumo::thread::atomicDecrementRelease(&_useCount) == 0; }
        T* inlineChars() { return reinterpret_cast<T*>(this + 1); }
    };

    static const T* emptyText() {
        // One shared zero gives empty strings a valid, terminated pointer without allocating.
        static const T zero = T(0);
        return &zero;
    }

    static bool equalChars(const T* a, const T* b, size_t n) {
        // Compares raw bytes, which suits equality only; ordering needs the element-wise loop in
        // operator<.
        return std::memcmp(a, b, n * sizeof(T)) == 0;
    }

    buffer* block() const { return reinterpret_cast<buffer*>(_status); }

    void init(const T* text, size_t length, MemoryReuseMode mode) {
        if (length == 0) {
            // An empty string keeps no block, so an adopted array would have no owner and is
            // deleted at once.
            if (mode == MrmAdopt) {
                delete[] text;
            }
            return;
        }
        switch (mode) {
            case MrmStatic:
            case MrmBorrow:
                _memory = text;
                _length = length;
                _status = mode == MrmStatic ? StatusStatic : StatusBorrowed;
                break;
            case MrmAdopt: {
                // The header starts with count 1 and takes ownership, so an adopted array must
                // come from new[].
                buffer* header = new buffer{const_cast<T*>(text), 1};
                _memory = text;
                _length = length;
                _status = reinterpret_cast<uintptr_t>(header);
                break;
            }
            case MrmCopy:
            default:
                copyFrom(text, length);
                break;
        }
    }

    // Header, characters and a terminating zero in one allocation; the
    // string refers to it with count 1. Returns the characters to fill.
    T* allocateBlock(size_t length) {
        // For 5 characters of type char this asks for the header plus 6 bytes, the last one for
        // the zero.
        void* memory = ::operator new(sizeof(buffer) + (length + 1) * sizeof(T));
        buffer* header = new (memory) buffer{nullptr, 1};
        T* chars = header->inlineChars();
        chars[length] = T(0);
        // Overwrites the fields without releasing, so the string must not own a block when this is
        // called.
        _memory = chars;
        _length = length;
        _status = reinterpret_cast<uintptr_t>(header);
        return chars;
    }

    void copyFrom(const T* text, size_t length) {
        std::memcpy(allocateBlock(length), text, length * sizeof(T));
    }

    void takeOver(const FastString& other) {
        if (other._status == StatusBorrowed) {
            // The fields are put into the empty state before allocating. If the allocation throws
            // during an assignment, the destructor then finds nothing to release a second time.
            _memory = emptyText();
            _length = 0;
            _status = StatusStatic;
            copyFrom(other._memory, other._length);
            return;
        }
        _memory = other._memory;
        _length = other._length;
        _status = other._status;
        if (_status != StatusStatic) {
            block()->addReference();
        }
    }

    // Leaves the fields as they were, so the caller must end the object or set them anew, as the
    // destructor and the assignment do.
    void release() {
        if (_status == StatusStatic || _status == StatusBorrowed) {
            return;
        }
        buffer* header = block();
        if (!header->dropReference()) {
            return;
        }
        // The way of freeing mirrors the way of allocating: an adopted array and its header go
        // separately, while an inline block is one raw allocation whose header was constructed in
        // place.
        if (header->_external != nullptr) {
            delete[] header->_external;
            delete header;
        } else {
            header->~buffer();
            ::operator delete(header);
        }
    }

    const T* _memory;
    uint64_t _length;
    // Either StatusStatic, StatusBorrowed or the address of the buffer header that this string
    // holds one reference to.
    uintptr_t _status;
};

template <typename T>
FastString<T> operator+(const FastString<T>& a, const FastString<T>& b) {
    return FastString<T>::concat(a.data(), a.length(), b.data(), b.length());
}

template <typename T>
FastString<T> operator+(const FastString<T>& a, const T* b) {
    // The plain text is measured up to its zero, so it must be terminated and not null.
    return FastString<T>::concat(a.data(), a.length(), b, FastString<T>::textLength(b));
}

template <typename T>
FastString<T> operator+(const T* a, const FastString<T>& b) {
    return FastString<T>::concat(a, FastString<T>::textLength(a), b.data(), b.length());
}

inline FastString<unsigned int> operator+(const FastString<unsigned int>& a, unsigned int cp) {
    // The code point is passed as a range of one element, so no temporary string is built for it.
    return FastString<unsigned int>::concat(a.data(), a.length(), &cp, 1);
}

template <typename T>
bool operator==(const T* a, const FastString<T>& b) {
    return b == a;
}

template <typename T>
bool operator!=(const T* a, const FastString<T>& b) {
    return b != a;
}

// Removes leading and trailing blanks and tabs; the result shares the block.
FastString<char> trim(const FastString<char>& text);

}  // namespace text
}  // namespace lumo
