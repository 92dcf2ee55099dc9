// Loading the gauge module's shared library at run time and checking its tables.
#pragma once

#include <string>
#include <vector>

#include "gauge/gauge.h"

namespace host {

class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;
    ~ModuleLibrary();

    // Opens the library, finds ImportTable and Linkage and checks their identifiers and
    // versions. On failure `error` names the file and what is wrong, and nothing stays open.
    bool load(const std::string& path, std::string& error);
    // Writes the panel-services table into ImportTable (null takes it back).
    void connect(const PANELS* panels);
    void unload();

    bool loaded() const { return handle_ != nullptr; }
    const std::string& path() const { return path_; }
    // The module name panel.cfg lines use: the file name without "lib" and the extension.
    const std::string& name() const { return name_; }
    const std::vector<GaugeHeader*>& gauges() const { return gauges_; }
    GaugeHeader* find_gauge(const std::string& name) const;
    LinkageRecord* linkage() const { return linkage_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string name_;
    ImportTableRecord* import_ = nullptr;
    LinkageRecord* linkage_ = nullptr;
    std::vector<GaugeHeader*> gauges_;
};

}  // namespace host
