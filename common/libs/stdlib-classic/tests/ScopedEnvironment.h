/*
 * Keeps the old value of a variable on its first change and puts it back in the destructor. Later
 * changes to the same name leave the saved value alone: with A=1, setting 2 and then 3 still
 * restores 1. The environment belongs to the whole process, so other threads see the changes too.
 */
#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

// Sets or clears environment variables for the life of the object, then restores them.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    void set(const std::string& name, const std::string& value) {
        save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        if (_saved.count(name) == 0) {
            const char* value = getenv(name.c_str());
            // An empty optional means the variable did not exist, which the destructor must tell
            // apart from an empty value.
            _saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }

    std::map<std::string, std::optional<std::string>> _saved;
};
