// Tooltip text: the message-format inserts the module's tooltips use (%1!d!, %2!s!,
// %1!.2f!, %1!.2d!, %%, ...), each filled through its argument record.
#pragma once

#include <string>

#include "gauge/gauge.h"

namespace host {

using TokenRefresh = void (*)(MODULE_VAR* var);

// Formats the tooltip of `gauge`. For each insert the argument's token is refreshed with
// `refresh`, then its numeric callback (numeric inserts) or text callback (`!s!`) is called
// with the token value; without a callback the token value itself is used. An insert that
// is malformed or names a missing argument is printed as written.
std::string format_tooltip(const Tooltip& tooltip, GaugeHeader* gauge, TokenRefresh refresh);

// A host value used whole in a %d insert: truncated toward zero, NaN 0, saturated to 32 bits.
long long whole_value(double value);

}  // namespace host
