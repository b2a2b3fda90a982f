// Offsets between code points and UTF-16 units.
#include "ui/qt/QtText.h"

namespace ui::qt {

int CodePointOffset(const QString& text, int utf16Offset) {
  int count = 0;
  const int end = std::min<int>(utf16Offset, static_cast<int>(text.size()));
  for (int i = 0; i < end; ++i, ++count)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return count;
}

int Utf16Offset(const QString& text, int codePointOffset) {
  int i = 0;
  for (int k = 0; k < codePointOffset && i < text.size(); ++k) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    ++i;
  }
  return i;
}

int CodePointLength(const QString& text) { return CodePointOffset(text, static_cast<int>(text.size())); }

}  // namespace ui::qt
