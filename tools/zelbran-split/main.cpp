// zelbran-split: splits names, one a line, into greeting, first, middle and last name and suffix.
#include "ui/core/LocaleCollator.h"
#include "ui/core/Utf8.h"
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"
#include "zelbran/TypingEngine.h"
#include "zelbran/WordMatcher.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr const char* kProgram = "zelbran-split";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Reads and writes go in blocks this big: few system calls per megabyte, and small enough that the
// block read and the block written stay in the core's own cache (bigger blocks measured slower).
constexpr size_t kBlockBytes = size_t{128} << 10;
// A line is split by at most this many of its first bytes, so that input without line ends (a device
// of zeros, say) cannot make the program hold all of it.
constexpr size_t kMaxLineBytes = size_t{16} << 20;

// Allocations up to this size are made on the heap, which keeps what is freed for the process (see
// main): the buffers of the lanes, well below it. Bigger ones, for a line of megabytes, are mappings
// of their own, returned when freed.
constexpr int kMostHeapBytes = 1 << 20;
// The heap gives back what is freed at its top once this much is free there: never, with the heap
// holding the lanes' buffers and little else.
constexpr int kHeapTrimBytes = 64 << 20;

// A word list is read whole, so it is bounded: by its size, and by its number of lines, which an entry
// costs memory for however short it is. Both are far above any list of greetings or suffixes.
constexpr size_t kMaxListBytes = size_t{16} << 20;
constexpr size_t kMaxListEntries = 1000000;

// By default blocks of lines are split on a worker thread for each of the processor's threads but one,
// which is left to the calling thread that reads and writes; at most this many, as more measured no
// faster.
constexpr size_t kDefaultMostThreads = 16;
// ZELBRAN_SPLIT_THREADS may ask for up to this many.
constexpr size_t kMostThreads = 64;
constexpr const char* kThreadsVariable = "ZELBRAN_SPLIT_THREADS";

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The richer word lists installed with the program, in this folder below the installation prefix.
constexpr const char* kDataFolder = ZELBRAN_DATA_FOLDER;

void PrintUsage(FILE* to) {
  std::string greetings;
  std::string suffixes;
  std::string particles;
  for (const std::string& word : zelbran::DefaultGreetings()) greetings += " " + word;
  for (const std::string& word : zelbran::DefaultSuffixes()) suffixes += " " + word;
  for (const std::string& word : zelbran::DefaultParticles()) particles += " " + word;
  const size_t rich[] = {zelbran::RichGreetings().size(), zelbran::RichSuffixes().size(),
                         zelbran::RichParticles().size(), zelbran::DefaultGivenNames().size()};
  std::fprintf(to,
               "Usage: %s [OPTION]... [FILE]...\n"
               "Splits names, one a line, into greeting, first name, middle name, last name, suffix and\n"
               "nickname, as the TZelbran control does, and writes a header row and then one row per name,\n"
               "the parts separated by tabs. With no FILE, or where FILE is -, reads standard input.\n"
               "\n"
               "  --column NAME      read RFC 4180 CSV with a header row instead of lines: the names are in\n"
               "                     the column headed NAME (or column NAME, counted from 1, for a number);\n"
               "                     writes CSV, each row as it came followed by the parts\n"
               "  --csv              write RFC 4180 CSV instead: parts separated by commas, a part that\n"
               "                     holds a comma or a double quote put in double quotes (with its\n"
               "                     double quotes doubled), rows ended by CR LF\n"
               "  --greetings FILE   use the greetings in FILE, one a line, instead of the default list\n"
               "  --suffixes FILE    use the suffixes in FILE, one a line, instead of the default list\n"
               "  --particles FILE   use the surname particles in FILE, one a line, instead of the default\n"
               "                     list\n"
               "  --given-names FILE use the given names in FILE, one a line, instead of the built-in list\n"
               "  --control-lists    use the control's short lists (below) instead of the rich lists\n"
               "  --rich-lists       use the rich lists, the default: %zu greetings (titles such as Prof.,\n"
               "                     Rev., Sir, Col., Herr, Dott., Shri), %zu suffixes (RN, DDS, QC, OBE),\n"
               "                     %zu particles, %zu given names; they are built in, and installed as\n"
               "                     text files in %s below the installation prefix;\n"
               "                     --greetings, --suffixes and --particles still take precedence\n"
               "  --format           format each name first as TZelbran does while it is typed (capitals,\n"
               "                     blanks, the suffix behind a comma), write the parts in that casing and\n"
               "                     add a column formatted, the whole name formatted\n"
               "  --keep-spaces      split each name as written, without collapsing runs of blanks and\n"
               "                     dropping blanks at either end\n"
               "  --help             show this help and exit\n"
               "\n"
               "Tuning: the environment variable %s=N splits blocks of lines on N threads (1 to\n"
               "%zu; by default the processor's threads, but one fewer from three on, and at most %zu). The\n"
               "output is the same for any N.\n"
               "\n"
               "Row N after the header always belongs to line N of the input (the files taken in turn):\n"
               "a blank line gives an empty row, a CR before the line end is dropped, and a line longer\n"
               "than %zu MiB is split by its first %zu MiB. Tabs and the other Unicode blanks (no-break\n"
               "space and the like) separate words as a blank does. Any other control character inside a\n"
               "part (U+0000 to U+001F and U+007F: a lone CR, a NUL) is written as a blank, so that it can\n"
               "never break a row or a field. Bytes that are not UTF-8 are replaced by U+FFFD, and one\n"
               "warning at the end gives their number. Greetings, suffixes and particles are compared\n"
               "case-insensitively by the collation of the locale in LC_ALL, LC_COLLATE or LANG, suffixes\n"
               "with their periods left out (\"Ph.D.\" is \"PhD\").\n"
               "\n"
               "The split: text in quotes or brackets is the nickname; leading greetings (\"Mr. and\n"
               "Mrs.\"), then a surname before a comma reads as \"Last, First Middle\" when a given name or\n"
               "an initial follows the comma; otherwise the first word is the first name, the last word\n"
               "with the particles in front of it (\"de la Vega\") the last name, and the words between the\n"
               "middle name. Suffix words at the end and what follows a comma make the suffix; what\n"
               "follows a slash is left out, up to the next comma. A UTF-8 byte-order mark at the start\n"
               "of an input is dropped.\n"
               "\n"
               "The control's greetings:%s\n"
               "The control's suffixes:%s\n"
               "The control's particles:%s\n"
               "\n"
               "A word list FILE may be - for standard input when the names come from FILEs. A word list\n"
               "of more than %zu MiB or %zu lines is refused.\n"
               "\n"
               "Exit status: 0 when every name was written, and also when the reader of the output went\n"
               "away early; 1 when a file cannot be read, a word list is over its limit, the CSV is not\n"
               "well-formed, or the output cannot be written; 2 for a wrong command line, when a word list\n"
               "and the names would both read standard input, and when standard input is closed and\n"
               "something would read it.\n",
               kProgram, rich[0], rich[1], rich[2], rich[3], kDataFolder, kThreadsVariable, kMostThreads, kDefaultMostThreads, kMaxLineBytes >> 20,
               kMaxLineBytes >> 20, greetings.c_str(), suffixes.c_str(), particles.c_str(), kMaxListBytes >> 20,
               kMaxListEntries);
}

