// Name casing: which letters of a name's words are capitals, by the word lists and the rules of names.
#include "NameCase.h"

#include "NameSplit.h"
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <optional>
#include <array>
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

bool IsLetter(char32_t c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }
bool IsMark(char32_t c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }
bool IsDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)) != 0; }
bool HasCase(char32_t c) {
  return u_islower(static_cast<UChar32>(c)) || u_isupper(static_cast<UChar32>(c)) ||
         u_istitle(static_cast<UChar32>(c));
}
// The apostrophes a name is typed with: ASCII, the typographic one, the modifier letter and the backquote.
bool IsApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'\u02BC' || c == U'`'; }
// What separates the words of a name: white space and the comma ("Smith, Ann").
bool IsWordBreak(char32_t c) { return c == U',' || u_isUWhiteSpace(static_cast<UChar32>(c)); }

// The small form of a letter: "I" gives "ı" under Turkish rules, "i" elsewhere.
char32_t LowerLetter(char32_t c, TLocaleRules rules) {
  if (rules == TLocaleRules::Turkic) {
    if (c == U'I') return U'\u0131';
    if (c == U'\u0130') return U'i';
  }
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

// The form of a word in which case and apostrophe style no longer show, for looking it up in a list:
// "O’BRIEN" and "o'brien" give the same key. With dropPeriods, periods are left out ("Ph.D." as "phd").
// Keys are in NFC, so that a decomposed accent finds the entry with a precomposed one.
std::u32string FoldKey(std::u32string_view word, TLocaleRules rules, bool dropPeriods) {
  std::u32string key;
  key.reserve(word.size());
  bool ascii = true;
  const uint32_t options = rules == TLocaleRules::Turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
  for (char32_t c : word) {
    if (dropPeriods && c == U'.') continue;
    if (IsApostrophe(c)) c = U'\'';
    if (c >= 0x80) ascii = false;
    key.push_back(static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), options)));
  }
  if (ascii) return key;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return key;
  icu::UnicodeString folded = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(key.data()),
                                                            static_cast<int32_t>(key.size()));
  icu::UnicodeString composed = nfc->normalize(folded, status);
  if (U_FAILURE(status)) return key;
  std::u32string out(static_cast<size_t>(composed.countChar32()), U'\0');
  composed.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), status);
  return U_FAILURE(status) ? key : out;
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
const std::unordered_set<std::u32string>& RomanNumerals() {
  static const std::unordered_set<std::u32string> numerals = [] {
    std::unordered_set<std::u32string> set;
    const std::array<std::u32string, 10> ones{U"", U"i", U"ii", U"iii", U"iv", U"v", U"vi", U"vii", U"viii", U"ix"};
    const std::array<std::u32string, 4> tens{U"", U"x", U"xx", U"xxx"};
    for (int n = 2; n <= 30; ++n) set.insert(tens[static_cast<size_t>(n / 10)] + ones[static_cast<size_t>(n % 10)]);
    return set;
  }();
  return numerals;
}

// One syllable as Korean, Wade-Giles and Cantonese romanisations write them: a consonant onset, a vowel
// nucleus and a final consonant, each possibly empty but the nucleus ("jong", "un", "kai", "shek", "hwa").
bool IsEastAsianSyllable(std::u32string_view syllable) {
  static const std::u32string_view kOnsets[] = {
      U"", U"b", U"c", U"ch", U"d", U"f", U"g", U"gw", U"h", U"hs", U"j", U"jj", U"k", U"kk", U"kw", U"l", U"m", U"n",
      U"ng", U"p", U"pp", U"q", U"r", U"s", U"sh", U"ss", U"t", U"ts", U"tt", U"tz", U"w", U"x", U"y", U"z", U"zh"};
  static const std::u32string_view kNuclei[] = {
      U"a",  U"ae", U"ai", U"ao", U"e",  U"ee", U"ei", U"eo",  U"eou", U"eu", U"i",   U"ia", U"iao",
      U"ie", U"io", U"iu", U"o",  U"oe", U"oi", U"oo", U"ou",  U"u",   U"ua", U"uai", U"ue", U"ui",
      U"uo", U"wa", U"wae", U"we", U"wi", U"wo", U"ya", U"yae", U"ye", U"yeo", U"yo", U"yu"};
  static const std::u32string_view kCodas[] = {U"", U"n", U"ng", U"m", U"p", U"t", U"k", U"l", U"h", U"r"};
  for (std::u32string_view onset : kOnsets) {
    if (syllable.substr(0, onset.size()) != onset) continue;
    for (std::u32string_view coda : kCodas) {
      if (onset.size() + coda.size() >= syllable.size()) continue;
      if (syllable.substr(syllable.size() - coda.size()) != coda) continue;
      const std::u32string_view nucleus = syllable.substr(onset.size(), syllable.size() - onset.size() - coda.size());
      if (std::find(std::begin(kNuclei), std::end(kNuclei), nucleus) != std::end(kNuclei)) return true;
    }
  }
  return false;
}

