/*
 * Creates the emulated UIPCMAIN window and passes its messages to the given object, which must
 * outlive the handler; with the absent fault it returns 0 instead.
 */
#include "emulated/emulated.h"
#include "fsuipc_window.h"

namespace fsuipc_host {

os::Window install_emulated(FsuipcWindow& window) {
    if (window.fault() == Fault::absent) return 0;
    os::Window created = emulated::create_window("UIPCMAIN");
    emulated::set_message_handler(
        created, [&window](std::uint32_t message, std::uintptr_t first, std::intptr_t second, std::uintptr_t* reply) {
            return window.handle_message(message, first, second, reply);
        });
    return created;
}

}  // namespace fsuipc_host
