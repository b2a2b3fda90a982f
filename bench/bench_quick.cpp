// A keystroke in the QML NameField against the same keystroke in a plain Qt Quick Controls TextField, both
// in a window of their own on the offscreen platform with the software renderer: what formatting as the
// user types costs in Qt Quick. Real key events.
#include "QtBench.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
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
  // A word begun at the end of a long text: the " s" is capitalised, then taken away again.
  {"WordAtEndOf10KB", std::string(10 * 1024 - 20, 'x') + " John Ronald Smith", " s\b\b"},
};

// A window holding a NameField and a plain TextField, one under the other.
class TFieldsWindow {
public:
  TFieldsWindow() {
    FEngine.addImportPath(QStringLiteral(ZELBRAN_QML_BUILD_DIR));
    QQmlComponent component(&FEngine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zelbran\n"
                      "Window { width: 400; height: 100; visible: true\n"
                      "  property Item name: NameField { parent: contentItem; width: 380 }\n"
                      "  property Item plain: TextField { parent: contentItem; y: 50; width: 380 } }",
                      QUrl());
    FWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!FWindow) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      std::abort();
    }
    if (!QTest::qWaitForWindowExposed(FWindow.get())) std::abort();
  }

  QQuickItem* Field(const char* which) const { return FWindow->property(which).value<QQuickItem*>(); }

  // Gives `field` the focus and `start`, with the caret at its end.
  void Reset(QQuickItem* field, const QString& start) {
    if (!field->hasActiveFocus()) field->forceActiveFocus();
    field->setProperty("text", start);
    field->setProperty("cursorPosition", start.size());
  }

  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c == '\b')
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
      else
        QTest::keyClick(FWindow.get(), c);
    }
  }

private:
  QQmlEngine FEngine;
  std::unique_ptr<QQuickWindow> FWindow;
};

void SetPerKey(benchmark::State& state, const TScenario& scenario) {
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(scenario.Keys.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_Field(benchmark::State& state, const char* which, const TScenario* scenario) {
  TFieldsWindow window;
  QQuickItem* field = window.Field(which);
  const QString start = QString::fromStdString(scenario->Start);
  window.Reset(field, start);
  for (auto _ : state) {
    window.Type(scenario->Keys);
    window.Reset(field, start);
  }
  SetPerKey(state, *scenario);
}

// The median, over the runs of a scenario, of the time the keys take in NameField over the time they take
// in the TextField right before or after (the order alternates): a ratio that a machine busy with other
// work disturbs far less than the ratio of two medians taken seconds apart.
std::map<std::string, std::vector<double>> gPairedRatios;

void BM_Paired(benchmark::State& state, const TScenario* scenario, const std::string& name) {
  TFieldsWindow window;
  QQuickItem* nameField = window.Field("name");
  QQuickItem* plain = window.Field("plain");
  const QString start = QString::fromStdString(scenario->Start);
  auto time = [&](QQuickItem* field) {
    window.Reset(field, start);
    const auto begin = std::chrono::steady_clock::now();
    window.Type(scenario->Keys);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  };
  std::vector<double> ratios;
  bool nameFirst = true;
  for (auto _ : state) {
    double inName = 0, inPlain = 0;
    if (nameFirst) {
      inName = time(nameField);
      inPlain = time(plain);
    } else {
      inPlain = time(plain);
      inName = time(nameField);
    }
    nameFirst = !nameFirst;
    ratios.push_back(inName / inPlain);
  }
  std::sort(ratios.begin(), ratios.end());
  const double median = ratios.empty() ? 0 : ratios[ratios.size() / 2];
  state.counters["ratio"] = median;
  gPairedRatios[name].push_back(median);
  SetPerKey(state, *scenario);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QUICK_BACKEND", "software", 0);
  std::vector<qtbench::TRatio> ratios;
  std::vector<std::string> paired;
  for (const TScenario& s : kScenarios) {
    const std::string base = std::string("Quick/") + s.Name + "/";
    benchmark::RegisterBenchmark((base + "NameField").c_str(), BM_Field, "name", &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "TextField").c_str(), BM_Field, "plain", &s)->Unit(benchmark::kMicrosecond);
    const std::string pairedName = base + "Paired";
    benchmark::RegisterBenchmark(pairedName.c_str(), [&s, pairedName](benchmark::State& state) {
      BM_Paired(state, &s, pairedName);
    })->Unit(benchmark::kMicrosecond);
    ratios.push_back({base + "NameField", base + "TextField", 0});
    paired.push_back(pairedName);
  }
  const int code = qtbench::Run(argc, argv, "A keystroke in NameField over the same in a plain TextField", ratios);
  std::printf("\nThe same, timed in turns within each run (median of the runs' medians):\n");
  for (const std::string& name : paired) {
    std::vector<double>& runs = gPairedRatios[name];
    if (runs.empty()) continue;
    std::sort(runs.begin(), runs.end());
    const double ratio = runs[runs.size() / 2];
    std::printf("  %-40s = %5.2f x  (target at most 1.50 x: %s)\n", name.c_str(), ratio, ratio <= 1.5 ? "met" : "MISSED");
  }
  return code;
}
