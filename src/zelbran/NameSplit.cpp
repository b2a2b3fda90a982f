// The name split and the suffix removal it drives.
#include "zelbran/NameSplit.h"

#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/Nicknames.h"
#include "zelbran/Spaces.h"

#include <unicode/uchar.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace zelbran {

namespace {

constexpr char kBlank = ' ';
constexpr auto kNone = std::string_view::npos;

// [Begin, End) of the working text.
struct Span {
  size_t Begin = 0;
  size_t End = 0;
  bool IsEmpty() const { return End <= Begin; }
};

// The bytes of `span` in `text`, which holds them: without the bounds check of substr, as a span is
// always within its text.
std::string_view BytesOf(std::string_view text, Span span) { return {text.data() + span.Begin, span.End - span.Begin}; }

// The working text's words inside one stretch of it, found one at a time from either end, so that no
// list of words is kept whatever the length of the text. A word runs to the next blank; between two
// blanks lies an empty word.
class Words {
public:
  // `blanks`, when given, has bit i set where byte i of the working text is a blank (a text of at most
  // 64 bytes, as nearly every name is); words are then found without a loop over their bytes.
  Words(std::string_view working, Span within, const uint64_t* blanks)
      : FText(working), FWithin(within), FBlanks(blanks) {}

  Span Within() const { return FWithin; }
  Span First() const { return {FWithin.Begin, BlankAfter(FWithin.Begin)}; }
  Span Last() const { return {AfterBlankBefore(FWithin.End), FWithin.End}; }
  bool HasNext(Span word) const { return word.End < FWithin.End; }
  bool HasPrevious(Span word) const { return word.Begin > FWithin.Begin; }
  Span Next(Span word) const { return {word.End + 1, BlankAfter(word.End + 1)}; }
  Span Previous(Span word) const { return {AfterBlankBefore(word.Begin - 1), word.Begin - 1}; }
  std::string_view Text(Span span) const { return BytesOf(FText, span); }

private:
  size_t BlankAfter(size_t from) const {
    if (FBlanks) {
      const uint64_t after = from < 64 ? *FBlanks >> from : 0;
      return after ? std::min(from + static_cast<size_t>(std::countr_zero(after)), FWithin.End) : FWithin.End;
    }
    while (from < FWithin.End && FText[from] != kBlank) ++from;
    return from;
  }
  size_t AfterBlankBefore(size_t to) const {
    if (FBlanks) {
      const uint64_t before = to < 64 ? *FBlanks & ((uint64_t{1} << to) - 1) : *FBlanks;
      return before ? std::max(static_cast<size_t>(64 - std::countl_zero(before)), FWithin.Begin) : FWithin.Begin;
    }
    for (size_t at = to; at > FWithin.Begin; --at)
      if (FText[at - 1] == kBlank) return at;
    return FWithin.Begin;
  }

  std::string_view FText;
  Span FWithin;
  const uint64_t* FBlanks;
};

bool IsBlankOrComma(char c) { return c == kBlank || c == ','; }

// Eight bytes at a time: a mask with the high bit of each byte of `chunk` that equals `c`, exactly
// (no carry from one byte reaches the next).
uint64_t BytesEqual(uint64_t chunk, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t x = chunk ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
}

// The eight bytes of `text` from `at`, the first byte lowest, zeros past its end. A short tail is put
// together in a register: a copy of fewer than eight bytes into memory and a load of all eight stalls.
uint64_t LoadChunk(std::string_view text, size_t at) {
  uint64_t chunk = 0;
  auto load8 = [&](size_t from) {
    std::memcpy(&chunk, text.data() + from, 8);
    if constexpr (std::endian::native == std::endian::big) chunk = __builtin_bswap64(chunk);
  };
  if (at + 8 <= text.size()) {
    load8(at);
  } else if (text.size() >= 8) {
    load8(text.size() - 8);
    chunk >>= 8 * (at + 8 - text.size());
  } else if (at < text.size()) {
    // Fewer than eight bytes: two loads of four that overlap (the same byte twice in the same place),
    // or three single bytes, rather than a loop whose length the branch predictor cannot know.
    const char* bytes = text.data() + at;
    const size_t size = text.size() - at;
    auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i); };
    if (size >= 4) {
      uint32_t head;
      uint32_t tail;
      std::memcpy(&head, bytes, 4);
      std::memcpy(&tail, bytes + size - 4, 4);
      if constexpr (std::endian::native == std::endian::big) {
        head = __builtin_bswap32(head);
        tail = __builtin_bswap32(tail);
      }
      chunk = uint64_t{head} | uint64_t{tail} << (8 * (size - 4));
    } else {
      chunk = byte(0) | byte(size / 2) | byte(size - 1);
    }
  }
  return chunk;
}

#if !defined(__SSE2__)
// The high bits of the eight bytes of a BytesEqual mask, gathered into one byte by a multiplication.
uint64_t GatherBytes(uint64_t mask) { return ((mask >> 7) * 0x0102040810204080ULL) >> 56; }
#endif

// Where the blanks, commas and slashes of a short text stand, and whether it holds a byte that can open
// a nickname: one pass over the text, sixteen bytes at a time (eight without SSE2).
struct ShortMarks {
  uint64_t Blanks = 0;  // bit i set where byte i is a blank
  uint64_t Commas = 0;  // ... a comma
  uint64_t Breaks = 0;  // ... a comma or a slash
  bool Openers = false;  // a quote, a bracket, or the first byte of a curly quote
};

// The marks of `text`, at most 64 bytes ("Ann Lee, RN": blanks at 3 and 8, a comma at 7).
[[gnu::always_inline]] inline ShortMarks MarksOf(std::string_view text) {
  ShortMarks marks;
#if defined(__SSE2__)
  // Sixteen bytes at a time, loaded from the text itself (a copy into a padded buffer would make each
  // load wait for the copy's stores): a last chunk that would run past the end is loaded to end where
  // the text does, and its marks are shifted back over the bytes counted already; a text shorter than
  // sixteen bytes is put together from two overlapping loads of eight, or in a register.
  const size_t size = text.size();
  const __m128i blank = _mm_set1_epi8(kBlank), comma = _mm_set1_epi8(','), slash = _mm_set1_epi8('/');
  const __m128i quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\''), paren = _mm_set1_epi8('(');
  const __m128i bracket = _mm_set1_epi8('['), curly = _mm_set1_epi8('\xE2');
  __m128i openers = _mm_setzero_si128();
  auto bits = [](__m128i m) { return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(m))); };
  // The marks of `chunk`, each mask through `place` into the text's bit positions.
  auto add = [&](__m128i chunk, auto place) {
    const __m128i commas = _mm_cmpeq_epi8(chunk, comma);
    marks.Blanks |= place(bits(_mm_cmpeq_epi8(chunk, blank)));
    marks.Commas |= place(bits(commas));
    marks.Breaks |= place(bits(_mm_or_si128(commas, _mm_cmpeq_epi8(chunk, slash))));
    const __m128i quotes = _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, apostrophe));
    const __m128i brackets = _mm_or_si128(_mm_cmpeq_epi8(chunk, paren), _mm_cmpeq_epi8(chunk, bracket));
    openers = _mm_or_si128(openers, _mm_or_si128(_mm_or_si128(quotes, brackets), _mm_cmpeq_epi8(chunk, curly)));
  };
  auto load8 = [&](size_t at) {
    uint64_t value;
    std::memcpy(&value, text.data() + at, sizeof value);
    return value;
  };
  if (size >= 16) {
    size_t at = 0;
    for (; at + 16 <= size; at += 16)
      add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)), [&](uint64_t m) { return m << at; });
    if (at < size) {
      const size_t back = at + 16 - size;
      add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + size - 16)),
          [&](uint64_t m) { return (m >> back) << at; });
    }
  } else if (size >= 8) {
    // Bytes 0 to 7 in the low half, size - 8 to size - 1 in the high half.
    add(_mm_set_epi64x(static_cast<long long>(load8(size - 8)), static_cast<long long>(load8(0))),
        [&](uint64_t m) { return (m & 0xFF) | (m >> 8) << (size - 8); });
  } else if (size > 0) {
    add(_mm_cvtsi64_si128(static_cast<long long>(LoadChunk(text, 0))),
        [](uint64_t m) { return m; });
  }
  marks.Openers = _mm_movemask_epi8(openers) != 0;
  return marks;
