// TZelbran's formatting while the user types: the key hooks and the formatting pass run by Change.
#include "Zelbran.h"

void TZelbran::KeyDown(std::uint16_t& key, ui::TShiftState shift) { ui::TEdit::KeyDown(key, shift); }

void TZelbran::KeyPress(char32_t& key) { ui::TEdit::KeyPress(key); }

void TZelbran::Change() { ui::TEdit::Change(); }
