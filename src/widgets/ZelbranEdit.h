// ZelbranEdit: the name-entry control as a Qt widget, for windows built with Qt (code, Designer, .ui files).
#pragma once

#include "ZelbranWidgetsExport.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QCompleter;
class TZelbran;
namespace ui {
class TEdit;
}

// A QWidget over one TZelbran, whose edit box (lineEdit()) is the widget's only child and takes its focus,
// keys, font, palette and style sheet. Formatting while typing and the split are the control's own; this
// class only translates between Qt's names and types and the control's. The widget owns the control and
// frees it before its own children go.
//
// `text` is the USER property, so QDataWidgetMapper and item delegates read and write it. textChanged is
// emitted whenever the text differs from what it last reported, with the text as it then is: a key typed
// and reformatted reports the reformatted text, and a change undone within the same key reports nothing.
// A completer, given through setCompleter() (not through the edit box's own), works as on a QLineEdit; an
// entry it puts in replaces the whole text as setText does, so it is formatted whole and the caret ends
// behind it.
//
// splitName() splits the text, keeps the five parts (read back through greeting() ... suffix()), writes
// them into the linked QLineEdits and then emits nameSplit().
class ZELBRAN_WIDGETS_EXPORT ZelbranEdit : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
  Q_PROPERTY(bool autoFormat READ autoFormat WRITE setAutoFormat)
  Q_PROPERTY(bool stripSpaces READ stripSpaces WRITE setStripSpaces)
  Q_PROPERTY(bool removeGreeting READ removeGreeting WRITE setRemoveGreeting)
  Q_PROPERTY(bool removeSuffix READ removeSuffix WRITE setRemoveSuffix)
  Q_PROPERTY(QStringList greetings READ greetings WRITE setGreetings)
  Q_PROPERTY(QStringList suffixes READ suffixes WRITE setSuffixes)
  Q_PROPERTY(QStringList particles READ particles WRITE setParticles)
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
  Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)
  Q_PROPERTY(QString greeting READ greeting NOTIFY nameSplit)
  Q_PROPERTY(QString firstName READ firstName NOTIFY nameSplit)
  Q_PROPERTY(QString middleName READ middleName NOTIFY nameSplit)
  Q_PROPERTY(QString lastName READ lastName NOTIFY nameSplit)
  Q_PROPERTY(QString suffix READ suffix NOTIFY nameSplit)

public:
  explicit ZelbranEdit(QWidget* parent = nullptr);
  ~ZelbranEdit() override;

  // The edit box that takes the keys.
  QLineEdit* lineEdit() const { return FEdit; }
  // The control underneath, for code that uses the layer.
  TZelbran* control() const { return FControl.get(); }

  QString text() const;
  bool autoFormat() const;
  void setAutoFormat(bool value);
  bool stripSpaces() const;
  void setStripSpaces(bool value);
  bool removeGreeting() const;
  void setRemoveGreeting(bool value);
  bool removeSuffix() const;
  void setRemoveSuffix(bool value);

  // The word lists, one entry a line; writing one replaces the control's list.
  QStringList greetings() const;
  void setGreetings(const QStringList& value);
  QStringList suffixes() const;
  void setSuffixes(const QStringList& value);
  QStringList particles() const;
  void setParticles(const QStringList& value);

  bool isReadOnly() const;
  void setReadOnly(bool value);
  QString placeholderText() const;
  void setPlaceholderText(const QString& value);
  void setCompleter(QCompleter* completer);
  QCompleter* completer() const;

  // The parts of the last split (empty before the first).
  QString greeting() const { return FParts[kGreeting]; }
  QString firstName() const { return FParts[kFirstName]; }
  QString middleName() const { return FParts[kMiddleName]; }
  QString lastName() const { return FParts[kLastName]; }
  QString suffix() const { return FParts[kSuffix]; }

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

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
  void setText(const QString& value);
  void clear();
  void splitName();

signals:
  void textChanged(const QString& text);
  void returnPressed();
  void editingFinished();
  void nameSplit();

private:
  enum Part { kGreeting, kFirstName, kMiddleName, kLastName, kSuffix, kPartCount };

  void EditTextChanged(const QString& emitted);
  void ExpectEntry(const QString& entry);
  void TakeEntry();
  void ReportText();

  std::unique_ptr<TZelbran> FControl;
  QLineEdit* FEdit = nullptr;  // the control's window, freed by the control
  std::array<ui::TEdit*, kPartCount> FPartEdits{};  // windowless edits owned by the control
  std::array<QString, kPartCount> FParts;
  std::array<QPointer<QLineEdit>, kPartCount> FLinks;
  QString FReported;
  QString FEntry;         // a completer's entry that the edit box is about to put in as its whole text
  bool FTaking = false;   // while the entry goes in through the control
};
