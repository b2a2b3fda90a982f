// Options: the command line, its help, and the checks on who reads standard input.
#pragma once

#include "Input.h"

namespace zelbran_split {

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


void PrintUsage(FILE* to);
// Parses the command line; gives nothing when --help was asked for (and printed).
std::optional<Options> ParseOptions(int argc, char** argv);
// Whether standard input is closed (the program was started with <&-).
bool StandardInputClosed();
// Refuses a run in which two readers, or a reader and a closed standard input, would meet.
void CheckStandardInputReaders(const Options& options);
// The threads to split on: ZELBRAN_SPLIT_THREADS, else the processor's threads, one fewer from three on,
// and at most kDefaultMostThreads.
size_t Threads();

}  // namespace zelbran_split
