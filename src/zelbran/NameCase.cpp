// Name casing: which letters of a name's words are capitals, by the word lists and the rules of names.
#include "NameCase.h"

#include "NameSplit.h"
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// The default lists, one entry a line, compiled in from data/ at build time.
extern const char kLowerParticlesText[];
extern const char kKnownSpellingsText[];

namespace zelbran {
namespace {

// The case rules of a locale that differ from ICU's root ones in a way a name shows.
enum class TLocaleRules {
  Root,
  Turkic,  // "i" capitalises to "İ", "I" lowers to "ı"
  Dutch,   // "ij" begins a word as "IJ"
};

TLocaleRules RulesOf(const std::string& locale) {
  const std::string name = ui::LocaleCollator::NormaliseLocaleName(locale);
  const std::string language = name.substr(0, name.find_first_of("_-"));
  if (language == "tr" || language == "az") return TLocaleRules::Turkic;
  if (language == "nl") return TLocaleRules::Dutch;
  return TLocaleRules::Root;
}

std::u32string FromUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (const std::optional<char32_t> c = ui::DecodeUtf8(text, pos)) {
      out.push_back(*c);
    } else {
      // A byte that starts no character stands for one unknown character, as repaired text would.
      out.push_back(U'\uFFFD');
      ++pos;
    }
  }
  return out;
}

