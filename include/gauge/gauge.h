/* The contract between the gauge module and its host.
 *
 * Plain C, standard layout: the module exports `ImportTable` and `Linkage`, the host
 * fills in the PANELS pointer and the gauges' parameter strings, reads the element trees
 * and mouse lists, refreshes the tokens of each value channel, calls the callbacks and
 * draws. Every record here is our own platform-neutral definition. */
#ifndef GAUGE_GAUGE_H
#define GAUGE_GAUGE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- host tokens ------------------------------------------------------------------ */

/* One host token: the module fills in `token`, `lookup_var` writes `value`. */
typedef struct MODULE_VAR {
    int32_t token;
    int32_t reserved;
    double value;
} MODULE_VAR;

/* ---- elements ---------------------------------------------------------------------- */

enum ElementKind {
    ELEMENT_STATIC_IMAGE = 0,
    ELEMENT_NEEDLE = 1,
    ELEMENT_SLIDER = 3,
    ELEMENT_ICON = 4,
    ELEMENT_MOVING_IMAGE = 5,
    ELEMENT_SPRITE = 6
};

/* Bit 30 of the drawing flags hides an element; its children are drawn by their own flag. */
#define ELEMENT_HIDDEN 0x40000000u

typedef struct GaugeElement GaugeElement;
typedef struct GaugeHeader GaugeHeader;

/* Returns the channel value; may read the refreshed token values of all the element's channels. */
typedef double (*ElementCallback)(GaugeElement* element);

/* One moving property of an element. The host refreshes `token` (when its number is not 0)
 * before it evaluates the element; the value is the callback's result when there is a
 * callback, else the token value. Sliders and sprites multiply by `scale`; moving images
 * map the value within [minimum, maximum] onto their strip. */
typedef struct ValueChannel {
    MODULE_VAR token;
    ElementCallback callback;
    double scale;
    double minimum;
    double maximum;
} ValueChannel;

/* A point on the dial face (gauge pixels) and the dial value printed there. */
typedef struct NonlinearityEntry {
    int32_t x;
    int32_t y;
    double value;
} NonlinearityEntry;

/* (host failure-system number, host action number), the list ended by (0, 0). */
typedef struct FailureEntry {
    int32_t system;
    int32_t action;
} FailureEntry;

/* Channel slots by kind. */
enum {
    CHANNEL_NEEDLE = 0,
    CHANNEL_ICON = 0,
    CHANNEL_X = 0,
    CHANNEL_Y = 1,
    CHANNEL_ROTATION = 2,
    ELEMENT_CHANNELS = 3
};

/* One element of a gauge's tree; the fields a kind does not use stay zero.
 *   static image: bitmap, x/y
 *   needle:       bitmap, x/y = pivot on the gauge, offset = pivot inside the bitmap,
 *                 channel 0, optional nonlinearity table, rate setting
 *   slider:       bitmap, x/y, channels X and Y each with a scale
 *   icon:         first bitmap id, icon_count, x/y, channel 0 (integer part selects the icon, -1 none)
 *   moving image: bitmap (the strip), x/y, channels X and Y each with [minimum, maximum]
 *   sprite:       texture bitmap, x/y, offset = centre, channels X, Y, ROTATION with scales,
 *                 texture_scale_x/y */
struct GaugeElement {
    int32_t kind;
    int32_t bitmap;
    int32_t x;
    int32_t y;
    int32_t offset_x;
    int32_t offset_y;
    uint32_t flags;
    int32_t icon_count;
    int32_t rate;
    int32_t table_count;
    const NonlinearityEntry* table;
    const FailureEntry* failures;
    GaugeElement* const* children; /* null-terminated, drawn over the element in list order */
    ValueChannel channels[ELEMENT_CHANNELS];
    double texture_scale_x;
    double texture_scale_y;
};

/* ---- mouse list ---------------------------------------------------------------------- */

enum MouseRecordKind {
    MOUSE_END = 0,
    MOUSE_PARENT = 1,
    MOUSE_CHILD = 2,
    MOUSE_END_PARENT = 3,
    MOUSE_TOOLTIP = 4
};

enum MouseCursor {
    CURSOR_NONE = -1,
    CURSOR_ARROW = 0,
    CURSOR_UP = 1,
    CURSOR_DOWN = 2,
    CURSOR_LEFT = 3,
    CURSOR_RIGHT = 4,
    CURSOR_HAND = 5
};

#define MOUSE_LEFT_PRESS 0x20000000u
#define MOUSE_REPEAT 0x00200000u
#define MOUSE_MOVE 0x00800000u
#define MOUSE_LEFT_RELEASE 0x00020000u

/* Pointer position inside the area (area pixels) and the event bits of the event; returns 0. */
typedef int32_t (*MouseFunction)(int32_t x, int32_t y, uint32_t event_bits);

