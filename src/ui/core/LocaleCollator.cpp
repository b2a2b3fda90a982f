// Locale resolution and ICU collation behind LocaleCollator.
#include "ui/core/LocaleCollator.h"

#include "ui/core/Exception.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace ui {

namespace {

constexpr UChar32 kReplacementCharacter = 0xFFFD;
// Words and names are short; only longer texts pay for a heap buffer.
constexpr size_t kInlineUnits = 128;
constexpr size_t kMinimumKeyBytes = 64;

// A text converted to UTF-16 for ICU. Every ill-formed sequence becomes U+FFFD, so any bytes convert.
class Utf16Text {
public:
  explicit Utf16Text(std::string_view text) {
    auto length = static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
    // A UTF-8 byte never yields more than one UTF-16 unit (four bytes give a surrogate pair), and each
    // repaired sequence is at least one byte, so `length` units always suffice.
    UChar* target = FInline.data();
    if (static_cast<size_t>(length) > FInline.size()) {
      FHeap.resize(static_cast<size_t>(length));
      target = FHeap.data();
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t substitutions = 0;
    u_strFromUTF8WithSub(target, length, &FLength, text.data(), length, kReplacementCharacter, &substitutions,
                         &status);
    if (U_FAILURE(status)) FLength = 0;
    FData = target;
  }
  Utf16Text(const Utf16Text&) = delete;
  Utf16Text& operator=(const Utf16Text&) = delete;

  const UChar* Data() const { return FData; }
  int32_t Length() const { return FLength; }

private:
  std::array<UChar, kInlineUnits> FInline;  // left uninitialised: ICU writes what is read
  std::vector<UChar> FHeap;
  const UChar* FData = nullptr;
  int32_t FLength = 0;
};

}  // namespace

void LocaleCollator::CollatorCloser::operator()(UCollator* collator) const { ucol_close(collator); }

LocaleCollator::LocaleCollator(const std::string& localeName) : FLocaleName(NormaliseLocaleName(localeName)) {
  UErrorCode status = U_ZERO_ERROR;
  // An unknown locale is not a failure: ICU falls back to its root collation, as the user would get it.
  FCollator.reset(ucol_open(FLocaleName.c_str(), &status));
  if (U_FAILURE(status) || !FCollator)
    throw Exception("Cannot open the collation for locale \"" + FLocaleName + "\": " + u_errorName(status));
  // Secondary strength ignores case (a tertiary difference) but keeps accents, like the platform's
  // NORM_IGNORECASE; normalisation makes precomposed and decomposed accents compare equal.
  ucol_setStrength(FCollator.get(), UCOL_SECONDARY);
  ucol_setAttribute(FCollator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  if (U_FAILURE(status))
    throw Exception("Cannot configure the collation for locale \"" + FLocaleName + "\": " + u_errorName(status));
}

LocaleCollator::~LocaleCollator() = default;

LocaleCollator& LocaleCollator::Default() {
  // ICU's own default locale ignores LC_COLLATE and turns C into en_US_POSIX, whose code-point order
  // tells "MR." from "mr."; so the locale is resolved here instead.
  static LocaleCollator instance(ResolveLocaleFromEnvironment());
  return instance;
}

std::string LocaleCollator::ResolveLocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, as it does for setlocale.
    if (value && *value) return NormaliseLocaleName(value);
  }
  return NormaliseLocaleName("");
}

std::string LocaleCollator::NormaliseLocaleName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "root";
  return std::string(name);
}

bool LocaleCollator::Equal(std::string_view a, std::string_view b) const {
  // Both sides go through the same conversion as Key, so that Equal and Key can never disagree.
  Utf16Text left(a);
  Utf16Text right(b);
  return ucol_strcoll(FCollator.get(), left.Data(), left.Length(), right.Data(), right.Length()) == UCOL_EQUAL;
}

std::string LocaleCollator::Key(std::string_view s) const {
  std::string key;
  KeyInto(s, key);
  return key;
}

void LocaleCollator::KeyInto(std::string_view s, std::string& key) const {
  Utf16Text text(s);
  key.resize(std::max(key.capacity(), kMinimumKeyBytes));
  auto write = [&] {
    return ucol_getSortKey(FCollator.get(), text.Data(), text.Length(), reinterpret_cast<uint8_t*>(key.data()),
                           static_cast<int32_t>(std::min<size_t>(key.size(), std::numeric_limits<int32_t>::max())));
  };
  int32_t needed = write();
  if (needed > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(needed));
    needed = write();
  }
  // The key ends in a zero byte that ICU counts; drop it, the string keeps its own length. A zero
  // result means ICU failed, which leaves an empty key rather than garbage.
  key.resize(needed > 0 ? static_cast<size_t>(needed) - 1 : 0);
}

bool SameTextLocale(std::string_view a, std::string_view b) { return LocaleCollator::Default().Equal(a, b); }

}  // namespace ui
