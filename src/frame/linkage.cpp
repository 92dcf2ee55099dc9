/*
 * Builds the two exported records, ImportTable and Linkage, and the headers that Linkage points
 * to. gauge_list.h is included twice with different meanings of GAUGE, first to declare each
 * header and then to take its address, so it must stay free of an include guard. The gauge files
 * call make_gauge to fill the headers declared here.
 */
#include "frame/elements.h"
#include "frame/gauges.h"
#include "platform/panels.h"

#define GAUGE(header) extern GaugeHeader header;
#include "frame/gauge_list.h"
#undef GAUGE

namespace {

void module_init() {}
void module_deinit() {}

// Every gauge's routine entries forward to the host's element-list services with the root
// of the first gauge in Linkage.
GaugeElement* first_root() { return Linkage.gauges[0] != nullptr ? Linkage.gauges[0]->root : nullptr; }
void routine_query(std::uintptr_t) { element_list_query(first_root()); }
void routine_install(std::uintptr_t argument) { element_list_install(first_root(), argument); }
void routine_initialize(std::uintptr_t) { element_list_initialize(first_root()); }
void routine_update(std::uintptr_t) { element_list_update(first_root()); }
void routine_generate(std::uintptr_t argument) { element_list_generate(first_root(), argument); }
void routine_draw(std::uintptr_t) { element_list_plot(first_root()); }
void routine_kill(std::uintptr_t) { element_list_kill(first_root()); }

}  // namespace

GaugeHeader make_gauge(const char* name, GaugeElement* root, const MouseRect* mouse, GaugeCallback callback,
                       std::int32_t default_size) {
    // Value initialisation zeroes every field that is not set below.
    GaugeHeader header{};
    header.header_version = GAUGE_HEADER_VERSION;
    header.default_size = default_size;
    header.name = name;
    header.root = root;
    header.routines[ROUTINE_QUERY] = routine_query;
    header.routines[ROUTINE_INSTALL] = routine_install;
    header.routines[ROUTINE_INITIALIZE] = routine_initialize;
    header.routines[ROUTINE_UPDATE] = routine_update;
    header.routines[ROUTINE_GENERATE] = routine_generate;
    header.routines[ROUTINE_DRAW] = routine_draw;
    header.routines[ROUTINE_KILL] = routine_kill;
    header.mouse = mouse;
    header.callback = callback;
    header.parameters = nullptr;
    return header;
}

extern "C" {

__attribute__((visibility("default"))) ImportTableRecord ImportTable = {
    {IMPORT_PANELS_ID, nullptr},
    {0, nullptr},
};

// The table stores addresses, not copies, so it does not matter whether a gauge's header has been
// filled yet when the table is set up. The null after the last gauge ends the list; gauge_of stops
// its search there.
__attribute__((visibility("default"))) LinkageRecord Linkage = {
    LINKAGE_MODULE_ID, module_init, module_deinit, 0, 0, LINKAGE_HOST_VERSION,
    {
#define GAUGE(header) &header,
#include "frame/gauge_list.h"
#undef GAUGE
        nullptr,
    },
};

}  // extern "C"
