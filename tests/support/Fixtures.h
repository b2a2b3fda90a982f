// Small helpers for widget tests: a shown form to put controls on, and typing into a control.
#pragma once

#include "Zelbran.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A new control of class T named `name`, owned by `form` and placed on it.
template <class T>
T* AddControl(ui::TForm& form, const std::string& name) {
  auto* control = new T(&form);
  control->SetName(name);
  control->SetParent(&form);
  return control;
}

// A form that is shown on the offscreen platform, freed with the fixture.
struct ShownForm {
  std::unique_ptr<ui::TForm> Form = std::make_unique<ui::TForm>(nullptr);
  ShownForm() {
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  template <class T>
  T* Add(const std::string& name) {
    return AddControl<T>(*Form, name);
  }
};

// Types UTF-8 text key by key into the control's window, as a user would.
// Types UTF-8 text key by key into a widget. Characters outside ASCII arrive as keys without a key code,
// as an input method gives them.
inline void Type(QWidget* w, const std::string& text) {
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

inline void Type(ui::TWinControl& control, const std::string& text) { Type(control.Handle(), text); }

inline void Press(ui::TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(control.Handle(), key, modifiers);
}

// Gives the plain edit box the control's text, caret and selection, its direction included, so that the
// same key can be sent to both. Boxes already alike are left so: an input method's commit over a selection
// can leave QLineEdit with a selection away from its caret, which no setter makes again.
inline void Mirror(QLineEdit& from, ui::TEdit& plain) {
  auto* to = static_cast<QLineEdit*>(plain.Handle());
  if (to->text() == from.text() && to->cursorPosition() == from.cursorPosition() &&
      to->selectionStart() == from.selectionStart() && to->selectionLength() == from.selectionLength())
    return;
  plain.SetText(from.text().toStdString());
  const int caret = from.cursorPosition();
  if (from.hasSelectedText()) {
    const int anchor = caret == from.selectionStart() ? from.selectionEnd() : from.selectionStart();
    to->setSelection(anchor, caret - anchor);
  } else {
    to->setCursorPosition(caret);
  }
}

// The characters of a text as a sorted list, letters case-folded, without blanks and commas: what
// the formatting may change (letter case) and move (blanks and commas) is left out, so two texts with
// equal lists differ in nothing else.
inline std::u32string Characters(const std::string& text) {
  std::u32string out;
  for (char32_t c : QString::fromStdString(text).toUcs4()) {
    if (c == U' ' || c == U',') continue;
    out.push_back(QChar::toCaseFolded(c));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The words of a text, letters case-folded, in sorted order: a word is a run of characters between
// blanks and commas. The formatting changes letter case, moves whole words (a suffix behind the name, a
// surname behind the first name) and moves or drops the blanks and commas between them; it never takes a
// letter out of its word or changes the order of the letters within one. Two texts with equal lists
// differ in nothing else.
inline std::vector<std::u32string> Words(const std::string& text) {
  std::vector<std::u32string> words(1);
  for (char32_t c : QString::fromStdString(text).toUcs4()) {
    if (c == U' ' || c == U',') {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    // Dotless ı and dotted İ case to I and i under some locales and not others: all four fold as one.
    words.back().push_back(c == U'\u0130' || c == U'\u0131' ? U'i' : QChar::toCaseFolded(c));
  }
  if (words.back().empty()) words.pop_back();
  std::sort(words.begin(), words.end());
  return words;
}

// The most formatting passes that one change of the text may run. Names reach their final form in two or
// three; only a text made to need more (a long chain of trailing ", ") meets the bound.
constexpr int kPassBound = 8;

}  // namespace testing_support