#else
  uint64_t openers = 0;
  for (size_t at = 0; at < text.size(); at += 8) {
    const uint64_t chunk = LoadChunk(text, at);
    const uint64_t commas = BytesEqual(chunk, ',');
    marks.Blanks |= GatherBytes(BytesEqual(chunk, kBlank)) << at;
    marks.Commas |= GatherBytes(commas) << at;
    marks.Breaks |= GatherBytes(commas | BytesEqual(chunk, '/')) << at;
    openers |= BytesEqual(chunk, '"') | BytesEqual(chunk, '\'') | BytesEqual(chunk, '(') | BytesEqual(chunk, '[') |
               BytesEqual(chunk, '\xE2');
  }
  marks.Openers = openers != 0;
  return marks;
#endif
}

// The first `c` at or after `from` in text, or kNone; names are short, so eight bytes at a time beats
// a call to memchr.
size_t FindByte(std::string_view text, char c, size_t from) {
  for (size_t at = from; at < text.size(); at += 8)
    if (const uint64_t found = BytesEqual(LoadChunk(text, at), c); found != 0) {
      const size_t i = at + static_cast<size_t>(std::countr_zero(found)) / 8;
      return i < text.size() ? i : kNone;
    }
  return kNone;
}


// `span` without the blanks (and, with `commas`, the commas) at either end.
Span Trimmed(std::string_view working, Span span, bool commas) {
  auto drop = [&](char c) { return c == kBlank || (commas && c == ','); };
  while (span.Begin < span.End && drop(working[span.Begin])) ++span.Begin;
  while (span.End > span.Begin && drop(working[span.End - 1])) --span.End;
  return span;
}

Span WithoutTrailingBlanks(std::string_view working, Span span) {
  while (span.End > span.Begin && working[span.End - 1] == kBlank) --span.End;
  return span;
}

bool EqualsAsciiIgnoringCase(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The word that joins two greetings ("Mr. and Mrs.") or two first names ("John and Jane").
bool IsAnd(std::string_view word) { return word == "&" || EqualsAsciiIgnoringCase(word, "and"); }

// The working text, with where its blanks, commas and slashes are when it is short.
struct Working {
  std::string_view Text;
  // The marks of Text, when it has at most 64 bytes (Short).
  ShortMarks Marks;
  bool Short = false;
  const ShortMarks* MarksIfShort() const { return Short ? &Marks : nullptr; }
  // Text from its own bytes; its marks when it is short. Made in place: a copy of the whole would be
  // stored in pieces and read back in bigger ones, each read waiting for the stores.
  [[gnu::always_inline]] void Of(std::string_view text) {
    Text = text;
    Short = text.size() <= 64;
    Marks = Short ? MarksOf(text) : ShortMarks{};
  }
};

// Whether `word` (its periods at the end left out) is a Roman numeral from II to XXX in capitals; V and
// X alone are initials ("Malcolm X").
bool IsRomanNumeral(std::string_view word) {
  // The first byte decides for most words (the periods at the end leave it as it is, or leave nothing).
  if (word.empty() || (word[0] != 'I' && word[0] != 'V' && word[0] != 'X')) return false;
  while (!word.empty() && word.back() == '.') word.remove_suffix(1);
  if (word.size() < 2 || word.size() > 6 || (word[0] != 'I' && word[0] != 'V' && word[0] != 'X')) return false;
  static constexpr std::string_view kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  size_t tens = 0;
  while (tens < word.size() && word[tens] == 'X') ++tens;
  if (tens > 3) return false;
  const std::string_view ones = word.substr(tens);
  for (size_t i = 0; i < std::size(kOnes); ++i)
    if (ones == kOnes[i]) return tens * 10 + i >= 2 && tens * 10 + i <= 30;
  return false;
}

// Whether `word` (its periods at the end left out) is an ordinal of one or two digits, as a suffix
// ("2nd", "3rd", "4th"): by spelling, as digits would make a word list slower for every word.
bool IsOrdinal(std::string_view word) {
  if (word.empty() || word[0] < '1' || word[0] > '9') return false;
  while (!word.empty() && word.back() == '.') word.remove_suffix(1);
  if (word.size() < 3 || word.size() > 4 || word[0] < '1' || word[0] > '9') return false;
  const size_t digits = word[1] >= '0' && word[1] <= '9' ? 2 : 1;
  if (word.size() != digits + 2) return false;
  const std::string_view end = word.substr(digits);
  return end == "st" || end == "nd" || end == "rd" || end == "th";
}

// Whether `text` holds a small letter, or with `capital` a capital one: an ASCII one, or any character
// that ICU calls lower case (upper or title case).
bool HasLetterInCase(std::string_view text, bool capital) {
  const char first = capital ? 'A' : 'a', last = capital ? 'Z' : 'z';
  bool nonAscii = false;
  for (char c : text) {
    if (c >= first && c <= last) return true;
    nonAscii |= static_cast<unsigned char>(c) >= 0x80;
  }
  if (!nonAscii) return false;
  for (size_t at = 0; at < text.size();) {
    const auto decoded = ui::DecodeUtf8(text, at);
    if (!decoded) {
      ++at;  // a byte that starts no character is no letter
      continue;
    }
    const auto c = static_cast<UChar32>(*decoded);
    if (capital ? u_isupper(c) || u_istitle(c) : u_islower(c)) return true;
  }
  return false;
}

bool HasSmallLetter(std::string_view text) { return HasLetterInCase(text, false); }
bool HasCapitalLetter(std::string_view text) { return HasLetterInCase(text, true); }

// Whether `word` holds no letter and no digit (an emoji, "-"), so that it names nobody; "&" joins names.
[[gnu::noinline]] bool IsMark(std::string_view word) {
  for (size_t at = 0; at < word.size();) {
    const unsigned char c = static_cast<unsigned char>(word[at]);
    if (c < 0x80) {
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return false;
      ++at;
    } else if (const auto decoded = ui::DecodeUtf8(word, at); !decoded) {
      ++at;
    } else if (u_isalnum(static_cast<UChar32>(*decoded))) {
      return false;
    }
  }
  return !word.empty() && word != "&";
}

// "of" ("Secretary of State") and "the" ("Lord of the Isles"), in any case.
bool IsOf(std::string_view word) { return EqualsAsciiIgnoringCase(word, "of"); }
bool IsThe(std::string_view word) { return EqualsAsciiIgnoringCase(word, "the"); }

// A built-in class of ASCII words, read-only once made, so that every thread may share it: compared in
// any case with periods left out ("U.S." is "us"), or exactly. Most words are told apart by their
// first two bytes and their length alone; the rest by a probe or two of a small table of words packed
// into numbers.
class AsciiWords {
public:
  AsciiWords(const std::vector<std::string>& entries, bool anyCase) : FAnyCase(anyCase) {
    // At most a quarter full.
    while (FSlots.size() < 4 * entries.size()) FSlots.resize(FSlots.size() * 2);
    for (const std::string& entry : entries) {
      uint64_t packed = 0;
      size_t length = 0;
      std::string key;
      if (!KeyOf(entry, packed, length, &key)) continue;
      if (length > 8) {
        FLong.push_back(key);
      } else {
        size_t slot = SlotOf(packed);
        while (FSlots[slot] != 0 && FSlots[slot] != packed) slot = (slot + 1) & (FSlots.size() - 1);
        FSlots[slot] = packed;
      }
      // A word is looked at only when its first two bytes and its length (a period more or less in any
      // case) are those of an entry.
      const uint32_t lengths = (uint32_t{1} << entry.size()) | (anyCase ? uint32_t{3} << (entry.size() - 1) : 0);
      FShapes[ShapeOf(entry)] |= lengths;
    }
  }

  bool Contains(std::string_view word) const {
    return !word.empty() && word.size() <= kLongest && (FShapes[ShapeOf(word)] >> word.size() & 1) != 0 &&
           Holds(word);
  }

private:
  // Contains, for a word that passed the look at its first bytes and length.
  [[gnu::noinline]] bool Holds(std::string_view word) const {
    uint64_t packed = 0;
    size_t length = 0;
    if (!KeyOf(word, packed, length, nullptr)) return false;
    if (length > 8) {
      std::string key;
      KeyOf(word, packed, length, &key);
      return std::find(FLong.begin(), FLong.end(), key) != FLong.end();
    }
    for (size_t slot = SlotOf(packed); FSlots[slot] != 0; slot = (slot + 1) & (FSlots.size() - 1))
      if (FSlots[slot] == packed) return true;
    return false;
  }

  static constexpr size_t kLongest = 16;
  // The first two bytes of a word, letters in either case alike, as an index of FShapes.
  static size_t ShapeOf(std::string_view word) {
    const unsigned second = word.size() > 1 ? static_cast<unsigned char>(word[1]) : 0;
    return (static_cast<unsigned char>(word[0]) & 0x1F) << 5 | (second & 0x1F);
  }
  size_t SlotOf(uint64_t packed) const {
    return static_cast<size_t>((packed * 0x9E3779B97F4A7C15ULL) >> (64 - std::countr_zero(FSlots.size())));
  }
  // The word as compared: its first eight bytes packed (the first lowest) and its length, and, when
  // `key` is given, all of it; false when it is empty or no ASCII word of at most kLongest bytes. A NUL
  // byte, which packs as no byte at all ("the\0" as "the"), is in no entry.
  bool KeyOf(std::string_view word, uint64_t& packed, size_t& length, std::string* key) const {
    if (word.size() > kLongest) return false;
    for (char c : word) {
      if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) return false;
      if (FAnyCase && c == '.') continue;
      if (FAnyCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (length < 8) packed |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * length);
      if (key) key->push_back(c);
      ++length;
    }
    return length > 0;
  }

  bool FAnyCase;
  uint32_t FShapes[1024] = {};  // per ShapeOf, bit n set when a word of n bytes may be an entry
  std::vector<uint64_t> FSlots = std::vector<uint64_t>(128);  // a power of two
  std::vector<std::string> FLong;
};

