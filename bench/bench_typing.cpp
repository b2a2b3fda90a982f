// A keystroke in TZelbran, formatting as it goes, against the same keystroke in a plain TEdit and in a bare
// QLineEdit: real key events (press and release, through QApplication) on the offscreen platform.
#include "QtBench.h"

#include "Zelbran.h"
#include "ui/core/Utf8.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What is typed. Each iteration starts from `Start` with the caret at its end and types `Keys` (a character,
// or '\b' for Backspace, '\x01' for Home, '\x05' for End, '\x16' for Ctrl+V, which pastes PasteText()). Unless the keys themselves bring the text back (`Restores`), `Start` is then put
// back, which is part of the time for every contender alike.
struct TScenario {
  std::string Name;
  std::string Start;
  std::string Keys;
  bool Restores = false;
  std::string Formatted;  // when given: TZelbran's text after the keys before the first Backspace
};

// A formatted name text of about `bytes` bytes: name words, particles and initials, as a long paste leaves
// them once formatted.
std::string LongText(size_t bytes) {
  static const char* const kWords[] = {"Ann", "Smith", "de", "La", "Cruz", "O'Neil", "McBride", "Q.", "Jones-Lee"};
  std::string text;
  for (size_t i = 0; text.size() < bytes; ++i) {
    if (!text.empty()) text += ' ';
    text += kWords[i % std::size(kWords)];
  }
  return text;
}

// What Ctrl+V pastes: a name text of 100 KB in small letters, whose every word the formatting cases.
const std::string& PasteText() {
  static const std::string text = [] {
    std::string t = LongText(100'000);
    for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return t;
  }();
  return text;
}

const std::vector<TScenario>& Scenarios() {
  static const std::vector<TScenario> scenarios = [] {
    std::vector<TScenario> s = {
      // A whole name typed in small letters: the control capitalises and lowers the particles on most keys.
      {"WholeName", "", "dr john ronald mcdonald de la cruz o'neil-smith", false, ""},
      // One letter typed at the end of a name and taken back: the pass that finds nothing to change.
      {"LetterAndBackspace", "John Ronald Smith", "s\b", false, ""},
    };
    // Long texts: a word begun at the end, its first letter capitalised, and taken back; a letter typed at
    // the front, capitalised as the first letter, and taken back (Home and End are keys too). The cost of a
    // keystroke should follow what it changes, not the length of the text.
    for (const auto& [name, bytes] : {std::pair{"10KB", 10'000}, {"100KB", 100'000}, {"1MB", 1'000'000}}) {
      const std::string text = LongText(bytes);
      s.push_back({std::string("LongText") + name, text, " s\b\b", true, text + " S"});
      s.push_back({std::string("LongTextFront") + name, text, "\x01x\b\x05", true, "X" + text});
    }
    // A long paste into an empty box, formatted as a whole.
    s.push_back({"Paste100KB", "", "\x16", false, ""});
    return s;
  }();
  return scenarios;
}

// One edit box to type into, with the way to put its text back.
struct TContender {
  QWidget* Widget = nullptr;
  std::function<void(const std::string&)> Reset;
  std::function<std::string()> Text;
};

void SendKeys(QWidget* w, const std::string& keys) {
  for (char c : keys) {
    if (c == '\b')
      QTest::keyClick(w, Qt::Key_Backspace);
    else if (c == '\x01')
      QTest::keyClick(w, Qt::Key_Home);
    else if (c == '\x05')
      QTest::keyClick(w, Qt::Key_End);
    else if (c == '\x16')
      QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    else
      QTest::keyClick(w, c);
  }
}

// The clipboard holds what a scenario pastes.
void FillClipboard(const TScenario& scenario) {
  const QString text = QString::fromStdString(PasteText());
  if (scenario.Keys.find('\x16') != std::string::npos && QGuiApplication::clipboard()->text() != text)
    QGuiApplication::clipboard()->setText(text);
}

void TypeInto(benchmark::State& state, const TScenario& scenario, TContender& c) {
  FillClipboard(scenario);
  c.Reset(scenario.Start);
  for (auto _ : state) {
    SendKeys(c.Widget, scenario.Keys);
    if (!scenario.Restores) c.Reset(scenario.Start);
  }
  if (c.Text() != scenario.Start) state.SkipWithError("the keys did not bring the text back");
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(scenario.Keys.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// The layer's edit boxes sit on a shown form, as in an application.
struct TOnForm {
  std::unique_ptr<ui::TForm> Form = std::make_unique<ui::TForm>(nullptr);
  TOnForm() {
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  template <class T>
  TContender Add() {
    auto* edit = new T(Form.get());
    edit->SetParent(Form.get());
    edit->SetBounds(10, 10, 300, 21);
    edit->SetFocus();
    return TContender{edit->Handle(),
                      [edit](const std::string& text) {
                        edit->SetText(text);
                        edit->SetSelStart(ui::CodePointCount(text));
                      },
                      [edit] { return edit->Text(); }};
  }
};

void BM_TZelbran(benchmark::State& state, const TScenario* scenario) {
  TOnForm f;
  TContender c = f.Add<TZelbran>();
  // Typed from empty, the name must come out formatted; otherwise no formatting was measured.
  if (scenario->Start.empty()) {
    FillClipboard(*scenario);
    c.Reset("");
    SendKeys(c.Widget, scenario->Keys);
    if (c.Text() == scenario->Keys || c.Text() == PasteText())
      state.SkipWithError("TZelbran did not format the typed name");
  } else if (!scenario->Formatted.empty()) {
    c.Reset(scenario->Start);
    SendKeys(c.Widget, scenario->Keys.substr(0, scenario->Keys.find('\b')));
    if (c.Text() != scenario->Formatted) state.SkipWithError("TZelbran did not format the key typed");
  }
  TypeInto(state, *scenario, c);
}

void BM_TEdit(benchmark::State& state, const TScenario* scenario) {
  TOnForm f;
  TContender c = f.Add<ui::TEdit>();
  TypeInto(state, *scenario, c);
}

void BM_QLineEdit(benchmark::State& state, const TScenario* scenario) {
  QWidget window;
  window.resize(400, 300);
  auto* edit = new QLineEdit(&window);
  edit->setMaxLength(std::numeric_limits<int>::max());  // as the layer's edit boxes have it
  edit->setGeometry(10, 10, 300, 21);
  window.show();
  edit->setFocus();
  TContender c{edit, [edit](const std::string& text) { edit->setText(QString::fromStdString(text)); },
               [edit] { return edit->text().toStdString(); }};
  TypeInto(state, *scenario, c);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<qtbench::TRatio> ratios;
  for (const TScenario& s : Scenarios()) {
    const std::string base = std::string("Typing/") + s.Name + "/";
    benchmark::RegisterBenchmark((base + "TZelbran").c_str(), BM_TZelbran, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "TEdit").c_str(), BM_TEdit, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "QLineEdit").c_str(), BM_QLineEdit, &s)->Unit(benchmark::kMicrosecond);
    // A keystroke at most 1.5 times a plain QLineEdit's, a long paste at most twice its paste.
    const bool paste = s.Keys == "\x16";
    ratios.push_back({base + "TZelbran", base + "TEdit", 0});
    ratios.push_back({base + "TZelbran", base + "QLineEdit", paste ? 2.0 : 1.5});
    ratios.push_back({base + "TEdit", base + "QLineEdit", 0});
  }
  return qtbench::Run(argc, argv, "A keystroke, formatted in TZelbran", ratios);
}
