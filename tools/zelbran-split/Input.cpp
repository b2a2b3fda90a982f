// Input: the reading of names, word lists and their limits.
#include "Input.h"

namespace zelbran_split {

bool ReadyToRead(int fd) {
  pollfd request{fd, POLLIN, 0};
  int ready;
  do ready = poll(&request, 1, 0);
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}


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


}  // namespace zelbran_split
