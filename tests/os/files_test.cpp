#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "os/os.h"
#include "support/temporary_folder.h"

namespace {

class Files : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.ok());
        std::filesystem::create_directory(folder / "Sound");
        std::ofstream(folder / "Sound" / "click.wav") << "RIFF";
        std::ofstream(folder / "Sound" / "empty.wav");
    }
    // The path as the module writes it: backslash separators.
    std::string windows_path(const std::string& relative) const {
        std::string path = folder.string() + "\\" + relative;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    TemporaryFolder temporary{"os_files"};
    const std::filesystem::path& folder = temporary.path();
};

TEST_F(Files, BackslashPathsOpenAndMapFilesButNeverAFolder) {
    std::FILE* file = os::open_file(windows_path("Sound\\click.wav").c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    os::MappedFile mapped{};
    ASSERT_TRUE(os::map_file_read_only(windows_path("Sound\\click.wav").c_str(), &mapped));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data), mapped.bytes), "RIFF");
    os::unmap_file(&mapped);
    EXPECT_EQ(mapped.data, nullptr);

    EXPECT_FALSE(os::map_file_read_only(windows_path("Sound\\empty.wav").c_str(), &mapped));
    EXPECT_FALSE(os::map_file_read_only(windows_path("Sound\\none.wav").c_str(), &mapped));
    EXPECT_EQ(os::open_file(windows_path("Sound\\none.wav").c_str(), "r"), nullptr);
    // A folder under a file's name is no file, for reading or mapping.
    EXPECT_EQ(os::open_file(windows_path("Sound").c_str(), "r"), nullptr);
    EXPECT_FALSE(os::map_file_read_only(windows_path("Sound").c_str(), &mapped));
}

}  // namespace
