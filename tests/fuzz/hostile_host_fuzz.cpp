// A hostile host: creates every gauge in Linkage with a parameter string taken from the
// input, answers every token with doubles taken from the input (NaN, infinities, huge,
// negative, exact boundaries), runs frames and systems ticks, and clicks arbitrary points
// of every mouse list with arbitrary event bits. Its FSUIPC answers the version handshake
// honestly and then fills every read with input bytes; its sound device reports arbitrary
// playing states; the weather radar is switched on and off by the input. Nothing may
// crash, hang, read out of bounds or invoke undefined behaviour.
//
// So that a saved input reproduces its failure on its own, each input runs in an empty
// working folder of its own (the module's start reads kivdata.ins there and its stop
// writes it) and begins with every module state block back at its load values.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "frame/gauges.h"
#include "frame/reset.h"
#include "gauge/gauge.h"
#include "instruments/radar_panel.h"
#include "os/os.h"
#include "platform/sound.h"
#include "support/gauge_probe.h"
#include "support/temporary_folder.h"

namespace {

const std::uint8_t* g_input = nullptr;
std::size_t g_input_size = 0;

std::uint8_t take8() {
    if (g_input_size == 0) return 0;
    --g_input_size;
    return *g_input++;
}

std::uint32_t take32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | take8();
    return value;
}

