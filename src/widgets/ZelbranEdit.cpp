// ZelbranEdit: Qt's names and types over the control.
#include "ZelbranEdit.h"

#include "Zelbran.h"
#include "ui/qt/QtText.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

using ui::qt::ToQString;
using ui::qt::ToStdString;

QStringList ToQStringList(const ui::TStringList* list) {
  QStringList result;
  for (const std::string& line : list->Lines()) result << ToQString(line);
  return result;
}

// A list for one of the control's setters, which copy it.
struct TLines {
  explicit TLines(const QStringList& lines) {
    for (const QString& line : lines) List.Add(ToStdString(line));
  }
  ui::TStringList List;
};

}  // namespace

ZelbranEdit::ZelbranEdit(QWidget* parent) : QWidget(parent), FControl(std::make_unique<TZelbran>(nullptr)) {
  // The split writes into these, as into any linked edit; they have no window, so they only keep the text.
  for (ui::TEdit*& edit : FPartEdits) edit = new ui::TEdit(FControl.get());
  FControl->SetGreetingParsedField(FPartEdits[kGreeting]);
  FControl->SetFirstNameParsedField(FPartEdits[kFirstName]);
  FControl->SetMiddleNameParsedField(FPartEdits[kMiddleName]);
  FControl->SetLastNameParsedField(FPartEdits[kLastName]);
  FControl->SetSuffixParsedField(FPartEdits[kSuffix]);

  FControl->SetParentWindow(this);
  FEdit = static_cast<QLineEdit*>(FControl->Handle());
  QLineEdit* edit = FEdit;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit);
  setFocusProxy(edit);
  setFocusPolicy(edit->focusPolicy());
  setSizePolicy(edit->sizePolicy());
  setAttribute(Qt::WA_InputMethodEnabled);

  // Connected after the control's own change report, so the text read here is the formatted one.
  connect(edit, &QLineEdit::textChanged, this, &ZelbranEdit::EditTextChanged);
  connect(edit, &QLineEdit::returnPressed, this, &ZelbranEdit::returnPressed);
  connect(edit, &QLineEdit::editingFinished, this, &ZelbranEdit::editingFinished);
  edit->installEventFilter(this);
}

// The control goes first, while this widget still holds its edit box, which the control frees; nothing
// that the edit box reports on its way out reaches this widget.
ZelbranEdit::~ZelbranEdit() {
  FEdit->removeEventFilter(this);
  disconnect(FEdit, nullptr, this, nullptr);
  FEdit = nullptr;
  FControl.reset();
}

QString ZelbranEdit::text() const { return lineEdit()->text(); }

void ZelbranEdit::setText(const QString& value) {
  FEntry = QString();
  FControl->SetText(ToStdString(value));
}

void ZelbranEdit::clear() { setText(QString()); }

// Runs after the control's own change report for the same change: the text read here is the formatted one,
// while `emitted` is what the edit box put in before the control saw it.
void ZelbranEdit::EditTextChanged(const QString& emitted) {
  if (FTaking) return;
  if (!FEntry.isNull() && emitted == FEntry) {
    TakeEntry();
    return;
  }
  ReportText();
}

// QLineEdit puts a completer's entry in with its setText (once for each time it connected itself to the
// completer), which leaves the caret at the end before the change report, so the control would take the
// entry for typing at the caret. Each time, the entry is put in again through the control, as a program
// write, and the caret goes behind it. The next key, the focus leaving or a program write end the wait.
void ZelbranEdit::ExpectEntry(const QString& entry) {
  // The edit box acts on its completer only while it has the focus.
  if (FEdit->hasFocus()) FEntry = entry;
}

void ZelbranEdit::TakeEntry() {
  FTaking = true;
  FControl->SetText(ToStdString(FEntry));
  FTaking = false;
  FEdit->end(false);
  ReportText();
}

void ZelbranEdit::ReportText() {
  const QString now = FEdit->text();
  if (now == FReported) return;
  FReported = now;
  emit textChanged(now);
}