const AsciiWords& ModifierWords() {
  static const AsciiWords words(GreetingModifiers(), true);
  return words;
}
const AsciiWords& StyleWords() {
  static const AsciiWords words(GreetingStyles(), true);
  return words;
}
const AsciiWords& SmallParticleWords() {
  static const AsciiWords words(SmallParticles(), false);
  return words;
}
// The rich greetings, in any case and with periods left out: the titles that a word in capitals in
// front of a name may be, whatever list the split was given ("HERR Hans Schmidt").
const AsciiWords& KnownGreetingWords() {
  static const AsciiWords words(RichGreetings(), true);
  return words;
}

// Whether `word` is one of KnownGreetingWords, with the Turkish capital İ and small ı taken for I, as
// someone typing a title in capitals under that locale gets them ("PRESİDENT").
bool IsKnownGreeting(std::string_view word) {
  char ascii[16];
  size_t length = 0;
  for (size_t at = 0; at < word.size(); ++at) {
    if (length == sizeof ascii) return false;
    const unsigned char c = static_cast<unsigned char>(word[at]);
    if (c < 0x80) {
      ascii[length++] = static_cast<char>(c);
    } else if (c == 0xC4 && at + 1 < word.size() && (word[at + 1] == '\xB0' || word[at + 1] == '\xB1')) {
      ascii[length++] = 'I';
      ++at;
    } else {
      return false;
    }
  }
  return KnownGreetingWords().Contains({ascii, length});
}


// The pieces of the suffix, in the order of the text, with what joins each to the one before.
struct SuffixPieces {
  static constexpr int kMost = 6;
  Span Piece[kMost];
  const char* Join[kMost];
  int Count = 0;
};

// The split as positions in the working text (after the nicknames are out).
struct Layout {
  Span Greeting, FirstName, MiddleName, LastName;
  SuffixPieces Suffix;
  bool GreetingFound = false;
  bool SurnameFirst = false;
};

// A piece of the working text between two commas: its words, without blanks at either end, and
// without what follows a slash in it; End is the comma that ends it, or the end of the text.
struct Segment {
  Span Content;
  size_t End = 0;
  bool Quoted = false;  // Content lies inside double quotes around the whole piece
  bool IsLast(size_t textSize) const { return End >= textSize; }
};

class Splitter {
public:
  // Writes the split into `layout`, which starts empty.
  Splitter(const Working& working, const SplitSettings& settings, Layout& layout)
      : FText(working.Text), FSettings(settings), FMarks(working.MarksIfShort()),
        FBlanks(FMarks ? &FMarks->Blanks : nullptr), FLayout(layout) {}

