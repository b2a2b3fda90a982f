// A keystroke in ZelbranEdit, in the form layout of a QMainWindow, against the same keystroke in a plain
// QLineEdit there: what the formatting and its report add to the box it is built on (at most 1.3 times).
// TZelbran on a form of the layer is shown beside them. Real key events on the offscreen platform.
#include "QtBench.h"

#include "Zelbran.h"
#include "ZelbranEdit.h"
#include "ui/core/Utf8.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each iteration starts from `Start` with the caret at its end, types `Keys` (a character, or '\b' for
// Backspace) and puts `Start` back, which is part of the time for both contenders alike.
struct TScenario {
  const char* Name;
  std::string Start;
  std::string Keys;
};

const TScenario kScenarios[] = {
  {"WholeName", "", "dr john ronald mcdonald de la cruz o'neil-smith"},
  {"LetterAndBackspace", "John Ronald Smith", "s\b"},
};

void SendKeys(QWidget* w, const std::string& keys) {
  for (char c : keys) {
    if (c == '\b')
      QTest::keyClick(w, Qt::Key_Backspace);
    else
      QTest::keyClick(w, c);
  }
}

void SetPerKey(benchmark::State& state, const TScenario& scenario) {
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(scenario.Keys.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// A box of type Box in the form layout of a shown main window, with a textChanged listener as a program
// would have one; each iteration types the scenario's keys and puts its start text back.
template <class Box>
void BM_Box(benchmark::State& state, const TScenario* scenario) {
  QMainWindow window;
  auto* central = new QWidget;
  auto* form = new QFormLayout(central);
  auto* box = new Box;
  form->addRow("Name", box);
  window.setCentralWidget(central);
  window.resize(400, 300);
  window.show();
  box->setFocus();
  int reports = 0;
  QObject::connect(box, &QLineEdit::textChanged, [&reports](const QString&) { ++reports; });
  auto reset = [&] {
    box->setText(QString::fromStdString(scenario->Start));
    box->end(false);
  };
  reset();
  for (auto _ : state) {
    SendKeys(box, scenario->Keys);
    reset();
  }
  benchmark::DoNotOptimize(reports);
  SetPerKey(state, *scenario);
}

void BM_TZelbran(benchmark::State& state, const TScenario* scenario) {
  ui::TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  form.Show();
  auto* edit = new TZelbran(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 10, 300, 21);
  edit->SetFocus();
  int reports = 0;
  edit->SetOnChange([&reports](ui::TObject*) { ++reports; });
  auto reset = [&] {
    edit->SetText(scenario->Start);
    edit->SetSelStart(ui::CodePointCount(scenario->Start));
  };
  reset();
  for (auto _ : state) {
    SendKeys(edit->Handle(), scenario->Keys);
    reset();
  }
  benchmark::DoNotOptimize(reports);
  SetPerKey(state, *scenario);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<qtbench::TRatio> ratios;
  for (const TScenario& s : kScenarios) {
    const std::string base = std::string("Widget/") + s.Name + "/";
    benchmark::RegisterBenchmark((base + "ZelbranEdit").c_str(), BM_Box<ZelbranEdit>, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "QLineEdit").c_str(), BM_Box<QLineEdit>, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "TZelbran").c_str(), BM_TZelbran, &s)->Unit(benchmark::kMicrosecond);
    ratios.push_back({base + "ZelbranEdit", base + "QLineEdit", 1.3});
    ratios.push_back({base + "TZelbran", base + "QLineEdit", 0});
  }
  return qtbench::Run(argc, argv, "A keystroke in ZelbranEdit over the same in a plain QLineEdit", ratios);
}