typedef struct TooltipArgument TooltipArgument;
typedef double (*TooltipNumberCallback)(double number, const TooltipArgument* argument,
                                        GaugeHeader* gauge);
/* The returned text stays valid after the call (a constant). */
typedef const char* (*TooltipTextCallback)(double number, const TooltipArgument* argument,
                                           GaugeHeader* gauge);

/* One insert of a tooltip. The record begins with its MODULE_VAR: the host refreshes it,
 * then calls the numeric callback (numeric inserts) or the text callback (`!s!` inserts)
 * with the token value; without a callback the token value itself is used. */
struct TooltipArgument {
    MODULE_VAR token;
    TooltipNumberCallback number;
    TooltipTextCallback text;
};

typedef struct Tooltip {
    const char* text; /* message-format inserts: %1!d!, %2!s!, %1!.2f!, %1!.2d!, %% */
    int32_t argument_count;
    TooltipArgument* arguments;
} Tooltip;

/* One MOUSERECT record. Child boxes are relative to the enclosing parent region; a parent
 * box of (0, 0, 0, 0) is the whole gauge. A child area carries a host key event (sent by
 * the host itself), a mouse function, or neither. */
typedef struct MouseRect {
    int32_t kind;
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t cursor;
    uint32_t event_bits;
    uint32_t key_event;
    MouseFunction function;
    const Tooltip* tooltip;
} MouseRect;

/* ---- gauges ---------------------------------------------------------------------------- */

enum GaugeService {
    SERVICE_INSTALL = 2,
    SERVICE_PRE_INITIALIZE = 4,
    SERVICE_PRE_UPDATE = 6,
    SERVICE_PRE_DRAW = 10,
    SERVICE_CONNECT = 14,
    SERVICE_DISCONNECT = 15
};

#define GAUGE_HEADER_VERSION 800

typedef void (*GaugeCallback)(GaugeHeader* gauge, int32_t service, uintptr_t datum);
/* The seven routine entries: query, install, initialise, update, generate, draw, kill.
 * install and generate pass on the host's argument; the others receive 0. */
typedef void (*GaugeRoutine)(uintptr_t argument);

enum GaugeRoutineIndex {
    ROUTINE_QUERY = 0,
    ROUTINE_INSTALL,
    ROUTINE_INITIALIZE,
    ROUTINE_UPDATE,
    ROUTINE_GENERATE,
    ROUTINE_DRAW,
    ROUTINE_KILL,
    GAUGE_ROUTINES
};

struct GaugeHeader {
    int32_t header_version;
    int32_t default_size;
    const char* name;
    GaugeElement* root;
    GaugeRoutine routines[GAUGE_ROUTINES];
    const MouseRect* mouse; /* or null */
    GaugeCallback callback; /* or null */
    const char* parameters; /* written by the host from the panel configuration line */
};

/* ---- the host's panel services ----------------------------------------------------------- */

typedef struct PANELS {
    void (*lookup_var)(MODULE_VAR* var);
    void (*trigger_key_event)(uint32_t event, uint32_t value);
    /* Evaluates `code`; the double receives the numeric result. The module passes null for
     * the integer and text results. Returns nonzero when the expression was understood. */
    int32_t (*execute_calculator_code)(const char* code, double* number, int32_t* integer,
                                       const char** text);
    void (*element_list_query)(GaugeElement* root);
    void (*element_list_install)(GaugeElement* root, uintptr_t argument);
    void (*element_list_initialize)(GaugeElement* root);
    void (*element_list_update)(GaugeElement* root);
    void (*element_list_generate)(GaugeElement* root, uintptr_t argument);
    void (*element_list_plot)(GaugeElement* root);
    void (*element_list_kill)(GaugeElement* root);
} PANELS;

/* ---- exported tables ------------------------------------------------------------------------- */

#define IMPORT_PANELS_ID 0x0F
#define LINKAGE_MODULE_ID 0x13
#define LINKAGE_HOST_VERSION 0x900
/* The complete gauge list has 135 entries for 134 gauges: one header, PITOT, stands at two
 * places, and hosts may count positions, so both stay. */
#define LINKAGE_MAX_GAUGES 135

typedef struct ImportEntry {
    int32_t id;
    void* pointer;
} ImportEntry;

/* First entry (0x0F, PANELS*) written by the host, then (0, null). */
typedef struct ImportTableRecord {
    ImportEntry panels;
    ImportEntry end;
} ImportTableRecord;

typedef struct LinkageRecord {
    int32_t module_id;
    void (*module_init)(void);
    void (*module_deinit)(void);
    uint32_t flags;
    uint32_t priority;
    uint32_t host_version;
    GaugeHeader* gauges[LINKAGE_MAX_GAUGES + 1]; /* in order, ended by null; a header may repeat */
} LinkageRecord;

#define GAUGE_IMPORT_SYMBOL "ImportTable"
#define GAUGE_LINKAGE_SYMBOL "Linkage"

#ifdef __cplusplus
}
#endif

#endif
