// The name split and the suffix removal it drives.
#include "zelbran/NameSplit.h"

#include "ui/core/LocaleCollator.h"
#include "zelbran/Spaces.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelbran {

namespace {

constexpr char kBlank = ' ';
constexpr auto kNone = std::string_view::npos;

std::string_view DropTrailingBlanks(std::string_view text) {
  size_t last = text.find_last_not_of(kBlank);
  return last == kNone ? std::string_view() : text.substr(0, last + 1);
}

bool IsBlankOnly(std::string_view text) { return text.find_first_not_of(kBlank) == kNone; }

// The split's searches over the working text, as positions in it: the first or last separator in
// [from, to), and where [from, to) ends without its trailing blanks. Two implementations give the same
// answers: ByteSearch by string_view for any text, BitSearch by bit masks for a short one.
enum class Separator { Blank, Comma, Slash };

constexpr char SeparatorChar(Separator separator) {
  switch (separator) {
    case Separator::Blank: return kBlank;
    case Separator::Comma: return ',';
    case Separator::Slash: return '/';
  }
  return kBlank;
}

class ByteSearch {
public:
  explicit ByteSearch(std::string_view working) : FText(working) {}

  size_t First(Separator separator, size_t from, size_t to) const {
    size_t at = FText.substr(from, to - from).find(SeparatorChar(separator));
    return at == kNone ? kNone : from + at;
  }
  size_t Last(Separator separator, size_t from, size_t to) const {
    size_t at = FText.substr(from, to - from).rfind(SeparatorChar(separator));
    return at == kNone ? kNone : from + at;
  }
  size_t EndWithoutTrailingBlanks(size_t from, size_t to) const {
    size_t last = FText.substr(from, to - from).find_last_not_of(kBlank);
    return last == kNone ? from : from + last + 1;
  }
  bool HasCreditsPhrase() const { return FText.find(kCreditsPhrase) != kNone; }

private:
  std::string_view FText;
};

// Names are short: for a text of up to 63 bytes, each separator's positions are the bits of one word,
// found sixteen or eight bytes at a time, and every search is a mask and a bit count. This spares the
// split's many short scans their mispredicted branches.
class BitSearch {
public:
  static constexpr size_t kMaxBytes = 63;

  // `working` holds at most kMaxBytes bytes.
  explicit BitSearch(std::string_view working) : FText(working) { Scan(working.data(), working.size()); }

  bool HasDoubleBlank() const { return (FBlanks & (FBlanks >> 1)) != 0; }
  // The same search over the text without its first byte.
  void DropFirstByte() {
    FText.remove_prefix(1);
    FBlanks >>= 1;
    FCommas >>= 1;
    FSlashes >>= 1;
    FPhraseStarts >>= 1;
  }
  // The same search over the text without its last byte.
  void DropLastByte() {
    FText.remove_suffix(1);
    const uint64_t kept = Range(0, FText.size());
    FBlanks &= kept;
    FCommas &= kept;
    FSlashes &= kept;
    FPhraseStarts &= kept;
  }

