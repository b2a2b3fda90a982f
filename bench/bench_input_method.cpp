// An input-method commit of 1,000 and 16,000 characters (a run of names, as a dictation or a paste from
// a phone keyboard gives it) into ZelbranEdit, against the same commit into a plain QLineEdit: the commit
// goes in once and is formatted once, so its cost grows with its length as the plain box's does (at
// most twice the plain box's).
#include "QtBench.h"

#include "ZelbranEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>

#include <string>
#include <vector>

namespace {

QString Names(int length) {
  const QString names = QStringLiteral("ann smith, jr. jean de la fontaine mary-ann o'neil-mcdonald élodie müller ");
  QString text;
  while (text.size() < length) text += names;
  text.truncate(length);
  return text;
}

template <class Box>
void BM_Commit(benchmark::State& state) {
  const QString text = Names(static_cast<int>(state.range(0)));
  QMainWindow window;
  auto* box = new Box;
  window.setCentralWidget(box);
  window.resize(400, 60);
  window.show();
  box->setFocus();
  int reports = 0;
  QObject::connect(box, &QLineEdit::textChanged, [&reports](const QString&) { ++reports; });
  for (auto _ : state) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
    state.PauseTiming();
    box->clear();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(reports);
  state.counters["chars"] = static_cast<double>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<qtbench::TRatio> ratios;
  for (int length : {1000, 16000}) {
    const std::string n = std::to_string(length);
    benchmark::RegisterBenchmark(("InputMethod/Commit/ZelbranEdit/" + n).c_str(), BM_Commit<ZelbranEdit>)
        ->Arg(length)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("InputMethod/Commit/QLineEdit/" + n).c_str(), BM_Commit<QLineEdit>)
        ->Arg(length)
        ->Unit(benchmark::kMillisecond);
    ratios.push_back({"InputMethod/Commit/ZelbranEdit/" + n + "/" + n, "InputMethod/Commit/QLineEdit/" + n + "/" + n, 2.0});
  }
  return qtbench::Run(argc, argv, "An input-method commit into ZelbranEdit over the same into a plain QLineEdit",
                      ratios);
}
