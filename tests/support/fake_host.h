// A host for white-box tests: serves tokens from a map, records key events, answers
// calculator expressions from a map, and counts sound playbacks through an OS back end.
// One instance at a time; it installs itself on construction and uninstalls on destruction.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "os/os.h"

struct KeyEvent {
    std::uint32_t event;
    std::uint32_t value;
};

class FakeHost {
   public:
    std::map<std::int32_t, double> tokens;  // a token not in the map reads 0
    std::map<std::string, double> calculator;
    std::vector<KeyEvent> key_events;
    std::map<os::SoundBuffer, int> plays;  // play_sound_buffer calls per buffer

    FakeHost() {
        instance() = this;
        previous_panels_ = ImportTable.panels.pointer;
        previous_backend_ = os::installed_backend();
        ImportTable.panels.pointer = &panels_;
        os::install_backend(&backend_);
    }
    ~FakeHost() {
        ImportTable.panels.pointer = previous_panels_;
        os::install_backend(previous_backend_);
        instance() = nullptr;
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    double& operator[](std::int32_t token) { return tokens[token]; }

    std::vector<std::uint32_t> values_of(std::uint32_t event) const {
        std::vector<std::uint32_t> values;
        for (const KeyEvent& k : key_events)
            if (k.event == event) values.push_back(k.value);
        return values;
    }

   private:
    static FakeHost*& instance() {
        static FakeHost* host = nullptr;
        return host;
    }
    static void lookup(MODULE_VAR* var) {
        auto found = instance()->tokens.find(var->token);
        var->value = found == instance()->tokens.end() ? 0.0 : found->second;
    }
    static void key(std::uint32_t event, std::uint32_t value) { instance()->key_events.push_back({event, value}); }
    static std::int32_t calculate(const char* code, double* number, std::int32_t*, const char**) {
        auto found = instance()->calculator.find(code);
        if (found == instance()->calculator.end()) return 0;
        if (number != nullptr) *number = found->second;
        return 1;
    }
    static bool play(os::SoundBuffer buffer, bool) {
        ++instance()->plays[buffer];
        return true;
    }

    PANELS panels_ = {&lookup, &key, &calculate, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    os::Backend backend_ = [] {
        os::Backend b{};
        b.play_sound_buffer = &play;
        return b;
    }();
    void* previous_panels_ = nullptr;
    const os::Backend* previous_backend_ = nullptr;
};

// Runs the test in a fresh temporary directory and returns to the previous one afterwards.
class TemporaryWorkingDirectory {
   public:
    TemporaryWorkingDirectory() {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "gauge-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr) {
            path_ = name.data();
            std::filesystem::current_path(path_);
        }
    }
    ~TemporaryWorkingDirectory() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    bool ok() const { return !path_.empty(); }

   private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