  size_t First(Separator separator, size_t from, size_t to) const {
    uint64_t bits = Bits(separator) & Range(from, to);
    return bits ? static_cast<size_t>(std::countr_zero(bits)) : kNone;
  }
  size_t Last(Separator separator, size_t from, size_t to) const {
    uint64_t bits = Bits(separator) & Range(from, to);
    return bits ? static_cast<size_t>(63 - std::countl_zero(bits)) : kNone;
  }
  size_t EndWithoutTrailingBlanks(size_t from, size_t to) const {
    uint64_t bits = ~FBlanks & Range(from, to);
    return bits ? static_cast<size_t>(64 - std::countl_zero(bits)) : from;
  }
  bool HasCreditsPhrase() const {
    // Only where the phrase's blank follows its first letter; that rules out nearly every name at once.
    constexpr size_t kBlankAt = kCreditsPhrase.find(kBlank);
    static_assert(kBlankAt < 16);
    for (uint64_t starts = FPhraseStarts & (FBlanks >> kBlankAt); starts; starts &= starts - 1) {
      auto at = static_cast<size_t>(std::countr_zero(starts));
      if (FText.substr(at, kCreditsPhrase.size()) == kCreditsPhrase) return true;
    }
    return false;
  }

private:
#if defined(__SSE2__)
  // Sixteen bytes at a time. Every load lies inside the text: a tail is read by a load that overlaps
  // what was read before, or, in a text shorter than 16 bytes, by loads of 8, 4 or single bytes.
  void Scan(const char* bytes, size_t size) {
    size_t at = 0;
    for (; at + 16 <= size; at += 16) Add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)), at);
    const size_t rest = size - at;
    if (rest == 0) return;
    if (size >= 16) {
      // The last 16 bytes; only the top `rest` lanes are new.
      Add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16)), at,
          [&](uint64_t lanes) { return lanes >> (16 - rest); });
    } else if (size >= 8) {
      // Lanes 0 to 7 hold bytes 0 to 7, lanes 8 to 15 the last eight bytes.
      Add(_mm_set_epi64x(Load<int64_t>(bytes + size - 8), Load<int64_t>(bytes)), 0,
          [&](uint64_t lanes) { return (lanes & 0xFF) | ((lanes >> 8) << (size - 8)); });
    } else {
      // The unused lanes are zero, which matches no separator.
      Add(_mm_cvtsi64_si128(static_cast<int64_t>(LoadShort(bytes, size))), 0);
    }
  }

  template <class Lanes = std::identity>
  void Add(__m128i chunk, size_t at, Lanes lanes = {}) {
    auto bits = [&](char byte) {
      auto found = static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte))));
      return static_cast<uint64_t>(lanes(found)) << at;
    };
    FBlanks |= bits(kBlank);
    FCommas |= bits(',');
    FSlashes |= bits('/');
    FPhraseStarts |= bits(kCreditsPhrase.front());
  }

  template <class T>
  static T Load(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  // Up to 7 bytes, in memory order from the lowest byte; overlapping loads put the same byte twice in
  // the same place.
  static uint64_t LoadShort(const char* bytes, size_t size) {
    if (size >= 4)
      return Load<uint32_t>(bytes) | uint64_t{Load<uint32_t>(bytes + size - 4)} << (8 * (size - 4));
    if (size == 0) return 0;
    auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i); };
    return byte(0) | byte(size / 2) | byte(size - 1);
  }
#else
  // Eight bytes at a time, through a copy of the text into zeros, which match no separator.
  void Scan(const char* bytes, size_t size) {
    uint64_t words[(kMaxBytes + 8) / 8] = {};
    std::memcpy(words, bytes, size);
    for (size_t w = 0; w * 8 < size; ++w) {
      FBlanks |= MatchBits(words[w], kBlank) << (w * 8);
      FCommas |= MatchBits(words[w], ',') << (w * 8);
      FSlashes |= MatchBits(words[w], '/') << (w * 8);
      FPhraseStarts |= MatchBits(words[w], kCreditsPhrase.front()) << (w * 8);
    }
  }

  // One bit per byte of `word` (in memory order on a little-endian machine) that equals `byte`;
  // exact, with no false hits.
  static uint64_t MatchBits(uint64_t word, char byte) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    uint64_t zeroWhereEqual = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(byte));
    uint64_t highWhereNonZero = ((zeroWhereEqual & kLow7) + kLow7) | zeroWhereEqual;
    uint64_t highWhereEqual = ~highWhereNonZero & ~kLow7;
    // Gathers the eight high bits into the top byte: bit 8k lands on bit 56 + k, with no carries.
    return ((highWhereEqual >> 7) * 0x0102040810204080ULL) >> 56;
  }
#endif

  // The bits of [from, to); both are at most kMaxBytes, so every shift is below 64.
  static uint64_t Range(size_t from, size_t to) { return ((uint64_t{1} << to) - 1) & (~uint64_t{0} << from); }
  uint64_t Bits(Separator separator) const {
    switch (separator) {
      case Separator::Blank: return FBlanks;
      case Separator::Comma: return FCommas;
      case Separator::Slash: return FSlashes;
    }
    return 0;
  }

  std::string_view FText;
  uint64_t FBlanks = 0;
  uint64_t FCommas = 0;
  uint64_t FSlashes = 0;
  uint64_t FPhraseStarts = 0;
};

// Without SSE2 the bit masks rely on the first byte of a word being its lowest.
#if defined(__SSE2__)
constexpr bool kBitSearch = true;
#else
constexpr bool kBitSearch = std::endian::native == std::endian::little;
#endif

