// Rows and output: standard output through a buffer, the counts of the warnings, and the row of a name.
#pragma once

#include "LineScan.h"

namespace zelbran_split {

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
  // The end of the room Reserve gave: a run of rows may be written up to it before the next Commit.
  char* Limit() const { return FBuffer.get() + FCapacity; }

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

// Writes one row per line. The hot path: a block of lines is taken a piece of lines at a time, each
// looked at in one pass (LineScan), and when a piece needs no care (valid UTF-8 without control
// characters or other blanks, and for CSV without commas or double quotes) each line is split to views
// and its parts are copied out as they are. In other pieces the scan tells of each line whether it
// needs no care, only its parts looked at for quotes, or to be looked at whole (Row).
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
    if (block.size() > LineScan::kMostBytes) {
      LongLines(block);
    } else {
      while (!block.empty()) {
        size_t piece = block.size();
        if (piece > kPieceBytes) {
          // Whole lines: up to the last LF in the first kPieceBytes, or a longer line whole.
          const char* lf = static_cast<const char*>(memrchr(block.data(), '\n', kPieceBytes));
          if (!lf) lf = static_cast<const char*>(std::memchr(block.data() + kPieceBytes, '\n', piece - kPieceBytes));
          if (lf) piece = static_cast<size_t>(lf - block.data()) + 1;
        }
        Piece(block.substr(0, piece));
        block.remove_prefix(piece);
      }
    }
    FBlock = {};
  }

  // One row of CSV input: `record` as it came, then the parts of `name`.
  void Record(std::string_view record, std::string_view name) {
    char* out = FOutput.Reserve(record.size() + 1);
    std::memcpy(out, record.data(), record.size());
    out[record.size()] = ',';
    FOutput.Commit(out + record.size() + 1);
    Row(name, Care::Unknown);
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
  // The most the row of `views` takes (without --format's column): its parts, each quoted and its
  // quotes doubled (`quotes`) or not, and copied as up to 16 bytes, their separators and a CR LF.
  static size_t MostRowBytes(const zelbran::SplitViews& views, bool quotes) {
    size_t bytes = 0;
    for (const auto part : kParts) bytes += (views.*part).size();
    return (quotes ? 2 * bytes + 2 * std::size(kParts) : bytes) + 16 * std::size(kParts) + 5 + 2;
  }

  // A block is scanned and split a piece of whole lines at a time, of about this many bytes, so that
  // the lines are still in the core's first-level cache from the scan when they are split.
  static constexpr size_t kPieceBytes = size_t{16} << 10;

  // The rows of a piece of lines, of at most LineScan::kMostBytes, none of them cut: written straight
  // into the output's room, which is checked once a row, but for a line that needs more care than
  // quotes (or every line, with --format), which Row writes.
  void Piece(std::string_view piece) {
    FScan.Scan(piece, FCsv);
    if (FScan.Plain() && !FFormat) {
      PlainRows(piece);
      return;
    }
    char* out = FOutput.Reserve(0);
    char* limit = FOutput.Limit();
    for (size_t at = 0; at < piece.size();) {
      const size_t end = FScan.LineEnd(at);
      const std::string_view line = piece.substr(at, end - at);
      const Care care = FScan.NeedsCare(at, end) ? Care::Unknown
                        : FScan.HasQuotes(at, end) ? Care::Quotes
                                                   : Care::None;
      at = end + 1;
      if (care == Care::Unknown || FFormat) {
        FOutput.Commit(out);
        Row(line, care);
        out = FOutput.Reserve(0);
        limit = FOutput.Limit();
        continue;
      }
      ++FCounts.Lines;
      const zelbran::SplitViews views = zelbran::SplitToViews(line, FSettings, FScratch);
      const size_t most = MostRowBytes(views, care == Care::Quotes);
      if (static_cast<size_t>(limit - out) < most) {
        FOutput.Commit(out);
        out = FOutput.Reserve(most);
        limit = FOutput.Limit();
      }
      out = Parts(views, care == Care::None, false, out);
      if (FCsv) *out++ = '\r';
      *out++ = '\n';
    }
    FOutput.Commit(out);
  }

  // The rows of a piece that needs no care in any line, as Piece writes them, with less to decide.
  void PlainRows(std::string_view piece) {
    const char separator = FCsv ? ',' : '\t';
    char* out = FOutput.Reserve(0);
    char* limit = FOutput.Limit();
    for (size_t at = 0; at < piece.size();) {
      const size_t end = FScan.LineEnd(at);
      const std::string_view line = piece.substr(at, end - at);
      at = end + 1;
      ++FCounts.Lines;
      const zelbran::SplitViews views = zelbran::SplitToViews(line, FSettings, FScratch);
      const size_t most = MostRowBytes(views, false);
      if (static_cast<size_t>(limit - out) < most) {
        FOutput.Commit(out);
        out = FOutput.Reserve(most);
        limit = FOutput.Limit();
      }
      out = InBlock(views) ? ShortParts(views, separator, out) : Parts(views, true, false, out);
      if (FCsv) *out++ = '\r';
      *out++ = '\n';
    }
    FOutput.Commit(out);
  }

  // The six parts of a row, separated: as they are (`plain`), or with control characters made blanks
  // (`control`: the text holds some) and, for CSV, quotes around a part with a comma or a double quote.
  // The parts are read where the split left them, field by field: copied into an array of their own,
  // each would be loaded as one 16-byte value just stored as two halves, which stalls.
  char* Parts(const zelbran::SplitViews& views, bool plain, bool control, char* out) const {
    const char separator = FCsv ? ',' : '\t';
    const bool inBlock = InBlock(views);
    if (plain && inBlock) return ShortParts(views, separator, out);
    for (size_t i = 0; i < std::size(kParts); ++i) {
      if (i > 0) *out++ = separator;
      const std::string_view& part = views.*kParts[i];
      out = plain ? Copy(part, out) : CopyWithCare(part, control, inBlock, out);
    }
    return out;
  }

  // The usual row's parts, separated: each in the block, and copied as 16 bytes.
  static char* ShortParts(const zelbran::SplitViews& views, char separator, char* out) {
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
    return CopyShort(views.Nickname, out);
  }

  // The rows of a block bigger than a scan takes: a line that outgrew a block, and the lines after it.
  void LongLines(std::string_view block) {
    const TextBytes bytes = ScanText(block);
    const bool valid = !bytes.NonAscii || IsValidUtf8Text(block);
    const Care care =
        valid && !bytes.Control && !(FCsv && bytes.CsvSpecial) && !bytes.MaybeBlank ? Care::None : Care::Unknown;
    while (!block.empty()) {
      const size_t lf = block.find('\n');
      const std::string_view line = block.substr(0, lf);
      block = lf == std::string_view::npos ? std::string_view() : block.substr(lf + 1);
      Row(line, care);
    }
  }

  // Whether the parts point into the block (all of them point into one working text): only there may a
  // short part be copied as 16 bytes.
  bool InBlock(const zelbran::SplitViews& views) const {
    const std::less<const char*> before;
    return !views.Empty && !before(views.LastName.data(), FBlock.data()) &&
           before(views.LastName.data(), FBlock.data() + FBlock.size());
  }

  // The parts of a row, in the order of its columns.
  static constexpr std::string_view zelbran::SplitViews::*kParts[] = {
      &zelbran::SplitViews::Greeting, &zelbran::SplitViews::FirstName, &zelbran::SplitViews::MiddleName,
      &zelbran::SplitViews::LastName, &zelbran::SplitViews::Suffix,    &zelbran::SplitViews::Nickname};

  // What a line is known to need: no care; at most quotes around a part with a comma or a double
  // quote (it is UTF-8 without control characters or other blanks); or what it needs is to be found.
  enum class Care { None, Quotes, Unknown };

  void Row(std::string_view line, Care care) {
    const size_t lineNumber = ++FCounts.Lines;
    bool plain = care == Care::None;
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
    if (care == Care::Unknown) {
      const TextBytes bytes = ScanText(line);
      if (bytes.NonAscii && !IsValidUtf8Text(line)) {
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
    char* out = FOutput.Reserve(MostRowBytes(views, !plain) + (FFormat ? 2 * line.size() + 3 : 0));
    out = Parts(views, plain, control, out);
    if (FFormat) {
      *out++ = FCsv ? ',' : '\t';
      out = plain ? Copy(line, out) : CopyWithCare(line, control, false, out);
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

  // Whether `part` holds a comma or a double quote: a part of up to 16 bytes in the block is looked at
  // as one chunk where SSE2 is at hand.
  static bool HasQuotes(std::string_view part, bool inBlock) {
#if defined(__SSE2__)
    if (inBlock && part.size() <= 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part.data()));
      const auto found = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')))));
      return (found & ((1u << part.size()) - 1)) != 0;
    }
#endif
    return std::any_of(part.begin(), part.end(), [](char c) { return c == ',' || c == '"'; });
  }

  // A control character becomes a blank; in CSV, a part with a comma or a double quote is quoted.
  // `inBlock`: the part lies in the block, so that it may be copied as 16 bytes.
  char* CopyWithCare(std::string_view part, bool control, bool inBlock, char* out) const {
    const bool quote = FCsv && HasQuotes(part, inBlock);
    if (!quote && !control) return inBlock ? CopyShort(part, out) : Copy(part, out);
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
  LineScan FScan;
  std::string FScratch;
  std::string FRepaired;
  std::string FBlanked;
  RowCounts FCounts;
};

}  // namespace zelbran_split