// A failure that ends the run with a message naming what failed.
class RunError : public std::exception {
public:
  RunError(std::string message, int status) : FMessage(std::move(message)), FStatus(status) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  int Status() const { return FStatus; }

private:
  std::string FMessage;
  int FStatus;
};

// The reader of the output has gone away: the run ends quietly.
struct OutputClosed {};

std::string Quoted(std::string_view path) {
  std::string quoted(1, '\'');
  quoted.append(path);
  quoted.push_back('\'');
  return quoted;
}

std::string ErrorText(int error) { return std::strerror(error); }

// Standard output through a buffer of one block, written with write(2); or, InMemory, a buffer that only
// grows, for rows to be written later. The caller reserves room for a row before appending its pieces,
// so appending never checks.
class Output {
public:
  struct InMemory {};
  Output() : FBuffer(new char[kBlockBytes]), FCapacity(kBlockBytes) {}
  explicit Output(InMemory, size_t capacity = kBlockBytes)
      : FBuffer(new char[capacity]), FCapacity(capacity), FInMemory(true) {}

  // Room for `bytes` more; flushes first when the buffer is full, and grows it for a row bigger than
  // the buffer. In memory, the buffer grows instead.
  char* Reserve(size_t bytes) {
    if (FUsed + bytes > FCapacity) {
      if (FInMemory) {
        const size_t capacity = std::max(FCapacity * 2, FUsed + bytes);
        std::unique_ptr<char[]> grown(new char[capacity]);
        std::memcpy(grown.get(), FBuffer.get(), FUsed);
        FBuffer = std::move(grown);
        FCapacity = capacity;
        return FBuffer.get() + FUsed;
      }
      Flush();
      if (bytes > FCapacity) {
        FBuffer.reset(new char[bytes]);
        FCapacity = bytes;
      }
    }
    return FBuffer.get() + FUsed;
  }
  void Commit(char* end) { FUsed = static_cast<size_t>(end - FBuffer.get()); }

  // What an InMemory output holds, and emptying it.
  std::string_view Held() const { return {FBuffer.get(), FUsed}; }
  void Clear() { FUsed = 0; }

  // `bytes` after the rows so far: copied into the buffer when they fit, else written straight out.
  void Write(std::string_view bytes) {
    if (FUsed + bytes.size() <= FCapacity) {
      if (!bytes.empty()) std::memcpy(FBuffer.get() + FUsed, bytes.data(), bytes.size());
      FUsed += bytes.size();
      return;
    }
    Flush();
    WriteOut(bytes.data(), bytes.size());
  }

  void Flush() {
    WriteOut(FBuffer.get(), FUsed);
    FUsed = 0;
    // A row bigger than a block needed a bigger buffer once; keep memory small afterwards.
    if (FCapacity > kBlockBytes) {
      FBuffer.reset(new char[kBlockBytes]);
      FCapacity = kBlockBytes;
    }
  }

private:
  static void WriteOut(const char* at, size_t left) {
    while (left > 0) {
      ssize_t written = write(STDOUT_FILENO, at, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        if (errno == EPIPE) throw OutputClosed{};
        throw RunError("cannot write to standard output: " + ErrorText(errno), kExitFailure);
      }
      at += written;
      left -= static_cast<size_t>(written);
    }
  }

  std::unique_ptr<char[]> FBuffer;
  size_t FCapacity;
  size_t FUsed = 0;
  bool FInMemory = false;
};

// What a text holds besides printable ASCII and LF.
struct TextBytes {
  bool NonAscii = false;
  bool Control = false;     // U+0000 to U+001F other than LF, or U+007F
  bool CsvSpecial = false;  // a comma or a double quote
  bool MaybeBlank = false;  // a byte that starts a Unicode blank other than U+0020 (0xC2, 0xE1 to 0xE3)
};

void ScanBytes(const char* bytes, size_t size, TextBytes& found) {
  for (size_t at = 0; at < size; ++at) {
    auto c = static_cast<unsigned char>(bytes[at]);
    found.NonAscii |= c >= 0x80;
    found.Control |= (c < 0x20 && c != '\n') || c == 0x7F;
    found.CsvSpecial |= c == ',' || c == '"';
    found.MaybeBlank |= c == 0xC2 || (c >= 0xE1 && c <= 0xE3);
  }
}

// Sixteen bytes at a time where SSE2 is at hand, then the tail byte by byte.
TextBytes ScanText(std::string_view text) {
  TextBytes found;
  size_t at = 0;
#if defined(__SSE2__)
  __m128i high = _mm_setzero_si128();
  __m128i control = _mm_setzero_si128();
  __m128i csv = _mm_setzero_si128();
  __m128i blank = _mm_setzero_si128();
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    high = _mm_or_si128(high, chunk);
    const __m128i belowSpace = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
    control = _mm_or_si128(control, _mm_andnot_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')), belowSpace));
    control = _mm_or_si128(control, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F)));
    csv = _mm_or_si128(csv, _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')),
                                         _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'))));
    // 0xE1 to 0xE3 are the bytes that 0xE1 and 0xFC together leave unchanged.
    const __m128i e1 = _mm_set1_epi8(static_cast<char>(0xE1));
    const __m128i upToE3 = _mm_cmpeq_epi8(_mm_min_epu8(_mm_max_epu8(chunk, e1), _mm_set1_epi8(static_cast<char>(0xE3))), chunk);
    blank = _mm_or_si128(blank, _mm_or_si128(upToE3, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(0xC2)))));
  }
  found = {_mm_movemask_epi8(high) != 0, _mm_movemask_epi8(control) != 0, _mm_movemask_epi8(csv) != 0,
           _mm_movemask_epi8(blank) != 0};
#endif
  ScanBytes(text.data() + at, text.size() - at, found);
  return found;
}

// Whether a text is UTF-8. ASCII bytes are always valid and every byte of a multi-byte character is
// above 0x7F, so the text is valid exactly when each of its runs of such bytes is; only those runs go
// to ui::IsValidUtf8, which is quick for text that is mostly ASCII.
bool IsValidUtf8Text(std::string_view text) {
  const auto high = [&](size_t at) { return static_cast<unsigned char>(text[at]) >= 0x80; };
  size_t at = 0;
  for (;;) {
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
      auto bits = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at))));
      if (bits) {
        at += static_cast<size_t>(std::countr_zero(bits));
        break;
      }
    }
#endif
    while (at < text.size() && !high(at)) ++at;
    if (at == text.size()) return true;
    const size_t run = at;
    while (at < text.size() && high(at)) ++at;
    if (!ui::IsValidUtf8(text.substr(run, at - run))) return false;
  }
}