  void Run();

private:
  bool Matches(const WordMatcher* list, Span word) const {
    return list && list->Matches(BytesOf(FText, word));
  }
  // A greeting of the list, or greetings run together at their periods ("Lt.Gov.") or hyphens
  // ("Magistrate-Judge").
  bool IsGreeting(Span word) const {
    if (Matches(FSettings.Greetings, word)) return true;
    if (!FSettings.Greetings) return false;
    const std::string_view w = Text(word);
    return FindByte(w, '-', 0) == kNone ? IsJoinedGreeting(w) : IsHyphenatedGreeting(w);
  }
  // Greetings joined by hyphens, each alone or run together at periods ("Magistrate-Judge").
  [[gnu::noinline]] bool IsHyphenatedGreeting(std::string_view w) const {
    for (size_t from = 0;;) {
      const size_t end = std::min(w.find('-', from), w.size());
      const std::string_view piece = w.substr(from, end - from);
      if (piece.empty() || !(FSettings.Greetings->Matches(piece) || IsJoinedGreeting(piece))) return false;
      if (end == w.size()) return true;
      from = end + 1;
    }
  }
  // Greetings run together at their periods, each with its period ("Lt.Gov.").
  bool IsJoinedGreeting(std::string_view w) const {
    const size_t period = FindByte(w, '.', 0);
    if (period == kNone || period + 1 >= w.size()) return false;
    for (size_t from = 0; from < w.size();) {
      const size_t end = std::min(w.find('.', from), w.size() - 1) + 1;
      if (!FSettings.Greetings->Matches(w.substr(from, end - from))) return false;
      from = end;
    }
    return true;
  }
  // A word that belongs to a greeting only in front of one ("Her", "Vice"), and a form of address that
  // is a greeting behind such a word ("Majesty").
  bool IsModifier(Span word) const { return ModifierWords().Contains(Text(word)); }
  bool IsStyle(Span word) const { return StyleWords().Contains(Text(word)); }
  bool IsSuffix(Span word) const {
    if (word.IsEmpty()) return false;
    const unsigned char c = static_cast<unsigned char>(FText[word.Begin]);
    const bool letterFirst = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    return IsRomanNumeral(Text(word)) || IsOrdinal(Text(word)) || (!letterFirst && IsMark(Text(word))) ||
           Matches(FSettings.Suffixes, word);
  }
  // A particle of the list, or one in small letters whose capitalised word is a given name ("ben").
  bool IsParticle(Span word) const {
    if (word.IsEmpty()) return false;
    if (Matches(FSettings.Particles, word)) return true;
    const char c = FText[word.Begin];
    return c >= 'a' && c <= 'z' && IsSmallParticle(word);
  }
  [[gnu::noinline]] bool IsSmallParticle(Span word) const { return SmallParticleWords().Contains(Text(word)); }
  // A Roman numeral that is a suffix only at the end of a name ("Haile Selassie I"): I or V alone
  // behind two words, or behind one and a greeting ("Pope Pius V"); a numeral in small letters behind
  // two words with no capital letter ("john smith iii").
  bool IsNumeralSuffix(const Words& words, Span word) const {
    if (!IsLoneNumeral(word)) return false;
    const Span before = words.Previous(word);
    if (before.IsEmpty()) return false;
    const bool capital = FText[word.Begin] == 'I' || FText[word.Begin] == 'V';
    // I behind one name of three letters or more is a regnal number too ("Elizabeth I").
    if (capital)
      return words.HasPrevious(before) || FLayout.GreetingFound ||
             (FText[word.Begin] == 'I' && before.End - before.Begin >= 3 && HasSmallLetter(Text(before)));
    return words.HasPrevious(before) && !HasCapitalLetter(BytesOf(FText, {words.Within().Begin, word.Begin}));
  }
  // I or V alone, or a Roman numeral in small letters ("iii").
  bool IsLoneNumeral(Span word) const {
    if (word.IsEmpty()) return false;
    const char c = FText[word.Begin];
    return (c == 'I' || c == 'V' || c == 'i' || c == 'v' || c == 'x') && IsNumeralAlone(word);
  }
  [[gnu::noinline]] bool IsNumeralAlone(Span word) const {
    const std::string_view w = Text(word);
    if (w.size() == 1 && (w[0] == 'I' || w[0] == 'V')) return true;
    if (w.empty() || w.size() > 6 || (w[0] != 'i' && w[0] != 'v' && w[0] != 'x')) return false;
    char upper[6];
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i] != 'i' && w[i] != 'v' && w[i] != 'x') return false;
      upper[i] = static_cast<char>(w[i] - 'a' + 'A');
    }
    const std::string_view numeral(upper, w.size());
    return numeral == "I" || numeral == "V" || IsRomanNumeral(numeral);
  }
  // A word that never stands alone at either end of a name: "and", "&" or "of" ("Jon Dough and", "and
  // Jon Dough"). Most words are told by their length.
  bool IsJoiner(Span word) const {
    return word.End - word.Begin <= 3 && (IsAnd(Text(word)) || IsOf(Text(word)));
  }
  // A given name of the list, or the first half of a double one ("Jean-Pierre").
  bool IsGivenName(Span word) const {
    if (word.IsEmpty() || !FSettings.GivenNames) return false;
    if (Matches(FSettings.GivenNames, word)) return true;
    const size_t hyphen = Text(word).find('-');
    return hyphen != kNone && hyphen > 0 && Matches(FSettings.GivenNames, {word.Begin, word.Begin + hyphen});
  }
  // The word that joins two surnames ("Velasquez y Garcia"): "y", "e" or "i" in small letters, so that
  // an initial written without its period stays one; and "Y" in a name with no small letter.
  bool IsConjunction(Span word) const {
    const std::string_view w = Text(word);
    return w == "y" || w == "e" || w == "i" || (w == "Y" && AllCapitals());
  }
  // "J" or "J.": one character, a period after it or not.
  bool IsInitial(Span word) const {
    std::string_view w = Text(word);
    if (!w.empty() && w.back() == '.') w.remove_suffix(1);
    if (w.size() == 1) return (w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= 'a' && w[0] <= 'z');
    size_t at = 0;
    const auto c = ui::DecodeUtf8(w, at);
    return c && at == w.size() && u_isalpha(static_cast<UChar32>(*c));
  }
  // The name has no small letter ("MC GOWAN, JAMES P"); worked out once, when first asked.
  bool AllCapitals() const {
    if (FCapitals < 0) FCapitals = HasSmallLetter(FText) ? 0 : 1;
    return FCapitals == 1;
  }
  // A word of two to four capitals in a name with small letters ("RA").
  bool IsCapitalsCredential(Span word) const {
    const size_t size = word.End - word.Begin;
    if (size < 2 || size > 4) return false;
    for (char c : Text(word))
      if (c < 'A' || c > 'Z') return false;
    return !AllCapitals();
  }
  // One word of two to four capitals alone after a comma, in a name with small letters ("RN", "CPA").
  bool IsCredential(const Words& words) const {
    const Span word = words.First();
    return !words.HasNext(word) && IsCapitalsCredential(word);
  }
  std::string_view Text(Span span) const { return BytesOf(FText, span); }
  Words WordsOf(Span span) const { return Words(FText, span, FBlanks); }
  // The piece of the text from `from` to the next comma, without what follows a slash and without
  // blanks at either end; the first piece also without double quotes around all of it.
  Segment SegmentAt(size_t from) const;
  Segment FrontSegment() const;

  // The greeting run at the start of `words`, if any, and where the name then begins; `namesAfter`
  // words must follow it when one of its words is also a given name ("Prince").
  bool GreetingRun(const Words& words, int namesAfter, Span& greeting, Span& rest) const;
  // One greeting of a run, starting at `word`: modifiers, a greeting (or a form of address behind a
  // modifier) and "of" [the] and a word ("Vice President", "Her Majesty", "Secretary of State"),
  // leaving a word of `words` behind it. False when there is none; `end` is its last word.
  bool GreetingAt(const Words& words, Span word, Span& end) const;
  // The last word of `greeting` (a word with a word behind it) and "of" [the] and a word behind it,
  // when a word is left after them ("Secretary of State Hillary Clinton").
  Span WithOf(const Words& words, Span greeting) const;
  // Suffix words at the end of `words` with a word in front of them: `suffix` spans them and `name`
  // what stands in front. False when there are none.
  bool SuffixRun(const Words& words, Span& name, Span& suffix) const;
  // Whether `words` is one surname: particles, a word, and possibly a conjunction, particles and a
  // second word.
  bool IsSurname(const Words& words) const;
  // Whether `words` holds a word that is no suffix word, nor capitals behind one (credentials).
  bool HasNameWord(const Words& words) const;
  // Whether `words` starts as given names do: a given name or an initial, or in a name with no small
  // letter any word that is no suffix word.
  bool HasGivenNameShape(const Words& words) const;
  // First (joint ones too) and middle name of given names standing in their own order.
  void SplitGivenNames(Span names);
  // First, middle and last name of `name` in the usual order.
  void SplitInOrder(Span name);
  // The surname from the last particle between the first name and the last word's neighbour that no
  // given name follows ("José de Sousa Saramago"): `lastStart` moved there, or left as it is.
  [[gnu::noinline]] void TakeParticleSurname(const Words& words, Span firstEnd, Span& lastStart) const;
  // Adds a piece to the suffix: one that follows the last piece with only blanks and commas between
  // extends it, any other is joined to it by `join`.
  void AddSuffix(Span piece, const char* join);
  // The suffix pieces of the segments from `from` on, each joined by a comma.
  void AddSegmentsToSuffix(size_t from);
  void TakeGreeting(Span greeting) {
    FLayout.GreetingFound = true;
    FLayout.Greeting = greeting;
  }

  // The readings, tried in this order.
  bool ReadSurnameFirst(Span front, const Segment& frontSegment);
  void ReadInOrder(Span front, const Segment& frontSegment);
  // Within the reading in order, the surname in capitals written first ("KISHIDA Fumio").
  bool ReadCapitalSurnameFirst(Span name);
  // ReadCapitalSurnameFirst past its first look, out of line as few names need it.
  [[gnu::noinline]] bool ReadCapitalRun(Span name);
  // A word of capital letters alone, with the hyphens and apostrophes of a surname ("O'BRIEN"), of at
  // least two letters; with `full`, of at least three and a vowel among them, as few initials are.
  bool IsCapitalsWord(Span word, bool& full) const;

  std::string_view FText;
  const SplitSettings& FSettings;
  // The working text's marks and blank bits, for a short one.
  const ShortMarks* FMarks;
  const uint64_t* FBlanks;
  mutable int FCapitals = -1;
  Layout& FLayout;
};

