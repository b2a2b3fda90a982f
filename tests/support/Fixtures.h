// Small helpers for widget tests: a shown form to put controls on, and typing into a control.
#pragma once

#include "Zelbran.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

namespace testing_support {

// A form that is shown on the offscreen platform, freed with the fixture.
struct ShownForm {
  std::unique_ptr<ui::TForm> Form = std::make_unique<ui::TForm>(nullptr);
  ShownForm() {
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  template <class T>
  T* Add(const std::string& name) {
    auto* control = new T(Form.get());
    control->SetName(name);
    control->SetParent(Form.get());
    return control;
  }
};

// Types UTF-8 text key by key into the control's window, as a user would.
// Characters outside ASCII arrive as keys without a key code, as an input method gives them.
inline void Type(ui::TWinControl& control, const std::string& text) {
  QWidget* w = control.Handle();
  for (char32_t c : QString::fromStdString(text).toUcs4()) {
    if (c < 128) {
      QTest::keyClick(w, static_cast<char>(c));
    } else {
      const QString s = QString::fromUcs4(&c, 1);
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, s, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, s, Qt::NoModifier);
    }
  }
}

inline void Press(ui::TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(control.Handle(), key, modifiers);
}

}  // namespace testing_support