// The length of the blank that starts at `at` other than U+0020: a tab, vertical tab or form feed, or a
// Unicode space separator (U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F, U+3000) or line or
// paragraph separator (U+2028, U+2029); 0 for anything else.
size_t OtherBlankAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
  switch (byte(0)) {
    case '\t': case '\v': case '\f': return 1;
    case 0xC2: return byte(1) == 0xA0 ? 2 : 0;
    case 0xE1: return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
    case 0xE2:
      if (byte(1) == 0x80) return (byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF ? 3 : 0;
      return byte(1) == 0x81 && byte(2) == 0x9F ? 3 : 0;
    case 0xE3: return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
    default: return 0;
  }
}

// `text` with every other blank made a U+0020, in `out`; false, and `out` untouched, when it has none.
bool ReadBlanks(std::string_view text, std::string& out) {
  size_t at = 0;
  while (at < text.size() && OtherBlankAt(text, at) == 0) ++at;
  if (at == text.size()) return false;
  std::string made(text.substr(0, at));
  while (at < text.size()) {
    if (const size_t length = OtherBlankAt(text, at)) {
      made.push_back(' ');
      at += length;
    } else {
      made.push_back(text[at++]);
    }
  }
  out = std::move(made);
  return true;
}

size_t CountReplacements(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find(kReplacementCharacter); at != std::string_view::npos;
       at = text.find(kReplacementCharacter, at + kReplacementCharacter.size()))
    ++count;
  return count;
}

// The bytes RepairUtf8 replaced: each became one U+FFFD and valid text is copied as it is, so they are
// the U+FFFD it added. (A U+FFFD in a valid text can only be read as that whole character.)
size_t RepairedBytes(std::string_view original, std::string_view repaired) {
  return CountReplacements(repaired) - CountReplacements(original);
}

// What the warnings at the end count, over lines 1 to Lines.
struct RowCounts {
  size_t Lines = 0;
  size_t RepairedBytes = 0;
  size_t RepairedLines = 0;
  size_t FirstRepairedLine = 0;  // 0 for none
  size_t CutLines = 0;
  size_t FirstCutLine = 0;

  // Counts `later`, whose line 1 follows line Lines of these.
  void Add(const RowCounts& later) {
    if (FirstRepairedLine == 0 && later.FirstRepairedLine != 0) FirstRepairedLine = Lines + later.FirstRepairedLine;
    if (FirstCutLine == 0 && later.FirstCutLine != 0) FirstCutLine = Lines + later.FirstCutLine;
    Lines += later.Lines;
    RepairedBytes += later.RepairedBytes;
    RepairedLines += later.RepairedLines;
    CutLines += later.CutLines;
  }
};

// Writes one row per line. The hot path: a block of lines is looked at once, and when it is valid
// UTF-8 without control characters (and, for CSV, without commas or double quotes), each line is split
// to views and its parts are copied out as they are. The lines of other blocks are looked at one by one.
class RowWriter {
public:
  // How many bytes after a block handed to Lines must be readable (their values do not matter).
  static constexpr size_t kReadableAfterBlock = 16;

  // `format`, when given, formats each name first, as if typed (zelbran-split --format).
  RowWriter(Output& output, const zelbran::SplitSettings& settings, bool csv,
            const zelbran::TTypingSettings* format = nullptr)
      : FOutput(output), FSettings(settings), FCsv(csv), FFormat(format) {}

  // The names of the columns this writer adds, separated as the rows are, with the line end.
  std::string PartNames() const {
    std::string names = "greeting,first,middle,last,suffix,nickname";
    if (FFormat) names += ",formatted";
    if (!FCsv) std::replace(names.begin(), names.end(), ',', '\t');
    return names + (FCsv ? "\r\n" : "\n");
  }

  void Header() {
    const std::string header = PartNames();
    char* out = FOutput.Reserve(header.size());
    std::memcpy(out, header.data(), header.size());
    FOutput.Commit(out + header.size());
  }

  // One row for each line of `block`: lines ended by LF, the last one possibly not.
  void Lines(std::string_view block) {
    FBlock = block;
    const TextBytes bytes = ScanText(block);
    const bool valid = !bytes.NonAscii || IsValidUtf8Text(block);
    const bool plain = valid && !bytes.Control && !(FCsv && bytes.CsvSpecial) && !bytes.MaybeBlank;
    while (!block.empty()) {
      const size_t lf = block.find('\n');
      const std::string_view line = block.substr(0, lf);
      block = lf == std::string_view::npos ? std::string_view() : block.substr(lf + 1);
      Row(line, valid, plain);
    }
    FBlock = {};
  }

  // One row of CSV input: `record` as it came, then the parts of `name`.
  void Record(std::string_view record, std::string_view name) {
    char* out = FOutput.Reserve(record.size() + 1);
    std::memcpy(out, record.data(), record.size());
    out[record.size()] = ',';
    FOutput.Commit(out + record.size() + 1);
    Row(name, false, false);
  }

  // The counts of the lines since the last call, numbered from 1; the next line is line 1 again.
  RowCounts TakeCounts() { return std::exchange(FCounts, RowCounts{}); }
  // Counts lines written elsewhere that follow the lines written here.
  void Absorb(const RowCounts& later) { FCounts.Add(later); }