Segment Splitter::SegmentAt(size_t from) const {
  if (FMarks) {
    // The first comma or slash from the marks; a slash, and the comma after it.
    const uint64_t breaks = from < 64 ? FMarks->Breaks & (~uint64_t{0} << from) : 0;
    if (breaks == 0) return {Trimmed(FText, {from, FText.size()}, false), FText.size()};
    const size_t mark = static_cast<size_t>(std::countr_zero(breaks));
    if (FText[mark] == ',') return {Trimmed(FText, {from, mark}, false), mark};
    const uint64_t commas = mark + 1 < 64 ? FMarks->Commas & (~uint64_t{0} << (mark + 1)) : 0;
    return {Trimmed(FText, {from, mark}, false),
            commas == 0 ? FText.size() : static_cast<size_t>(std::countr_zero(commas))};
  }
  // The first comma or slash, eight bytes at a time; a slash, and the comma after it.
  size_t mark = kNone;
  for (size_t at = from; at < FText.size() && mark == kNone; at += 8) {
    const uint64_t chunk = LoadChunk(FText, at);
    if (const uint64_t found = BytesEqual(chunk, ',') | BytesEqual(chunk, '/'); found != 0) {
      const size_t i = at + static_cast<size_t>(std::countr_zero(found)) / 8;
      if (i < FText.size()) mark = i;
      break;
    }
  }
  if (mark == kNone) return {Trimmed(FText, {from, FText.size()}, false), FText.size()};
  if (FText[mark] == ',') return {Trimmed(FText, {from, mark}, false), mark};
  const size_t comma = FindByte(FText, ',', mark + 1);
  return {Trimmed(FText, {from, mark}, false), comma == kNone ? FText.size() : comma};
}

Segment Splitter::FrontSegment() const {
  Segment segment = SegmentAt(0);
  // Straight double quotes around all of it group it (""Franců Franců", Jan") and go.
  Span& c = segment.Content;
  if (c.End - c.Begin > 2 && FText[c.Begin] == '"' && FText[c.End - 1] == '"' &&
      FText.substr(c.Begin + 1, c.End - c.Begin - 2).find('"') == std::string_view::npos) {
    const Span inner = Trimmed(FText, {c.Begin + 1, c.End - 1}, false);
    if (!inner.IsEmpty()) {
      c = inner;
      segment.Quoted = true;
    }
  }
  return segment;
}

bool Splitter::GreetingAt(const Words& words, Span word, Span& end) const {
  for (bool modified = false;; modified = true, word = words.Next(word)) {
    if (word.IsEmpty() || !words.HasNext(word)) return false;
    if (IsGreeting(word) || (modified && IsStyle(word))) break;
    if (!IsModifier(word)) return false;
  }
  end = WithOf(words, word);
  return true;
}

Span Splitter::WithOf(const Words& words, Span greeting) const {
  if (const Span of = words.Next(greeting); IsOf(Text(of)) && words.HasNext(of)) {
    Span what = words.Next(of);
    if (IsThe(Text(what)) && words.HasNext(what)) what = words.Next(what);
    if (!what.IsEmpty() && words.HasNext(what)) return what;
  }
  return greeting;
}

bool Splitter::GreetingRun(const Words& words, int namesAfter, Span& greeting, Span& rest) const {
  const Span first = words.First();
  if (!words.HasNext(first)) return false;
  Span last, firstEnd;  // the last word of the run, and of its first greeting
  if (first.IsEmpty()) {
    // An empty word is a greeting only through an empty entry, and alone.
    if (!IsGreeting(first)) return false;
    last = first;
  } else {
    // A modifier needs a greeting and a name word behind it: "Vice President Kamala Harris".
    if (IsGreeting(first)) last = WithOf(words, first);
    else if (!words.HasNext(words.Next(first)) || !IsModifier(first) || !GreetingAt(words, first, last)) return false;
    firstEnd = last;
    for (;;) {
      Span next = words.Next(last);
      if (IsAnd(Text(next)) && words.HasNext(next)) next = words.Next(next);
      Span end;
      if (!GreetingAt(words, next, end)) break;
      last = end;
    }
  }
  greeting = {first.Begin, last.End};
  rest = {last.End + 1, words.Within().End};
  if (namesAfter > 1 && FSettings.GivenNames && !firstEnd.IsEmpty()) {
    // "Prince Charles" is a name, "Prince Harry Windsor" a greeting and a name: with one word left, the
    // run ends in front of its first bare greeting that holds a given name ("Dr King Jr"); what joins it
    // to the greeting before goes with the name. The greetings of the run are found again, which only a
    // name of a greeting and one word more needs.
    const Words after = WordsOf(rest);
    if (!after.HasNext(after.First())) {
      Span unit = first;
      Span before;  // the last word of the greeting in front of `unit`
      for (;;) {
        Span end = firstEnd;
        if (!before.IsEmpty()) GreetingAt(words, unit, end);
        // A greeting behind a modifier is a title whatever its words ("Grand Duke Henri", "Crown
        // Prince Frederik"); a bare one may be a given name.
        const bool modified = unit.Begin != end.Begin && !IsGreeting(unit) && IsModifier(unit);
        for (Span word = unit; !modified; word = words.Next(word)) {
          if (IsGivenName(word)) {
            if (before.IsEmpty()) return false;
            greeting = {first.Begin, before.End};
            rest = {before.End + 1, words.Within().End};
            return true;
          }
          if (word.End >= end.End) break;
        }
        if (end.End >= last.End) break;
        before = end;
        unit = words.Next(end);
        if (IsAnd(Text(unit))) unit = words.Next(unit);
      }
    }
  }
  return true;
}

bool Splitter::SuffixRun(const Words& words, Span& name, Span& suffix) const {
  Span word = words.Last();
  Span firstSuffix;
  bool found = false;
  // Words of two to four capitals behind a suffix word are credentials too ("David Hockney OM CH RA"),
  // but only a suffix word starts the run ("Ann LEE MD" keeps LEE).
  for (; words.HasPrevious(word); word = words.Previous(word)) {
    if (IsSuffix(word) || IsNumeralSuffix(words, word)) {
      firstSuffix = word;
      found = true;
    } else if (!IsCapitalsCredential(word)) {
      break;
    }
  }
  if (!found) return false;
  const Span before = WithoutTrailingBlanks(FText, {words.Within().Begin, firstSuffix.Begin});
  // With StripSpaces off, blanks alone may stand in front: then the words are the name after all.
  if (before.IsEmpty()) return false;
  name = before;
  suffix = {firstSuffix.Begin, words.Within().End};
  return true;
}

bool Splitter::IsSurname(const Words& words) const {
  Span word = words.First();
  for (int surnames = 0; surnames < 2; ++surnames) {
    while (IsParticle(word)) {
      if (!words.HasNext(word)) return false;
      word = words.Next(word);
    }
    if (word.IsEmpty() || IsConjunction(word)) return false;
    if (!words.HasNext(word)) return true;
    const Span conjunction = words.Next(word);
    if (surnames == 1 || !IsConjunction(conjunction) || !words.HasNext(conjunction)) return false;
    word = words.Next(conjunction);
  }
  return false;
}

bool Splitter::HasNameWord(const Words& words) const {
  // Capitals behind a suffix word are credentials, as the suffix run reads them ("Jr. MD RN").
  bool credentials = false;
  for (Span word = words.First();; word = words.Next(word)) {
    const bool suffix = !word.IsEmpty() && (IsSuffix(word) || IsNumeralSuffix(words, word));
    credentials = suffix || (credentials && IsCapitalsCredential(word));
    if (!word.IsEmpty() && !credentials) return true;
    if (!words.HasNext(word)) return false;
  }
}

bool Splitter::HasGivenNameShape(const Words& words) const {
  const Span first = words.First();
  if (first.IsEmpty() || IsSuffix(first)) return false;
  return IsInitial(first) || AllCapitals() || IsGivenName(first);
}

