// Random keys typed into a TZelbran and, on the same text and selection, into a plain edit box: every change
// ends within the bound of passes, the caret stays in the text, the formatting keeps every word of the plain
// edit box with its letters in order (up to ASCII letter case, and the blanks and commas that it moves), and
// Ctrl+Z after a key that was formatted gives back exactly the text as typed; Ctrl+Shift+Z the formatting.
#include "support/Fixtures.h"

#include "ui/core/Utf8.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using testing_support::kPassBound;
using testing_support::Mirror;
using testing_support::Press;
using testing_support::ShownForm;
using testing_support::Type;
using testing_support::Words;

// The real control, with its passes watched: a chain of nested passes that never ended would be cut off
// here and reported, instead of running the stack out.
class WatchedZelbran : public TZelbran {
public:
  using TZelbran::TZelbran;
  using TZelbran::FormatPasses;
  static constexpr int kDepthLimit = 64;
  int Depth = 0;
  int MaxDepth = 0;
  bool Runaway = false;

protected:
  void Change() override {
    if (Depth >= kDepthLimit) {
      Runaway = true;
      return;
    }
    ++Depth;
    MaxDepth = std::max(MaxDepth, Depth);
    TZelbran::Change();
    --Depth;
  }
};

struct Key {
  std::string Typed;  // the character typed, or empty for a key that types none
  Qt::Key Special = Qt::Key_unknown;
  Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
  std::string Label;
};

Key Typed(std::string s) { return Key{s, Qt::Key_unknown, Qt::NoModifier, "'" + s + "'"}; }

const Key kToggleAutoFormat{"", Qt::Key_unknown, Qt::NoModifier, "<AutoFormat>"};

// Single keys, and short runs that bring the rules' contexts about more often than chance would.
const std::vector<std::vector<Key>>& Alphabet() {
  static const std::vector<std::vector<Key>> keys = [] {
    std::vector<std::vector<Key>> k;
    for (char c = 'a'; c <= 'z'; ++c) k.push_back({Typed(std::string(1, c))});
    for (const char* s : {"a", "e", "i", "s", "m", "c", "d", "r", "A", "M", "J"}) k.push_back({Typed(s)});
    for (const char* s : {" ", " ", " ", ",", ",", ".", "-", "'", "/", "`", "é", "Ö", "ß", "ł", "名", "😀"})
      k.push_back({Typed(s)});
    for (const char* run : {"mc", "mac", "de ", "des ", "du ", ", ", "jr.", "md ", "iii", "p.c. ", "o'", "esq "}) {
      std::vector<Key> r;
      for (char32_t c : QString::fromUtf8(run).toUcs4()) r.push_back(Typed(QString::fromUcs4(&c, 1).toStdString()));
      k.push_back(r);
    }
    const std::pair<Qt::Key, const char*> specials[] = {
      {Qt::Key_Backspace, "<BS>"}, {Qt::Key_Backspace, "<BS>"}, {Qt::Key_Delete, "<DEL>"}, {Qt::Key_Left, "<LEFT>"},
      {Qt::Key_Right, "<RIGHT>"},  {Qt::Key_Home, "<HOME>"},    {Qt::Key_End, "<END>"}};
    for (const auto& [key, label] : specials) k.push_back({Key{"", key, Qt::NoModifier, label}});
    k.push_back({Key{"", Qt::Key_Left, Qt::ShiftModifier, "<S-LEFT>"}});
    k.push_back({Key{"", Qt::Key_Right, Qt::ShiftModifier, "<S-RIGHT>"}});
    k.push_back({kToggleAutoFormat});
    return k;
  }();
  return keys;
}

void Send(ui::TWinControl& control, const Key& key) {
  if (!key.Typed.empty())
    Type(control, key.Typed);
  else
    Press(control, key.Special, key.Modifiers);
}

std::string Describe(const std::vector<std::string>& labels) {
  std::string s;
  for (const std::string& l : labels) s += l + " ";
  return s;
}

}  // namespace

TEST(FormatProperty, RandomKeysKeepEveryWordAndUndoGivesBackWhatWasTyped) {
  constexpr int kSequences = 500;
  constexpr int kKeysPerSequence = 40;
  std::mt19937 random(20240611);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  int mostPasses = 0;
  int undone = 0;

  for (int seq = 0; seq < kSequences; ++seq) {
    ShownForm f;
    auto* z = f.Add<WatchedZelbran>("Zelbran1");
    auto* plain = f.Add<ui::TEdit>("Edit1");
    z->SetStripSpaces(pick(4) != 0);
    auto* edit = static_cast<QLineEdit*>(z->Handle());
    std::vector<std::string> typed;
    std::string fault;
    while (fault.empty() && typed.size() < kKeysPerSequence) {
      for (const Key& key : Alphabet()[pick(Alphabet().size())]) {
        typed.push_back(key.Label);
        if (key.Label == kToggleAutoFormat.Label) {
          z->SetAutoFormat(!z->AutoFormat());
          continue;
        }
        Mirror(*edit, *plain);
        Send(*z, key);
        Send(*plain, key);
        mostPasses = std::max(mostPasses, z->FormatPasses());

        const std::string text = z->Text();
        const std::string expected = plain->Text();
        const ui::TSelRange sel = z->GetSelRange();
        const int length = ui::CodePointCount(text);
        if (z->Runaway)
          fault = "the passes did not end";
        else if (z->FormatPasses() > kPassBound)
          fault = std::to_string(z->FormatPasses()) + " passes for one key";
        else if (sel.Start < 0 || sel.Start > sel.End || sel.End > length)
          fault = "selection " + std::to_string(sel.Start) + ".." + std::to_string(sel.End) + " outside the text";
        else if (!z->AutoFormat() && text != expected)
          fault = "changed without AutoFormat";
        else if (Words(text) != Words(expected))
          fault = "a word lost, gained or reordered a letter";
        else if (text != expected && pick(2) == 0) {
          // The key was formatted: undo takes back the formatting alone, redo gives it back.
          ++undone;
          typed.push_back("<UNDO>");
          Press(*z, Qt::Key_Z, Qt::ControlModifier);
          if (z->Text() != expected) {
            fault = "undo gave \"" + z->Text() + "\", not the text as typed";
          } else if (pick(2) == 0) {
            typed.push_back("<REDO>");
            Press(*z, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            if (z->Text() != text) fault = "redo gave \"" + z->Text() + "\", not the formatted text";
          }
        }
        if (!fault.empty()) {
          ADD_FAILURE() << fault << ": sequence " << seq << ", keys " << Describe(typed) << "gave \"" << text
                        << "\" where a plain edit box holds \"" << expected << "\"";
          break;
        }
      }
    }
  }
  // These only show that the sequences reached what they test: keys whose rewrite needed a pass after it,
  // and formatting taken back.
  EXPECT_GE(mostPasses, 2);
  EXPECT_GT(undone, 0);
}