  // The warnings, each once, at the end: `listRepairs` bytes were repaired in the word lists.
  void Warn(size_t listRepairs) const {
    if (FCounts.RepairedBytes > 0 || listRepairs > 0) {
      const size_t total = FCounts.RepairedBytes + listRepairs;
      std::string where;
      if (FCounts.RepairedBytes > 0)
        where = std::to_string(FCounts.RepairedBytes) + " on " + std::to_string(FCounts.RepairedLines) +
                (FCounts.RepairedLines == 1 ? " line" : " lines") + " of names, the first line " +
                std::to_string(FCounts.FirstRepairedLine);
      if (listRepairs > 0) where += (where.empty() ? "" : "; ") + std::to_string(listRepairs) + " in the word lists";
      std::fprintf(stderr, "%s: warning: %zu %s not UTF-8 replaced by U+FFFD (%s)\n", kProgram, total,
                   total == 1 ? "byte that was" : "bytes that were", where.c_str());
    }
    if (FCounts.CutLines > 0)
      std::fprintf(stderr,
                   "%s: warning: %zu line%s longer than %zu MiB split by %s first %zu MiB (the first is line %zu)\n",
                   kProgram, FCounts.CutLines, FCounts.CutLines == 1 ? "" : "s", kMaxLineBytes >> 20,
                   FCounts.CutLines == 1 ? "its" : "their", kMaxLineBytes >> 20, FCounts.FirstCutLine);
  }

private:
  // `valid`: the line is known to be UTF-8; `plain`: and to need no care in any part.
  void Row(std::string_view line, bool valid, bool plain) {
    const size_t lineNumber = ++FCounts.Lines;
    bool control = false;
    if (line.size() > kMaxLineBytes) {
      // Cut where a character starts, backing up over at most three continuation bytes, so that no
      // character is split; what follows the cut is no line end, so no CR is dropped.
      size_t keep = kMaxLineBytes;
      for (int back = 0; back < 3 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80; ++back) --keep;
      line = line.substr(0, keep);
      if (FCounts.CutLines++ == 0) FCounts.FirstCutLine = lineNumber;
    } else if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (!plain) {
      const TextBytes bytes = ScanText(line);
      if (!valid && bytes.NonAscii && !IsValidUtf8Text(line)) {
        FRepaired = ui::RepairUtf8(line);
        FCounts.RepairedBytes += RepairedBytes(line, FRepaired);
        FCounts.RepairedLines += 1;
        if (FCounts.FirstRepairedLine == 0) FCounts.FirstRepairedLine = lineNumber;
        line = FRepaired;
      }
      if ((bytes.Control || bytes.MaybeBlank) && ReadBlanks(line, FBlanked)) line = FBlanked;
      plain = !bytes.Control && !(FCsv && bytes.CsvSpecial);
      control = bytes.Control;
    }
    if (FFormat) {
      FFormatted = zelbran::FormatName(line, *FFormat);
      line = FFormatted;
    }
    const zelbran::SplitViews views = zelbran::SplitToViews(line, FSettings, FScratch);
    // The parts are disjoint pieces of the working text, which is no longer than the line; quoting
    // at most doubles a part and adds two quotes, and a short part may be copied as 16 bytes.
    char* out = FOutput.Reserve(4 * line.size() + 16 * 9);
    const char separator = FCsv ? ',' : '\t';
    const std::string_view parts[] = {views.Greeting, views.FirstName, views.MiddleName, views.LastName,
                                      views.Suffix,   views.Nickname};
    // All the parts point into one working text: the line itself, unless it had to be repaired or its
    // blanks collapsed. Only in the line may a short part be copied as 16 bytes.
    const std::less<const char*> before;
    const bool inBlock = !views.Empty && !before(views.LastName.data(), FBlock.data()) &&
                         before(views.LastName.data(), FBlock.data() + FBlock.size());
    if (plain && inBlock) {
      // The usual row, written straight out.
      out = CopyShort(views.Greeting, out);
      *out++ = separator;
      out = CopyShort(views.FirstName, out);
      *out++ = separator;
      out = CopyShort(views.MiddleName, out);
      *out++ = separator;
      out = CopyShort(views.LastName, out);
      *out++ = separator;
      out = CopyShort(views.Suffix, out);
      *out++ = separator;
      out = CopyShort(views.Nickname, out);
    } else {
      for (size_t i = 0; i < std::size(parts); ++i) {
        if (i > 0) *out++ = separator;
        out = plain ? Copy(parts[i], out) : CopyWithCare(parts[i], control, out);
      }
    }
    if (FFormat) {
      *out++ = separator;
      out = plain ? Copy(line, out) : CopyWithCare(line, control, out);
    }
    if (FCsv) *out++ = '\r';
    *out++ = '\n';
    FOutput.Commit(out);
  }

  // A part of up to 16 bytes, in the block, is copied as 16 bytes, one load and one store, reading past
  // the part no further than past the block.
  static char* CopyShort(std::string_view part, char* out) {
    if (part.size() <= 16)
      std::memcpy(out, part.data(), 16);
    else
      std::memcpy(out, part.data(), part.size());
    return out + part.size();
  }

  static char* Copy(std::string_view part, char* out) {
    if (!part.empty()) std::memcpy(out, part.data(), part.size());
    return out + part.size();
  }

  // A control character becomes a blank; in CSV, a part with a comma or a double quote is quoted.
  char* CopyWithCare(std::string_view part, bool control, char* out) const {
    const bool quote = FCsv && std::any_of(part.begin(), part.end(), [](char c) { return c == ',' || c == '"'; });
    if (!quote && !control) return Copy(part, out);
    if (quote) *out++ = '"';
    for (char c : part) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) c = ' ';
      if (quote && c == '"') *out++ = '"';
      *out++ = c;
    }
    if (quote) *out++ = '"';
    return out;
  }

  Output& FOutput;
  const zelbran::SplitSettings& FSettings;
  const bool FCsv;
  const zelbran::TTypingSettings* FFormat;
  std::string FFormatted;
  std::string_view FBlock;
  std::string FScratch;
  std::string FRepaired;
  std::string FBlanked;
  RowCounts FCounts;
};

// The word lists and the locale they are compared by, from which each worker makes its own matchers.
struct WordLists {
  const std::vector<std::string>& Greetings;
  const std::vector<std::string>& Suffixes;
  const std::vector<std::string>& Particles;
  const std::vector<std::string>& GivenNames;
  std::string Locale;
  const zelbran::TTypingSettings* Format = nullptr;  // --format
};

// Hands blocks of lines to a RowWriter, or, with more than one lane, splits them side by side: each
// block goes to the next of the lanes in turn, a worker thread that splits it into memory, and the
// calling thread, which reads and writes, writes each lane's rows before it hands that lane another
// block, and takes over its counts; so output and warnings are those of `rows` alone, in the order of
// the blocks, while the next blocks are being split. A block bigger than kBlockBytes (a line that
// outgrew one, or the cut of an over-long line) goes to `rows` once the blocks before it are written,
// so that a lane never holds more than a block and its rows. The workers start with a second block: a
// small input is split by `rows` on the calling thread alone.
//
// A block whose worker has not begun on it by the time its rows are due (the worker is still starting,
// or could not be started) is split by `rows` on the calling thread, so no block ever waits for a
// thread to come up.
//
// A matcher remembers answers and must not be shared between threads, so each worker has its own
// collator and matchers, made from the same lists and locale and so giving the same answers.
class ParallelRows {
public:
  ParallelRows(Output& output, RowWriter& rows, size_t lanes, const WordLists& lists, bool stripSpaces, bool csv)
      : FOutput(output), FRows(rows), FLists(lists), FStripSpaces(stripSpaces), FCsv(csv) {
    for (size_t i = 0; i < (lanes > 1 ? lanes : 0); ++i) FLanes.push_back(std::make_unique<Lane>());
  }
  ParallelRows(const ParallelRows&) = delete;
  ParallelRows& operator=(const ParallelRows&) = delete;