void Splitter::SplitGivenNames(Span names) {
  const Words words = WordsOf(names);
  const Span first = words.First();
  Span firstEnd = first;
  if (words.HasNext(first)) {
    const Span joiner = words.Next(first);
    if (IsAnd(Text(joiner)) && words.HasNext(joiner) && !words.Next(joiner).IsEmpty()) firstEnd = words.Next(joiner);
  }
  FLayout.FirstName = {first.Begin, firstEnd.End};
  if (words.HasNext(firstEnd)) FLayout.MiddleName = {firstEnd.End + 1, names.End};
}

void Splitter::SplitInOrder(Span name) {
  const Words words = WordsOf(name);
  const Span first = words.First();
  if (!words.HasNext(first)) {
    FLayout.LastName = first;
    return;
  }
  Span firstEnd = first;
  if (const Span joiner = words.Next(first); IsAnd(Text(joiner)) && words.HasNext(joiner)) {
    // Joint first names: "John and Jane Smith".
    const Span second = words.Next(joiner);
    if (!second.IsEmpty() && words.HasNext(second)) firstEnd = second;
  } else if (IsJoiner(first)) {
    // A word that joins never stands alone in front: "and Jon Dough" has the first name "and Jon", and
    // "and Dough" is one last name.
    if (!words.HasNext(joiner)) {
      FLayout.LastName = name;
      return;
    }
    if (!joiner.IsEmpty()) firstEnd = joiner;
  }
  FLayout.FirstName = {first.Begin, firstEnd.End};

  // The last word, with the words that join that follow it ("Jon Dough and"), the particles right in
  // front of it, and a surname joined to it by a conjunction; never reaching into the first name.
  Span lastStart = words.Last();
  while (IsJoiner(lastStart)) {
    const Span before = words.Previous(lastStart);
    if (before.Begin <= firstEnd.End) break;
    lastStart = before;
  }
  auto takeParticles = [&] {
    for (Span word = words.Previous(lastStart); word.Begin > firstEnd.End && IsParticle(word);
         word = words.Previous(lastStart))
      lastStart = word;
  };
  const Span lastWord = lastStart;
  takeParticles();
  if (const Span conjunction = words.Previous(lastStart);
      conjunction.Begin > firstEnd.End && IsConjunction(conjunction)) {
    const Span before = words.Previous(conjunction);
    if (before.Begin > firstEnd.End && !before.IsEmpty() && !IsParticle(before)) {
      lastStart = before;
      takeParticles();
    }
  }
  // Two words or more may stand between the first name and the last word, none a particle in front of it.
  if (lastStart.Begin == lastWord.Begin && lastStart.Begin >= firstEnd.End + 5)
    TakeParticleSurname(words, firstEnd, lastStart);
  // A particle in small letters in front, with nothing but the last name behind it, starts the last
  // name: "Marquis de Lafayette", "Mr. de la Vega". So does a capitalised one of three letters or more
  // that is no given name ("Ibn Sina", "Del Potro"; but "Van Morrison"); shorter ones are also surnames
  // written first ("Le Duan", "Du Fu").
  if (firstEnd.End == first.End && words.Previous(lastStart).Begin == first.Begin) {
    // Particles are short: a longer word needs no look at the lists.
    const char c = FText[first.Begin];
    const size_t size = first.End - first.Begin;
    const bool small = c >= 'a' && c <= 'z';
    const bool capital = FSettings.GivenNames && size >= 3 && size <= 6 && c >= 'A' && c <= 'Z';
    if ((small || capital) && IsParticle(first) && (small || !IsGivenName(first))) {
      FLayout.FirstName = {};
      lastStart = first;
    }
  }
  FLayout.LastName = {lastStart.Begin, name.End};
  if (lastStart.Begin > firstEnd.End + 1)
    FLayout.MiddleName = WithoutTrailingBlanks(FText, {firstEnd.End + 1, lastStart.Begin - 1});
}

// A particle starts a surname: the last one in front of the last word's neighbour (which is none, as
// the caller found) starts it, with the particles in front of it and every word behind it, unless a
// given name follows it ("María del Carmen López", "José de Jesús Martínez"), as a given name built
// with a particle does; so only with the given names at hand.
void Splitter::TakeParticleSurname(const Words& words, Span firstEnd, Span& lastStart) const {
  if (!FSettings.GivenNames) return;
  const Span neighbour = words.Previous(lastStart);
  for (Span after = neighbour, word = words.Previous(after); word.Begin > firstEnd.End;
       after = word, word = words.Previous(word)) {
    if (!IsParticle(word)) continue;
    if (IsGivenName(after)) return;
    lastStart = word;
    for (Span before = words.Previous(lastStart); before.Begin > firstEnd.End && IsParticle(before);
         before = words.Previous(lastStart))
      lastStart = before;
    return;
  }
}

void Splitter::AddSuffix(Span piece, const char* join) {
  if (piece.IsEmpty()) return;
  SuffixPieces& s = FLayout.Suffix;
  if (s.Count > 0) {
    Span& last = s.Piece[s.Count - 1];
    bool adjoining = true;
    for (size_t at = last.End; at < piece.Begin && adjoining; ++at) adjoining = IsBlankOrComma(FText[at]);
    // Past the most pieces, the last one runs on: what a slash dropped there is kept rather than a
    // word lost.
    if (adjoining || s.Count == SuffixPieces::kMost) {
      last.End = piece.End;
      return;
    }
  }
  s.Piece[s.Count] = piece;
  s.Join[s.Count] = join;
  ++s.Count;
}

void Splitter::AddSegmentsToSuffix(size_t from) {
  while (from <= FText.size()) {
    const Segment segment = SegmentAt(from);
    AddSuffix(segment.Content, ", ");
    from = segment.End + 1;
  }
}

// "Last, First Middle", "Last, Greeting First, Suffix", "Last Suffix, First", "Last, Suffix, First".
bool Splitter::ReadSurnameFirst(Span front, const Segment& frontSegment) {
  if (frontSegment.IsLast(FText.size())) return false;
  Span surname = front;
  Span surnameSuffix;
  SuffixRun(WordsOf(front), surname, surnameSuffix);
  // One surname, or one that starts with a particle ("von Bergen Wessels"), which no first name does.
  const bool oneSurname = IsSurname(WordsOf(surname)) || IsParticle(WordsOf(surname).First());

  // The given names, and the segment of suffix words in front of them in "Last, Suffix, First".
  Segment given = SegmentAt(frontSegment.End + 1);
  Span suffixSegment;
  if (given.Content.IsEmpty()) return false;
  if (!HasNameWord(WordsOf(given.Content))) {
    if (given.IsLast(FText.size())) return false;
    suffixSegment = given.Content;
    given = SegmentAt(given.End + 1);
    if (given.Content.IsEmpty() || !HasNameWord(WordsOf(given.Content))) return false;
  }
  Span names = given.Content;
  Span greeting, rest;
  const bool greetingHere = !FLayout.GreetingFound && GreetingRun(WordsOf(names), 1, greeting, rest);
  if (greetingHere) names = rest;
  Span givenNames = names;
  Span givenSuffix;
  SuffixRun(WordsOf(names), givenNames, givenSuffix);
  // "Ann Lee, RN", "Ann Lee, RN Esq." and "Lee, Jr., ABCD" are no surnames first.
  if (!greetingHere && IsCredential(WordsOf(givenNames))) return false;
  if (!oneSurname && !HasGivenNameShape(WordsOf(givenNames))) return false;

  if (greetingHere) TakeGreeting(greeting);
  FLayout.SurnameFirst = true;
  FLayout.LastName = surname;
  SplitGivenNames(givenNames);
  AddSuffix(surnameSuffix, ", ");
  AddSuffix(suffixSegment, ", ");
  AddSuffix(givenSuffix, FLayout.Suffix.Count > 0 && suffixSegment.IsEmpty() ? " " : ", ");
  AddSegmentsToSuffix(given.End + 1);
  return true;
}

