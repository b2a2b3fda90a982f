// Conversions and offsets between the layer's UTF-8 text and UTF-16 strings.
#include "ui/qt/QtText.h"

#include "ui/core/Utf8.h"

namespace ui::qt {

std::string ToStdString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = text[i].unicode();
    // An ASCII unit is its own UTF-8 byte, so it skips the surrogate tests and the encoder.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // The bound on i + 1 comes first, so a high half at the very end is never paired with a unit
    // past the text and falls to the replacement below.
    if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
      ++i;
    } else if (QChar::isSurrogate(c))
      c = 0xFFFD;
    ui::AppendUtf8(out, c);
  }
  return out;
}

QStringList ToQStringList(const std::vector<std::string>& lines) {
  QStringList result;
  result.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) result << ToQString(line);
  return result;
}

std::vector<std::string> ToLines(const QStringList& list) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(list.size()));
  for (const QString& line : list) lines.push_back(ToStdString(line));
  return lines;
}

int CodePointOffset(const QString& text, int utf16Offset) {
  int count = 0;
  const int end = std::min<int>(utf16Offset, static_cast<int>(text.size()));
  // The pair test looks past end, up to the text's size: in one letter, a pair and one letter,
  // offsets 2 and 3 both give 2.
  for (int i = 0; i < end; ++i, ++count)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return count;
}

// Steps over whole pairs, so the result never splits one: in that same text, 2 gives 3. A negative
// offset gives 0.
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