  ~ParallelRows() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FStop = true;
    }
    for (const auto& lane : FLanes) lane->Wake.notify_one();
    for (const auto& lane : FLanes)
      if (lane->Thread.joinable()) lane->Thread.join();
  }

  bool Parallel() const { return !FLanes.empty(); }

  // One row for each line of `block`, as RowWriter::Lines; the rows may wait for Finish.
  void Lines(std::string_view block) {
    if (FLanes.empty() || block.size() > kBlockBytes) {
      Finish();
      FRows.Lines(block);
      return;
    }
    if (!FStarted) {
      if (!FHeld) {
        // Held in the first lane, to be split here if no other block follows.
        Fill(*FLanes[0], block);
        FHeld = true;
        return;
      }
      FStarted = true;
      FHeld = false;
      Dispatch(*FLanes[0]);
      FNext = 1 % FLanes.size();
    }
    Lane& lane = *FLanes[FNext];
    if (FInFlight == FLanes.size()) Collect(lane);
    Fill(lane, block);
    Dispatch(lane);
    FNext = (FNext + 1) % FLanes.size();
  }

  // No block follows those handed over: each worker ends once its lane's block is split, while the rows
  // of the last blocks are being written, rather than when the run ends.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FClosed = true;
    }
    for (const auto& lane : FLanes) lane->Wake.notify_one();
  }

  // Writes the rows of every block handed over.
  void Finish() {
    if (FHeld) {
      FHeld = false;
      FRows.Lines(FLanes[0]->View());
      return;
    }
    while (FInFlight > 0) Collect(*FLanes[(FNext + FLanes.size() - FInFlight) % FLanes.size()]);
  }

private:
  // A block is Queued for the lane's worker, which makes it Splitting; or the calling thread takes it
  // back.
  enum class State { Idle, Queued, Splitting, Done };
  // The rows of a block of names take a little more than the block; with room for twice as much, a
  // lane's buffer never has to grow for usual names.
  static constexpr size_t kLaneRowBytes = 2 * kBlockBytes;
  // The worker changes its rows' buffer with every row, while the calling thread reads the lane's
  // state: each on cache lines of its own, so that neither slows the other (nor a neighbouring lane).
  static constexpr size_t kCacheLines = 128;
  struct alignas(kCacheLines) Lane {
    std::unique_ptr<char[]> Block{new char[kBlockBytes + RowWriter::kReadableAfterBlock]};
    size_t BlockSize = 0;
    State Now = State::Idle;  // guarded by FMutex
    std::condition_variable Wake;
    alignas(kCacheLines) Output Rows{Output::InMemory{}, kLaneRowBytes};
    RowCounts Counts;
    std::exception_ptr Error;
    std::thread Thread;
    bool NoWorker = false;  // its thread could not be started
    std::string_view View() const { return {Block.get(), BlockSize}; }
  };

  // A worker's own collator, matchers and settings.
  struct Splitter {
    Splitter(const WordLists& lists, bool stripSpaces)
        : Collator(lists.Locale),
          Greetings(lists.Greetings, Collator),
          Suffixes(zelbran::WordMatcher::IgnoringPeriods(lists.Suffixes, Collator)),
          Particles(lists.Particles, Collator),
          GivenNames(lists.GivenNames, Collator),
          Settings{stripSpaces, &Greetings, &Suffixes, &Particles, &GivenNames} {}
    ui::LocaleCollator Collator;
    zelbran::WordMatcher Greetings;
    zelbran::WordMatcher Suffixes;
    zelbran::WordMatcher Particles;
    zelbran::WordMatcher GivenNames;
    zelbran::SplitSettings Settings;
  };

  static void Fill(Lane& lane, std::string_view block) {
    if (!block.empty()) std::memcpy(lane.Block.get(), block.data(), block.size());
    lane.BlockSize = block.size();
  }

  void Dispatch(Lane& lane) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      lane.Now = State::Queued;
    }
    lane.Wake.notify_one();
    ++FInFlight;
    // A lane's worker starts when the lane is first handed a block: starting a thread takes about as
    // long as reading a block, so the workers start one by one while the blocks come in, and the
    // first ones are splitting before the last have started.
    StartWorker(lane);
  }

  // Waits for the oldest lane in flight, `lane`, and writes its rows.
  void Collect(Lane& lane) {
    bool here = false;
    {
      std::unique_lock<std::mutex> lock(FMutex);
      here = lane.Now == State::Queued;
      if (!here) FDone.wait(lock, [&] { return lane.Now == State::Done; });
      lane.Now = State::Idle;
    }
    --FInFlight;
    if (here) {
      // Its worker has not begun on it: split here, which is sooner than waiting.
      FRows.Lines(lane.View());
      return;
    }
    if (lane.Error) std::rethrow_exception(std::exchange(lane.Error, nullptr));
    // Counted before the rows are written, as the lines split on this thread are: the warnings after a
    // failed write cover the lines split until then.
    FRows.Absorb(lane.Counts);
    FOutput.Write(lane.Rows.Held());
    lane.Rows.Clear();
  }

  // Starts the lane's worker, unless it has one or could not be given one.
  void StartWorker(Lane& lane) {
    if (lane.Thread.joinable() || lane.NoWorker) return;
    try {
      lane.Thread = std::thread([this, &lane] { Work(lane); });
    } catch (const std::system_error&) {
      lane.NoWorker = true;
    }
  }

  // A worker: splits its lane's blocks as they come. Nothing is thrown out of it; a failure is kept in
  // the lane for Collect to throw.
  void Work(Lane& lane) {
    std::unique_ptr<Splitter> splitter;
    std::unique_ptr<RowWriter> rows;
    std::exception_ptr failed;
    try {
      splitter = std::make_unique<Splitter>(FLists, FStripSpaces);
      rows = std::make_unique<RowWriter>(lane.Rows, splitter->Settings, FCsv, FLists.Format);
    } catch (...) {
      failed = std::current_exception();
    }
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(FMutex);
        lane.Wake.wait(lock, [&] { return FStop || FClosed || lane.Now == State::Queued; });
        if (FStop || lane.Now != State::Queued) return;
        lane.Now = State::Splitting;
      }
      try {
        if (failed) std::rethrow_exception(failed);
        rows->Lines(lane.View());
        lane.Counts = rows->TakeCounts();
      } catch (...) {
        lane.Error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(FMutex);
        lane.Now = State::Done;
      }
      FDone.notify_one();
    }
  }

  Output& FOutput;
  RowWriter& FRows;
  const WordLists& FLists;
  const bool FStripSpaces;
  const bool FCsv;
  std::vector<std::unique_ptr<Lane>> FLanes;  // none: every block is split by FRows
  bool FStarted = false;
  bool FHeld = false;    // the first block waits in FLanes[0], not handed to its worker yet
  size_t FNext = 0;      // the lane for the next block
  size_t FInFlight = 0;  // lanes handed a block whose rows are not written yet, the ones before FNext

  std::mutex FMutex;
  std::condition_variable FDone;  // a lane is done
  bool FStop = false;
  bool FClosed = false;  // no more blocks come
};