void Splitter::ReadInOrder(Span front, const Segment& frontSegment) {
  Span name = front;
  Span suffix;
  SuffixRun(WordsOf(front), name, suffix);
  AddSuffix(suffix, ", ");
  if (!frontSegment.IsLast(FText.size())) AddSegmentsToSuffix(frontSegment.End + 1);
  if (!ReadCapitalSurnameFirst(name)) SplitInOrder(name);
}

// Official lists and papers write the surname first in capitals ("KISHIDA Fumio", "DUPONT
// Jean-Pierre", "VAN DER BERG Anna"): in a name with small letters, a run of words in capitals in
// front of a word with small letters is the surname, and the words after it are given names. Initials
// ("J.R.R. Tolkien", "TJ Holmes"), suffix words and titles ("HERR Hans Schmidt") stay what they were.
bool Splitter::ReadCapitalSurnameFirst(Span name) {
  // Most names start with a capital and a small letter, which no such surname does.
  if (name.End - name.Begin < 5) return false;
  const unsigned char second = static_cast<unsigned char>(FText[name.Begin + 1]);
  if (second >= 'a' && second <= 'z') return false;
  return ReadCapitalRun(name);
}

bool Splitter::ReadCapitalRun(Span name) {
  // The run of words in capitals, and the word behind it, which must have small letters (a name in
  // capitals alone has none); the lists are looked at only then.
  const Words words = WordsOf(name);
  Span word = words.First();
  Span runEnd;
  bool full = false;
  for (bool wordFull = false; words.HasNext(word) && IsCapitalsWord(word, wordFull); word = words.Next(word)) {
    runEnd = word;
    full |= wordFull;
  }
  if (!full || !HasSmallLetter(Text(word))) return false;
  // No suffix word or title in the run, and no particle or word that joins behind it ("VAN der BERG",
  // "SMITH and Jones").
  for (Span inRun = words.First();; inRun = words.Next(inRun)) {
    if (IsSuffix(inRun) || IsKnownGreeting(Text(inRun))) return false;
    if (inRun.End >= runEnd.End) break;
  }
  if (IsParticle(word) || IsJoiner(word) || IsConjunction(word)) return false;
  FLayout.SurnameFirst = true;
  FLayout.LastName = {name.Begin, runEnd.End};
  SplitGivenNames({word.Begin, name.End});
  return true;
}

bool Splitter::IsCapitalsWord(Span word, bool& full) const {
  size_t letters = 0;
  bool vowel = false;
  const std::string_view w = Text(word);
  for (size_t at = 0; at < w.size();) {
    const unsigned char c = static_cast<unsigned char>(w[at]);
    if (c < 0x80) {
      ++at;
      if (c == '-' || c == '\'') continue;
      if (c < 'A' || c > 'Z') return false;
      vowel |= c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
      ++letters;
      continue;
    }
    const auto decoded = ui::DecodeUtf8(w, at);
    if (!decoded || !(u_isupper(static_cast<UChar32>(*decoded)) || u_istitle(static_cast<UChar32>(*decoded))))
      return false;
    // A capital outside ASCII is a vowel as often as not ("Ö", "É"); it counts as one.
    vowel = true;
    ++letters;
  }
  full = letters >= 3 && vowel;
  return letters >= 2;
}

void Splitter::Run() {
  // What stands in front of the first comma; commas with nothing but blanks in front are passed over.
  size_t start = 0;
  Segment segment = FrontSegment();
  while (segment.Content.IsEmpty() && !segment.IsLast(FText.size())) {
    start = segment.End + 1;
    segment = SegmentAt(start);
  }
  // The front keeps its leading blanks (empty words, with StripSpaces off), but not those in front of
  // a passed-over comma.
  Span front = start > 0 || segment.Quoted ? segment.Content : WithoutTrailingBlanks(FText, {0, segment.Content.End});
  if (segment.Content.IsEmpty()) front = segment.Content;

  Span greeting, rest;
  if (GreetingRun(WordsOf(front), 2, greeting, rest)) {
    TakeGreeting(greeting);
    front = rest;
  }
  if (!ReadSurnameFirst(front, segment)) ReadInOrder(front, segment);
}

// Whether two blanks stand side by side; bytes past the end load as zeros, which are no blanks.
bool HasDoubleBlank(std::string_view text) {
  uint64_t carry = 0;
  for (size_t at = 0; at < text.size(); at += 8) {
    const uint64_t blanks = BytesEqual(LoadChunk(text, at), kBlank);
    if ((blanks & ((blanks << 8) | carry)) != 0) return true;
    carry = blanks >> 56;
  }
  return false;
}

// Whether the working text holds kCreditsPhrase: the phrase is only compared where its first letter
// stands, found eight bytes at a time.
bool HasCredits(std::string_view working) {
  const size_t size = kCreditsPhrase.size();
  if (working.size() < size) return false;
  for (size_t at = 0; at + size <= working.size(); at += 8) {
    for (uint64_t found = BytesEqual(LoadChunk(working, at), kCreditsPhrase[0]); found != 0; found &= found - 1) {
      const size_t i = at + static_cast<size_t>(std::countr_zero(found)) / 8;
      if (i + size <= working.size() && working.substr(i, size) == kCreditsPhrase) return true;
    }
  }
  return false;
}

// The working text of `text`, in `scratch` when its blanks had to be collapsed; empty when there is
// nothing to split.
void WorkingText(std::string_view text, bool stripSpaces, std::string& scratch, Working& w) {
  w.Of(text);
  if (stripSpaces) {
    // Most names hold no double blank, so the working text is usually a view of the input itself.
    if (w.Short ? (w.Marks.Blanks & (w.Marks.Blanks >> 1)) != 0 : HasDoubleBlank(text)) {
      scratch = CollapseSpaces(text);
      w.Of(scratch);
    }
    // Collapsing leaves at most one blank at each end; a blank in front would otherwise make the
    // first word empty and shift every part, and one behind would leave the last name empty.
    if (!w.Text.empty() && w.Text.front() == kBlank) {
      w.Text.remove_prefix(1);
      w.Marks.Blanks >>= 1;
      w.Marks.Commas >>= 1;
      w.Marks.Breaks >>= 1;
    }
    if (!w.Text.empty() && w.Text.back() == kBlank) {
      w.Text.remove_suffix(1);
      if (w.Short) w.Marks.Blanks &= ~(uint64_t{1} << w.Text.size());
    }
    if (!w.Short && w.Text.size() <= 64) w.Of(w.Text);
  }
}

// Whether the working text holds kCreditsPhrase. Its fifth byte is a blank, so in a short text only
// the places four bytes in front of a blank are compared.
bool HasCredits(const Working& w) {
  static_assert(kCreditsPhrase.size() > 4 && kCreditsPhrase[4] == kBlank);
  if (!w.Short) return HasCredits(w.Text);
  for (uint64_t blanks = w.Marks.Blanks >> 4; blanks != 0; blanks &= blanks - 1) {
    const size_t at = static_cast<size_t>(std::countr_zero(blanks));
    if (w.Text[at] == kCreditsPhrase[0] && w.Text.substr(at, kCreditsPhrase.size()) == kCreditsPhrase) return true;
  }
  return false;
}

// Whether the text holds a byte that can open a nickname (a quote, a bracket, or the first byte of a
// curly quote), eight bytes at a time: most names hold none, and need no closer look.
bool MayHoldNickname(std::string_view text) {
  for (size_t at = 0; at < text.size(); at += 8) {
    const uint64_t chunk = LoadChunk(text, at);
    if ((BytesEqual(chunk, '"') | BytesEqual(chunk, '\'') | BytesEqual(chunk, '(') | BytesEqual(chunk, '[') |
         BytesEqual(chunk, '\xE2')) != 0)
      return true;
  }
  return false;
}

// A name read: the working text, the text that was split (the working text without its nicknames,
// in Cut, or the working text itself), and the layout in the split text.
struct Reading {
  Working Work;
  std::string_view Split;
  bool Nicknames = false;
  Layout Parts;
};

