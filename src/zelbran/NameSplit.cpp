// The name split and the suffix removal it drives.
#include "zelbran/NameSplit.h"

#include "ui/core/LocaleCollator.h"
#include "zelbran/Spaces.h"

namespace zelbran {

namespace {

constexpr char kBlank = ' ';
constexpr auto kNone = std::string_view::npos;

std::string_view DropTrailingBlanks(std::string_view text) {
  size_t last = text.find_last_not_of(kBlank);
  return last == kNone ? std::string_view() : text.substr(0, last + 1);
}

// The word before the first blank and what follows that blank. Without a blank the word is empty and
// the rest is the whole text, so a one-word name ends up as the last name.
struct FirstWord {
  std::string_view Word;
  std::string_view Rest;
};

FirstWord TakeFirstWord(std::string_view text) {
  size_t blank = text.find(kBlank);
  if (blank == kNone) return {std::string_view(), text};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

bool IsBlankOnly(std::string_view text) { return text.find_first_not_of(kBlank) == kNone; }

}  // namespace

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

SplitResult Split(std::string_view text, const SplitSettings& settings) {
  SplitResult result;

  // Most names hold no double blank, so the working text is usually a view of the input itself.
  std::string collapsed;
  std::string_view working = text;
  if (settings.StripSpaces) {
    if (working.find("  ") != kNone) {
      collapsed = CollapseSpaces(working);
      working = collapsed;
    }
    // Collapsing leaves at most one blank at each end; a blank in front would otherwise make the first
    // word empty and shift every part, and one behind would leave the last name empty.
    if (!working.empty() && working.front() == kBlank) working.remove_prefix(1);
    if (!working.empty() && working.back() == kBlank) working.remove_suffix(1);
  }
  if (working.empty()) {
    result.Empty = true;
    return result;
  }
  result.Credits = working.find(kCreditsPhrase) != kNone;

  FirstWord first = TakeFirstWord(working);
  if (settings.Greetings && settings.Greetings->Matches(first.Word)) {
    result.GreetingFound = true;
    result.Parts.Greeting = first.Word;
    result.AfterGreeting = first.Rest;
    first = TakeFirstWord(first.Rest);
  }
  result.Parts.FirstName = first.Word;

  std::string_view rest = first.Rest;
  std::string_view body = rest;
  size_t comma = rest.find(',');
  if (comma != kNone) {
    std::string_view suffix = rest.substr(comma + 1);
    if (!suffix.empty() && suffix.front() == kBlank) suffix.remove_prefix(1);
    result.Parts.Suffix = suffix;
    body = rest.substr(0, comma);
  }
  // What follows a slash (a department, a company) is not part of the name.
  if (size_t slash = body.find('/'); slash != kNone) body = body.substr(0, slash);
  body = DropTrailingBlanks(body);

  // A comma decides the suffix whenever there is one, even an empty suffix ("Smith,"): the comma is
  // what the suffix removal cuts at, so a word suffix in front of it would stay in the text.
  if (comma == kNone && settings.Suffixes) {
    if (size_t blank = body.rfind(kBlank); blank != kNone) {
      std::string_view word = body.substr(blank + 1);
      if (settings.Suffixes->Matches(word)) {
        result.SuffixByWord = true;
        result.SuffixWord = word;
        result.Parts.Suffix = word;
        body = DropTrailingBlanks(body.substr(0, blank));
      }
    }
  }

  if (size_t blank = body.rfind(kBlank); blank != kNone) {
    result.Parts.LastName = body.substr(blank + 1);
    result.Parts.MiddleName = DropTrailingBlanks(body.substr(0, blank));
  } else {
    result.Parts.LastName = body;
  }
  return result;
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