bool ZelbranEdit::autoFormat() const { return FControl->AutoFormat(); }
void ZelbranEdit::setAutoFormat(bool value) { FControl->SetAutoFormat(value); }
bool ZelbranEdit::stripSpaces() const { return FControl->StripSpaces(); }
void ZelbranEdit::setStripSpaces(bool value) { FControl->SetStripSpaces(value); }
bool ZelbranEdit::removeGreeting() const { return FControl->RemoveGreeting(); }
void ZelbranEdit::setRemoveGreeting(bool value) { FControl->SetRemoveGreeting(value); }
bool ZelbranEdit::removeSuffix() const { return FControl->RemoveSuffix(); }
void ZelbranEdit::setRemoveSuffix(bool value) { FControl->SetRemoveSuffix(value); }

QStringList ZelbranEdit::greetings() const { return ToQStringList(FControl->GreetingParser()); }
void ZelbranEdit::setGreetings(const QStringList& value) {
  const TLines lines(value);
  FControl->SetGreetingParser(&lines.List);
}
QStringList ZelbranEdit::suffixes() const { return ToQStringList(FControl->SuffixParser()); }
void ZelbranEdit::setSuffixes(const QStringList& value) {
  const TLines lines(value);
  FControl->SetSuffixParser(&lines.List);
}
QStringList ZelbranEdit::particles() const { return ToQStringList(FControl->ParticleParser()); }
void ZelbranEdit::setParticles(const QStringList& value) {
  const TLines lines(value);
  FControl->SetParticleParser(&lines.List);
}

bool ZelbranEdit::isReadOnly() const { return lineEdit()->isReadOnly(); }
void ZelbranEdit::setReadOnly(bool value) { FControl->SetReadOnly(value); }
QString ZelbranEdit::placeholderText() const { return lineEdit()->placeholderText(); }
void ZelbranEdit::setPlaceholderText(const QString& value) { lineEdit()->setPlaceholderText(value); }
// Connected before the edit box connects itself (it does so whenever it takes the focus), so that an entry
// is expected before the edit box puts it in.
void ZelbranEdit::setCompleter(QCompleter* completer) {
  if (QCompleter* old = FEdit->completer()) disconnect(old, nullptr, this, nullptr);
  if (completer) {
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, &ZelbranEdit::ExpectEntry);
    connect(completer, qOverload<const QString&>(&QCompleter::highlighted), this, [this, completer](const QString& e) {
      // Inline completion keeps what was typed and selects the rest; the popups put the entry in whole.
      if (completer->completionMode() != QCompleter::InlineCompletion) ExpectEntry(e);
    });
  }
  FEdit->setCompleter(completer);
}
QCompleter* ZelbranEdit::completer() const { return lineEdit()->completer(); }

void ZelbranEdit::splitName() {
  FControl->SplitName();
  for (int part = 0; part < kPartCount; ++part) {
    FParts[part] = ToQString(FPartEdits[part]->Text());
    if (FLinks[part]) FLinks[part]->setText(FParts[part]);
  }
  emit nameSplit();
}

// Room for a long name: the edit box's own hint is about seventeen characters wide; this gives thirty.
QSize ZelbranEdit::sizeHint() const {
  QSize hint = lineEdit()->sizeHint();
  hint.rwidth() += lineEdit()->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 13;
  return hint;
}

QSize ZelbranEdit::minimumSizeHint() const { return lineEdit()->minimumSizeHint(); }

// The focus lives in the edit box, but item delegates (QDataWidgetMapper's among them) watch the widget
// they were given for the focus leaving it, to write its value back: the widget reports it as its own.
bool ZelbranEdit::eventFilter(QObject* watched, QEvent* event) {
  // An entry expected but never put in must not be taken for a later change.
  if (watched == FEdit && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut))
    FEntry = QString();
  if (watched == FEdit && event->type() == QEvent::FocusOut) {
    QFocusEvent own(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
    QCoreApplication::sendEvent(this, &own);
  }
  return QWidget::eventFilter(watched, event);
}
