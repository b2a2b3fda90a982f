// The name casing on any text, checked against what holds whatever the rules say: the text keeps its number
// of code points and every character that is no letter, a letter changes only its case, casing a name a
// second time changes nothing, and casing the words of a range changes only characters that casing the
// whole name changes, to what it changes them to.
//
// Input: one byte of settings, then the text (bytes that are not UTF-8 repaired). Settings bits 0-1: the
// locale (ICU's root, Turkish, Dutch, root again); bit 2: empty lists instead of the defaults; the bytes
// 2 and 3 of the text, when there are any, also give the range for CaseWords.
#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"

#include <QChar>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::u32string& text) {
  std::string utf8;
  for (char32_t c : text) ui::AppendUtf8(utf8, c);
  std::fprintf(stderr, "fuzz_casing: %s: \"%s\"\n", what, utf8.c_str());
  std::abort();
}

const zelbran::TNameCaser& Caser(unsigned settings) {
  static const char* const kLocales[] = {"", "tr_TR", "nl_NL", "C"};
  static std::optional<zelbran::TNameCaser> casers[8];
  auto& caser = casers[settings % 8];
  if (!caser) {
    zelbran::TCaseSettings chosen = settings & 4 ? zelbran::TCaseSettings() : zelbran::TNameCaser::DefaultSettings();
    chosen.Locale = kLocales[settings % 4];
    caser.emplace(std::move(chosen));
  }
  return *caser;
}

bool IsLetter(char32_t c) { return QChar::isLetter(c); }

// Whether two letters are one letter in two cases: the same after folding, or the same small letter (the
// Turkish "İ" and "i" under Turkish rules fold apart but are one letter).
bool SameLetter(char32_t a, char32_t b) {
  const auto fold = [](char32_t c) { return QChar::toCaseFolded(c); };
  const auto lower = [](char32_t c) { return QChar::toLower(c); };
  const auto dotless = [](char32_t c) { return c == U'\u0131' || c == U'\u0130' ? U'i' : c; };
  const auto sigma = [](char32_t c) { return c == U'\u03C2' ? U'\u03C3' : c; };
  return fold(a) == fold(b) || lower(a) == lower(b) ||
         sigma(dotless(lower(a))) == sigma(dotless(lower(b)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned settings = data[0];
  const std::string bytes = ui::RepairUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  std::u32string text;
  for (size_t pos = 0; pos < bytes.size();)
    if (const std::optional<char32_t> c = ui::DecodeUtf8(bytes, pos)) text.push_back(*c);
    else ++pos;
  const zelbran::TNameCaser& caser = Caser(settings);

  const std::u32string cased = caser.CaseName(text);
  if (cased.size() != text.size()) Fail("the number of code points changed", text);
  for (size_t k = 0; k < text.size(); ++k) {
    if (cased[k] == text[k]) continue;
    if (!IsLetter(text[k])) Fail("a character that is no letter changed", text);
    if (!SameLetter(cased[k], text[k])) Fail("a letter became another letter", text);
  }
  // The dotless "ı" has the capital "I", whose small letter outside Turkish rules is "i": the only letter
  // that a second casing may read otherwise.
  const bool turkish = settings % 4 == 1;
  if ((turkish || text.find(U'\u0131') == std::u32string::npos) && caser.CaseName(cased) != cased)
    Fail("casing the cased name again changed it", text);

  const size_t from = size > 2 ? data[1] % (text.size() + 2) : 0;
  const size_t to = size > 3 ? data[2] % (text.size() + 2) : from;
  const std::u32string words = caser.CaseWords(text, from, to);
  if (words.size() != text.size()) Fail("CaseWords changed the number of code points", text);
  for (size_t k = 0; k < text.size(); ++k)
    if (words[k] != text[k] && words[k] != cased[k]) Fail("CaseWords cased a word otherwise than CaseName", text);
  return 0;
}
