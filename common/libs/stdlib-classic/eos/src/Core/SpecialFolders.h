#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace eos {

class Module;

// The user's and the product's folders; a null module means the main bundle.
class SpecialFolders {
public:
    static text::FastString<char> home();
    static text::FastString<char> myPreferences();
    static text::FastString<char> globalPreferences();
    static text::FastString<char> myApplicationData();
    static text::FastString<char> myApplicationSupportPath();
    static text::FastString<char> myPictures();
    static text::FastString<char> myDocuments();
    static text::FastString<char> myMusic();
    static text::FastString<char> myMovies();
    static text::FastString<char> tempPath();
    static text::FastString<char> myApplicationExecutionPath(const Module* module = nullptr);
    static text::FastString<char> myApplicationResourcePath(const Module* module = nullptr);
    static text::FastString<char> myApplicationFrameworkPath(const Module* module = nullptr);
    static text::FastString<char> myProfilesPath(const Module* module = nullptr);
};

}  // namespace eos
}  // namespace lumo