// A given name of two syllables joined by a hyphen, written with one capital: "jong-un", "kai-shek".
bool IsEastAsianGivenName(std::u32string_view key) {
  const size_t hyphen = key.find(U'-');
  if (hyphen == std::u32string_view::npos) return false;
  return IsEastAsianSyllable(key.substr(0, hyphen)) && IsEastAsianSyllable(key.substr(hyphen + 1));
}

bool IsLatinConsonant(char32_t c) {
  return c >= U'a' && c <= U'z' && c != U'a' && c != U'e' && c != U'i' && c != U'o' && c != U'u' && c != U'y';
}

}  // namespace

struct TNameCaser::TImpl {
  TCaseSettings Settings;
  TLocaleRules Rules = TLocaleRules::Root;
  std::unordered_set<std::u32string> Particles;                      // keys with periods kept
  std::unordered_map<std::u32string, std::u32string> Known;           // keys without periods
  std::unordered_map<std::u32string, std::u32string> SuffixEntries;   // keys without periods
  std::unordered_set<std::u32string> Greetings;                       // keys without periods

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
    Particles.erase(std::u32string());
    Known.erase(std::u32string());
    SuffixEntries.erase(std::u32string());
    Greetings.erase(std::u32string());
  }

  std::u32string Key(std::u32string_view word, bool dropPeriods) const { return FoldKey(word, Rules, dropPeriods); }

  const std::u32string* KnownSpelling(std::u32string_view word) const {
    const auto found = Known.find(Key(word, true));
    return found == Known.end() ? nullptr : &found->second;
  }

  bool IsSuffixWord(std::u32string_view word) const {
    const std::u32string key = Key(word, true);
    return SuffixEntries.count(key) || RomanNumerals().count(key);
  }

  // A particle joined to its surname by a hyphen, listed with or without it ("al-" of "al-Farsi").
  bool IsJoinedParticle(std::u32string key) const {
    if (Particles.count(key)) return true;
    key.push_back(U'-');
    return Particles.count(key) != 0;
  }

  TFrame Frame(std::u32string_view text) const;
  TPlace PlaceOf(std::u32string_view text, const TFrame& frame, TWord word) const;
  void CaseWord(std::u32string_view text, TWord word, const TPlace& place, std::u32string& out) const;
  void Lower(std::u32string_view text, TWord word, std::u32string& out) const;
  void Spell(TWord word, std::u32string_view spelling, std::u32string& out) const;
  void Upper(TWord word, std::u32string& out) const;
  void CaseSegments(std::u32string_view text, TWord word, const TPlace& place, std::u32string& out) const;
  void CaseSegment(TWord segment, bool joinedParticle, std::u32string& out) const;
};

