// Key sequences typed into the real TZelbran on a shown form (offscreen platform, real key events), each key
// also given to a plain TEdit that holds the same text and selection: every change ends within the bound of
// formatting passes, the caret stays in the text, and the control keeps every word of the plain edit box with
// its letters in order, up to ASCII letter case and the blanks and commas that the formatting moves. After a
// key that was formatted, Ctrl+Z gives back exactly the plain edit box's text and Ctrl+Shift+Z the formatted
// one. Without AutoFormat the two are equal.
//
// Input methods commit runs (one change each, as a paste), with a composition shown first or replacing
// characters before the caret; those go to both boxes alike. Besides: no " ," or ",," appears that the plain
// box does not hold, and a change whose formatting changed only letter case leaves the caret where the plain
// box has it.
//
// Input: one byte of settings (bit 0: StripSpaces off, bit 1: AutoFormat off at the start, bit 2: a text of
// over 2,000 characters to start with, which the edit box types into otherwise than into a short one), then
// one byte per key, an index into the keys below; a character takes the next three bytes, a commit the next
// byte (which run), a repeat the next byte (how many times the key before it goes again).
#include "Zelbran.h"
#include "support/Fixtures.h"
#include "support/Headless.h"
#include "ui/core/Utf8.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace {

// The real control, with its passes watched: a chain of nested changes that never ended is cut off and
// reported, instead of running the stack out.
class TWatchedZelbran : public TZelbran {
public:
  using TZelbran::TZelbran;
  using TZelbran::FormatPasses;
  static constexpr int kDepthLimit = 1000;
  int Depth = 0;
  bool Runaway = false;

protected:
  void Change() override {
    if (Depth >= kDepthLimit) {
      Runaway = true;
      return;
    }
    ++Depth;
    TZelbran::Change();
    --Depth;
  }
};

struct TKey {
  std::string Typed;  // the characters typed, one key each; empty for a key that types none
  Qt::Key Special = Qt::Key_unknown;
  Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

enum TAction { kType, kToggleAutoFormat, kToggleStripSpaces, kAnyCharacter, kCommit, kComposeAndCommit,
               kCommitReplacing, kRepeat };

// What input methods commit.
const char* const kCommits[] = {"a", "nn", " smith", "smith, ann", "JOHN SMITH", "dr. john q. public, jr.", "jr. ",
                                "\xC3\xA9lodie", "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "van der ", ", ", "mcb",
                                "\xE5\xB1\xB1\xE7\x94\xB0", "o'", "iii"};

struct TEntry {
  TAction Action;
  TKey Key;
};

// Letters, the name punctuation, characters of several bytes, runs that bring the rules' contexts about,
// and the editing keys.
const std::vector<TEntry>& Keys() {
  static const std::vector<TEntry> keys = [] {
    std::vector<TEntry> k;
    for (char c = 'a'; c <= 'z'; ++c) k.push_back({kType, {std::string(1, c)}});
    for (const char* s : {"A", "D", "M", "J", "I", "P", "C", " ", ",", ".", "-", "'", "/", "`", "\xC3\xA9", "\xC3\x96",
                          "\xC3\x9F", "\xC5\x82", "\xE5\x90\x8D", "\xF0\x9F\x98\x80"})
      k.push_back({kType, {s}});
    for (const char* run : {"mc", "mac", "de ", "des ", "du ", ", ", "jr.", "md ", "iii", "p.c. ", "o'", "esq ", "dr ",
                            "mr. ", "phd"})
      k.push_back({kType, {run}});
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
      k.push_back({kType, {"", key}});
    k.push_back({kType, {"", Qt::Key_Left, Qt::ShiftModifier}});
    k.push_back({kType, {"", Qt::Key_Right, Qt::ShiftModifier}});
    k.push_back({kType, {"", Qt::Key_Home, Qt::ShiftModifier}});
    k.push_back({kToggleAutoFormat, {}});
    k.push_back({kToggleStripSpaces, {}});
    k.push_back({kAnyCharacter, {}});
    for (TAction a : {kCommit, kCommit, kComposeAndCommit, kCommitReplacing, kRepeat, kRepeat})
      k.push_back({a, {}});
    return k;
  }();
  return keys;
}

void Send(QWidget* w, const TKey& key) {
  if (!key.Typed.empty())
    testing_support::Type(w, key.Typed);
  else
    QTest::keyClick(w, key.Special, key.Modifiers);
}

// A printable character from three bytes: no control character, no surrogate half.
std::string AnyCharacter(const uint8_t* bytes) {
  char32_t c = (static_cast<char32_t>(bytes[0]) << 16 | static_cast<char32_t>(bytes[1]) << 8 | bytes[2]) % 0x110000;
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) c = 0xA0 + (c & 0xFF);
  std::string s;
  ui::AppendUtf8(s, c);
  return s;
}

