// A folder of the test's own under the system's temporary folder, removed with everything
// in it when the test is done.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

class TemporaryFolder {
   public:
    explicit TemporaryFolder(const std::string& prefix = "gauge-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes `content` to the file `name` in the folder; returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        return write_bytes(name, content.data(), content.size());
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& content) const {
        return write_bytes(name, reinterpret_cast<const char*>(content.data()), content.size());
    }

   private:
    std::string write_bytes(const std::string& name, const char* data, std::size_t size) const {
        std::string path = file(name);
        std::ofstream(path, std::ios::binary).write(data, static_cast<std::streamsize>(size));
        return path;
    }

    std::filesystem::path path_;
};

// A temporary folder that is the working folder while it lives; the previous one is the
// working folder again afterwards.
class TemporaryWorkingDirectory {
   public:
    explicit TemporaryWorkingDirectory(const std::string& prefix = "gauge-test")
        : previous_(std::filesystem::current_path()), folder_(prefix) {
        if (folder_.ok()) std::filesystem::current_path(folder_.path());
    }
    ~TemporaryWorkingDirectory() { std::filesystem::current_path(previous_); }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    bool ok() const { return folder_.ok(); }
    const std::filesystem::path& path() const { return folder_.path(); }

   private:
    std::filesystem::path previous_;
    TemporaryFolder folder_;
};
