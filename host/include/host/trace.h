// The run's trace: one JSON object per line for every host-visible effect, in the order it
// happened, stamped with the simulated time and the frame. Nothing in it depends on the
// wall clock or on addresses, so the same run writes the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace host {

class Trace {
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    // Writes to a file (false when it cannot be created); without one the trace keeps its
    // lines in memory when `keep` is set, else drops them.
    bool open_file(const std::string& path);
    void keep_in_memory(bool keep) { keep_ = keep; }
    bool enabled() const { return file_ != nullptr || keep_; }
    const std::string& text() const { return memory_; }
    // Hands what is written to the file on to the system, for a reader while the run goes on.
    void flush();
    void close();

    // Begins a line: {"t":ms,"frame":n,"type":"<type>"
    Trace& begin(std::uint64_t time_ms, std::uint64_t frame, std::string_view type);
    Trace& field(std::string_view name, std::string_view text);
    Trace& field(std::string_view name, const char* text) { return field(name, std::string_view(text ? text : "")); }
    Trace& field(std::string_view name, double value);
    Trace& field(std::string_view name, std::int64_t value);
    Trace& field(std::string_view name, int value) { return field(name, static_cast<std::int64_t>(value)); }
    Trace& field(std::string_view name, std::uint32_t value) { return field(name, static_cast<std::int64_t>(value)); }
    Trace& field(std::string_view name, bool value);
    Trace& hex_field(std::string_view name, std::uint32_t value);
    void end();

private:
    void write(std::string_view text);

    std::FILE* file_ = nullptr;
    bool keep_ = false;
    std::string memory_;
    std::string line_;
};

// A double as JSON: shortest round-trip form, non-finite values as null.
std::string json_number(double value);
std::string json_string(std::string_view text);

}  // namespace host
