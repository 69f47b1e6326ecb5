/*
 * Checks which help page path is worked out from a program's path. Each row of a table describes a
 * folder layout, which is built in a temporary folder of its own; the path returned for the
 * program there is compared with the one the row expects. A last test passes a bare program name.
 */
#include "platform/HelpLocation.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace zelta {

namespace {

struct Layout
{
    const char* name;
    const char* program;            // relative to the temporary folder
    std::vector<const char*> pages; // help pages that exist there
    // Relative to the temporary folder too. It need not exist: with no page anywhere, the path
    // beside the program is still the answer.
    const char* expected;
};

TEST(HelpLocation, FindsThePageInEveryLayout)
{
    const Layout layouts[] = {
        {"build tree", "build/bin/Zelta", {"build/bin/Zelta.html"}, "build/bin/Zelta.html"},
        {"install tree",
         "usr/bin/Zelta",
         {"usr/share/doc/zelta/Zelta.html"},
         "usr/share/doc/zelta/Zelta.html"},
        {"both: the page beside wins",
         "opt/bin/Zelta",
         {"opt/bin/Zelta.html", "opt/share/doc/zelta/Zelta.html"},
         "opt/bin/Zelta.html"},
        {"neither: the page beside", "lost/bin/Zelta", {}, "lost/bin/Zelta.html"},
        {"extension replaced", "win/bin/Zelta.exe", {"win/bin/Zelta.html"}, "win/bin/Zelta.html"},
        {"dot in a folder name", "a.b/bin/Zelta", {}, "a.b/bin/Zelta.html"},
        {"a folder named like the page is no page",
         "dir/bin/Zelta",
         {"dir/bin/Zelta.html/x"},
         "dir/bin/Zelta.html"},
    };
    for (const Layout& layout : layouts) {
        TempDir dir;
        for (const char* page : layout.pages) {
            // For the page dir/bin/Zelta.html/x this makes Zelta.html itself a folder, which is
            // the obstacle that row needs.
            std::filesystem::create_directories(std::filesystem::path(dir.file(page)).parent_path());
            writeBytes(dir.file(page), "<!DOCTYPE html>");
        }
        std::filesystem::create_directories(std::filesystem::path(dir.file(layout.program)).parent_path());
        writeBytes(dir.file(layout.program), "");
        EXPECT_EQ(helpPagePath(dir.file(layout.program)), dir.file(layout.expected)) << layout.name;
    }
}

TEST(HelpLocation, ProgramWithoutFolder)
{
    EXPECT_EQ(helpPagePath("Zelta"), "Zelta.html");
}

} // namespace

} // namespace zelta
