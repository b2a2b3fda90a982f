// A keystroke in the QML NameField against the same keystroke in a plain Qt Quick Controls TextField, both
// in a window of their own on the offscreen platform with the software renderer: what formatting as the
// user types costs in Qt Quick. Real key events.
#include "QtBench.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdlib>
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

// A window holding one field of the given QML type, with the focus in it.
class TFieldWindow {
public:
  explicit TFieldWindow(const char* type) {
    FEngine.addImportPath(QStringLiteral(ZELBRAN_QML_BUILD_DIR));
    QQmlComponent component(&FEngine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Zelbran\n"
                                     "Window { width: 400; height: 100; visible: true\n"
                                     "  property Item field: %1 { width: 380; focus: true } }")
                          .arg(QLatin1String(type))
                          .toUtf8(),
                      QUrl());
    FWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!FWindow) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      std::abort();
    }
    Field = FWindow->property("field").value<QQuickItem*>();
    Field->setParentItem(FWindow->contentItem());
    if (!QTest::qWaitForWindowExposed(FWindow.get())) std::abort();
    Field->forceActiveFocus();
  }

  void Reset(const QString& start) {
    Field->setProperty("text", start);
    Field->setProperty("cursorPosition", start.size());
  }

  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c == '\b')
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
      else
        QTest::keyClick(FWindow.get(), c);
    }
  }

  QQuickItem* Field = nullptr;

private:
  QQmlEngine FEngine;
  std::unique_ptr<QQuickWindow> FWindow;
};

void BM_Field(benchmark::State& state, const char* type, const TScenario* scenario) {
  TFieldWindow window(type);
  const QString start = QString::fromStdString(scenario->Start);
  window.Reset(start);
  for (auto _ : state) {
    window.Type(scenario->Keys);
    window.Reset(start);
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(scenario->Keys.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QUICK_BACKEND", "software", 0);
  std::vector<qtbench::TRatio> ratios;
  for (const TScenario& s : kScenarios) {
    const std::string base = std::string("Quick/") + s.Name + "/";
    benchmark::RegisterBenchmark((base + "NameField").c_str(), BM_Field, "NameField", &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "TextField").c_str(), BM_Field, "TextField", &s)->Unit(benchmark::kMicrosecond);
    ratios.push_back({base + "NameField", base + "TextField", 1.5});
  }
  return qtbench::Run(argc, argv, "A keystroke in NameField over the same in a plain TextField", ratios);
}
