#pragma once

#include <string>

namespace LUMO_STD {

// A watched value: whether it changed since the last commit, and its entry in the
// parameter text. Reading and writing work at `text` and leave in *cursor where the next
// entry starts; `number` is the running number that names unnamed entries.
class cAbstractParameter {
public:
    virtual ~cAbstractParameter() = default;
    virtual void Delete() { delete this; }
    virtual bool Changed() = 0;
    virtual void Change() = 0;
    virtual bool Equals(void* address) = 0;
    virtual void ReadScripting(char* text, char** cursor, int& number) = 0;
    virtual void WriteScripting(char* text, char** cursor, int& number) = 0;
    virtual int GetScriptSize() = 0;
};

// Bytes in memory owned by someone else, optionally scripted as a quoted, escaped string.
class cParameter : public cAbstractParameter {
public:
    cParameter(void* data, unsigned int length, const char* name, bool scripted);
    // The pointer form: reading may create the value's memory when *holder is null.
    cParameter(void** holder, unsigned int length, const char* name, bool scripted);
    ~cParameter() override;
    cParameter(const cParameter&) = delete;
    cParameter& operator=(const cParameter&) = delete;

    bool Changed() override;
    void Change() override;
    bool Equals(void* address) override { return address == data; }
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    int GetScriptSize() override;

    static void Reset() { scripting_counter = 0; }
    static int* Counter() { return &scripting_counter; }
    static int scripting_counter;

    unsigned int Length() const { return length; }

protected:
    // The entry's name: its own, or "Parameter" and the running number.
    std::string EntryName(int number) const;
    // Where the value after this parameter's whole name begins, or null.
    char* FindEntry(char* text, int number) const;
    // Decodes the quoted value that follows `from`; false when there is none or it is
    // unterminated (then *cursor is set as the text rules say).
    bool ReadQuoted(char* text, char* from, char** cursor, std::string& value, bool bytes) const;
    void Rewatch(void* newData, unsigned int newLength);

    const char escape = '\\';
    const char quote = '"';
    const char zeroMarker = '0';
    const char zeroByte = 0;
    bool scripted;
    const char* name;
    void* data;
    void** holder = nullptr;
    unsigned int length;
    unsigned char* saved;
};

class cIntParameter : public cParameter {
public:
    cIntParameter(int* value, const char* name, bool scripted);
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    int GetScriptSize() override;

private:
    int* value;
};

// A NUL-terminated string of at most capacity - 1 characters.
class cStringParameter : public cParameter {
public:
    cStringParameter(char* string, int capacity, const char* name, bool scripted);
    // The pointer form: reading creates the string (with calloc; its owner frees it) when
    // *holder is null.
    cStringParameter(char** holder, int capacity, const char* name, bool scripted);
    void SetString(char*, int) {}
    void ReadScripting(char* text, char** cursor, int& number) override;
    void WriteScripting(char* text, char** cursor, int& number) override;
    int GetScriptSize() override;
    virtual void stringParse() {}
    bool Changed() override;

private:
    char* string;
    char** stringHolder;
    int capacity;
};

}  // namespace LUMO_STD
