// Conversions between the layer's UTF-8 text with code-point offsets and Qt's UTF-16 strings.
#pragma once

#include "ZelbranExport.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace ui::qt {

inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// Half of a UTF-16 pair standing alone (as a clipboard may hold it) becomes U+FFFD, one code point as the
// offsets below count it.
ZELBRAN_EXPORT std::string ToStdString(const QString& text);

// A word list, one entry a string, each way.
ZELBRAN_EXPORT QStringList ToQStringList(const std::vector<std::string>& lines);
ZELBRAN_EXPORT std::vector<std::string> ToLines(const QStringList& list);

// The code-point offset of a UTF-16 offset; an offset inside a surrogate pair counts the pair as passed.
ZELBRAN_EXPORT int CodePointOffset(const QString& text, int utf16Offset);
// The UTF-16 offset of a code-point offset, clamped to the text.
ZELBRAN_EXPORT int Utf16Offset(const QString& text, int codePointOffset);
ZELBRAN_EXPORT int CodePointLength(const QString& text);

}  // namespace ui::qt