SplitViews EmptyWorkingText() {
  SplitViews result;
  result.Empty = true;
  return result;
}

// The split of a working text that is not empty, by positions found through `search`.
template <class Search>
SplitViews SplitWorkingText(std::string_view working, const Search& search, const SplitSettings& settings) {
  // The parts are gathered in locals and the result is built once at the end, which spares clearing
  // it first.
  // An empty part is an empty view at the start of the working text, so that every view points into it.
  const std::string_view none = working.substr(0, 0);
  std::string_view greeting = none, firstName = none, middleName = none, lastName = none, suffix = none,
                   afterGreeting = none, suffixWord = none;
  bool greetingFound = false;
  bool suffixByWord = false;
  const size_t end = working.size();

  // The word before the first blank at or after `from`, and where the rest begins. Without a blank the
  // word is empty and the rest is everything from `from`, so a one-word name ends up as the last name.
  size_t rest = 0;
  auto takeFirstWord = [&](size_t from) {
    size_t blank = search.First(Separator::Blank, from, end);
    if (blank == kNone) {
      rest = from;
      return none;
    }
    rest = blank + 1;
    return working.substr(from, blank - from);
  };

  firstName = takeFirstWord(0);
  if (settings.Greetings && settings.Greetings->Matches(firstName)) {
    greetingFound = true;
    greeting = firstName;
    afterGreeting = working.substr(rest);
    firstName = takeFirstWord(rest);
  }

  size_t bodyEnd = end;
  const size_t comma = search.First(Separator::Comma, rest, end);
  if (comma != kNone) {
    size_t suffixStart = comma + 1;
    if (suffixStart < end && working[suffixStart] == kBlank) ++suffixStart;
    suffix = working.substr(suffixStart);
    bodyEnd = comma;
  }
  // What follows a slash (a department, a company) is not part of the name.
  if (size_t slash = search.First(Separator::Slash, rest, bodyEnd); slash != kNone) bodyEnd = slash;
  bodyEnd = search.EndWithoutTrailingBlanks(rest, bodyEnd);

  // A comma decides the suffix whenever there is one, even an empty suffix ("Smith,"): the comma is
  // what the suffix removal cuts at, so a word suffix in front of it would stay in the text.
  if (comma == kNone && settings.Suffixes) {
    if (size_t blank = search.Last(Separator::Blank, rest, bodyEnd); blank != kNone) {
      std::string_view word = working.substr(blank + 1, bodyEnd - blank - 1);
      if (settings.Suffixes->Matches(word)) {
        suffixByWord = true;
        suffixWord = word;
        suffix = word;
        bodyEnd = search.EndWithoutTrailingBlanks(rest, blank);
      }
    }
  }

  if (size_t blank = search.Last(Separator::Blank, rest, bodyEnd); blank != kNone) {
    lastName = working.substr(blank + 1, bodyEnd - blank - 1);
    middleName = working.substr(rest, search.EndWithoutTrailingBlanks(rest, blank) - rest);
  } else {
    lastName = working.substr(rest, bodyEnd - rest);
  }
  return SplitViews{.Greeting = greeting,
                    .FirstName = firstName,
                    .MiddleName = middleName,
                    .LastName = lastName,
                    .Suffix = suffix,
                    .Empty = false,
                    .Credits = search.HasCreditsPhrase(),
                    .GreetingFound = greetingFound,
                    .AfterGreeting = afterGreeting,
                    .SuffixByWord = suffixByWord,
                    .SuffixWord = suffixWord};
}

}  // namespace

SplitViews SplitToViews(std::string_view text, const SplitSettings& settings, std::string& scratch) {
  // Most names hold no double blank, so the working text is usually a view of the input itself.
  std::string_view working = text;
  if (kBitSearch && text.size() <= BitSearch::kMaxBytes) {
    BitSearch search(text);
    if (settings.StripSpaces) {
      if (search.HasDoubleBlank()) {
        scratch = CollapseSpaces(text);
        working = scratch;
        search = BitSearch(working);
      }
      // Collapsing leaves at most one blank at each end; a blank in front would otherwise make the
      // first word empty and shift every part, and one behind would leave the last name empty.
      if (!working.empty() && working.front() == kBlank) {
        working.remove_prefix(1);
        search.DropFirstByte();
      }
      if (!working.empty() && working.back() == kBlank) {
        working.remove_suffix(1);
        search.DropLastByte();
      }
    }
    if (working.empty()) return EmptyWorkingText();
    return SplitWorkingText(working, search, settings);
  }

  if (settings.StripSpaces) {
    if (working.find("  ") != kNone) {
      scratch = CollapseSpaces(working);
      working = scratch;
    }
    if (!working.empty() && working.front() == kBlank) working.remove_prefix(1);
    if (!working.empty() && working.back() == kBlank) working.remove_suffix(1);
  }
  if (working.empty()) return EmptyWorkingText();
  return SplitWorkingText(working, ByteSearch(working), settings);
}