// Whether reading `fd` would return at once: it has input, its end, or an error.
bool ReadyToRead(int fd) {
  pollfd request{fd, POLLIN, 0};
  int ready;
  do ready = poll(&request, 1, 0);
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// An input: a named file, or standard input for "-".
struct Input {
  std::string Path;
  bool IsStandardInput() const { return Path == "-"; }
  std::string Name() const { return IsStandardInput() ? "standard input" : Quoted(Path); }
};

int OpenForReading(const Input& input) {
  if (input.IsStandardInput()) return STDIN_FILENO;
  int fd;
  do fd = open(input.Path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) throw RunError("cannot open " + input.Name() + ": " + ErrorText(errno), kExitFailure);
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    throw RunError("cannot read " + input.Name() + ": " + ErrorText(EISDIR), kExitFailure);
  }
  return fd;
}

void CheckReadable(const Input& input) {
  struct stat info {};
  if (stat(input.Path.c_str(), &info) != 0 || access(input.Path.c_str(), R_OK) != 0)
    throw RunError("cannot open " + input.Name() + ": " + ErrorText(errno), kExitFailure);
  if (S_ISDIR(info.st_mode)) throw RunError("cannot read " + input.Name() + ": " + ErrorText(EISDIR), kExitFailure);
}

// Reads one input to its end and hands its lines to `rows`, a block of whole lines at a time. The last
// line needs no LF. A line that outgrows kMaxLineBytes is handed over as soon as it does, to be cut, and
// the rest of it is skipped, so that memory stays bounded whatever the input.
// The rows of the last lines are written before it returns. `last`: no input follows this one.
void ReadLines(const Input& input, int fd, Output& output, ParallelRows& rows, bool last) {
  struct stat info {};
  // From a pipe or a terminal more input may take a while, so what is written so far goes out first.
  const bool mayWait = fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
  // Bytes [start, end) are read and not yet handed over; behind `end` there is always room to read
  // into and kReadableAfterBlock bytes more.
  size_t capacity = kBlockBytes;
  // Left uninitialised: only what read() wrote is handed over, and the bytes behind it are only ever
  // copied into the output's spare room, never written out.
  std::unique_ptr<char[]> buffer(new char[capacity + RowWriter::kReadableAfterBlock]);
  size_t start = 0;
  size_t end = 0;
  bool skipping = false;  // inside the rest of a cut line
  bool markChecked = false;
  for (;;) {
    // Blocks are split side by side while more input is at hand at once.
    if (mayWait && (!rows.Parallel() || !ReadyToRead(fd))) {
      rows.Finish();
      output.Flush();
    }
    ssize_t got = read(fd, buffer.get() + end, capacity - end);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      // The lines before the failure get their rows, as far as the output takes them.
      try {
        rows.Finish();
      } catch (const OutputClosed&) {
      } catch (const RunError&) {
      }
      throw RunError("cannot read " + input.Name() + ": " + ErrorText(error), kExitFailure);
    }
    if (got == 0) break;
    end += static_cast<size_t>(got);
    // A byte-order mark at the start of the input is no part of the first name; it is looked for once
    // three bytes are there (or a line end, which it cannot hold).
    if (!markChecked && (end >= kByteOrderMark.size() || std::memchr(buffer.get(), '\n', end))) {
      markChecked = true;
      if (std::string_view(buffer.get(), end).starts_with(kByteOrderMark)) start = kByteOrderMark.size();
    }

    if (skipping) {
      const void* lf = std::memchr(buffer.get() + start, '\n', end - start);
      if (!lf) {
        start = end = 0;
        continue;
      }
      start = static_cast<size_t>(static_cast<const char*>(lf) - buffer.get()) + 1;
      skipping = false;
    }
    const void* lastLf = memrchr(buffer.get() + start, '\n', end - start);
    if (lastLf) {
      const size_t linesEnd = static_cast<size_t>(static_cast<const char*>(lastLf) - buffer.get()) + 1;
      rows.Lines(std::string_view(buffer.get() + start, linesEnd - start));
      start = linesEnd;
    }

    // Keep the unfinished line at the front, and make room for it to grow.
    std::memmove(buffer.get(), buffer.get() + start, end - start);
    end -= start;
    start = 0;
    if (end > kMaxLineBytes) {
      // The line holds no LF so far and is already too long: its row is written now (Lines cuts it),
      // and the rest of it is skipped.
      rows.Lines(std::string_view(buffer.get(), end));
      skipping = true;
      end = 0;
    } else if (end + kBlockBytes / 2 > capacity) {
      capacity = std::min(capacity * 2, kMaxLineBytes + kBlockBytes);
      std::unique_ptr<char[]> grown(new char[capacity + RowWriter::kReadableAfterBlock]);
      std::memcpy(grown.get(), buffer.get(), end);
      buffer = std::move(grown);
    }
  }
  // An input of no more than a part of a byte-order mark holds no line.
  if (!markChecked && end > 0 && kByteOrderMark.starts_with(std::string_view(buffer.get(), end))) start = end;
  if (!skipping && end > start) rows.Lines(std::string_view(buffer.get() + start, end - start));
  if (last) rows.Close();
  rows.Finish();
}

// A word list file: one entry a line, CR LF or LF, the LF after the last entry optional. `what` names the
// list in messages ("greetings"). A file over kMaxListBytes or kMaxListEntries is refused, so that a
// device without end (/dev/zero) or a file of blank lines cannot make the program hold more than that.
std::vector<std::string> ReadList(const std::string& path, const char* what, size_t& repairedBytes) {
  Input input{path};
  const std::string list =
      "the " + std::string(what) + (input.IsStandardInput() ? " list on " : " file ") + input.Name();
  int fd = OpenForReading(input);
  std::string text;
  std::vector<char> block(1 << 16);
  for (;;) {
    // One byte more than the limit is enough to know that a file is over it.
    const size_t room = std::min(block.size(), kMaxListBytes + 1 - text.size());
    ssize_t got = read(fd, block.data(), room);
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      if (fd != STDIN_FILENO) close(fd);
      throw RunError("cannot read " + list + ": " + ErrorText(error), kExitFailure);
    }
    if (got == 0) break;
    text.append(block.data(), static_cast<size_t>(got));
    if (text.size() > kMaxListBytes) {
      if (fd != STDIN_FILENO) close(fd);
      throw RunError(list + " is longer than " + std::to_string(kMaxListBytes >> 20) +
                         " MiB, the limit for a word list",
                     kExitFailure);
    }
  }
  if (fd != STDIN_FILENO) close(fd);

  std::vector<std::string> entries;
  std::string_view rest = text;
  while (!rest.empty()) {
    if (entries.size() == kMaxListEntries)
      throw RunError(list + " has more than " + std::to_string(kMaxListEntries) +
                         " lines, the limit for a word list",
                     kExitFailure);
    size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (ui::IsValidUtf8(line)) {
      entries.emplace_back(line);
    } else {
      entries.push_back(ui::RepairUtf8(line));
      repairedBytes += RepairedBytes(line, entries.back());
    }
  }
  return entries;
}

