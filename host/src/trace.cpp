/*
 * Writes trace records as JSON, one object per line, to a file, to memory or to both. A record is
 * built in line_ by begin, any number of field calls and then end, which alone passes the finished
 * line to write.
 */
#include "host/trace.h"

#include <charconv>
#include <cmath>

namespace host {

std::string json_number(double value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) return "null";
    // Negative zero compares equal too, so it does not appear as -0.
    if (value == 0.0) return "0";
    char buffer[32];
    // Gives the shortest digits that read back as the same double. No terminator is written, so
    // the end comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the control
        // character test below.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

Trace::~Trace() { close(); }

void Trace::flush() {
    if (file_ != nullptr) std::fflush(file_);
}

bool Trace::open_file(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

// Clearing the pointer lets open_file and the destructor call this at any time.
void Trace::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

Trace& Trace::begin(std::uint64_t time_ms, std::uint64_t frame, std::string_view type) {
    line_.clear();
    line_ += "{\"t\":" + std::to_string(time_ms) + ",\"frame\":" + std::to_string(frame) + ",\"type\":";
    line_ += json_string(type);
    return *this;
}

Trace& Trace::field(std::string_view name, std::string_view text) {
    line_ += ',' + json_string(name) + ':' + json_string(text);
    return *this;
}

Trace& Trace::field(std::string_view name, double value) {
    line_ += ',' + json_string(name) + ':' + json_number(value);
    return *this;
}

Trace& Trace::field(std::string_view name, std::int64_t value) {
    line_ += ',' + json_string(name) + ':' + std::to_string(value);
    return *this;
}

Trace& Trace::field(std::string_view name, bool value) {
    line_ += ',' + json_string(name) + ':' + (value ? "true" : "false");
    return *this;
}

Trace& Trace::hex_field(std::string_view name, std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", value);
    // The explicit string_view matters: a bare char pointer would convert to bool and select that
    // overload.
    return field(name, std::string_view(buffer));
}

void Trace::end() {
    line_ += "}\n";
    write(line_);
}

void Trace::write(std::string_view text) {
    if (file_ != nullptr) std::fwrite(text.data(), 1, text.size(), file_);
    if (keep_) memory_.append(text);
}

}  // namespace host