// The frame of the name: the greetings at the start ("Dr. Ann Lee"), the suffix words at the end ("Ann Lee,
// PhD", "Louis XIV"), and between them the name, from the given name to the surname. Only the words at the
// two ends are read, so that casing one word of a long text does not read all of it.
TFrame TNameCaser::TImpl::Frame(std::u32string_view text) const {
  TFrame frame;
  std::optional<TWord> word = WordFrom(text, 0);
  while (word && Greetings.count(Key(text.substr(word->Begin, word->End - word->Begin), true)))
    word = WordFrom(text, word->End);
  if (!word) return frame;
  frame.GivenBegin = word->Begin;
  const std::optional<TWord> second = WordFrom(text, word->End);
  const std::optional<TWord> third = second ? WordFrom(text, second->End) : std::nullopt;
  if (third) frame.ThirdBegin = third->Begin;
  // At least one word of the name stays before the suffixes.
  std::optional<TWord> last = WordBefore(text, text.size());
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

// Every letter small, as if so typed: "ΣΟΦΟΚΛΗΣ" gives "σοφοκλης" with the final sigma "ς".
void TNameCaser::TImpl::Lower(std::u32string_view text, TWord word, std::u32string& out) const {
  for (size_t p = word.Begin; p < word.End; ++p) {
    const char32_t c = text[p];
    if (!IsLetter(c)) continue;
    if (c == U'\u03A3') {
      size_t next = p + 1;
      while (next < text.size() && IsMark(text[next])) ++next;
      const bool letterAfter = next < text.size() && IsLetter(text[next]);
      const bool letterBefore = p > word.Begin && (IsLetter(text[p - 1]) || IsMark(text[p - 1]));
      out[p] = letterBefore && !letterAfter ? U'\u03C2' : U'\u03C3';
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

// One piece of a word between hyphens, periods and the like, already small: its first letter a capital,
// with the prefixes Mc and Mac and the Dutch "IJ". "mcbride" gives "McBride", "macleod" "MacLeod",
// "ijsbrand" (Dutch) "IJsbrand", "3rd" stays "3rd". A joined particle stays small ("al" of "al-Farsi").
void TNameCaser::TImpl::CaseSegment(TWord segment, bool joinedParticle, std::u32string& out) const {
  const std::u32string_view piece = std::u32string_view(out).substr(segment.Begin, segment.End - segment.Begin);
  if (const std::u32string* spelling = KnownSpelling(piece)) {
    Spell(segment, *spelling, out);
    return;
  }
  if (joinedParticle) return;
  size_t first = segment.Begin;
  // A letter without case (the Hawaiian okina) lets the next one begin the word: "ʻiolani" as "ʻIolani".
  while (first < segment.End && IsLetter(out[first]) && !HasCase(out[first])) ++first;
  if (first == segment.End || !IsLetter(out[first])) return;
  out[first] = TitleLetter(out[first], Rules);
  const std::u32string_view rest = std::u32string_view(out).substr(first, segment.End - first);
  if (Rules == TLocaleRules::Dutch && rest.size() >= 2 && (rest[0] == U'I') && rest[1] == U'j') {
    out[first + 1] = U'J';
    return;
  }
  const auto letterAt = [&](size_t k) { return first + k < segment.End && IsLetter(out[first + k]); };
  if (rest.size() >= 3 && rest[0] == U'M' && rest[1] == U'c' && letterAt(2)) {
    out[first + 2] = TitleLetter(out[first + 2], Rules);
    return;
  }
  // Mac is a patronymic only before a consonant that a Gaelic name begins with and a stem of three letters
  // or more ("MacDonald", "MacLeod"); the rest ("Machado", "Mackey", "Macias") are left to the known
  // spellings.
  static const std::u32string_view kMacStems = U"bdfglmnpqstw";
  if (rest.size() >= 6 && rest[0] == U'M' && rest[1] == U'a' && rest[2] == U'c' &&
      kMacStems.find(rest[3]) != std::u32string_view::npos && letterAt(3) && letterAt(4) && letterAt(5))
    out[first + 3] = TitleLetter(out[first + 3], Rules);
}

// The general casing of a word: each piece between hyphens, periods, slashes and brackets begins with a
// capital; after an apostrophe with one letter before it too ("O'Brien", "D'Arcy"), not after one with more
// letters before it ("Ma'afu"). "al-" and "d'" before a surname are small where the lists say so.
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
            (IsApostrophe(text[end]) && end + 1 < word.End && IsLetter(text[end + 1]))))
      ++end;
    const TWord segment{p, end};
    // An apostrophe after exactly one letter: "o'brien", "d'estaing".
    size_t apostrophe = p + 1;
    while (apostrophe < end && IsMark(text[apostrophe])) ++apostrophe;
    if (apostrophe < end && IsApostrophe(text[apostrophe]) && IsLetter(text[p])) {
      const std::u32string_view whole = std::u32string_view(out).substr(p, end - p);
      if (const std::u32string* spelling = KnownSpelling(whole)) {
        Spell(segment, *spelling, out);
      } else {
        const std::u32string prefix = Key(std::u32string_view(text).substr(p, apostrophe + 1 - p), false);
        const bool small = firstSegment && place.PrefixLowerable && Particles.count(prefix);
        if (!small) out[p] = TitleLetter(out[p], Rules);
        CaseSegment({apostrophe + 1, end}, false, out);
      }
    } else {
      const bool joined = firstSegment && place.PrefixLowerable && end < word.End && text[end] == U'-' &&
                          IsJoinedParticle(Key(text.substr(p, end - p), false));
      CaseSegment(segment, joined, out);
    }
    firstSegment = false;
    p = end;
  }
}

void TNameCaser::TImpl::CaseWord(std::u32string_view text, TWord word, const TPlace& place,
                                 std::u32string& out) const {
  const std::u32string_view spelt = text.substr(word.Begin, word.End - word.Begin);
  Lower(text, word, out);
  if (const std::u32string* spelling = KnownSpelling(spelt)) {
    Spell(word, *spelling, out);
    return;
  }
  const std::u32string key = Key(spelt, true);
  if (place.Suffix) {
    const auto entry = SuffixEntries.find(key);
    if (entry != SuffixEntries.end()) {
      Spell(word, entry->second, out);
      return;
    }
    if (RomanNumerals().count(key)) {
      Upper(word, out);
      return;
    }
  }
  if (place.Lowerable && Particles.count(Key(spelt, false))) {
    const bool oneLetter = key.size() == 1;
    if (!oneLetter || place.Conjunction) return;
  }
  // Two or three consonants that no list holds are initials typed without periods: "jj" gives "JJ".
  // "mcb" is a surname being typed.
  const bool initials = key.size() >= 2 && key.size() <= 3 && key.size() == spelt.size() &&
                        std::all_of(key.begin(), key.end(), IsLatinConsonant) && key.rfind(U"mc", 0) != 0;
  if (initials && !place.Greeting && !Greetings.count(key) && !SuffixEntries.count(key) &&
      !Particles.count(key)) {
    Upper(word, out);
    return;
  }
  if (IsEastAsianGivenName(key)) {
    CaseSegment({word.Begin, word.Begin + key.find(U'-')}, false, out);
    return;
  }
  CaseSegments(text, word, place, out);
}

TNameCaser::TNameCaser(TCaseSettings settings) : FImpl(std::make_unique<TImpl>(std::move(settings))) {}
TNameCaser::~TNameCaser() = default;
TNameCaser::TNameCaser(TNameCaser&&) noexcept = default;
TNameCaser& TNameCaser::operator=(TNameCaser&&) noexcept = default;

const TCaseSettings& TNameCaser::Settings() const { return FImpl->Settings; }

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
