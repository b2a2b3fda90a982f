// A consumer built without CMake, through pkg-config alone: as C++17, a ZelbranEdit typed into.
#include "ZelbranEdit.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

static_assert(__cplusplus == 201703L, "the widget's headers compile as C++17");

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ZelbranEdit name;
  name.show();
  name.setFocus();
  QTest::keyClicks(name.lineEdit(), QStringLiteral("ann smith"));
  std::printf("typed: %s\n", qUtf8Printable(name.text()));
  return name.text() == QStringLiteral("Ann Smith") ? 0 : 1;
}
