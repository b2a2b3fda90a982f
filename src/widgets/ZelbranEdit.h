// ZelbranEdit: the name-entry control as a Qt widget, a QLineEdit that formats a name as it is typed.
#pragma once

#include "ZelbranWidgetsExport.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// A QLineEdit for a person's full name. Every property, slot, signal, style-sheet selector and
// accessibility role of QLineEdit is its own; on top, it formats the name as the user changes it and
// splits it into its parts on splitName().
//
// Formatting: a user action (a key, an input-method commit, a paste, a drop, undo or redo by key or by the
// context menu, a completer's choice) is applied by QLineEdit itself and then told to the typing engine,
// whose rewrites go in as separate undo steps of QLineEdit's own history (the first undo takes back the
// formatting alone). While the action and its rewrites run, the widget's signals are held, and it then
// reports the action once, with the text after formatting: textEdited and textChanged once each, then
// selectionChanged and cursorPositionChanged when they moved, then whatever else QLineEdit emitted
// (returnPressed, editingFinished, inputRejected). Changes by the program (setText, insert, clear, undo
// called from code) are reported by QLineEdit as usual and are never formatted: a data mapper showing a
// stored record does not change it. Nothing is formatted while an input mask is set or the echo mode is
// not Normal, and a rewrite that the validator or maxLength would refuse is left out, with the ones after it.
//
// splitName() splits the text, keeps the parts (read back through greeting() ... nickname()), writes them
// into the linked QLineEdits and then emits nameSplit(). A linked box is held by a QPointer; a handler of a
// linked box that deletes this widget ends the split there.
//
// The case rules follow the locale of the environment (LC_ALL, then LC_CTYPE, then LANG; C and POSIX are
// ICU's root locale), the word lists that of collation.
class ZELBRAN_WIDGETS_EXPORT ZelbranEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(bool autoFormat READ autoFormat WRITE setAutoFormat)
  Q_PROPERTY(bool stripSpaces READ stripSpaces WRITE setStripSpaces)
  Q_PROPERTY(bool fixCapitals READ fixCapitals WRITE setFixCapitals)
  Q_PROPERTY(bool removeGreeting READ removeGreeting WRITE setRemoveGreeting)
  Q_PROPERTY(bool removeSuffix READ removeSuffix WRITE setRemoveSuffix)
  Q_PROPERTY(QStringList greetings READ greetings WRITE setGreetings)
  Q_PROPERTY(QStringList suffixes READ suffixes WRITE setSuffixes)
  Q_PROPERTY(QStringList particles READ particles WRITE setParticles)
  Q_PROPERTY(QStringList lowerParticles READ lowerParticles WRITE setLowerParticles)
  Q_PROPERTY(QStringList knownSpellings READ knownSpellings WRITE setKnownSpellings)
  Q_PROPERTY(QString greeting READ greeting NOTIFY nameSplit)
  Q_PROPERTY(QString firstName READ firstName NOTIFY nameSplit)
  Q_PROPERTY(QString middleName READ middleName NOTIFY nameSplit)
  Q_PROPERTY(QString lastName READ lastName NOTIFY nameSplit)
  Q_PROPERTY(QString suffix READ suffix NOTIFY nameSplit)
  Q_PROPERTY(QString nickname READ nickname NOTIFY nameSplit)

public:
  explicit ZelbranEdit(QWidget* parent = nullptr);
  ~ZelbranEdit() override;

  // The edit box: the widget itself, for code written when the box was a child of the widget.
  QLineEdit* lineEdit() const { return const_cast<ZelbranEdit*>(this); }

  bool autoFormat() const;
  void setAutoFormat(bool value);
  bool stripSpaces() const;
  void setStripSpaces(bool value);
  // Words typed all in capitals are given their name casing ("JOHN" gives "John").
  bool fixCapitals() const;
  void setFixCapitals(bool value);
  bool removeGreeting() const { return FRemoveGreeting; }
  void setRemoveGreeting(bool value) { FRemoveGreeting = value; }
  bool removeSuffix() const { return FRemoveSuffix; }
  void setRemoveSuffix(bool value) { FRemoveSuffix = value; }

  // The word lists, one entry a string; writing one replaces the list.
  QStringList greetings() const;
  void setGreetings(const QStringList& value);
  QStringList suffixes() const;
  void setSuffixes(const QStringList& value);
  QStringList particles() const;
  void setParticles(const QStringList& value);
  // Particles written in small letters inside a name ("van", "de la"), and words of a fixed spelling
  // ("McDonald", "PhD").
  QStringList lowerParticles() const;
  void setLowerParticles(const QStringList& value);
  QStringList knownSpellings() const;
  void setKnownSpellings(const QStringList& value);

  // The parts of the last split (empty before the first).
  QString greeting() const { return FParts[kGreeting]; }
  QString firstName() const { return FParts[kFirstName]; }
  QString middleName() const { return FParts[kMiddleName]; }
  QString lastName() const { return FParts[kLastName]; }
  QString suffix() const { return FParts[kSuffix]; }
  QString nickname() const { return FParts[kNickname]; }

  // Edit boxes that receive the parts at each split (nullptr: none). A link clears itself when its
  // edit box is destroyed.
  QLineEdit* greetingLineEdit() const { return FLinks[kGreeting]; }
  void setGreetingLineEdit(QLineEdit* edit) { FLinks[kGreeting] = edit; }
  QLineEdit* firstNameLineEdit() const { return FLinks[kFirstName]; }
  void setFirstNameLineEdit(QLineEdit* edit) { FLinks[kFirstName] = edit; }
  QLineEdit* middleNameLineEdit() const { return FLinks[kMiddleName]; }
  void setMiddleNameLineEdit(QLineEdit* edit) { FLinks[kMiddleName] = edit; }
  QLineEdit* lastNameLineEdit() const { return FLinks[kLastName]; }
  void setLastNameLineEdit(QLineEdit* edit) { FLinks[kLastName] = edit; }
  QLineEdit* suffixLineEdit() const { return FLinks[kSuffix]; }
  void setSuffixLineEdit(QLineEdit* edit) { FLinks[kSuffix] = edit; }
  QLineEdit* nicknameLineEdit() const { return FLinks[kNickname]; }
  void setNicknameLineEdit(QLineEdit* edit) { FLinks[kNickname] = edit; }

  // Room for a long name: thirty average characters rather than QLineEdit's seventeen.
  QSize sizeHint() const override;

public slots:
  void splitName();
  // Formats the whole text as if it had been typed, as one undo step.
  void formatName();

signals:
  void nameSplit();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private slots:
  void LineControlSignalled();

private:
  enum Part { kGreeting, kFirstName, kMiddleName, kLastName, kSuffix, kNickname, kPartCount };
  struct TState;
  struct TImpl;

  std::unique_ptr<TImpl> FImpl;
  bool FRemoveGreeting = false;
  bool FRemoveSuffix = false;
  std::array<QString, kPartCount> FParts;
  std::array<QPointer<QLineEdit>, kPartCount> FLinks;
};
