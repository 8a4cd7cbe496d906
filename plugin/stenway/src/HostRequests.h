#pragma once

#include <cstdint>
#include <string>

#include "plugin/stenway/src/PaletteState.h"

// Small host requests of the palette, played through the action control suite.
namespace HostRequests {

constexpr std::uint32_t code(const char (&c)[5]) {
    return (std::uint32_t(std::uint8_t(c[0])) << 24) | (std::uint32_t(std::uint8_t(c[1])) << 16) |
           (std::uint32_t(std::uint8_t(c[2])) << 8) | std::uint32_t(std::uint8_t(c[3]));
}

// A descriptor that frees itself.
class Descriptor {
public:
    Descriptor();
    explicit Descriptor(PIActionDescriptor adopted) : _d(adopted) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    PIActionDescriptor get() const { return _d; }
    PIActionDescriptor* out() { return &_d; }
    explicit operator bool() const { return _d != nullptr; }

private:
    PIActionDescriptor _d = nullptr;
};

// A reference that frees itself.
class Reference {
public:
    Reference();
    ~Reference();
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    PIActionReference get() const { return _r; }

private:
    PIActionReference _r = nullptr;
};

// Plays `event` with `d` (null for none); the reply, when asked for, replaces `reply`.
int16 Play(std::uint32_t event, PIActionDescriptor d, int options, Descriptor* reply = nullptr);
// True while one of the palette's own events is being played: the host tells the notifier
// of those too, and they are not the user's.
bool PlayingOwnEvent();
std::uint32_t StringId(const char* word);
// Reads an integer key of `d`, `fallback` when absent.
std::int32_t IntegerOf(PIActionDescriptor d, std::uint32_t key, std::int32_t fallback);
// Reads a string key of `d` into at most `buffer` bytes; empty when absent.
std::string StringOf(PIActionDescriptor d, std::uint32_t key, std::uint32_t buffer);
// Whether every one of `params` equals the text of some 'p'/'P' string key of `d`.
bool ParamsAppearIn(PIActionDescriptor d, const std::vector<std::string>& params);
// `Get` of a property of the target document or layer.
int16 GetTarget(std::uint32_t targetClass, std::uint32_t property, Descriptor& reply);

}  // namespace HostRequests
