#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "platform/hostapi/ActionSuites.h"
#include "platform/hostapi/Callbacks.h"
#include "platform/hostapi/Descriptors.h"

namespace lumo::photoshop {

using Text = text::FastString<char>;

// The code the descriptor classes answer for a value that is not there as asked.
constexpr int32_t kParmError = ORVANE_FOUR_CC('P', 'A', 'R', 'M');

// The keys the products keep in the host's descriptor.
constexpr DescriptorKeyID kKeyDialogResult = ORVANE_FOUR_CC('d', 'R', 'e', 's');
constexpr DescriptorKeyID kKeyConfiguration = ORVANE_FOUR_CC('c', 'o', 'n', 'f');
constexpr DescriptorKeyID kKeyName = ORVANE_FOUR_CC('n', 'a', 'm', 'e');
constexpr DescriptorKeyID kKeyFavoriteFilter = ORVANE_FOUR_CC('f', 'a', 'v', 'F');
constexpr DescriptorKeyID kKeyFavoriteRecipe = ORVANE_FOUR_CC('f', 'a', 'v', 'R');
constexpr DescriptorKeyID kKeyResultFile = ORVANE_FOUR_CC('T', 'I', 'f', 'n');
constexpr DescriptorKeyID kKeyCopyResultFile = ORVANE_FOUR_CC('c', 'p', 'T', 'I');
constexpr DescriptorKeyID kKeyDummyRun = ORVANE_FOUR_CC('d', 'm', 'm', 'y');

// Reads the descriptor of a filter call. Every read starts again from the first key, so reads
// may come in any order and repeat; a missing key, a key of another type or a failing host
// call gives the read's default. Text values are Base64 unless read as plain text.
class PhotoshopDescriptorReader {
public:
    // Both borrowed; opens at once when the host gives read procedures.
    PhotoshopDescriptorReader(PIDescriptorParameters* params, HandleProcs* handleProcs);
    PhotoshopDescriptorReader(const PhotoshopDescriptorReader&) = delete;
    PhotoshopDescriptorReader& operator=(const PhotoshopDescriptorReader&) = delete;

    void open();
    void close();

    bool hasKey(DescriptorKeyID key);
    // False, `out` untouched, unless the key holds an integer.
    bool getInteger(DescriptorKeyID key, int32_t& out);
    // The decoded text up to its first NUL; `found` tells whether a text key was there (also
    // when it did not decode: the text is then empty).
    Text getText(DescriptorKeyID key, bool* found = nullptr);
    // The stored text as it is, without a final NUL.
    Text getPlainText(DescriptorKeyID key);
    // 0 with the decoded bytes (0 and `out` untouched for a missing key); kParmError without a
    // token, for a key of another type or for a text that does not decode.
    int32_t getBytes(DescriptorKeyID key, std::vector<uint8_t>& out);

private:
    // Moves to `key`; its type in `type`.
    bool find(DescriptorKeyID key, DescType& type);
    // The current key's text bytes, a final NUL dropped.
    bool readText(std::vector<uint8_t>& bytes);

    PIDescriptorParameters* params;
    HandleProcs* handleProcs;
    ReadDescriptorProcs* readProcs;
    PIReadDescriptor token = nullptr;
};

// Writes the descriptor of a filter call: `close` hands what was put to the host in place of
// the previous descriptor, so it holds only this run's keys. Every put answers false without a
// token or when the host refuses it.
class PhotoshopDescriptorWriter {
public:
    // Both borrowed; opens at once.
    PhotoshopDescriptorWriter(PIDescriptorParameters* params, HandleProcs* handleProcs);
    PhotoshopDescriptorWriter(const PhotoshopDescriptorWriter&) = delete;
    PhotoshopDescriptorWriter& operator=(const PhotoshopDescriptorWriter&) = delete;

    // Drops what an open token holds and opens a new one.
    void open();
    void close();
    void discard();

    bool putInteger(DescriptorKeyID key, int32_t value);
    bool putFloat(DescriptorKeyID key, double value);
    bool putBytes(DescriptorKeyID key, const uint8_t* data, size_t length);
    // The text and its terminating NUL, Base64-encoded.
    bool putText(DescriptorKeyID key, const Text& text);
    bool putPlainText(DescriptorKeyID key, const Text& text);
    // "WIDTH:HEIGHT:" and the RGB bytes row by row, Base64-encoded.
    bool putImage(DescriptorKeyID key, const imaging::ImageData<uint8_t, 3>& image);

private:
    bool putHandle(DescriptorKeyID key, const char* data, size_t length);
    void dropToken();

    PIDescriptorParameters* params;
    HandleProcs* handleProcs;
    WriteDescriptorProcs* writeProcs = nullptr;
    PIWriteDescriptor token = nullptr;
};

// A descriptor object of the host's action descriptor suite, as an automation plug-in gets
// one; the suite's codes are passed on (0 success). Borrows both and frees neither.
class PhotoshopActionDescriptor {
public:
    PhotoshopActionDescriptor(const PSActionDescriptorProcs* suite, PIActionDescriptor descriptor);

    PIActionDescriptor descriptor() const { return _descriptor; }

    // Decoded up to its first NUL; empty on any failure.
    Text getText(DescriptorKeyID key);
    SPErr putText(DescriptorKeyID key, const Text& text);
    SPErr getBytes(DescriptorKeyID key, std::vector<uint8_t>& out);
    SPErr putBytes(DescriptorKeyID key, const uint8_t* data, size_t length);
    // An RGBA image, alpha 255, from an image text; null on any failure.
    util::SharedPtr<imaging::ImageData<uint8_t, 4>> getImage(DescriptorKeyID key);
    double getFloat(DescriptorKeyID key, double fallback);
    int32_t getInteger(DescriptorKeyID key, int32_t fallback);
    SPErr putInteger(DescriptorKeyID key, int32_t value);
    // The caller frees the list; null on failure.
    PIActionList getList(DescriptorKeyID key);
    SPErr erase(DescriptorKeyID key);

private:
    bool getString(DescriptorKeyID key, std::vector<char>& text, SPErr& code);

    const PSActionDescriptorProcs* _suite;
    PIActionDescriptor _descriptor;
};

// The message the host passes to an automation plug-in's entry.
bool isValidMessage(const void* message);
SPBasicSuite* messageBasicSuite(const void* message);
SPPluginRef messagePlugInRef(const void* message);
// For a "Do It" message only.
PIActionParameters* messageActionParameters(const void* message);
// Over the played descriptor; null without one. The caller owns it.
PhotoshopActionDescriptor* createActionDescriptor(const void* message,
                                                  const PSActionDescriptorProcs* suite);
bool messageShowsDialog(const void* message);

}  // namespace lumo::photoshop