[[noreturn]] void Fail(const std::string& fault, const std::string& keys, const std::string& text,
                       const std::string& expected) {
  std::fprintf(stderr, "fuzz_typing: %s after keys [%s]: \"%s\" where a plain edit box holds \"%s\"\n",
               fault.c_str(), keys.c_str(), text.c_str(), expected.c_str());
  std::abort();
}

// Shows `run` as an input method's composition.
void Compose(QWidget* w, const std::string& run) {
  QInputMethodEvent preedit(QString::fromStdString(run), {});
  QCoreApplication::sendEvent(w, &preedit);
}

// Sends an input method's commit of `run`, replacing the `replaced` characters before the caret when given.
void Commit(QWidget* w, const std::string& run, int replaced) {
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromStdString(run), -replaced, replaced);
  QCoreApplication::sendEvent(w, &commit);
}

int Count(const std::string& text, const char* pair) {
  int n = 0;
  for (size_t p = text.find(pair); p != std::string::npos; p = text.find(pair, p + 1)) ++n;
  return n;
}

// What must hold after each key.
void Check(TWatchedZelbran& z, QLineEdit& edit, ui::TEdit& plain, const std::string& keys) {
  const std::string text = z.Text();
  const std::string expected = plain.Text();
  for (const char* pair : {" ,", ",,"})
    if (Count(text, pair) > Count(expected, pair))
      Fail(std::string("a \"") + pair + "\" that the plain edit box does not hold", keys, text, expected);
  if (text != expected && QString::fromStdString(text).toCaseFolded() == QString::fromStdString(expected).toCaseFolded() &&
      edit.cursorPosition() != static_cast<QLineEdit*>(plain.Handle())->cursorPosition())
    Fail("a rewrite of letter case alone moved the caret", keys, text, expected);
  const ui::TSelRange sel = z.GetSelRange();
  const int length = ui::CodePointCount(text);
  if (z.Runaway) Fail("the passes did not end", keys, text, expected);
  if (z.FormatPasses() > testing_support::kPassBound)
    Fail(std::to_string(z.FormatPasses()) + " formatting passes for one key", keys, text, expected);
  if (sel.Start < 0 || sel.Start > sel.End || sel.End > length)
    Fail("selection " + std::to_string(sel.Start) + ".." + std::to_string(sel.End) + " outside the text", keys, text,
         expected);
  if (!z.AutoFormat() && text != expected) Fail("changed without AutoFormat", keys, text, expected);
  if (testing_support::Words(text) != testing_support::Words(expected))
    Fail("a word lost, gained or reordered a letter", keys, text, expected);
  if (text != expected) {
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    if (z.Text() != expected) Fail("undo gave \"" + z.Text() + "\", not the text as typed", keys, text, expected);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    if (z.Text() != text) Fail("redo gave \"" + z.Text() + "\", not the formatted text", keys, text, expected);
  }
}

void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  std::fprintf(stderr, "Qt %d: %s\n", static_cast<int>(type), message.toLocal8Bit().constData());
}

}  // namespace

