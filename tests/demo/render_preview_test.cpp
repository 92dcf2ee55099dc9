// render_preview's arguments: a mistake gives a message naming it and a non-zero exit, never a
// picture drawn from nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temporary_folder.h"

#ifdef RENDER_PREVIEW
namespace {

// An exit code of -1 means the command was not started at all; it matches neither the 2 nor the 0
// the test expects.
struct Outcome {
    int code = -1;
    std::string output;
};

Outcome render_preview(const std::string& arguments) {
    // A pipe opened for reading carries standard output only, so standard error is merged into it
    // and a message is found whichever stream it was written to. The shell splits the arguments at
    // spaces, which lets one string hold several of them.
    std::string command = std::string(RENDER_PREVIEW) + " " + arguments + " 2>&1";
    Outcome outcome;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.output += buffer;
        // Collects the exit status, after the loop has read the output to its end.
        int status = pclose(pipe);
        // A process ended by a signal has no exit code, so it is given 128 plus the signal number:
        // signal 11 becomes 139, which cannot pass for the expected 2.
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return outcome;
}

TEST(RenderPreview, BadArgumentsAreNamedAndDrawNothing) {
    TemporaryFolder folder("render_preview_test");
    ASSERT_TRUE(folder.ok());
    std::string picture = folder.file("p.png");
    std::string bitmaps = std::string(BITMAP_DIR) + " ";
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {folder.file("no-bitmaps") + " " + picture, "no-bitmaps: no bitmap folder"},
        {bitmaps + picture + " RADALT1 wide", "width must be a number of pixels from 1 to 4096: wide"},
        {bitmaps + picture + " RADALT1 -5", "width must be a number of pixels from 1 to 4096: -5"},
        {bitmaps + picture + " RADALT1 100000", "width must be a number of pixels from 1 to 4096: 100000"},
        {bitmaps + picture + " RADALT1 400 500", "unexpected argument 500"},
        {bitmaps + picture + " RADALT1 614=nan", "cannot read the setting 614=nan"},
    };
    for (const Case& c : cases) {
        Outcome outcome = render_preview(c.arguments);
        EXPECT_EQ(outcome.code, 2) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.output;
        // The cases share one picture path. It has to stay absent through all of them, or the
        // check after the good run would prove nothing.
        EXPECT_FALSE(std::filesystem::exists(picture)) << c.arguments;
    }
    // Runs last, while the path is still free, so the picture found afterwards can only come from
    // this command. The gauge name is in lower case here and has to be accepted too.
    Outcome drawn = render_preview(bitmaps + picture + " radalt1 200 614=30");
    EXPECT_EQ(drawn.code, 0) << drawn.output;
    EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
#endif
