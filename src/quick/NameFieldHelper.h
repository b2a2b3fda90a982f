// NameFieldHelper: the C++ side of the QML type NameField, gluing a TextField to the typing engine and the split.
#pragma once

#include "zelbran/TypingEngine.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <optional>

namespace zelbran {
class WordMatcher;
}

// Watches one Qt Quick text field (`field`, a TextField or TextInput) and formats it as the user types:
// each change of its text is described to a zelbran::TTypingEngine (the text and selection before, the
// text and caret after, and what kind of change it was), and the rewrites the engine returns are applied
// through the field's own undoable edits, one undo step each, with the caret where the engine puts it.
// The field itself is only reached through its properties, methods and signals, so any text field does;
// an item without them is refused with a warning, and `field` stays null.
//
// What kind of change it was comes from the event that made it: a key press (Backspace, Delete, Ctrl+Z,
// Ctrl+V, a character), an input-method commit, or a call of undo(), redo() or paste() made through this
// helper. A change that the field does not report as an edit (its `text` written) is the program's.
//
// Re-entrancy: the rewrites are applied inside the field's change signal, while the field may still be
// handling the key; the field reports them as changes again, which this helper ignores while it applies
// them. Writing `text` from a handler of the field's textChanged starts a new change of the program's.
//
// splitName() splits the field's text with the helper's lists, keeps the parts (greeting ... nickname)
// and emits nameSplit(). formatName() formats the whole text at once, as one undo step. No exception leaves
// the helper for Qt or QML: a change that fails to format stays as it is, with a warning.
class NameFieldHelper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged)
  Q_PROPERTY(bool autoFormat READ autoFormat WRITE setAutoFormat NOTIFY settingsChanged)
  Q_PROPERTY(bool stripSpaces READ stripSpaces WRITE setStripSpaces NOTIFY settingsChanged)
  Q_PROPERTY(bool fixCapitals READ fixCapitals WRITE setFixCapitals NOTIFY settingsChanged)
  Q_PROPERTY(QStringList greetings READ greetings WRITE setGreetings NOTIFY settingsChanged)
  Q_PROPERTY(QStringList suffixes READ suffixes WRITE setSuffixes NOTIFY settingsChanged)
  Q_PROPERTY(QStringList particles READ particles WRITE setParticles NOTIFY settingsChanged)
  Q_PROPERTY(QStringList lowerParticles READ lowerParticles WRITE setLowerParticles NOTIFY settingsChanged)
  Q_PROPERTY(QStringList knownSpellings READ knownSpellings WRITE setKnownSpellings NOTIFY settingsChanged)
  Q_PROPERTY(QString caseLocale READ caseLocale WRITE setCaseLocale NOTIFY settingsChanged)
  Q_PROPERTY(QString greeting READ greeting NOTIFY nameSplit)
  Q_PROPERTY(QString firstName READ firstName NOTIFY nameSplit)
  Q_PROPERTY(QString middleName READ middleName NOTIFY nameSplit)
  Q_PROPERTY(QString lastName READ lastName NOTIFY nameSplit)
  Q_PROPERTY(QString suffix READ suffix NOTIFY nameSplit)
  Q_PROPERTY(QString nickname READ nickname NOTIFY nameSplit)

public:
  explicit NameFieldHelper(QObject* parent = nullptr);
  ~NameFieldHelper() override;

  QQuickItem* field() const { return FField; }
  void setField(QQuickItem* field);

  bool autoFormat() const { return FSettings.AutoFormat; }
  void setAutoFormat(bool value);
  bool stripSpaces() const { return FSettings.StripSpaces; }
  void setStripSpaces(bool value);
  bool fixCapitals() const { return FSettings.FixCapitals; }
  void setFixCapitals(bool value);
  // The word lists, one entry a string; the defaults are the engine's.
  QStringList greetings() const;
  void setGreetings(const QStringList& value);
  QStringList suffixes() const;
  void setSuffixes(const QStringList& value);
  QStringList particles() const;
  void setParticles(const QStringList& value);
  QStringList lowerParticles() const;
  void setLowerParticles(const QStringList& value);
  QStringList knownSpellings() const;
  void setKnownSpellings(const QStringList& value);
  // The ICU locale id whose case rules the formatting follows ("tr", "nl"); empty: ICU's root locale.
  QString caseLocale() const;
  void setCaseLocale(const QString& value);

  // The parts of the last split (empty before the first).
  QString greeting() const { return FParts[kGreeting]; }
  QString firstName() const { return FParts[kFirstName]; }
  QString middleName() const { return FParts[kMiddleName]; }
  QString lastName() const { return FParts[kLastName]; }
  QString suffix() const { return FParts[kSuffix]; }
  QString nickname() const { return FParts[kNickname]; }

  Q_INVOKABLE void splitName();
  Q_INVOKABLE void formatName();
  // The field's own undo(), redo() and paste(), with the change reported as what it is.
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void paste();

signals:
  void fieldChanged();
  void settingsChanged();
  void nameSplit();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void FieldTextEdited();
  void FieldTextChanged();
  void FieldSelectionMoved();

private:
  enum Part { kGreeting, kFirstName, kMiddleName, kLastName, kSuffix, kNickname, kPartCount };
  // The field's text and selection in UTF-16 units, as it last stood between two changes.
  struct TFieldState {
    QString Text;
    int SelStart = 0;
    int SelEnd = 0;
  };
  struct TSplitLists;

  void Connect();
  void Disconnect();
  TFieldState ReadState() const;
  QString Text() const;
  int Cursor() const;
  void Remember() { FState = ReadState(); }
  // Describes the change that left `text` to the engine and applies the rewrites it returns.
  void FormatChange(const QString& text, zelbran::TChangeKind kind);
  void ApplySettings();
  // Replaces the UTF-16 units [start, end) by `replacement` as one undo step of the field and puts the
  // caret at `caret` (UTF-16, in the new text).
  void Replace(int start, int end, const QString& replacement, int caret);
  void CallField(const QMetaMethod& method, zelbran::TChangeKind kind);
  const TSplitLists& SplitLists();

  QPointer<QQuickItem> FField;
  zelbran::TTypingSettings FSettings;
  zelbran::TTypingEngine FEngine;
  std::unique_ptr<TSplitLists> FSplitLists;  // the split's matchers, made again after a change of the lists
  TFieldState FState;
  std::array<QString, kPartCount> FParts;
  // The field's members, found once when it is set.
  QMetaProperty FTextProperty, FCursorProperty, FSelStartProperty, FSelEndProperty, FPreeditProperty;
  QMetaMethod FSelect, FUndo, FRedo, FPaste;
  std::optional<zelbran::TChangeKind> FKind;  // the kind of the change the event under way makes
  bool FEdited = false;    // the field has reported an edit, whose textChanged comes next
  QString FEditedText;     // the text as that edit left it
  bool FApplying = false;  // while this helper edits the field itself
};