// Reads `text` into `reading`, which starts empty; the working text may be made in `scratch`, and the
// text without nicknames in `cut`.
// One call of the splitter, which is inlined here whole.
[[gnu::flatten]] void Read(std::string_view text, const SplitSettings& settings, std::string& scratch,
                           NicknameCut& cut, Reading& reading) {
  WorkingText(text, settings.StripSpaces, scratch, reading.Work);
  reading.Split = reading.Work.Text;
  const bool mayHold = reading.Work.Short ? reading.Work.Marks.Openers : MayHoldNickname(reading.Split);
  reading.Nicknames = mayHold && CutNicknames(reading.Split, cut);
  Working split;
  if (reading.Nicknames) {
    reading.Split = cut.Text;
    split.Of(reading.Split);
  }
  if (!reading.Split.empty()) Splitter(reading.Nicknames ? split : reading.Work, settings, reading.Parts).Run();
}

// The working text without the greeting and the blank after it, positions in the split text.
void TextAfterGreeting(const Reading& reading, const NicknameCut& cut, std::string& out) {
  const std::string_view working = reading.Work.Text;
  const Span greeting = reading.Parts.Greeting;
  size_t begin = greeting.Begin;
  size_t end = greeting.End;
  if (reading.Nicknames) {
    begin = cut.InName(begin);
    end = greeting.IsEmpty() ? begin : cut.InName(end - 1) + 1;
  }
  if (end < working.size() && working[end] == kBlank) ++end;
  out.assign(working.substr(0, begin));
  out.append(working.substr(end));
}

// The suffix, its pieces joined.
void JoinSuffix(std::string_view split, const SuffixPieces& suffix, std::string& out) {
  out.clear();
  if (suffix.Count == 1) {
    out.assign(BytesOf(split, suffix.Piece[0]));
    return;
  }
  for (int i = 0; i < suffix.Count; ++i) {
    if (i > 0) out.append(suffix.Join[i]);
    out.append(split.substr(suffix.Piece[i].Begin, suffix.Piece[i].End - suffix.Piece[i].Begin));
  }
}

// `to` made `from`. Some parts are empty in most names, and clearing a string is done in place, where
// an assignment is a call into the library.
void AssignPart(std::string& to, std::string_view from) {
  if (from.empty())
    to.clear();
  else
    to.assign(from);
}

}  // namespace

SplitViews SplitToViews(std::string_view text, const SplitSettings& settings, std::string& scratch) {
  NicknameCut cut;  // written only when the name holds a nickname
  Reading reading;
  Read(text, settings, scratch, cut, reading);
  if (reading.Work.Text.empty()) {
    SplitViews views;
    views.Empty = true;
    return views;
  }
  const Layout& layout = reading.Parts;
  const bool credits = HasCredits(reading.Work);
  std::string_view split = reading.Split;
  // An empty part is an empty view into the split text too, so that every view lies in the text or
  // the scratch text.
  std::string_view nickname = split.substr(0, 0);
  auto piece = [&](Span span) { return BytesOf(split, span); };
  std::string_view suffix = layout.Suffix.Count == 1 ? piece(layout.Suffix.Piece[0]) : split.substr(0, 0);
  if (layout.Suffix.Count > 1 || reading.Nicknames) {
    // The split text, the joined suffix and the nicknames go into the scratch text, which then holds
    // every part.
    std::string joined;
    if (layout.Suffix.Count > 1) JoinSuffix(split, layout.Suffix, joined);
    std::string whole(split);
    const size_t suffixAt = whole.size();
    whole.append(joined);
    const size_t nicknameAt = whole.size();
    if (reading.Nicknames) whole.append(cut.Nickname);
    scratch = std::move(whole);
    const std::string_view all = scratch;
    split = all.substr(0, suffixAt);
    suffix = layout.Suffix.Count > 1    ? all.substr(suffixAt, nicknameAt - suffixAt)
             : layout.Suffix.Count == 1 ? piece(layout.Suffix.Piece[0])
                                        : split.substr(0, 0);
    nickname = all.substr(nicknameAt);
  }
  auto part = [&](Span span) { return BytesOf(split, span); };
  // Every member given, so that the result is not zeroed first.
  return SplitViews{part(layout.Greeting), part(layout.FirstName), part(layout.MiddleName), part(layout.LastName),
                    suffix, nickname, false, credits, layout.GreetingFound, layout.SurnameFirst};
}

SplitResult Split(std::string_view text, const SplitSettings& settings) {
  SplitResult result;
  Split(text, settings, result);
  return result;
}

void Split(std::string_view text, const SplitSettings& settings, SplitResult& result) {
  std::string scratch;
  NicknameCut cut;
  Reading reading;
  Read(text, settings, scratch, cut, reading);
  const Layout& layout = reading.Parts;
  auto part = [&](Span span) { return BytesOf(reading.Split, span); };
  result.Empty = reading.Work.Text.empty();
  result.Credits = HasCredits(reading.Work);
  result.GreetingFound = layout.GreetingFound;
  result.SurnameFirst = layout.SurnameFirst;
  AssignPart(result.Parts.Greeting, part(layout.Greeting));
  AssignPart(result.Parts.FirstName, part(layout.FirstName));
  AssignPart(result.Parts.MiddleName, part(layout.MiddleName));
  AssignPart(result.Parts.LastName, part(layout.LastName));
  JoinSuffix(reading.Split, layout.Suffix, result.Parts.Suffix);
  result.Parts.Nickname.clear();
  if (reading.Nicknames) result.Parts.Nickname.assign(cut.Nickname);
  result.AfterGreeting.clear();
  if (layout.GreetingFound) TextAfterGreeting(reading, cut, result.AfterGreeting);
}

std::optional<std::string> CutSuffix(std::string_view controlText, const SplitResult& result,
                                     const SplitSettings& settings) {
  if (result.Empty || result.Parts.Suffix.empty()) return std::nullopt;
  // The text may have been rewritten since the split (greeting removal and its formatting pass), so it
  // is split again, and the suffix is cut where that split finds it.
  std::string scratch;
  NicknameCut cut;
  Reading reading;
  Read(controlText, settings, scratch, cut, reading);
  const std::string_view working = reading.Work.Text;
  const SuffixPieces& suffix = reading.Parts.Suffix;
  if (working.empty() || suffix.Count == 0) return std::nullopt;
  // The cut is made in the control's text itself, whose blank runs the working text collapsed: only
  // the suffix goes, and the blanks elsewhere stay as they stand. A suffix piece starts and ends at a
  // byte that is no blank, and those bytes stand in the same order in both texts.
  const std::string_view text = controlText;
  auto inText = [&](size_t at) {
    if (reading.Nicknames) at = cut.InName(at);
    size_t bytes = 0;
    for (size_t i = 0; i < at; ++i) bytes += working[i] != kBlank;
    size_t i = 0;
    for (;; ++i) {
      if (text[i] != kBlank) {
        if (bytes == 0) break;
        --bytes;
      }
    }
    return i;
  };
  // Each piece goes with the blanks and commas in front of it, and with those behind it when nothing
  // but blanks and commas follows it in the text.
  auto widen = [&](Span piece) {
    piece = {inText(piece.Begin), inText(piece.End - 1) + 1};
    while (piece.Begin > 0 && IsBlankOrComma(text[piece.Begin - 1])) --piece.Begin;
    size_t end = piece.End;
    while (end < text.size() && IsBlankOrComma(text[end])) ++end;
    if (end == text.size() || text[end] == '/') piece.End = end;
    return piece;
  };
  std::string kept;
  size_t from = 0;
  for (int i = 0; i < suffix.Count; ++i) {
    const Span piece = widen(suffix.Piece[i]);
    if (piece.Begin < from) continue;
    kept.append(text.substr(from, piece.Begin - from));
    from = piece.End;
  }
  kept.append(text.substr(from));
  if (kept.find_first_not_of(kBlank) == std::string::npos) return std::nullopt;
  return kept;
}

}  // namespace zelbran
