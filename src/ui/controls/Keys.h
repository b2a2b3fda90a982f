// Virtual-key codes and shift states, as the key hooks of controls receive them.
#pragma once

#include "ZelbranExport.h"

#include <cstdint>

namespace ui {

// Key codes of the classic virtual-key set; letters and digits are their capital ASCII codes.
inline constexpr std::uint16_t VK_BACK = 8;
inline constexpr std::uint16_t VK_TAB = 9;
inline constexpr std::uint16_t VK_RETURN = 13;
inline constexpr std::uint16_t VK_SHIFT = 16;
inline constexpr std::uint16_t VK_CONTROL = 17;
inline constexpr std::uint16_t VK_MENU = 18;
inline constexpr std::uint16_t VK_ESCAPE = 27;
inline constexpr std::uint16_t VK_SPACE = 32;
inline constexpr std::uint16_t VK_PRIOR = 33;
inline constexpr std::uint16_t VK_NEXT = 34;
inline constexpr std::uint16_t VK_END = 35;
inline constexpr std::uint16_t VK_HOME = 36;
inline constexpr std::uint16_t VK_LEFT = 37;
inline constexpr std::uint16_t VK_UP = 38;
inline constexpr std::uint16_t VK_RIGHT = 39;
inline constexpr std::uint16_t VK_DOWN = 40;
inline constexpr std::uint16_t VK_INSERT = 45;
inline constexpr std::uint16_t VK_DELETE = 46;
inline constexpr std::uint16_t VK_F1 = 112;
inline constexpr std::uint16_t VK_OEM_1 = 186;       // ;
inline constexpr std::uint16_t VK_OEM_PLUS = 187;    // =
inline constexpr std::uint16_t VK_OEM_COMMA = 188;   // ,
inline constexpr std::uint16_t VK_OEM_MINUS = 189;   // -
inline constexpr std::uint16_t VK_OEM_PERIOD = 190;  // .
inline constexpr std::uint16_t VK_OEM_2 = 191;       // /
inline constexpr std::uint16_t VK_OEM_3 = 192;       // `
inline constexpr std::uint16_t VK_OEM_4 = 219;       // [
inline constexpr std::uint16_t VK_OEM_5 = 220;       // backslash
inline constexpr std::uint16_t VK_OEM_6 = 221;       // ]
inline constexpr std::uint16_t VK_OEM_7 = 222;       // '
inline constexpr std::uint16_t VK_PROCESSKEY = 229;  // a key that an input method turns into text

// Each value is its own bit, so one byte can hold several modifiers at once: ssShift with ssCtrl
// gives 1 | 4 = 5. A further modifier needs an unused power of two, such as 8; a value of 3 would
// read as ssShift and ssAlt together.
enum class TShift : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The modifier keys held with a key.
class ZELBRAN_EXPORT TShiftState {
public:
  constexpr TShiftState() = default;
  // Implicit, so that a single TShift can be passed or compared where a TShiftState is expected.
  constexpr TShiftState(TShift s) : FBits(static_cast<std::uint8_t>(s)) {}
  // The | of two bytes yields an int; the cast back to a byte selects the private constructor
  // below.
  constexpr TShiftState operator|(TShiftState o) const { return TShiftState(static_cast<std::uint8_t>(FBits | o.FBits)); }
  // Ignores the other modifiers: with bits 5, Contains(ssCtrl) is true, while comparing with
  // ssCtrl alone by == is false.
  constexpr bool Contains(TShift s) const { return (FBits & static_cast<std::uint8_t>(s)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr bool operator==(const TShiftState&) const = default;

private:
  // Private and explicit, so outside code builds states from TShift values and not from raw
  // numbers.
  constexpr explicit TShiftState(std::uint8_t bits) : FBits(bits) {}
  std::uint8_t FBits = 0;
};

// A scoped enum has no built-in |, and the member operator needs a TShiftState on its left, so two
// plain TShift values combine only through this one.
constexpr TShiftState operator|(TShift a, TShift b) { return TShiftState(a) | TShiftState(b); }

}  // namespace ui