// The lines of an embedded list, without blanks at their ends; empty lines are left out.
std::vector<std::string> ListLines(const char* text) {
  std::vector<std::string> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

// Names are mostly ASCII, which the character tests answer without asking ICU.
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsLetter(char32_t c) { return c < 0x80 ? IsAsciiLetter(c) : (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }
bool IsMark(char32_t c) { return c >= 0x80 && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }
bool IsDigit(char32_t c) { return c < 0x80 ? c >= U'0' && c <= U'9' : u_isdigit(static_cast<UChar32>(c)) != 0; }
bool HasCase(char32_t c) {
  if (c < 0x80) return IsAsciiLetter(c);
  return u_islower(static_cast<UChar32>(c)) || u_isupper(static_cast<UChar32>(c)) ||
         u_istitle(static_cast<UChar32>(c));
}
// The apostrophes a name is typed with: ASCII, the typographic one, the modifier letter and the backquote.
bool IsApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'\u02BC' || c == U'`'; }
// What separates the words of a name: white space and the comma ("Smith, Ann").
bool IsWordBreak(char32_t c) {
  if (c < 0x80) return c == U',' || c == U' ' || (c >= U'\t' && c <= U'\r');
  return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

// The small form of a letter: "I" gives "ı" under Turkish rules, "i" elsewhere.
char32_t LowerLetter(char32_t c, TLocaleRules rules) {
  if (rules == TLocaleRules::Turkic) {
    if (c == U'I') return U'\u0131';
    if (c == U'\u0130') return U'i';
  }
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

// The capital that begins a word: "i" gives "İ" under Turkish rules, "ǆ" gives "ǅ".
char32_t TitleLetter(char32_t c, TLocaleRules rules) {
  if (rules == TLocaleRules::Turkic && c == U'i') return U'\u0130';
  return static_cast<char32_t>(u_totitle(static_cast<UChar32>(c)));
}

// The capital within a word written in capitals ("JJ", "XIV").
char32_t UpperLetter(char32_t c, TLocaleRules rules) {
  if (rules == TLocaleRules::Turkic && c == U'i') return U'\u0130';
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// The form of a word in which case and apostrophe style no longer show, for looking it up in a list, in
// UTF-8 (short keys need no allocation): "O’BRIEN" and "o'brien" give the same key. With dropPeriods,
// periods are left out ("Ph.D." as "phd"). Keys are in NFC, so that a decomposed accent finds the entry
// with a precomposed one.
std::string FoldKey(std::u32string_view word, TLocaleRules rules, bool dropPeriods) {
  // The ASCII letters that most words are made of, one byte each, gathered on the stack.
  constexpr size_t kShort = 32;
  std::array<char, kShort> bytes;
  size_t ascii = 0, length = 0;
  for (; ascii < word.size() && ascii < kShort; ++ascii) {
    const char32_t c = word[ascii];
    if (c >= 0x80 || (c == U'I' && rules == TLocaleRules::Turkic)) break;
    if (dropPeriods && c == U'.') continue;
    bytes[length++] = static_cast<char>(c == U'`' ? U'\'' : c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
  }
  std::string key(bytes.data(), length);
  if (ascii == word.size()) return key;
  bool composed = true;
  const uint32_t options = rules == TLocaleRules::Turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
  for (char32_t c : word.substr(ascii)) {
    if (dropPeriods && c == U'.') continue;
    if (IsApostrophe(c)) c = U'\'';
    if (c < 0x80 && !(c == U'I' && rules == TLocaleRules::Turkic)) {
      key.push_back(static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c));
      continue;
    }
    // Through the small form first, so that a key is the same from the letters as typed and as cased:
    // "İ" is "i" outside Turkish rules, where folding alone would keep it.
    c = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(LowerLetter(c, rules)), options));
    if (!ui::IsValidCodePoint(c)) c = U'\uFFFD';
    // Only a character that may combine with its neighbours needs the normaliser.
    if (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NFC_QUICK_CHECK) != UNORM_YES) composed = false;
    ui::AppendUtf8(key, c);
  }
  if (composed) return key;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return key;
  const icu::UnicodeString normal = nfc->normalize(icu::UnicodeString::fromUTF8(key), status);
  if (U_FAILURE(status)) return key;
  std::string out;
  normal.toUTF8String(out);
  return out;
}

// One word of the text: the code points [Begin, End).
struct TWord {
  size_t Begin = 0;
  size_t End = 0;
};

// The first word that ends after pos, if any ("ann lee" from 3 on: "lee"); a position inside a word gives
// that word.
std::optional<TWord> WordFrom(std::u32string_view text, size_t pos) {
  while (pos > 0 && pos < text.size() && !IsWordBreak(text[pos - 1]) && !IsWordBreak(text[pos])) --pos;
  while (pos < text.size() && IsWordBreak(text[pos])) ++pos;
  if (pos >= text.size()) return std::nullopt;
  size_t end = pos;
  while (end < text.size() && !IsWordBreak(text[end])) ++end;
  return TWord{pos, end};
}

// The last word that begins before end, if any.
std::optional<TWord> WordBefore(std::u32string_view text, size_t end) {
  end = std::min(end, text.size());
  while (end > 0 && IsWordBreak(text[end - 1])) --end;
  if (end == 0) return std::nullopt;
  while (end < text.size() && !IsWordBreak(text[end])) ++end;
  size_t begin = end;
  while (begin > 0 && !IsWordBreak(text[begin - 1])) --begin;
  return TWord{begin, end};
}

// Where a remark in brackets that ends the text begins, or npos: "Colin Powell, USA (Ret.)" from "(Ret.)" on,
// "Ann Lee, USA (" while it is typed. Its bracket opens one of the last few words (a bracket alone only the
// last) and closes, if at all, at the end of the text's last word.
size_t RemarkBegin(std::u32string_view text) {
  constexpr int kRemarkWords = 4;
  size_t end = text.size();
  while (end > 0 && IsWordBreak(text[end - 1])) --end;
  int words = 0;  // the blanks passed, from the end, which bound the search
  for (size_t k = end; k > 0 && words < kRemarkWords; --k) {
    const char32_t c = text[k - 1];
    if (c > U')') continue;  // neither a bracket nor an ASCII blank
    if (c == U')') {
      if (k != end) return std::u32string_view::npos;
    } else if (c == U'(') {
      if (k > 1 && !IsWordBreak(text[k - 2])) return std::u32string_view::npos;
      return words > 0 && IsWordBreak(text[k]) ? std::u32string_view::npos : k - 1;
    } else if (IsWordBreak(c)) {
      words += !IsWordBreak(text[k]);
    }
  }
  return std::u32string_view::npos;
}

// Where the parts of a name begin, as code point offsets: the given name (its first word after the greetings),
// the word two after it, and the suffix words at its end; an offset past the end where there is none.
struct TFrame {
  size_t GivenBegin = std::u32string_view::npos;
  size_t ThirdBegin = std::u32string_view::npos;
  size_t TailBegin = std::u32string_view::npos;
  bool Continues = false;  // a blank follows the last word: more of the name is to come
};

// Where a word stands in the name, as far as its casing depends on it.
struct TPlace {
  bool Greeting = false;  // one of the greetings that begin the name ("Dr.")
  bool Suffix = false;    // one of the suffix words that end it ("Jr.", "III", "PhD")
  // A listed particle here is written small: a name word after the given name and before the surname,
  // or before the blank that a surname still to be typed will follow ("Pieter van ").
  bool Lowerable = false;
  // A one-letter particle here is the conjunction between two surnames ("Ruiz y Picasso").
  bool Conjunction = false;
  // A listed particle joined to the word ("al-", "d'") is written small: any name word but the first.
  bool PrefixLowerable = false;
};

// The canonical Roman numerals from 2 to 30, in small letters.
const std::unordered_set<std::string>& RomanNumerals() {
  static const std::unordered_set<std::string> numerals = [] {
    std::unordered_set<std::string> set;
    const std::array<std::string, 10> ones{"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
    const std::array<std::string, 4> tens{"", "x", "xx", "xxx"};
    for (int n = 2; n <= 30; ++n) set.insert(tens[static_cast<size_t>(n / 10)] + ones[static_cast<size_t>(n % 10)]);
    return set;
  }();
  return numerals;
}

// Whether a key is a Roman numeral from II to XXX; the dotless "ı" that Turkish rules give "I" counts as
// "i", since a numeral is no Turkish word.
bool IsRomanNumeral(const std::string& key) {
  if (key.size() > 8) return false;
  std::string plain;
  for (size_t k = 0; k < key.size(); ++k) {
    if (key.compare(k, 2, "\xC4\xB1") == 0) {
      plain.push_back('i');
      ++k;
    } else {
      plain.push_back(key[k]);
    }
  }
  return RomanNumerals().count(plain) != 0;
}

// One syllable as Korean, Wade-Giles and Cantonese romanisations write them: a consonant onset, a vowel
// nucleus and a final consonant, each possibly empty but the nucleus ("jong", "un", "kai", "shek", "hwa").
bool IsEastAsianSyllable(std::string_view syllable) {
  static const std::string_view kOnsets[] = {
      "", "b", "c", "ch", "d", "f", "g", "gw", "h", "hs", "j", "jj", "k", "kk", "kw", "l", "m", "n",
      "ng", "p", "pp", "q", "r", "s", "sh", "ss", "t", "ts", "tt", "tz", "w", "x", "y", "z", "zh"};
  static const std::string_view kNuclei[] = {
      "a",  "ae", "ai", "ao", "e",  "ee", "ei", "eo",  "eou", "eu", "i",   "ia", "iao",
      "ie", "io", "iu", "o",  "oe", "oi", "oo", "ou",  "u",   "ua", "uai", "ue", "ui",
      "uo", "wa", "wae", "we", "wi", "wo", "ya", "yae", "ye", "yeo", "yo", "yu"};
  static const std::string_view kCodas[] = {"", "n", "ng", "m", "p", "t", "k", "l", "h", "r"};
  for (std::string_view onset : kOnsets) {
    if (syllable.substr(0, onset.size()) != onset) continue;
    for (std::string_view coda : kCodas) {
      if (onset.size() + coda.size() >= syllable.size()) continue;
      if (syllable.substr(syllable.size() - coda.size()) != coda) continue;
      const std::string_view nucleus = syllable.substr(onset.size(), syllable.size() - onset.size() - coda.size());
      if (std::find(std::begin(kNuclei), std::end(kNuclei), nucleus) != std::end(kNuclei)) return true;
    }
  }
  return false;
}

// A given name of two syllables joined by a hyphen, written with one capital: "jong-un", "kai-shek".
bool IsEastAsianGivenName(std::string_view key) {
  const size_t hyphen = key.find('-');
  if (hyphen == std::string_view::npos) return false;
  return IsEastAsianSyllable(key.substr(0, hyphen)) && IsEastAsianSyllable(key.substr(hyphen + 1));
}

bool IsLatinConsonant(char c) {
  return c >= 'a' && c <= 'z' && c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u' && c != 'y';
}

// The middle dot of the Catalan "l·l", inside a word: "Marcel·lí".
bool IsCatalanMiddleDot(std::u32string_view text, size_t pos, TWord word) {
  const auto isL = [](char32_t c) { return c == U'l' || c == U'L'; };
  return text[pos] == U'\u00B7' && pos > word.Begin && pos + 1 < word.End && isL(text[pos - 1]) && isL(text[pos + 1]);
}

}  // namespace

struct TNameCaser::TImpl {
  TCaseSettings Settings;
  TLocaleRules Rules = TLocaleRules::Root;
  std::unordered_set<std::string> Particles;                      // keys with periods kept
  std::unordered_map<std::string, std::u32string> Known;           // keys without periods
  std::unordered_map<std::string, std::u32string> SuffixEntries;   // keys without periods
  std::unordered_set<std::string> Greetings;                       // keys without periods

  explicit TImpl(TCaseSettings settings) : Settings(std::move(settings)), Rules(RulesOf(Settings.Locale)) {
    for (const std::string& entry : Settings.LowerParticles) Particles.insert(Key(FromUtf8(entry), false));
    // The first of two entries with the same key wins, as a list read from the top would have it.
    for (const std::string& entry : Settings.KnownSpellings) {
      const std::u32string spelling = FromUtf8(entry);
      Known.emplace(Key(spelling, true), spelling);
    }
    for (const std::string& entry : Settings.Suffixes) {
      const std::u32string spelling = FromUtf8(entry);
      SuffixEntries.emplace(Key(spelling, true), spelling);
    }
    for (const std::string& entry : Settings.Greetings) Greetings.insert(Key(FromUtf8(entry), true));
    Particles.erase(std::string());
    Known.erase(std::string());
    SuffixEntries.erase(std::string());
    Greetings.erase(std::string());
  }

  std::string Key(std::u32string_view word, bool dropPeriods) const { return FoldKey(word, Rules, dropPeriods); }

  // The known spelling of a key without periods, or none.
  const std::u32string* KnownSpelling(const std::string& key) const {
    const auto found = Known.find(key);
    return found == Known.end() ? nullptr : &found->second;
  }

  bool IsSuffixWord(std::u32string_view word) const {
    const std::string key = Key(word, true);
    return SuffixEntries.count(key) || IsRomanNumeral(key);
  }

  // A particle joined to its surname by a hyphen, listed with or without it ("al-" of "al-Farsi").
  bool IsJoinedParticle(std::string key) const {
    if (Particles.count(key)) return true;
    key.push_back('-');
    return Particles.count(key) != 0;
  }

  TFrame Frame(std::u32string_view text) const;
  TPlace PlaceOf(std::u32string_view text, const TFrame& frame, TWord word) const;
  void CaseWord(std::u32string_view text, TWord word, const TPlace& place, std::u32string& out) const;
  void Lower(std::u32string_view text, TWord word, std::u32string& out) const;
  void Spell(TWord word, std::u32string_view spelling, std::u32string& out) const;
  void Upper(TWord word, std::u32string& out) const;

  // The rules of a whole word, in the order they are tried on the word in small letters: each cases the
  // word and says so, or leaves it and says no.
  // `exact` is the key of the word as typed, `bare` the key without its periods.
  bool SpellKnown(TWord word, const std::string& bare, std::u32string& out) const;
  bool CaseSuffix(TWord word, const TPlace& place, const std::string& bare, std::u32string& out) const;
  bool CaseNumeral(TWord word, const TPlace& place, const std::string& bare, std::u32string& out) const;
  bool KeepParticleSmall(const TPlace& place, const std::string& exact) const;
  bool CaseInitials(TWord word, const TPlace& place, const std::string& exact, std::u32string& out) const;
  bool CaseEastAsianGivenName(TWord word, const std::string& exact, std::u32string& out) const;
  bool CaseGaelicMutation(std::u32string_view text, TWord word, const std::string& exact, std::u32string& out) const;
  void KeepDottedCapital(std::u32string_view text, TWord word, std::u32string& out) const;
  bool ElisionSmall(std::u32string_view text, TWord word, TWord segment, std::u32string_view out) const;
  // The key of the word before `word`, or "" at the start.
  std::string KeyBefore(std::u32string_view text, TWord word) const {
    const std::optional<TWord> before = word.Begin > 0 ? WordBefore(text, word.Begin - 1) : std::nullopt;
    return before ? Key(text.substr(before->Begin, before->End - before->Begin), false) : std::string();
  }
  void CaseSegments(std::u32string_view text, TWord word, const TPlace& place, std::u32string& out) const;

  // The rules of one piece of a word, after its first letter, `first`, has become a capital.
  // `lookUp`: the piece is not the whole word, whose spelling was looked up already.
  void CaseSegment(TWord segment, bool joinedParticle, bool lookUp, std::u32string& out) const;
  bool CaseDutchIJ(size_t first, TWord segment, std::u32string& out) const;
  bool CaseMc(size_t first, TWord segment, std::u32string& out) const;
  bool CaseMac(size_t first, TWord segment, std::u32string& out) const;
};

// The frame of the name: the greetings at the start ("Dr. Ann Lee"), the suffix words at the end ("Ann Lee,
// PhD", "Louis XIV", "Colin Powell, USA (Ret.)"), and between them the name, from the given name to the
// surname. Only the words at the two ends are read, so that casing one word of a long text does not read all
// of it.
TFrame TNameCaser::TImpl::Frame(std::u32string_view text) const {
  TFrame frame;
  const auto spelt = [&](const TWord& w) { return text.substr(w.Begin, w.End - w.Begin); };
  std::optional<TWord> word = WordFrom(text, 0);
  bool greeting = false;
  while (word) {
    if (Greetings.count(Key(spelt(*word), true))) {
      greeting = true;
      word = WordFrom(text, word->End);
      continue;
    }
    // A listed particle between two greetings joins them: "Mr. and Mrs.", "Sr. y Sra.".
    const std::optional<TWord> next = greeting ? WordFrom(text, word->End) : std::nullopt;
    if (!next || !Particles.count(Key(spelt(*word), false)) || !Greetings.count(Key(spelt(*next), true))) break;
    word = next;
  }
  if (!word) return frame;
  frame.GivenBegin = word->Begin;
  const std::optional<TWord> second = WordFrom(text, word->End);
  const std::optional<TWord> third = second ? WordFrom(text, second->End) : std::nullopt;
  if (third) frame.ThirdBegin = third->Begin;
  // At least one word of the name stays before the suffixes, which a remark in brackets may follow.
  std::optional<TWord> last = WordBefore(text, text.size());
  if (const size_t remark = RemarkBegin(text); remark != std::u32string_view::npos && remark > frame.GivenBegin)
    last = WordBefore(text, remark);
  frame.TailBegin = text.size();
  while (last && last->Begin > frame.GivenBegin &&
         IsSuffixWord(text.substr(last->Begin, last->End - last->Begin))) {
    frame.TailBegin = last->Begin;
    last = WordBefore(text, last->Begin);
  }
  // A blank after the last word means the name goes on: a particle there is not the surname.
  const std::optional<TWord> end = WordBefore(text, text.size());
  frame.Continues = frame.TailBegin == text.size() && end && end->End < text.size() &&
                    text.substr(end->End).find(U',') == std::u32string_view::npos;
  return frame;
}

TPlace TNameCaser::TImpl::PlaceOf(std::u32string_view text, const TFrame& frame, TWord word) const {
  TPlace place;
  place.Greeting = word.Begin < frame.GivenBegin;
  place.Suffix = word.Begin >= frame.TailBegin;
  const bool nameWord = !place.Greeting && !place.Suffix;
  const std::optional<TWord> next = WordFrom(text, word.End);
  const bool nameWordAfter = next && next->Begin < frame.TailBegin;
  place.Lowerable = nameWord && word.Begin > frame.GivenBegin && (nameWordAfter || frame.Continues);
  place.Conjunction = place.Lowerable && word.Begin >= frame.ThirdBegin;
  place.PrefixLowerable = nameWord && word.Begin > frame.GivenBegin;
  return place;
}

// Every letter small, as if so typed: "ΣΟΦΟΚΛΗΣ" gives "σοφοκλης" with the final sigma "ς"; a final sigma
// that letters follow is one no more ("Μητς" typed on to "Μητςο" gives "μητσο").
void TNameCaser::TImpl::Lower(std::u32string_view text, TWord word, std::u32string& out) const {
  for (size_t p = word.Begin; p < word.End; ++p) {
    const char32_t c = text[p];
    if (!IsLetter(c)) continue;
    if (c == U'\u03A3' || c == U'\u03C2') {
      size_t next = p + 1;
      while (next < text.size() && IsMark(text[next])) ++next;
      const bool letterAfter = next < text.size() && IsLetter(text[next]);
      const bool letterBefore = p > word.Begin && (IsLetter(text[p - 1]) || IsMark(text[p - 1]));
      out[p] = c == U'\u03C2' && !letterAfter ? c : letterBefore && !letterAfter ? U'\u03C2' : U'\u03C3';
      continue;
    }
    out[p] = LowerLetter(c, Rules);
  }
}

// The letters of the word in the case of the spelling's letters, one for one; what is not a letter stays
// as typed: "ph.d." with the spelling "PhD" gives "Ph.D.".
void TNameCaser::TImpl::Spell(TWord word, std::u32string_view spelling, std::u32string& out) const {
  size_t s = 0;
  for (size_t p = word.Begin; p < word.End; ++p) {
    if (!IsLetter(out[p])) continue;
    while (s < spelling.size() && !IsLetter(spelling[s])) ++s;
    if (s == spelling.size()) return;
    const char32_t model = spelling[s++];
    if (u_isupper(static_cast<UChar32>(model))) out[p] = UpperLetter(out[p], Rules);
    else if (u_istitle(static_cast<UChar32>(model))) out[p] = TitleLetter(out[p], Rules);
  }
}

// Every letter a capital: "xiv" gives "XIV".
void TNameCaser::TImpl::Upper(TWord word, std::u32string& out) const {
  for (size_t p = word.Begin; p < word.End; ++p)
    if (IsLetter(out[p])) out[p] = UpperLetter(out[p], Rules);
}

// One piece of a word between hyphens, periods and the like, already small: its known spelling, else its
// first letter a capital and the rules of prefixes after it ("mcbride" gives "McBride"); "3rd" stays "3rd".
// A joined particle stays small ("al" of "al-Farsi").
void TNameCaser::TImpl::CaseSegment(TWord segment, bool joinedParticle, bool lookUp, std::u32string& out) const {
  const std::u32string_view piece = std::u32string_view(out).substr(segment.Begin, segment.End - segment.Begin);
  if (const std::u32string* spelling = lookUp ? KnownSpelling(Key(piece, true)) : nullptr) {
    Spell(segment, *spelling, out);
    return;
  }
  if (joinedParticle) return;
  size_t first = segment.Begin;
  // A letter without case (the Hawaiian okina) lets the next one begin the word: "ʻiolani" as "ʻIolani".
  while (first < segment.End && IsLetter(out[first]) && !HasCase(out[first])) ++first;
  if (first == segment.End || !IsLetter(out[first])) return;
  out[first] = TitleLetter(out[first], Rules);
  if (CaseDutchIJ(first, segment, out) || CaseMc(first, segment, out)) return;
  CaseMac(first, segment, out);
}

// The Dutch digraph begins a word as one capital: under Dutch rules always ("Ijsbrand" gives "IJsbrand"),
// elsewhere before a consonant, which no other language's "Ij" takes ("IJzerman", but "Ijeoma", "Ijaz").
bool TNameCaser::TImpl::CaseDutchIJ(size_t first, TWord segment, std::u32string& out) const {
  if (first + 1 >= segment.End || out[first] != U'I' || out[first + 1] != U'j') return false;
  const bool consonant =
      first + 2 < segment.End && out[first + 2] < 0x80 && IsLatinConsonant(static_cast<char>(out[first + 2]));
  if (Rules != TLocaleRules::Dutch && !consonant) return false;
  out[first + 1] = U'J';
  return true;
}

// A capital after Mc and a letter: "Mcbride" gives "McBride".
bool TNameCaser::TImpl::CaseMc(size_t first, TWord segment, std::u32string& out) const {
  if (first + 2 >= segment.End || out[first] != U'M' || out[first + 1] != U'c' || !IsLetter(out[first + 2]))
    return false;
  out[first + 2] = TitleLetter(out[first + 2], Rules);
  return true;
}

// A capital after Mac where it is a patronymic: before a consonant that a Gaelic name begins with and a stem
// of three letters or more, "Macleod" gives "MacLeod", and before a "c" that "l", "o", "r" or "u" follows,
// "Maccoll" gives "MacColl" (not the Italian "Macchi", "Maccari"); the rest ("Machado", "Mackey", "Macias",
// "Macron") are left as they are, and the known spellings take the exceptions either way.
bool TNameCaser::TImpl::CaseMac(size_t first, TWord segment, std::u32string& out) const {
  static const std::u32string_view kMacStems = U"bdfglmnpqstw";
  static const std::u32string_view kAfterMacC = U"loru";
  if (first + 6 > segment.End || out[first] != U'M' || out[first + 1] != U'a' || out[first + 2] != U'c' ||
      !IsLetter(out[first + 4]) || !IsLetter(out[first + 5]))
    return false;
  const char32_t stem = out[first + 3];
  if (kMacStems.find(stem) == std::u32string_view::npos &&
      !(stem == U'c' && kAfterMacC.find(out[first + 4]) != std::u32string_view::npos))
    return false;
  out[first + 3] = TitleLetter(out[first + 3], Rules);
  return true;
}

// The general casing of a word: each piece between hyphens, periods, slashes and brackets begins with a
// capital; after an apostrophe with one letter before it too ("O'Brien", "D'Arcy"), not after one with more
// letters before it ("Ma'afu"). "al-" and "d'" before a surname are small where the lists say so; the
// Catalan "l·l" holds a word together ("Marcel·lí").
void TNameCaser::TImpl::CaseSegments(std::u32string_view text, TWord word, const TPlace& place,
                                     std::u32string& out) const {
  size_t p = word.Begin;
  bool firstSegment = true;
  while (p < word.End) {
    if (!IsLetter(text[p]) && !IsDigit(text[p])) {
      ++p;
      continue;
    }
    size_t end = p;
    while (end < word.End &&
           (IsLetter(text[end]) || IsMark(text[end]) || IsDigit(text[end]) ||
            (IsApostrophe(text[end]) && end + 1 < word.End && IsLetter(text[end + 1])) ||
            IsCatalanMiddleDot(text, end, word)))
      ++end;
    const TWord segment{p, end};
    // An apostrophe after exactly one letter: "o'brien", "d'estaing".
    size_t apostrophe = p + 1;
    while (apostrophe < end && IsMark(text[apostrophe])) ++apostrophe;
    if (apostrophe < end && IsApostrophe(text[apostrophe]) && IsLetter(text[p])) {
      const std::u32string_view whole = std::u32string_view(out).substr(p, end - p);
      if (const std::u32string* spelling = KnownSpelling(Key(whole, true))) {
        Spell(segment, *spelling, out);
      } else {
        const std::string prefix = Key(text.substr(p, apostrophe + 1 - p), false);
        const bool small = firstSegment && place.PrefixLowerable &&
                           (Particles.count(prefix) || ElisionSmall(text, word, segment, out));
        if (!small) out[p] = TitleLetter(out[p], Rules);
        CaseSegment({apostrophe + 1, end}, false, true, out);
      }
    } else {
      const bool joined = firstSegment && place.PrefixLowerable && end < word.End && text[end] == U'-' &&
                          IsJoinedParticle(Key(text.substr(p, end - p), false));
      CaseSegment(segment, joined, p != word.Begin || end != word.End, out);
    }
    firstSegment = false;
    p = end;
  }
}

// A word found in the known spellings takes their spelling: "devito" gives "DeVito".
bool TNameCaser::TImpl::SpellKnown(TWord word, const std::string& bare, std::u32string& out) const {
  const std::u32string* spelling = KnownSpelling(bare);
  if (spelling) Spell(word, *spelling, out);
  return spelling != nullptr;
}

// A suffix word at the end of the name takes the case of its entry, with the periods as typed: "ph.d." with
// the entry "Phd" gives "Ph.D." (the known spelling "PhD" comes first), "md" gives "MD".
bool TNameCaser::TImpl::CaseSuffix(TWord word, const TPlace& place, const std::string& bare,
                                   std::u32string& out) const {
  if (!place.Suffix) return false;
  const auto entry = SuffixEntries.find(bare);
  if (entry == SuffixEntries.end()) return false;
  Spell(word, entry->second, out);
  return true;
}

// A Roman numeral from II to XXX at the end of the name, or before its suffix, in capitals: "Louis XIV"; within
// the name after the given name too where it is no name word, from three letters on or "II" ("Carl XVI
// Gustaf", "Petar II Petrović", but "Ann Iv Smith").
bool TNameCaser::TImpl::CaseNumeral(TWord word, const TPlace& place, const std::string& bare,
                                    std::u32string& out) const {
  const size_t letters = word.End - word.Begin;
  const bool doubledI = bare == "ii" || bare == "\xC4\xB1\xC4\xB1";  // "ı" under Turkish rules
  const bool within = place.PrefixLowerable && (letters >= 3 || (letters == 2 && doubledI));
  if (!(place.Suffix || within) || !IsRomanNumeral(bare)) return false;
  // In Latin capitals whatever the locale: "xiv" is "XIV" under Turkish rules too, not "XİV".
  for (size_t p = word.Begin; p < word.End; ++p) {
    if (out[p] == U'\u0131' || out[p] == U'i') out[p] = U'I';
    else if (out[p] == U'v' || out[p] == U'x') out[p] = out[p] - U'a' + U'A';
  }
  return true;
}

// A listed particle between the given name and the surname stays small ("Pieter van Dijk"); one of one
// letter only as the conjunction between two surnames ("José Ortega y Gasset", but "Ana Y López").
// A particle cut short by an apostrophe is one too: "Lorenzo de' Medici".
bool TNameCaser::TImpl::KeepParticleSmall(const TPlace& place, const std::string& exact) const {
  if (place.Greeting && Particles.count(exact) && !Greetings.count(exact)) return true;  // "Mr. and Mrs."
  const bool elided = exact.size() > 1 && exact.back() == '\'' && Particles.count(exact.substr(0, exact.size() - 1));
  if (!place.Lowerable || !(elided || Particles.count(exact))) return false;
  return exact.size() != 1 || place.Conjunction;
}

// Two or three consonants that no list holds are initials typed without periods: "jj" gives "JJ"; "Mr",
// "St" and "Ng" are listed, and "mcb" is a surname being typed.
bool TNameCaser::TImpl::CaseInitials(TWord word, const TPlace& place, const std::string& exact,
                                     std::u32string& out) const {
  const bool initials = exact.size() >= 2 && exact.size() <= 3 && exact.size() == word.End - word.Begin &&
                        std::all_of(exact.begin(), exact.end(), [](char c) { return IsLatinConsonant(c); }) &&
                        exact.rfind("mc", 0) != 0;
  if (!initials || place.Greeting || Greetings.count(exact) || SuffixEntries.count(exact) || Particles.count(exact))
    return false;
  Upper(word, out);
  return true;
}

// Two East Asian syllables joined by a hyphen are one given name with one capital: "Kim Jong-un".
bool TNameCaser::TImpl::CaseEastAsianGivenName(TWord word, const std::string& exact, std::u32string& out) const {
  if (exact.size() != word.End - word.Begin || !IsEastAsianGivenName(exact)) return false;
  CaseSegment({word.Begin, word.Begin + exact.find('-')}, false, true, out);
  return true;
}

// A word from its letters as if typed small: the first rule that takes it, else the casing of its pieces.
void TNameCaser::TImpl::CaseWord(std::u32string_view text, TWord word, const TPlace& place,
                                 std::u32string& out) const {
  const std::u32string_view spelt = text.substr(word.Begin, word.End - word.Begin);
  Lower(text, word, out);
  const std::string exact = Key(spelt, false);
  // The key without its periods, for most words the key itself.
  const bool periods = exact.find('.') != std::string::npos;
  std::string withoutPeriods;
  if (periods) {
    withoutPeriods = exact;
    withoutPeriods.erase(std::remove(withoutPeriods.begin(), withoutPeriods.end(), '.'), withoutPeriods.end());
  }
  const std::string& bare = periods ? withoutPeriods : exact;
  if (!(SpellKnown(word, bare, out) || CaseSuffix(word, place, bare, out) || CaseNumeral(word, place, bare, out) ||
        KeepParticleSmall(place, exact) || CaseInitials(word, place, exact, out) ||
        CaseEastAsianGivenName(word, exact, out) ||
        (place.PrefixLowerable && CaseGaelicMutation(text, word, exact, out)))) {
    CaseSegments(text, word, place, out);
    KeepDottedCapital(text, word, out);
  }
}

// The Gaelic article after Mac, Mhac, Nic or Ó is small ("Iain Mac a' Ghobhainn", "Máire Mhac an tSaoi"), and
// so are the "h" that Ó puts before a vowel and the "t" that the article puts before "s": "Ó hUiginn",
// "an tSaoi", "an t-Saoir".
bool TNameCaser::TImpl::CaseGaelicMutation(std::u32string_view text, TWord word, const std::string& exact,
                                           std::u32string& out) const {
  static const std::unordered_set<std::string> kPatronyms{"mac", "mhac", "nic", "\xC3\xB3"};  // "ó"
  const std::string before = KeyBefore(text, word);
  if (before.empty()) return false;
  if ((exact == "an" || exact == "a'" || exact == "na") && kPatronyms.count(before)) return true;
  // The article itself follows a patronym: "Mac an tSaoi", not "An Tsai".
  const std::optional<TWord> article = WordBefore(text, word.Begin - 1);
  const bool afterArticle = (before == "an" || before == "na") && kPatronyms.count(KeyBefore(text, *article));
  const auto vowel = [](char32_t c) { return std::u32string_view(U"aeiouáéíóú").find(c) != std::u32string_view::npos; };
  size_t stem = word.Begin + 1;
  if (before == "\xC3\xB3" && out[word.Begin] == U'h' && stem < word.End && vowel(out[stem])) {
  } else if (afterArticle && out[word.Begin] == U't' && stem < word.End &&
             (out[stem] == U's' || (out[stem] == U'-' && ++stem < word.End && IsLetter(out[stem])))) {
  } else {
    return false;
  }
  CaseSegment({stem, word.End}, false, true, out);
  return true;
}

// A capital "İ" typed keeps its dot where a piece of the word begins with it, whatever the locale: "İLKAY"
// gives "İlkay" (within a word it is small; a numeral's "İ" is "I": "İV" gives "IV").
void TNameCaser::TImpl::KeepDottedCapital(std::u32string_view text, TWord word, std::u32string& out) const {
  for (size_t p = word.Begin; p < word.End; ++p)
    if (text[p] == U'\u0130' && out[p] == U'I' && (p == word.Begin || !IsLetter(text[p - 1]))) out[p] = U'\u0130';
}

// The elided "d'" before a surname is small in French names, whose surname ends in a consonant, "e" or "y"
// ("Jean d'Ormesson", "Vincent d'Indy"), a capital in Italian and Portuguese ones ("Massimo D'Alema", "Dinesh
// D'Souza"); "l'" is small after a particle ("Guillaume de l'Hôpital", but "Pierre L'Enfant").
bool TNameCaser::TImpl::ElisionSmall(std::u32string_view text, TWord word, TWord segment,
                                     std::u32string_view out) const {
  const char32_t letter = out[segment.Begin];
  if (letter == U'l') return Particles.count(KeyBefore(text, word)) != 0;
  if (letter != U'd') return false;
  size_t last = segment.End;
  while (last > segment.Begin && !IsLetter(out[last - 1])) --last;
  if (last == segment.Begin) return false;
  const char32_t c = out[last - 1];
  return !(c == U'a' || c == U'i' || c == U'o' || c == U'u');
}

TNameCaser::TNameCaser(TCaseSettings settings) : FImpl(std::make_unique<TImpl>(std::move(settings))) {}
TNameCaser::~TNameCaser() = default;
TNameCaser::TNameCaser(TNameCaser&&) noexcept = default;
TNameCaser& TNameCaser::operator=(TNameCaser&&) noexcept = default;

const TCaseSettings& TNameCaser::Settings() const { return FImpl->Settings; }

bool TNameCaser::DotlessI() const { return FImpl->Rules == TLocaleRules::Turkic; }

TCaseSettings TNameCaser::DefaultSettings() {
  TCaseSettings settings;
  settings.LowerParticles = ListLines(kLowerParticlesText);
  settings.KnownSpellings = ListLines(kKnownSpellingsText);
  settings.Suffixes = DefaultSuffixes();
  settings.Greetings = DefaultGreetings();
  return settings;
}

std::u32string TNameCaser::CaseWords(std::u32string_view text, size_t from, size_t to) const {
  std::u32string out(text);
  if (from > to) std::swap(from, to);
  if (from >= text.size() && from > 0 && from == to) from = to = text.size();
  const TFrame frame = FImpl->Frame(text);
  // An empty range touches the word it stands in or at either end of.
  std::optional<TWord> word = from == to ? WordBefore(text, from) : WordFrom(text, from);
  if (from == to && (!word || word->End < from)) word = WordFrom(text, from);
  while (word && (from == to ? word->Begin <= from && from <= word->End : word->Begin < to)) {
    FImpl->CaseWord(text, *word, FImpl->PlaceOf(text, frame, *word), out);
    if (from == to) break;
    word = WordFrom(text, word->End);
  }
  return out;
}

std::u32string TNameCaser::CaseName(std::u32string_view text) const { return CaseWords(text, 0, text.size()); }

bool TNameCaser::HasNoSmallLetter(std::u32string_view text) {
  bool capital = false;
  for (char32_t c : text) {
    if (u_islower(static_cast<UChar32>(c))) return false;
    if (u_isupper(static_cast<UChar32>(c)) || u_istitle(static_cast<UChar32>(c))) capital = true;
  }
  return capital;
}

}  // namespace zelbran
