// Input: files and standard input read in blocks of lines, word lists, and CSV records.
#pragma once

#include "Workers.h"

namespace zelbran_split {

// An input: a named file, or standard input for "-".
struct Input {
  std::string Path;
  bool IsStandardInput() const { return Path == "-"; }
  std::string Name() const { return IsStandardInput() ? "standard input" : Quoted(Path); }
};

// Whether reading `fd` would return at once: it has input, its end, or an error.
bool ReadyToRead(int fd);
// Opens a named input (standard input for "-"); a folder is refused.
int OpenForReading(const Input& input);
// Refuses a named input that cannot be read, without opening it.
void CheckReadable(const Input& input);
// Reads one input to its end and hands its lines to `rows`, a block of whole lines at a time. The last
// line needs no LF. A line that outgrows kMaxLineBytes is handed over as soon as it does, to be cut, and
// the rest of it is skipped, so that memory stays bounded whatever the input.
// The rows of the last lines are written before it returns. `last`: no input follows this one.
void ReadLines(const Input& input, int fd, Output& output, ParallelRows& rows, bool last);

// A word list file: one entry a line, CR LF or LF, the LF after the last entry optional. `what` names the
// list in messages ("greetings"). A file over kMaxListBytes or kMaxListEntries is refused, so that a
// device without end (/dev/zero) or a file of blank lines cannot make the program hold more than that.
std::vector<std::string> ReadList(const std::string& path, const char* what, size_t& repairedBytes);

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
      const size_t start = Records(pending, scanned, quoted);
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
  // Writes the records of `text` that end in it from `from` on, `quoted` telling whether `from` is
  // inside quotes, and afterwards whether the end is; gives where the first record not written starts.
  // Every double quote opens or closes quotes (a doubled one does both); an LF outside them ends a
  // record.
  size_t Records(std::string_view text, size_t from, bool& quoted) {
    size_t start = 0;
    size_t quote = text.find('"', from);
    size_t lf = text.find('\n', from);
    for (;;) {
      if (!quoted && lf < quote) {
        Record(text.substr(start, lf - start));
        start = lf + 1;
        lf = text.find('\n', start);
        continue;
      }
      if (quote == std::string_view::npos) return start;
      quoted = !quoted;
      const size_t after = quote + 1;
      quote = text.find('"', after);
      // An LF inside the quotes just closed ends no record.
      if (lf < after) lf = text.find('\n', after);
    }
  }

  // The name of a record: field `index`, its quotes taken off as Fields takes them and its line ends
  // made blanks (a name quoted across lines is one name), into `out`; empty when the record has no
  // such field. "1,\"Smith,\nJohn \"\"Jo\"\"\"": field 1 is `Smith, John "Jo"`.
  static void NameInto(std::string_view record, size_t index, std::string& out) {
    out.clear();
    size_t at = 0;
    bool quoted = false;
    // Up to the field: every double quote opens or closes quotes, and a comma outside them ends a
    // field, so the field starts outside quotes.
    for (size_t field = 0; field < index; ++at) {
      if (at == record.size()) return;
      if (record[at] == '"')
        quoted = !quoted;
      else if (record[at] == ',' && !quoted)
        ++field;
    }
    while (at < record.size()) {
      size_t end = at;
      while (end < record.size() && record[end] != '"' && (quoted || record[end] != ',')) ++end;
      out.append(record.substr(at, end - at));
      if (end == record.size() || record[end] == ',') break;
      // A double quote: a doubled one inside quotes is one quote of the field.
      if (quoted && end + 1 < record.size() && record[end + 1] == '"') {
        out.push_back('"');
        at = end + 2;
      } else {
        quoted = !quoted;
        at = end + 1;
      }
    }
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  }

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
    if (!FHeaderRead) {
      FHeaderRead = true;
      FIndex = ColumnIndex(Fields(record), line);
      // The header of a later file is not written again.
      if (FHeaderWritten) return;
      FHeaderWritten = true;
      std::string header(record);
      header.push_back(',');
      header.append(FRows.PartNames());
      char* out = FOutput.Reserve(header.size());
      std::memcpy(out, header.data(), header.size());
      FOutput.Commit(out + header.size());
      return;
    }
    NameInto(record, FIndex, FName);
    FRows.Record(record, FName);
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
  std::string FName;  // the name of the record being written
  bool FHeaderRead = false;
  bool FHeaderWritten = false;
};

}  // namespace zelbran_split
