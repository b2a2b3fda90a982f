// Workers: blocks of lines split side by side on threads of their own, written in order.
#pragma once

#include "Rows.h"

namespace zelbran_split {

// The word lists and the locale they are compared by, from which each worker makes its own matchers.
struct WordLists {
  const std::vector<std::string>& Greetings;
  const std::vector<std::string>& Suffixes;
  const std::vector<std::string>& Particles;
  const std::vector<std::string>& GivenNames;
  std::string Locale;
  const zelbran::TTypingSettings* Format = nullptr;  // --format
  const zelbran::WordMatcher* GivenNameMatcher = nullptr;  // made from GivenNames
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
          // The given names are many: their matcher is copied rather than made again, keys and all; it
          // compares by the calling thread's collator, which several threads may read at once.
          GivenNames(*lists.GivenNameMatcher),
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

}  // namespace zelbran_split
