// zelbran-split's limits, exit statuses and the failure that ends a run.
#pragma once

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


namespace zelbran_split {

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

// `path` in single quotes, for messages.
std::string Quoted(std::string_view path);
// The system's text for an errno value.
std::string ErrorText(int error);

}  // namespace zelbran_split