// Under AddressSanitizer each allocation and each free keeps its call stack for reports, in a table that
// never shrinks. The system's Qt, ICU and C++ libraries are built without frame pointers, so beyond the
// caller of malloc the fast unwinder takes their locals for return addresses, and nearly every block
// allocated inside them brings a call stack never seen before: about a thousand new ones an input, a
// gigabyte in five minutes. Keeping only the allocating function and its caller bounds the table at about
// a thousand stacks; run a finding's input again with ASAN_OPTIONS=malloc_context_size=30 for the deeper
// stacks of our own code. The quarantine of freed blocks is 16 MB instead of 256: an input frees thousands
// of small blocks, whose red zones and size classes make a quarantine cost several times what it holds
// (at 64 MB a run peaks at 500 MB, at 16 MB at 240 MB), and 16 MB still holds the frees of over a hundred
// inputs.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2:quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  testing_support::PrepareHeadlessQt();
  qInstallMessageHandler(DropSizeHintWarnings);
  ui::Application.Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxKeys = 256;
  constexpr int kMostRepeats = 64;
  if (size == 0) return 0;
  // One shown form for the whole run; each input gets new edit boxes on it, freed when it is done, with
  // what Qt deferred, so that an input leaves nothing behind (and the leak check has nothing to scan).
  static ui::TForm* form = [] {
    auto* f = new ui::TForm(nullptr);
    f->SetBounds(0, 0, 400, 300);
    f->Show();
    return f;
  }();
  struct TEdits {
    std::unique_ptr<TWatchedZelbran> Zelbran;
    std::unique_ptr<ui::TEdit> Plain;
    ~TEdits() {
      Zelbran.reset();
      Plain.reset();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  } edits{std::make_unique<TWatchedZelbran>(form), std::make_unique<ui::TEdit>(form)};
  TWatchedZelbran* z = edits.Zelbran.get();
  ui::TEdit* plain = edits.Plain.get();
  z->SetName("Zelbran1");
  z->SetParent(form);
  plain->SetName("Edit1");
  plain->SetParent(form);
  z->SetStripSpaces(!(data[0] & 1));
  z->SetAutoFormat(!(data[0] & 2));
  auto* edit = static_cast<QLineEdit*>(z->Handle());
  if (data[0] & 4) {
    std::string longText;
    while (longText.size() < 2100) longText += "Ann Smith ";
    z->SetText(longText + "Jones");
  }

  std::string keys;
  const std::vector<TEntry>& table = Keys();
  size_t count = 0;
  std::optional<size_t> previous;  // the key before, which a repeat sends again
  for (size_t i = 1; i < size && count < kMaxKeys; ++i) {
    size_t at = i;
    int times = 1;
    if (table[data[i] % table.size()].Action == kRepeat) {
      if (!previous || i + 1 >= size) continue;
      times = 1 + data[++i] % kMostRepeats;
      at = *previous;
    } else {
      previous = i;
    }
    const TEntry& entry = table[data[at] % table.size()];
    auto argument = [&](size_t k) -> uint8_t { return at + k < size ? data[at + k] : 0; };
    if (at == i) {
      if (entry.Action == kAnyCharacter) i += 3;
      if (entry.Action == kCommit || entry.Action == kComposeAndCommit || entry.Action == kCommitReplacing) ++i;
    }
    for (int t = 0; t < times && count < kMaxKeys; ++t, ++count) {
      TKey key = entry.Key;
      switch (entry.Action) {
        case kToggleAutoFormat:
          z->SetAutoFormat(!z->AutoFormat());
          keys += "<AutoFormat> ";
          continue;
        case kToggleStripSpaces:
          z->SetStripSpaces(!z->StripSpaces());
          keys += "<StripSpaces> ";
          continue;
        case kCommit:
        case kComposeAndCommit:
        case kCommitReplacing: {
          const std::string run = kCommits[argument(1) % std::size(kCommits)];
          // The characters before the caret that the commit replaces, whole, in UTF-16 units as Qt counts them.
          int replaced = 0;
          if (entry.Action == kCommitReplacing) {
            const QString before = edit->text().left(edit->cursorPosition());
            for (int n = 1 + argument(1) % 3; n > 0 && replaced < before.size(); --n)
              replaced += before[before.size() - 1 - replaced].isLowSurrogate() && replaced + 1 < before.size() ? 2 : 1;
          }
          keys += "<commit" + std::string(entry.Action == kComposeAndCommit ? " composed" : "") +
                  (replaced ? " over " + std::to_string(replaced) : std::string()) + " \"" + run + "\"> ";
          // A composition begun over a selection takes it out as a change of its own, before the commit: the
          // plain box is given the text as that change left it.
          if (entry.Action == kComposeAndCommit) Compose(edit, run);
          testing_support::Mirror(*edit, *plain);
          Commit(edit, run, replaced);
          Commit(plain->Handle(), run, replaced);
          Check(*z, *edit, *plain, keys);
          continue;
        }
        case kAnyCharacter: {
          const uint8_t three[3] = {argument(1), argument(2), argument(3)};
          key.Typed = AnyCharacter(three);
          break;
        }
        case kRepeat:
        case kType: break;
      }
      // A run of characters is typed key by key, each key checked on its own.
      std::vector<TKey> steps;
      if (key.Typed.empty())
        steps.push_back(key);
      else
        for (char32_t c : QString::fromStdString(key.Typed).toUcs4())
          steps.push_back({QString::fromUcs4(&c, 1).toStdString()});
      for (const TKey& step : steps) {
        keys += step.Typed.empty() ? "<" + std::to_string(step.Special) + ":" + std::to_string(step.Modifiers) + "> "
                                   : "'" + step.Typed + "' ";
        testing_support::Mirror(*edit, *plain);
        Send(edit, step);
        Send(plain->Handle(), step);
        Check(*z, *edit, *plain, keys);
      }
    }
  }
  return 0;
}
