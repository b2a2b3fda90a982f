// Random keys typed into a TZelbran and, on the same text and selection, into a plain edit box: every pass
// ends, the caret stays in the text, and the formatting keeps exactly the characters that the plain edit box
// holds, up to ASCII letter case and the blanks and commas that it moves.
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

using testing_support::Characters;
using testing_support::Mirror;
using testing_support::Press;
using testing_support::ShownForm;
using testing_support::Type;

// The real control, with its passes watched: a chain of nested passes that never ended would be cut off
// here and reported, instead of running the stack out.
class WatchedZelbran : public TZelbran {
public:
  using TZelbran::TZelbran;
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

TEST(FormatProperty, RandomKeysKeepEveryCharacterAndEnd) {
  constexpr int kSequences = 500;
  constexpr int kKeysPerSequence = 40;
  std::mt19937 random(20240611);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  int deepest = 0;

  for (int seq = 0; seq < kSequences; ++seq) {
    ShownForm f;
    auto* z = f.Add<WatchedZelbran>("Zelbran1");
    auto* plain = f.Add<ui::TEdit>("Edit1");
    z->SetStripSpaces(pick(4) != 0);
    auto* edit = static_cast<QLineEdit*>(z->Handle());
    std::vector<std::string> typed;
    bool failed = false;
    while (!failed && typed.size() < kKeysPerSequence) {
      for (const Key& key : Alphabet()[pick(Alphabet().size())]) {
        typed.push_back(key.Label);
        if (key.Label == kToggleAutoFormat.Label) {
          z->SetAutoFormat(!z->AutoFormat());
          continue;
        }
        Mirror(*edit, *plain);
        z->MaxDepth = 0;
        Send(*z, key);
        Send(*plain, key);
        deepest = std::max(deepest, z->MaxDepth);

        const std::string text = z->Text();
        const std::string expected = plain->Text();
        const ui::TSelRange sel = z->GetSelRange();
        const int length = ui::CodePointCount(text);
        std::string fault;
        if (z->Runaway)
          fault = "the passes did not end";
        else if (sel.Start < 0 || sel.Start > sel.End || sel.End > length)
          fault = "selection " + std::to_string(sel.Start) + ".." + std::to_string(sel.End) + " outside the text";
        else if (!z->AutoFormat() && text != expected)
          fault = "changed without AutoFormat";
        else if (Characters(text) != Characters(expected))
          fault = "lost or invented a character";
        if (!fault.empty()) {
          ADD_FAILURE() << fault << ": sequence " << seq << ", keys " << Describe(typed) << "gave \"" << text
                        << "\" where a plain edit box holds \"" << expected << "\"";
          failed = true;
          break;
        }
      }
    }
  }
  // Nesting is shallow in practice; this only shows that the sequences reached it.
  EXPECT_GE(deepest, 3);
}
