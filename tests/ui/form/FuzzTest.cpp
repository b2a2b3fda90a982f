// Many mutated copies of a valid layout: each is either read or refused with EReadError, and neither
// leaks, hangs nor leaves anything behind on the form. One that is read holds every value it stored.
#include "Fixtures.h"
#include "support/StoredValues.h"
#include "ui/core/Exception.h"
#include "ui/form/Builder.h"
#include "ui/form/TParser.h"
#include "ui/form/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace formtest;

constexpr int kMutations = 3000;
constexpr unsigned kSeed = 20240611;

// Bytes that mean something to the lexer or parser, and a few that never should appear.
const std::string kInteresting = "'#$+-=:.,()[]<>{}\n\r\t 09AZaz_\x01\x7F\x80\xBF\xC3\xFF";
const std::string kWords[] = {"object", "end", "item", "inherited", "nil", "True", "Edit1", "TTestEdit",
                              "Lines.Strings", "Button1Click", "#$1F600", "''", "9999999999999999999999"};

std::string Mutate(std::string text, std::mt19937& random) {
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
    switch (pick(6)) {
      case 0:  // delete a short run
        text.erase(std::min(at, text.size()), 1 + pick(8));
        break;
      case 1:  // insert a byte
        text.insert(at, 1, kInteresting[pick(kInteresting.size())]);
        break;
      case 2:  // overwrite a byte
        if (!text.empty()) text[std::min(at, text.size() - 1)] = kInteresting[pick(kInteresting.size())];
        break;
      case 3:  // insert a word
        text.insert(at, kWords[pick(std::size(kWords))]);
        break;
      case 4: {  // duplicate a slice somewhere else, as an editor's paste would
        const std::size_t from = pick(text.size() + 1);
        const std::string slice = text.substr(from, pick(40));
        text.insert(pick(text.size() + 1), slice);
        break;
      }
      case 5:  // cut the text short
        text.resize(at);
        break;
    }
  }
  return text;
}

TEST(FormFuzz, EveryMutatedLayoutIsReadOrRefusedCleanly) {
  const std::string golden = ReadDataFile("Golden.layout");
  std::mt19937 random(kSeed);
  TTrace trace;
  const ui::form::TRegistry registry = MakeRegistry(trace);
  int read = 0;
  for (int i = 0; i < kMutations; ++i) {
    const std::string text = Mutate(golden, random);
    SCOPED_TRACE("mutation " + std::to_string(i) + ":\n" + text);
    auto form = std::make_unique<TTestForm>(trace);
    try {
      ui::form::LoadLayout(*form, text, registry, form->Handlers(), form->Fields());
      ++read;
      EXPECT_EQ(testing_support::CheckStoredValues(ui::form::ParseLayout(text), *form, registry), "");
      // What was read writes out and reads back to the same text.
      const std::string written = ui::form::WriteLayout(*form, registry);
      auto copy = std::make_unique<TTestForm>(trace);
      ui::form::LoadLayout(*copy, written, registry, copy->Handlers(), copy->Fields());
      EXPECT_EQ(ui::form::WriteLayout(*copy, registry), written);
    } catch (const ui::EReadError& e) {
      const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                        static_cast<int>(std::count(text.begin(), text.end(), '\r'));
      EXPECT_GE(e.Line(), 1);
      EXPECT_LE(e.Line(), lines);
      EXPECT_GE(e.Column(), 1);
      EXPECT_EQ(form->ComponentCount(), 0);
      EXPECT_EQ(trace.Live, 1);
      EXPECT_EQ(form->Panel1, nullptr);
      EXPECT_EQ(form->Edit1, nullptr);
    }
    form.reset();
    ASSERT_EQ(trace.Live, 0);
    if (HasFailure()) break;
  }
  // The mutations are mild enough that some still read; otherwise the test would prove little.
  EXPECT_GT(read, kMutations / 50);
  EXPECT_LT(read, kMutations);
}

}  // namespace
