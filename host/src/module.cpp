/*
 * Loads a gauge module as a shared library, checks its import and linkage records and finds its
 * gauges by name. load drops the module loaded before and sets the members only once the checks
 * have passed, so after a failure nothing is loaded. connect writes the PANELS pointer into the
 * module's own import record. Gauge headers lie in the module's memory and must not be used after
 * unload.
 */
#include "host/module.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace host {

namespace {

std::string hex(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", value);
    return buffer;
}

}  // namespace

ModuleLibrary::~ModuleLibrary() { unload(); }

bool ModuleLibrary::load(const std::string& path, std::string& error) {
    unload();
    std::error_code ec;
    // With the error code, a file system error counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": no such module file";
        return false;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = path + ": cannot be loaded: " + (why != nullptr ? why : "unknown error");
        return false;
    }
    // Failures after dlopen leave through here so that the handle is closed. The message is built
    // before the call, while the module's strings can still be read.
    auto fail = [&](const std::string& what) {
        dlclose(handle);
        error = path + ": " + what;
        return false;
    };
    auto* import = static_cast<ImportTableRecord*>(dlsym(handle, GAUGE_IMPORT_SYMBOL));
    auto* linkage = static_cast<LinkageRecord*>(dlsym(handle, GAUGE_LINKAGE_SYMBOL));
    if (import == nullptr) return fail("exports no " GAUGE_IMPORT_SYMBOL);
    if (linkage == nullptr) return fail("exports no " GAUGE_LINKAGE_SYMBOL);
    if (import->panels.id != IMPORT_PANELS_ID)
        return fail("ImportTable identifier is " + hex(import->panels.id) + ", expected " + hex(IMPORT_PANELS_ID));
    if (import->end.id != 0 || import->end.pointer != nullptr) return fail("ImportTable is not ended by (0, null)");
    if (linkage->module_id != LINKAGE_MODULE_ID)
        return fail("Linkage module identifier is " + hex(linkage->module_id) + ", expected " + hex(LINKAGE_MODULE_ID));
    if (linkage->host_version != LINKAGE_HOST_VERSION)
        return fail("Linkage host version is " + hex(linkage->host_version) + ", expected " +
                    hex(LINKAGE_HOST_VERSION));
    std::vector<GaugeHeader*> gauges;
    // Goes one slot past the maximum: a full list is accepted only if a null follows it.
    for (int i = 0; i <= LINKAGE_MAX_GAUGES; ++i) {
        GaugeHeader* gauge = linkage->gauges[i];
        if (gauge == nullptr) break;
        if (i == LINKAGE_MAX_GAUGES) return fail("Linkage gauge list is not ended by null");
        if (gauge->header_version != GAUGE_HEADER_VERSION)
            return fail("gauge " + std::to_string(i) + " has header version " + std::to_string(gauge->header_version) +
                        ", expected " + std::to_string(GAUGE_HEADER_VERSION));
        if (gauge->name == nullptr) return fail("gauge " + std::to_string(i) + " has no name");
        if (gauge->root == nullptr) return fail(std::string("gauge ") + gauge->name + " has no element list");
        // A header listed twice (the module's PITOT) is one gauge type, found by its name.
        if (std::find(gauges.begin(), gauges.end(), gauge) != gauges.end()) continue;
        gauges.push_back(gauge);
    }
    handle_ = handle;
    path_ = path;
    import_ = import;
    linkage_ = linkage;
    gauges_ = std::move(gauges);
    name_ = std::filesystem::path(path).stem().string();
    // "libabc.so" gives "abc", the name panel lines are matched against; a bare "lib" is kept.
    if (name_.rfind("lib", 0) == 0 && name_.size() > 3) name_ = name_.substr(3);
    return true;
}

void ModuleLibrary::connect(const PANELS* panels) {
    if (import_ != nullptr) import_->panels.pointer = const_cast<PANELS*>(panels);
}

void ModuleLibrary::unload() {
    if (handle_ == nullptr) return;
    // Writes into the module's memory, so it has to come before dlclose.
    connect(nullptr);
    dlclose(handle_);
    handle_ = nullptr;
    import_ = nullptr;
    linkage_ = nullptr;
    gauges_.clear();
}

GaugeHeader* ModuleLibrary::find_gauge(const std::string& name) const {
    for (GaugeHeader* gauge : gauges_)
        if (strcasecmp(name.c_str(), gauge->name) == 0) return gauge;
    return nullptr;
}

}  // namespace host
