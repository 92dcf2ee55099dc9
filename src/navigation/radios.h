// The radio tuning panels NAV1, NAV2, COM1, COM2, ADF and ADF2, and the frequency digits
// that the navigation controller's VHF NAV windows share with them.
#pragma once

#include <cstdint>

// COM2 keeps its own frequency and never hands it to the simulator: tenths of a MHz
// (1345 is 134.5 MHz; the hundreds digit is always shown as 1) and the 25 kHz quarter
// steps 0 to 3 above it (134.500, .525, .550, .575).
extern double COM2_FREQ;
extern double COM2_STEP;

// 134.50 MHz, no quarter step.
void com2_reset();

// The digits of a VHF frequency token, left to right: 16-bit BCD without the leading 1
// (0x1795 is 117.95 MHz), shown as 1 1 7 . 9 5. A reading below 0 shows 1 0 0 . 0 0.
struct VhfDigits {
    std::int32_t digit[5];
};
VhfDigits vhf_digits(double bcd_token);