// RFC 4180 CSV in: a header record, then one record a row, the name in one column. Each record is
// written as it came (its line end made CR LF), followed by the parts of its name. Records are read in
// blocks and written whole, so that memory stays bounded by the longest record and no row is ever
// written in part. A record that a quote leaves open at the end of the input is an error naming the
// line it starts on.
class CsvReader {
public:
  CsvReader(Output& output, RowWriter& rows, std::string column)
      : FOutput(output), FRows(rows), FColumn(std::move(column)) {}

  void Read(const Input& input, int fd) {
    FInput = &input;
    FLine = 1;
    FHeaderRead = false;
    std::string pending;
    std::vector<char> block(kBlockBytes);
    size_t scanned = 0;  // pending[0, scanned) holds no record end
    bool quoted = false;  // inside quotes at `scanned`
    bool first = true;
    for (;;) {
      ssize_t got = read(fd, block.data(), block.size());
      if (got < 0) {
        if (errno == EINTR) continue;
        throw RunError("cannot read " + input.Name() + ": " + ErrorText(errno), kExitFailure);
      }
      if (got == 0) break;
      pending.append(block.data(), static_cast<size_t>(got));
      if (first && pending.size() >= kByteOrderMark.size()) {
        first = false;
        if (std::string_view(pending).starts_with(kByteOrderMark)) pending.erase(0, kByteOrderMark.size());
      }
      size_t start = 0;
      for (size_t at = scanned; at < pending.size(); ++at) {
        const char c = pending[at];
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) {
          Record(std::string_view(pending).substr(start, at - start));
          start = at + 1;
        }
      }
      pending.erase(0, start);
      scanned = pending.size();
      if (pending.size() > kMaxLineBytes)
        throw RunError("the CSV record on line " + std::to_string(FLine) + " of " + input.Name() +
                           " is longer than " + std::to_string(kMaxLineBytes >> 20) + " MiB",
                       kExitFailure);
    }
    if (first && std::string_view(kByteOrderMark).starts_with(pending)) pending.clear();
    if (quoted)
      throw RunError("the CSV record on line " + std::to_string(FLine) + " of " + input.Name() +
                         " has a quote that is never closed",
                     kExitFailure);
    if (!pending.empty()) Record(pending);
    if (!FHeaderRead) throw RunError(input.Name() + " holds no CSV header", kExitFailure);
  }

private:
  // The fields of a record, their quotes taken off.
  static std::vector<std::string> Fields(std::string_view record) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t at = 0; at < record.size(); ++at) {
      const char c = record[at];
      if (quoted) {
        if (c != '"') fields.back().push_back(c);
        else if (at + 1 < record.size() && record[at + 1] == '"') fields.back().push_back(record[++at]);
        else quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back().push_back(c);
      }
    }
    return fields;
  }

  void Record(std::string_view record) {
    const size_t line = FLine;
    FLine += static_cast<size_t>(std::count(record.begin(), record.end(), '\n')) + 1;
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    const std::vector<std::string> fields = Fields(record);
    if (!FHeaderRead) {
      FHeaderRead = true;
      FIndex = ColumnIndex(fields, line);
      // The header of a later file is not written again.
      if (FHeaderWritten) return;
      FHeaderWritten = true;
      const std::string kParts = "," + FRows.PartNames();
      char* out = FOutput.Reserve(record.size() + kParts.size());
      std::memcpy(out, record.data(), record.size());
      std::memcpy(out + record.size(), kParts.data(), kParts.size());
      FOutput.Commit(out + record.size() + kParts.size());
      return;
    }
    std::string name = FIndex < fields.size() ? fields[FIndex] : std::string();
    // A name quoted across lines is one name.
    std::replace(name.begin(), name.end(), '\n', ' ');
    std::replace(name.begin(), name.end(), '\r', ' ');
    FRows.Record(record, name);
  }

  size_t ColumnIndex(const std::vector<std::string>& header, size_t line) const {
    size_t number = 0;
    const auto [end, error] = std::from_chars(FColumn.data(), FColumn.data() + FColumn.size(), number);
    if (error == std::errc() && end == FColumn.data() + FColumn.size()) {
      if (number >= 1) return number - 1;
    } else {
      for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == FColumn) return i;
    }
    throw RunError("the CSV header on line " + std::to_string(line) + " of " + FInput->Name() + " has no column " +
                       Quoted(FColumn),
                   kExitFailure);
  }

  Output& FOutput;
  RowWriter& FRows;
  const std::string FColumn;
  const Input* FInput = nullptr;
  size_t FLine = 1;
  size_t FIndex = 0;
  bool FHeaderRead = false;
  bool FHeaderWritten = false;
};

struct Options {
  bool Csv = false;
  bool KeepSpaces = false;
  bool ControlLists = false;
  bool Format = false;
  std::optional<std::string> GreetingsFile;
  std::optional<std::string> SuffixesFile;
  std::optional<std::string> ParticlesFile;
  std::optional<std::string> GivenNamesFile;
  // --column: the names are in this column of CSV input (a header, or a number from 1).
  std::optional<std::string> Column;
  std::vector<Input> Inputs;
};

// The options that take a value, and where it goes.
struct ValueOption {
  std::string_view Name;
  const char* Needs;
  std::optional<std::string> Options::*Value;
};
constexpr ValueOption kValueOptions[] = {
    {"--greetings", "a FILE", &Options::GreetingsFile},   {"--suffixes", "a FILE", &Options::SuffixesFile},
    {"--particles", "a FILE", &Options::ParticlesFile},   {"--given-names", "a FILE", &Options::GivenNamesFile},
    {"--column", "a column NAME or number", &Options::Column},
};

// Parses the command line; gives nothing when --help was asked for (and printed).
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.Inputs.push_back({std::string(arg)});
      continue;
    }
    const ValueOption* valued = nullptr;
    for (const ValueOption& option : kValueOptions)
      if (arg.starts_with(option.Name) && (arg.size() == option.Name.size() || arg[option.Name.size()] == '='))
        valued = &option;
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return std::nullopt;
    } else if (arg == "--csv") {
      options.Csv = true;
    } else if (arg == "--keep-spaces") {
      options.KeepSpaces = true;
    } else if (arg == "--format") {
      options.Format = true;
    } else if (arg == "--rich-lists") {
      options.ControlLists = false;
    } else if (arg == "--control-lists") {
      options.ControlLists = true;
    } else if (valued) {
      const std::string name(valued->Name);
      std::string value;
      if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      }
      if (value.empty()) throw RunError("option " + name + " needs " + valued->Needs, kExitUsage);
      options.*(valued->Value) = value;
    } else {
      throw RunError("unknown option " + Quoted(arg), kExitUsage);
    }
  }
  if (options.Inputs.empty()) options.Inputs.push_back({"-"});
  return options;
}

// Whether standard input is closed (the program was started with <&-).
bool StandardInputClosed() {
  static const bool closed = fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF;
  return closed;
}