const std::vector<std::string>& DefaultGreetings() {
  static const std::vector<std::string> greetings{
      "Mr.", "Ms.", "Miss.", "Mrs.", "Dr.", "Mr", "Ms", "Miss", "Mrs", "Dr",
      "Fr.", "Capt.", "Lt.", "Gen.", "President", "Sister", "Father", "Brother"};
  return greetings;
}

const std::vector<std::string>& DefaultSuffixes() {
  static const std::vector<std::string> suffixes{"PC.", "P.C.", "CFA", "Esq", "CFO", "CEO", "CPA", "MBA",
                                                 "Phd", "MD",  "DC",   "Sr.", "Jr.", "II",  "III"};
  return suffixes;
}

const std::vector<std::string>& DefaultParticles() {
  static const std::vector<std::string> particles{"St.", "Ste.", "de",  "du",  "des", "da", "das", "do", "dos",
                                                  "di",  "del",  "della", "dei", "la", "le", "van", "von", "der",
                                                  "den", "ter",  "ten", "vom", "zu",  "bin", "ibn", "al", "el"};
  return particles;
}

SplitResult Split(std::string_view text, const SplitSettings& settings) {
  SplitResult result;
  Split(text, settings, result);
  return result;
}

void Split(std::string_view text, const SplitSettings& settings, SplitResult& result) {
  std::string collapsed;
  SplitViews views = SplitToViews(text, settings, collapsed);
  result.Empty = views.Empty;
  result.Credits = views.Credits;
  result.GreetingFound = views.GreetingFound;
  result.SuffixByWord = views.SuffixByWord;
  result.Parts.Greeting.assign(views.Greeting);
  result.Parts.FirstName.assign(views.FirstName);
  result.Parts.MiddleName.assign(views.MiddleName);
  result.Parts.LastName.assign(views.LastName);
  result.Parts.Suffix.assign(views.Suffix);
  result.AfterGreeting.assign(views.AfterGreeting);
  result.SuffixWord.assign(views.SuffixWord);
}

std::optional<std::string> CutSuffix(std::string_view controlText, const SplitResult& result,
                                     const SplitSettings& settings) {
  if (result.Empty) return std::nullopt;
  // The comma rule works on the control's text, not on what the split found: "John Smith, Jr." loses
  // ", Jr." whatever the parts were.
  if (size_t comma = controlText.find(','); comma != kNone) return std::string(controlText.substr(0, comma));
  if (!result.SuffixByWord) return std::nullopt;

  // The text may have been rewritten since the split (greeting removal and its formatting pass), so the
  // suffix word is looked for again where the split found it: at the end of the name, before any slash.
  size_t bodyEnd = controlText.find('/');
  if (bodyEnd == kNone) bodyEnd = controlText.size();
  std::string_view body = DropTrailingBlanks(controlText.substr(0, bodyEnd));
  size_t blank = body.rfind(kBlank);
  if (blank == kNone) return std::nullopt;
  std::string_view word = body.substr(blank + 1);
  // Formatting may have changed the word's letter case ("iii" to "Iii"), which the locale comparison
  // that found it ignores too.
  bool sameWord = word == result.SuffixWord ||
                  (settings.Suffixes && settings.Suffixes->Collator().Equal(word, result.SuffixWord));
  if (!sameWord) return std::nullopt;
  std::string_view kept = DropTrailingBlanks(body.substr(0, blank));
  // Never cut a text down to nothing but blanks: then the word is no longer a suffix behind a name.
  if (IsBlankOnly(kept)) return std::nullopt;
  std::string cut(kept);
  cut.append(controlText.substr(bodyEnd));
  return cut;
}

}  // namespace zelbran
