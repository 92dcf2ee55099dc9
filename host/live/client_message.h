// What the page sends the live cockpit: one short line of words per WebSocket text message,
//   press W X Y    the left button pressed at pixel X, Y of panel window W
//   move X Y       the pressed pointer moved, in pixels of the window it was pressed on
//   release        the button let go
//   hover W X Y    the pointer resting over that pixel: asks for the cursor and tooltip
//   key NAME       a flying key (flying_keys.h)
//   window N open|close
//   preset cruise|ground|cold      start the panel again in that state
//   scenario NAME  fly one of the offered scenarios
//   pause          pause or go on
//   rate RATE      the simulation rate, one of kRates
//   sound on|off   stream the cockpit sound or stop
//   token N        asks for a host token's value
// Anything else is refused with the reason, and the caller drops it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace live {

// A longer message is dropped unread.
constexpr std::size_t kMaxMessageBytes = 200;

enum class Verb { press, move, release, hover, key, window, preset, scenario, pause, rate, sound, token };

struct ClientMessage {
    Verb verb = Verb::release;
    std::array<int, 3> numbers{};  // the whole-number arguments in order
    std::string word;              // the word argument, if the verb takes one
};

// False with `why` when the text is not one of the lines above.
bool parse_client_message(std::string_view text, ClientMessage& message, std::string& why);

}  // namespace live