// Whether reading `path` reads standard input: "-", or a name of the file that standard input is
// (/dev/stdin, /proc/self/fd/0, or the file or pipe itself).
bool ReadsStandardInput(const std::string& path) {
  if (path == "-") return true;
  if (StandardInputClosed()) return path == "/dev/stdin" || path == "/proc/self/fd/0" || path == "/dev/fd/0";
  struct stat named {};
  struct stat standard {};
  return stat(path.c_str(), &named) == 0 && fstat(STDIN_FILENO, &standard) == 0 &&
         named.st_dev == standard.st_dev && named.st_ino == standard.st_ino;
}

// Standard input can feed one reader only: the names or one word list. A list read from it as well
// would take the names, or find nothing left, and the run would look like one that had no names; and a
// closed one feeds none.
void CheckStandardInputReaders(const Options& options) {
  std::vector<std::string> readers;
  for (const ValueOption& option : kValueOptions)
    if (option.Value != &Options::Column && options.*(option.Value) && ReadsStandardInput(*(options.*(option.Value))))
      readers.emplace_back(option.Name);
  const bool names = std::any_of(options.Inputs.begin(), options.Inputs.end(),
                                 [](const Input& input) { return ReadsStandardInput(input.Path); });
  if (StandardInputClosed() && (names || !readers.empty()))
    throw RunError((readers.empty() ? std::string("the names") : "option " + readers[0]) +
                       " would read standard input, which is closed",
                   kExitUsage);
  if (readers.empty()) return;
  if (names)
    throw RunError("option " + readers[0] +
                       " reads standard input, and so do the names; give the list or the names as a FILE",
                   kExitUsage);
  if (readers.size() > 1)
    throw RunError("options " + readers[0] + " and " + readers[1] +
                       " both read standard input, which can give its lines to one of them only",
                   kExitUsage);
}

// The threads to split on: ZELBRAN_SPLIT_THREADS, else the processor's threads, one fewer from three on,
// and at most kDefaultMostThreads.
size_t Threads() {
  const char* asked = std::getenv(kThreadsVariable);
  if (asked && *asked) {
    const std::string_view text = asked;
    size_t threads = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
    if (error != std::errc() || end != text.data() + text.size() || threads < 1 || threads > kMostThreads)
      throw RunError(std::string(kThreadsVariable) + " must be a number from 1 to " + std::to_string(kMostThreads) +
                         ", not " + Quoted(text),
                     kExitUsage);
    return threads;
  }
  const size_t processor = std::thread::hardware_concurrency();
  return std::min(processor <= 2 ? std::max<size_t>(processor, 1) : processor - 1, kDefaultMostThreads);
}

int Run(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 0;
  CheckStandardInputReaders(*options);
  // With standard input closed, the next file opened would get its number and be taken for it.
  if (StandardInputClosed()) {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0 && null != STDIN_FILENO) close(null);
  }
  if (options->Column && options->Column->empty())
    throw RunError("option --column needs a column NAME or number", kExitUsage);

  // Every named file is checked before anything is written, so that a mistyped name costs no output.
  // Checked, not opened: opening a named pipe would wait for its writer, and closing it again could
  // end that writer.
  for (const Input& input : options->Inputs)
    if (!input.IsStandardInput()) CheckReadable(input);

  size_t listRepairs = 0;
  auto list = [&](const std::optional<std::string>& file, const char* what, const std::vector<std::string>& control,
                  const std::vector<std::string>& rich) {
    if (file) return ReadList(*file, what, listRepairs);
    return options->ControlLists ? control : rich;
  };
  const std::vector<std::string> greetings =
      list(options->GreetingsFile, "greetings", zelbran::DefaultGreetings(), zelbran::RichGreetings());
  const std::vector<std::string> suffixes =
      list(options->SuffixesFile, "suffixes", zelbran::DefaultSuffixes(), zelbran::RichSuffixes());
  const std::vector<std::string> particles =
      list(options->ParticlesFile, "particles", zelbran::DefaultParticles(), zelbran::RichParticles());
  const std::vector<std::string> givenNames =
      list(options->GivenNamesFile, "given names", zelbran::DefaultGivenNames(), zelbran::DefaultGivenNames());

  // One collator and one matcher per list for the whole run: opening a collation costs milliseconds.
  const ui::LocaleCollator& collator = ui::LocaleCollator::Default();
  const zelbran::WordMatcher greetingMatcher(greetings, collator);
  const zelbran::WordMatcher suffixMatcher = zelbran::WordMatcher::IgnoringPeriods(suffixes, collator);
  const zelbran::WordMatcher particleMatcher(particles, collator);
  const zelbran::WordMatcher givenNameMatcher(givenNames, collator);
  const zelbran::SplitSettings settings{!options->KeepSpaces, &greetingMatcher, &suffixMatcher, &particleMatcher,
                                        &givenNameMatcher};

  Output output;
  const bool csvIn = options->Column.has_value();
  // --format: the casing's shipped lists and this run's greetings, suffixes and particles.
  zelbran::TTypingSettings format;
  if (options->Format) {
    zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
    format.StripSpaces = !options->KeepSpaces;
    format.Greetings = greetings;
    format.Suffixes = suffixes;
    format.Particles = particles;
    format.LowerParticles = std::move(casing.LowerParticles);
    format.KnownSpellings = std::move(casing.KnownSpellings);
  }
  const zelbran::TTypingSettings* formatting = options->Format ? &format : nullptr;
  RowWriter rows(output, settings, options->Csv || csvIn, formatting);
  const WordLists lists{greetings, suffixes, particles, givenNames, collator.LocaleName(), formatting};
  ParallelRows parallel(output, rows, csvIn ? 1 : Threads(), lists, !options->KeepSpaces, options->Csv);
  try {
    if (!csvIn) rows.Header();
    CsvReader csv(output, rows, csvIn ? *options->Column : std::string());
    for (const Input& input : options->Inputs) {
      int fd = OpenForReading(input);
      try {
        if (csvIn)
          csv.Read(input, fd);
        else
          ReadLines(input, fd, output, parallel, &input == &options->Inputs.back());
      } catch (...) {
        if (fd != STDIN_FILENO) close(fd);
        throw;
      }
      if (fd != STDIN_FILENO) close(fd);
    }
    output.Flush();
  } catch (const RunError&) {
    // What was read before the failure is written, so the rows that did come are complete.
    try {
      output.Flush();
    } catch (...) {
    }
    rows.Warn(listRepairs);
    throw;
  }
  rows.Warn(listRepairs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Buffers of a block come from the heap, and stay with the process until it ends, rather than each
  // from a mapping of its own: unmapping memory makes every processor that ran one of the threads
  // flush its address cache, and the run would unmap a few dozen buffers at its end.
  mallopt(M_MMAP_THRESHOLD, kMostHeapBytes);
  mallopt(M_TRIM_THRESHOLD, kHeapTrimBytes);
  // A closed output pipe shows as EPIPE from write, and ends the run quietly.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const OutputClosed&) {
    return 0;
  } catch (const RunError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    if (e.Status() == kExitUsage) std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
    return e.Status();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
    return kExitFailure;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return kExitFailure;
  }
}