// Interesting doubles first, raw bit patterns after.
double take_double() {
    static const double kSpecial[] = {
        0.0, 1.0, -1.0, 2.0, 0.5, 16384.0, 65535.0, 2147483648.0, -2147483649.0, 1e300, -1e300,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(), 360.0, -180.0,
        4294967296.0, 9.2233720368547758e18, 12288.0, 2048.0, 200000.0};
    std::uint8_t selector = take8();
    constexpr std::size_t kCount = sizeof kSpecial / sizeof kSpecial[0];
    if (selector < 128) return kSpecial[selector % kCount];
    if (selector < 192) return static_cast<double>(static_cast<std::int32_t>(take32()));
    std::uint64_t bits = std::uint64_t{take32()} << 32 | take32();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void lookup_var(MODULE_VAR* var) { var->value = take_double(); }
void trigger_key_event(std::uint32_t, std::uint32_t) {}
std::int32_t execute_calculator_code(const char*, double* number, std::int32_t*, const char**) {
    if (number != nullptr) *number = take_double();
    return 1;
}
void element_list(GaugeElement*) {}
void element_list_with_argument(GaugeElement*, std::uintptr_t) {}

PANELS g_panels = {lookup_var,   trigger_key_event,          execute_calculator_code,
                   element_list, element_list_with_argument, element_list,
                   element_list, element_list_with_argument, element_list,
                   element_list};

constexpr std::uint32_t kFsuipcMessage = 0xC000;
bool g_handshake = true;

std::uint32_t get32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// FSUIPC: the versions of a simulator of version 7 to the handshake, input bytes to every
// other read, and a reply that the input may refuse once the link is open.
bool fsuipc_answer(std::uintptr_t atom, std::uintptr_t* reply) {
    char name[256];
    if (atom > 0xFFFF || !os::global_atom_name(static_cast<os::Atom>(atom), name, sizeof name)) return false;
    os::SharedMemory handle = os::open_shared_memory(name);
    auto* memory = static_cast<std::uint8_t*>(os::map_shared_memory(handle));
    std::size_t size = os::shared_memory_size(handle);
    if (memory == nullptr) {
        os::close_shared_memory(handle);
        return false;
    }
    std::size_t at = 0;
    while (size >= 16 && at <= size - 16) {
        std::uint32_t id = get32(memory + at), offset = get32(memory + at + 4), count = get32(memory + at + 8);
        std::size_t header = id == 1 ? 16 : id == 2 ? 12 : 0;
        if (header == 0 || count > size - at - header) break;
        if (id == 1) {
            std::uint8_t* room = memory + at + header;
            if (g_handshake && count == 4 && (offset == 0x3304 || offset == 0x3308)) {
                std::uint32_t value = offset == 0x3304 ? 0x19980005u : 0xFADE0007u;
                std::memcpy(room, &value, 4);
            } else {
                for (std::uint32_t i = 0; i < count; ++i) room[i] = take8();
            }
        }
        at += header + count;
    }
    *reply = g_handshake || (take8() & 7) != 0 ? 1 : take32();
    os::unmap_shared_memory(memory);
    os::close_shared_memory(handle);
    return true;
}

os::TimerProcedure g_tick = nullptr;
const os::Backend kBackend = [] {
    os::Backend backend{};
    backend.find_window = [](const char*) -> os::Window { return 1; };
    backend.register_window_message = [](const char*) { return kFsuipcMessage; };
    backend.send_message_timeout = [](os::Window, std::uint32_t message, std::uintptr_t atom, std::intptr_t,
                                      std::uint32_t, std::uintptr_t* reply) {
        return message == kFsuipcMessage && fsuipc_answer(atom, reply);
    };
    backend.last_error = []() -> std::uint32_t { return 0; };
    backend.play_sound_buffer = [](os::SoundBuffer, bool) { return true; };
    backend.stop_sound_buffer = [](os::SoundBuffer) { return true; };
    backend.set_sound_buffer_position = [](os::SoundBuffer, std::uint32_t) { return true; };
    backend.set_sound_buffer_volume = [](os::SoundBuffer, int) { return true; };
    backend.sound_buffer_status = [](os::SoundBuffer) -> std::uint32_t { return take8(); };
    backend.active_window = []() -> os::Window { return 1; };
    backend.set_timer = [](os::Window, std::uintptr_t, std::uint32_t, os::TimerProcedure procedure) {
        g_tick = procedure;
        return true;
    };
    backend.kill_timer = [](os::Window, std::uintptr_t) {
        g_tick = nullptr;
        return true;
    };
    backend.sleep_ms = [](std::uint32_t) {};
    return backend;
}();

// A parameter string as a panel configuration might give it: none, one of the forms the
// gauges read (numbers with signs, blanks, overflow, trailing text), or any text at all.
constexpr int kParameterLength = 24;
char g_parameter_text[LINKAGE_MAX_GAUGES][kParameterLength + 1];

const char* take_parameters(int gauge) {
    // clang-format off
    static const char* const kForms[] = {
        "", "1", "2", "6", "-1", "x", " 1", "+2", "007", "1 2", "1,2", "1.5", "\t6", "-0", "- 1", "6x", "0x1",
        "2147483647", "2147483648", "-2147483649", "999999999999999999999999"};
    // clang-format on
    constexpr std::uint8_t kCount = sizeof kForms / sizeof kForms[0];
    std::uint8_t selector = take8();
    if (selector == 0xFF) return nullptr;
    if (selector < 0x80) return kForms[selector % kCount];
    char* text = g_parameter_text[gauge];
    int length = take8() % (kParameterLength + 1);
    for (int i = 0; i < length; ++i) text[i] = static_cast<char>(take8());
    text[length] = '\0';
    return text;
}

void call_services(std::int32_t service) {
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        if (Linkage.gauges[i]->callback != nullptr) Linkage.gauges[i]->callback(Linkage.gauges[i], service, 0);
}

void click_somewhere() {
    int gauges = 0;
    while (gauges < LINKAGE_MAX_GAUGES && Linkage.gauges[gauges] != nullptr) ++gauges;
    if (gauges == 0) return;
    GaugeHeader* gauge = Linkage.gauges[take8() % gauges];
    if (gauge->mouse == nullptr) return;
    int records = 0;
    while (gauge->mouse[records].kind != MOUSE_END && records < 512) ++records;
    if (records == 0) return;
    const MouseRect& record = gauge->mouse[take8() % records];
    std::int32_t x = static_cast<std::int32_t>(take32() % 400) - 50;
    std::int32_t y = static_cast<std::int32_t>(take32() % 400) - 50;
    std::uint32_t bits = take32();
    if (record.kind == MOUSE_CHILD && record.function != nullptr) record.function(x, y, bits);
    if (record.kind == MOUSE_TOOLTIP && record.tooltip != nullptr)
        for (int a = 0; a < record.tooltip->argument_count; ++a) {
            TooltipArgument& argument = record.tooltip->arguments[a];
            lookup_var(&argument.token);
            if (argument.number != nullptr) argument.number(argument.token.value, &argument, gauge);
            if (argument.text != nullptr && argument.text(argument.token.value, &argument, gauge) == nullptr)
                __builtin_trap();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TemporaryWorkingDirectory folder("hostile-host-fuzz");
    if (!folder.ok()) {
        std::fprintf(stderr, "hostile_host: no temporary working folder can be made\n");
        std::abort();
    }
    g_input = data;
    g_input_size = size;
    g_tick = nullptr;
    reset_module_state();
    ImportTable.panels.pointer = &g_panels;
    os::install_backend(&kBackend);
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        Linkage.gauges[i]->parameters = take_parameters(i);
    call_services(SERVICE_INSTALL);
    call_services(SERVICE_PRE_INITIALIZE);
    g_handshake = true;
    call_services(SERVICE_CONNECT);
    g_handshake = false;
    // Every sound as if loaded: the device answers for them all.
    for (int id = 0; id < SOUND_COUNT; ++id) SOUNDS[id].buffer = static_cast<os::SoundBuffer>(id + 1);
    for (int frame = 0; frame < 64 && g_input_size > 0; ++frame) {
        call_services(SERVICE_PRE_UPDATE);
        for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
            evaluate_tree(Linkage.gauges[i]->root, [](GaugeElement*, int, double) {});
        call_services(SERVICE_PRE_DRAW);
        std::uint8_t action = take8();
        if ((action & 1) != 0 && g_tick != nullptr) g_tick(1, 0x0113, 60, 0);
        if ((action & 2) != 0) click_somewhere();
        if ((action & 4) != 0) RADAR_SELECTOR = RADAR_SELECTOR != RADAR_SELECTOR_OFF ? RADAR_SELECTOR_OFF : RADAR_SELECTOR_50;
    }
    RADAR_SELECTOR = RADAR_SELECTOR_OFF;
    call_services(SERVICE_DISCONNECT);
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i) Linkage.gauges[i]->parameters = nullptr;
    os::install_backend(nullptr);
    return 0;
}
