#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// Helpers for zero-terminated C strings. Bounded copies always terminate the
// destination; null or zero-sized arguments throw std::runtime_error with
// "invalid argument(s)". UTF-16 text is held in 16-bit units.
namespace str {

typedef unsigned short wchar16;

void copy(char* dst, size_t size, const char* src);
void copy(char* dst, size_t size, const char* src, size_t n);
void concat(char* dst, size_t size, const char* src);

size_t len(const char* s, size_t max);
size_t len(const char* s);

bool equals(const char* a, const char* b);
bool equals(const char* a, const char* b, size_t n);
int compare(const char* a, const char* b);
int compare(const char* a, const char* b, size_t n);
bool caseequals(const char* a, const char* b);
bool caseequals(const char* a, const char* b, size_t n);
int casecompare(const char* a, const char* b);
int casecompare(const char* a, const char* b, size_t n);
int casecmp(const char* a, const char* b);
int casecmp(const char* a, const char* b, size_t n);

void upper(const char* s);
void upr(char* s);

// Arrays of n + 1 characters; released with free, xfree or freeString.
char* alloc(size_t n);
char* duplicate(const char* s);
char* xduplicate(const char* s);
void free(char* p);
void xfree(char* p);
void freeString(char* p);
void freeString(wchar16* p);

const char* find(const char* s, char c);
const char* find(const char* s, const char* set);
const char* findLast(const char* s, char c);

// UTF-16 to UTF-8. The first form is false when `dst` cannot hold the text and
// its terminator (it then holds a terminated prefix).
bool wc2mb(char* dst, size_t size, const wchar16* units, size_t count);
char* wc2mb(const wchar16* units, size_t count);

// A text in a Windows code page (0 and 65001: UTF-8) to UTF-16. The first form
// writes at most `size` units including the terminator and is false when the
// text did not fit or the code page is unknown.
bool mb2wc(wchar16* dst, size_t size, const char* s, int codePage);
bool mb2wc(wchar16* dst, size_t size, const char* s);
wchar16* mb2wc(const char* s, int codePage);
wchar16* utf82wc(const char* s);

size_t mbNeededLength(const wchar16* units, size_t count);
size_t wcNeededLength(const char* s, int codePage);

// True when the whole result fitted; the last byte of `buf` is always zero.
bool vsformat(char* buf, size_t size, const char* fmt, va_list args);
bool sformat(char* buf, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// A new array with the whole formatted text, however long.
char* vformat(const char* fmt, va_list args);
char* format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

void replaceAll(std::string& text, const std::string& from, const std::string& to);

// Every "\r\n" and then every "\n" becomes "\r".
void convert_newlines(std::string& text);
bool convert_newlines(char* buf, size_t size);

}  // namespace str
