/*
 * Checks the built module from outside, as a host would meet it. One test lists its dynamic
 * symbols with nm; the other loads it, looks up both tables by symbol name and walks the gauge
 * list to its closing null.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "gauge/gauge.h"

// The module's dynamic symbol table defines exactly ImportTable and Linkage.
TEST(ModuleLibrary, ExportsExactlyImportTableAndLinkage) {
    std::string command = std::string("nm -D --defined-only ") + MODULE_LIBRARY;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (fgets(line, sizeof line, pipe) != nullptr) {
        char address[64], type[8], name[400];
        // Each field width is one less than its buffer, which leaves room for the terminator.
        // Lines without all three fields are skipped.
        if (sscanf(line, "%63s %7s %399s", address, type, name) == 3) exported.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(exported, (std::set<std::string>{"ImportTable", "Linkage"}));
}

TEST(ModuleLibrary, TablesAsTheHostExpectsThem) {
    void* library = dlopen(MODULE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto* imports = static_cast<ImportTableRecord*>(dlsym(library, GAUGE_IMPORT_SYMBOL));
    auto* linkage = static_cast<LinkageRecord*>(dlsym(library, GAUGE_LINKAGE_SYMBOL));
    ASSERT_NE(imports, nullptr);
    ASSERT_NE(linkage, nullptr);
    EXPECT_EQ(imports->panels.id, 0x0F);
    EXPECT_EQ(imports->panels.pointer, nullptr);
    EXPECT_EQ(imports->end.id, 0);
    EXPECT_EQ(linkage->module_id, 0x13);
    EXPECT_EQ(linkage->host_version, 0x900u);
    EXPECT_EQ(linkage->flags, 0u);
    EXPECT_EQ(linkage->priority, 0u);
    int gauges = 0;
    while (gauges < LINKAGE_MAX_GAUGES && linkage->gauges[gauges] != nullptr) {
        EXPECT_EQ(linkage->gauges[gauges]->header_version, 800) << linkage->gauges[gauges]->name;
        ++gauges;
    }
    // With all LINKAGE_MAX_GAUGES slots filled, the loop stops on the count and this reads the
    // slot after them, so the table needs a closing null there too.
    EXPECT_EQ(linkage->gauges[gauges], nullptr);
    dlclose(library);
}
