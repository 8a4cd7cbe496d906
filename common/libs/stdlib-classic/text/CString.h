#pragma once

#include <stdarg.h>
#include <wchar.h>

// Helpers over NUL-terminated C texts. Bad arguments throw std::runtime_error
// ("invalid arguments" or "invalid argument").
namespace str {

void copy(char* destination, unsigned long size, const char* source);
void copy(char* destination, unsigned long size, const char* source, unsigned long count);
void concat(char* destination, unsigned long size, const char* source);

unsigned long len(const char* text);
unsigned long len(const char* text, unsigned long max);

bool equals(const char* a, const char* b);
bool equals(const char* a, const char* b, unsigned long count);
int compare(const char* a, const char* b);
int compare(const char* a, const char* b, unsigned long count);
bool caseequals(const char* a, const char* b);
bool caseequals(const char* a, const char* b, unsigned long count);
int casecompare(const char* a, const char* b);
int casecompare(const char* a, const char* b, unsigned long count);
int casecmp(const char* a, const char* b);
int casecmp(const char* a, const char* b, unsigned long count);

const char* find(const char* text, char c);
// The first character of the text that belongs to the set, or null.
const char* find(const char* text, const char* set);
char* find(char* text, const char* set);

void upper(const char* text);
void upr(char* text);

// Arrays of n + 1 characters; release with free().
char* alloc(unsigned long n);
char* duplicate(const char* text);
char* xduplicate(const char* text);
void free(const char* text);
void xfree(const char* text);
void freeString(char* text);
void freeString(wchar_t* text);

// True when the whole text fitted into the buffer.
bool sformat(char* buffer, unsigned long size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool vsformat(char* buffer, unsigned long size, const char* format, va_list arguments);
// A new array holding the formatted text, cut at 131071 characters.
char* format(const char* format, ...) __attribute__((format(printf, 1, 2)));
char* vformat(const char* format, va_list arguments);

// CR LF and then LF become CR; false (text unchanged) when the result does not fit.
bool convert_newlines(char* buffer, unsigned long size);

// Wide characters are UCS-4 code points here; release the arrays with freeString.
wchar_t* utf82wc(const char* text);
wchar_t* mb2wc(const char* text, unsigned int codePage);
int mb2wc(wchar_t* destination, int count, const char* text);
char* wc2mb(wchar_t* text, int count);

}  // namespace str
