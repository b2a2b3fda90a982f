// NameFieldHelper: a Qt Quick text field's changes described to the typing engine, its rewrites applied back.
#include "NameFieldHelper.h"

#include "ui/core/LocaleCollator.h"
#include "ui/qt/QtText.h"
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"
#include "zelbran/WordMatcher.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

#include <exception>
#include <utility>

namespace {

using ui::qt::CodePointOffset;
using ui::qt::ToLines;
using ui::qt::ToQString;
using ui::qt::ToQStringList;
using ui::qt::ToStdString;
using ui::qt::Utf16Offset;
using zelbran::TChangeKind;

// The kind of change a key press makes in a text field, if it makes one. Matching a key against the
// platform's key sequences costs about as much as the field's own handling of the key, so only keys that
// may be shortcuts are matched: those with Ctrl, Alt or Meta, and Shift+Insert (paste).
std::optional<TChangeKind> KindOfKey(const QKeyEvent& key) {
  const bool shortcut = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  if (!shortcut) {
    if (key.key() == Qt::Key_Backspace) return TChangeKind::Backspace;
    if (key.key() == Qt::Key_Delete) return TChangeKind::Delete;  // Shift+Delete cuts: a deletion as well
    if (key.key() == Qt::Key_Insert) return key.modifiers() & Qt::ShiftModifier ? std::optional(TChangeKind::Inserted) : std::nullopt;
    if (!key.text().isEmpty() && key.text().front().isPrint()) return TChangeKind::Typed;
    return std::nullopt;
  }
  if (key.matches(QKeySequence::Undo)) return TChangeKind::Undo;
  if (key.matches(QKeySequence::Redo)) return TChangeKind::Redo;
  if (key.matches(QKeySequence::Paste)) return TChangeKind::Inserted;
  if (key.matches(QKeySequence::Cut) || key.matches(QKeySequence::DeleteEndOfWord) ||
      key.matches(QKeySequence::DeleteEndOfLine))
    return TChangeKind::Delete;
  if (key.matches(QKeySequence::DeleteStartOfWord) || key.key() == Qt::Key_Backspace) return TChangeKind::Backspace;
  // AltGr and the like type characters with these modifiers too.
  if (!key.text().isEmpty() && key.text().front().isPrint()) return TChangeKind::Typed;
  return std::nullopt;
}

// A commit of one character in place is typing; anything else an input method puts in is an insertion.
TChangeKind KindOfCommit(const QInputMethodEvent& event) {
  const QString& commit = event.commitString();
  const bool oneCharacter = commit.size() == 1 || (commit.size() == 2 && commit.front().isHighSurrogate());
  return oneCharacter && event.replacementLength() == 0 ? TChangeKind::Typed : TChangeKind::Inserted;
}

// The method `signature` of the field's C++ class, past any function of the same name that a QML type
// over it declares (NameField's own undo() calls the helper, which calls the field's).
QMetaMethod CppMethod(const QObject* object, const char* signature) {
  const QMetaObject* meta = object->metaObject();
  while (meta && QByteArray(meta->className()).contains("_QML")) meta = meta->superClass();
  return meta ? meta->method(meta->indexOfMethod(signature)) : QMetaMethod();
}

// Sets a flag for the lifetime of the scope, so that the changes this helper makes itself are not
// taken for the user's.
class TFlagScope {
public:
  explicit TFlagScope(bool& flag) : FFlag(flag), FOld(std::exchange(flag, true)) {}
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FOld;
};

}  // namespace

// The split's matchers over the helper's lists, compared by the user's locale.
struct NameFieldHelper::TSplitLists {
  explicit TSplitLists(const zelbran::TTypingSettings& settings)
      : Greetings(settings.Greetings, ui::LocaleCollator::Default()),
        Suffixes(zelbran::WordMatcher::IgnoringPeriods(settings.Suffixes, ui::LocaleCollator::Default())),
        Particles(settings.Particles, ui::LocaleCollator::Default()) {}
  zelbran::WordMatcher Greetings, Suffixes, Particles;
};

NameFieldHelper::NameFieldHelper(QObject* parent) : QObject(parent) {
  // The rich word lists, as ZelbranEdit has them, the casing's shipped ones, and the user's locale.
  zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
  FSettings.Greetings = zelbran::RichGreetings();
  FSettings.Suffixes = zelbran::RichSuffixes();
  FSettings.Particles = zelbran::RichParticles();
  FSettings.LowerParticles = std::move(casing.LowerParticles);
  FSettings.KnownSpellings = std::move(casing.KnownSpellings);
  FSettings.Locale = zelbran::LocaleFromEnvironment();
  FEngine.SetSettings(FSettings);
}

NameFieldHelper::~NameFieldHelper() { Disconnect(); }

void NameFieldHelper::setField(QQuickItem* field) {
  if (field == FField) return;
  Disconnect();
  FField = field;
  Connect();
  emit fieldChanged();
}

void NameFieldHelper::Connect() {
  if (!FField) return;
  const QMetaObject* meta = FField->metaObject();
  FTextProperty = meta->property(meta->indexOfProperty("text"));
  FCursorProperty = meta->property(meta->indexOfProperty("cursorPosition"));
  FSelStartProperty = meta->property(meta->indexOfProperty("selectionStart"));
  FSelEndProperty = meta->property(meta->indexOfProperty("selectionEnd"));
  FPreeditProperty = meta->property(meta->indexOfProperty("preeditText"));
  FSelect = CppMethod(FField, "select(int,int)");
  FUndo = CppMethod(FField, "undo()");
  FRedo = CppMethod(FField, "redo()");
  FPaste = CppMethod(FField, "paste()");
  bool textField = FTextProperty.isValid() && FCursorProperty.isValid() && FSelect.isValid();
  for (const char* signal : {"textEdited()", "textChanged()", "cursorPositionChanged()", "selectionStartChanged()",
                             "selectionEndChanged()"})
    textField = textField && meta->indexOfSignal(signal) >= 0;
  if (!textField) {
    qWarning("NameFieldHelper: %s is no text field; it is left unformatted", meta->className());
    FField = nullptr;
    return;
  }
  connect(FField, SIGNAL(textEdited()), this, SLOT(FieldTextEdited()));
  connect(FField, SIGNAL(textChanged()), this, SLOT(FieldTextChanged()));
  connect(FField, SIGNAL(cursorPositionChanged()), this, SLOT(FieldSelectionMoved()));
  connect(FField, SIGNAL(selectionStartChanged()), this, SLOT(FieldSelectionMoved()));
  connect(FField, SIGNAL(selectionEndChanged()), this, SLOT(FieldSelectionMoved()));
  FField->installEventFilter(this);
  FEngine.Reset();
  Remember();
}

void NameFieldHelper::Disconnect() {
  if (!FField) return;
  FField->removeEventFilter(this);
  disconnect(FField, nullptr, this, nullptr);
}

QString NameFieldHelper::Text() const { return FTextProperty.read(FField).toString(); }

int NameFieldHelper::Cursor() const { return FCursorProperty.read(FField).toInt(); }

// While the field reports a change of its text, its selection properties still give the selection from
// before the change; they catch up as it reports them moved.
NameFieldHelper::TFieldState NameFieldHelper::ReadState() const {
  return {Text(), FSelStartProperty.read(FField).toInt(), FSelEndProperty.read(FField).toInt()};
}

bool NameFieldHelper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FField && !FApplying) {
    switch (event->type()) {
      case QEvent::KeyPress:
        FKind = KindOfKey(*static_cast<QKeyEvent*>(event));
        break;
      case QEvent::InputMethod: {
        const auto* im = static_cast<QInputMethodEvent*>(event);
        if (!im->commitString().isEmpty() || im->replacementLength() > 0) FKind = KindOfCommit(*im);
        break;
      }
      case QEvent::KeyRelease:
      case QEvent::FocusOut:
        FKind.reset();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

// The field reports an edit of the user's (not a write of its text) just before it reports the text changed.
void NameFieldHelper::FieldTextEdited() {
  if (FApplying || !FField) return;
  FEdited = true;
  FEditedText = Text();
}

// The selection between changes; a move reported while the text already differs from the one remembered
// belongs to a change whose report is still to come.
void NameFieldHelper::FieldSelectionMoved() {
  if (FApplying || !FField) return;
  const QString text = Text();
  if (text == FState.Text) FState = {text, FSelStartProperty.read(FField).toInt(), FSelEndProperty.read(FField).toInt()};
}

void NameFieldHelper::FieldTextChanged() {
  if (FApplying || !FField) return;
  const QString text = Text();
  // A handler of the edit's textChanged that ran before this one may have written the text: that text is
  // the program's.
  const bool edited = std::exchange(FEdited, false) && text == FEditedText;
  const TChangeKind kind = edited ? FKind.value_or(TChangeKind::Inserted) : TChangeKind::Program;
  FKind.reset();
  // No exception may leave a handler of the field's signal: a change that fails to format stays as it is.
  try {
    FormatChange(text, kind);
  } catch (const std::exception& error) {
    qWarning("NameField: a change of the text was left unformatted: %s", error.what());
  }
  Remember();
}

void NameFieldHelper::FormatChange(const QString& text, TChangeKind kind) {
  zelbran::TTextState before{ToStdString(FState.Text), 0, 0};
  zelbran::TTextState after{ToStdString(text), 0, 0};
  if (kind == TChangeKind::Program) {
    // A text the program sets is a new text, replaced whole, and kept as it is set.
    FEngine.Reset();
  } else {
    before.SelStart = CodePointOffset(FState.Text, FState.SelStart);
    before.SelEnd = CodePointOffset(FState.Text, FState.SelEnd);
    after.SelStart = after.SelEnd = CodePointOffset(text, Cursor());
  }
  const zelbran::TTypingResult result = FEngine.Change(before, after, kind);
  // A composition that an input method goes on with behind what it committed would end with the rewrites'
  // own edits; it is shown again at the caret once they are in.
  const QString composing = result.Steps.empty() ? QString() : FPreeditProperty.read(FField).toString();
  for (const zelbran::TRewriteStep& step : result.Steps) {
    const QString now = Text();
    const QString replacement = ToQString(step.Replacement);
    const int start = Utf16Offset(now, step.Start);
    const int end = Utf16Offset(now, step.End);
    Replace(start, end, replacement, Utf16Offset(QString(now).replace(start, end - start, replacement), step.Caret));
  }
  // After undo and redo the caret goes where the engine puts it as well, with nothing selected (the field
  // would select what its undo gave back).
  if (!result.Steps.empty() || kind == TChangeKind::Undo || kind == TChangeKind::Redo) {
    const TFlagScope applying(FApplying);
    FCursorProperty.write(FField, Utf16Offset(Text(), result.Caret));
    if (!composing.isEmpty()) {
      QInputMethodEvent compose(composing, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                                         static_cast<int>(composing.size()), 1)});
      QCoreApplication::sendEvent(FField, &compose);
    }
  }
}

// The field's undo history keeps a replacement of a selection apart from the typing before it, but lets a
// bare insertion or deletion run into it: those take one character beside them along, put back as it was.
void NameFieldHelper::Replace(int start, int end, const QString& replacement, int caret) {
  const TFlagScope applying(FApplying);
  const QString text = Text();
  QString put = replacement;
  if (start == end || put.isEmpty()) {
    if (start > 0) {
      const int before = start - (start >= 2 && text[start - 1].isLowSurrogate() && text[start - 2].isHighSurrogate() ? 2 : 1);
      put.prepend(text.mid(before, start - before));
      start = before;
    } else if (end < text.size()) {
      const int after = end + (end + 1 < text.size() && text[end].isHighSurrogate() && text[end + 1].isLowSurrogate() ? 2 : 1);
      put.append(text.mid(end, after - end));
      end = after;
    } else {
      // The whole text goes, or an empty one is filled: there is nothing before it to keep apart from.
      FTextProperty.write(FField, replacement);
      FCursorProperty.write(FField, caret);
      return;
    }
  }
  FSelect.invoke(FField, Q_ARG(int, start), Q_ARG(int, end));
  QInputMethodEvent commit;
  commit.setCommitString(put);
  QCoreApplication::sendEvent(FField, &commit);
  // A move of the caret ends the undo step, so that what is typed next is a step of its own; the commit
  // left it behind what it put in.
  if (start + put.size() == caret) FCursorProperty.write(FField, caret > 0 ? caret - 1 : caret + 1);
  FCursorProperty.write(FField, caret);
}

void NameFieldHelper::CallField(const QMetaMethod& method, TChangeKind kind) {
  if (!FField || !method.isValid()) return;
  FKind = kind;
  method.invoke(FField);
  FKind.reset();
}

void NameFieldHelper::undo() { CallField(FUndo, TChangeKind::Undo); }
void NameFieldHelper::redo() { CallField(FRedo, TChangeKind::Redo); }
void NameFieldHelper::paste() { CallField(FPaste, TChangeKind::Inserted); }

void NameFieldHelper::formatName() {
  if (!FField) return;
  const QString text = Text();
  QString formatted;
  try {
    formatted = ToQString(zelbran::FormatName(ToStdString(text), FSettings));
  } catch (const std::exception& error) {
    qWarning("NameField: the name could not be formatted: %s", error.what());
    return;
  }
  if (formatted == text) return;
  // Only the part that differs is replaced, so the undo step is as small as the change; it never begins or
  // ends inside a surrogate pair.
  int start = 0;
  while (start < text.size() && start < formatted.size() && text[start] == formatted[start]) ++start;
  if (start > 0 && text[start - 1].isHighSurrogate()) --start;
  int tail = 0;
  while (tail < text.size() - start && tail < formatted.size() - start &&
         text[text.size() - 1 - tail] == formatted[formatted.size() - 1 - tail])
    ++tail;
  if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
  Replace(start, static_cast<int>(text.size()) - tail, formatted.mid(start, formatted.size() - start - tail),
          static_cast<int>(formatted.size()));
  FEngine.Reset();
  Remember();
}

const NameFieldHelper::TSplitLists& NameFieldHelper::SplitLists() {
  if (!FSplitLists) FSplitLists = std::make_unique<TSplitLists>(FSettings);
  return *FSplitLists;
}

// Called from QML, which passes no C++ exception on: a split that fails leaves the parts as they were.
void NameFieldHelper::splitName() {
  zelbran::SplitResult result;
  try {
    const TSplitLists& lists = SplitLists();
    const zelbran::SplitSettings settings{FSettings.StripSpaces, &lists.Greetings, &lists.Suffixes, &lists.Particles,
                                          &zelbran::DefaultGivenNameMatcher()};
    zelbran::Split(FField ? ToStdString(Text()) : std::string(), settings, result);
  } catch (const std::exception& error) {
    qWarning("NameField: the name could not be split: %s", error.what());
    return;
  }
  const zelbran::NameParts& parts = result.Parts;
  FParts[kGreeting] = ToQString(parts.Greeting);
  FParts[kFirstName] = ToQString(parts.FirstName);
  FParts[kMiddleName] = ToQString(parts.MiddleName);
  FParts[kLastName] = ToQString(parts.LastName);
  FParts[kSuffix] = ToQString(parts.Suffix);
  FParts[kNickname] = ToQString(parts.Nickname);
  emit nameSplit();
}

void NameFieldHelper::ApplySettings() {
  FEngine.SetSettings(FSettings);
  FSplitLists.reset();
  emit settingsChanged();
}

void NameFieldHelper::setAutoFormat(bool value) {
  if (value == FSettings.AutoFormat) return;
  FSettings.AutoFormat = value;
  ApplySettings();
}

void NameFieldHelper::setStripSpaces(bool value) {
  if (value == FSettings.StripSpaces) return;
  FSettings.StripSpaces = value;
  ApplySettings();
}

void NameFieldHelper::setFixCapitals(bool value) {
  if (value == FSettings.FixCapitals) return;
  FSettings.FixCapitals = value;
  ApplySettings();
}

QStringList NameFieldHelper::greetings() const { return ToQStringList(FSettings.Greetings); }
void NameFieldHelper::setGreetings(const QStringList& value) {
  FSettings.Greetings = ToLines(value);
  ApplySettings();
}
QStringList NameFieldHelper::suffixes() const { return ToQStringList(FSettings.Suffixes); }
void NameFieldHelper::setSuffixes(const QStringList& value) {
  FSettings.Suffixes = ToLines(value);
  ApplySettings();
}
QStringList NameFieldHelper::particles() const { return ToQStringList(FSettings.Particles); }
void NameFieldHelper::setParticles(const QStringList& value) {
  FSettings.Particles = ToLines(value);
  ApplySettings();
}
QStringList NameFieldHelper::lowerParticles() const { return ToQStringList(FSettings.LowerParticles); }
void NameFieldHelper::setLowerParticles(const QStringList& value) {
  FSettings.LowerParticles = ToLines(value);
  ApplySettings();
}
QStringList NameFieldHelper::knownSpellings() const { return ToQStringList(FSettings.KnownSpellings); }
void NameFieldHelper::setKnownSpellings(const QStringList& value) {
  FSettings.KnownSpellings = ToLines(value);
  ApplySettings();
}
QString NameFieldHelper::caseLocale() const { return ToQString(FSettings.Locale); }
void NameFieldHelper::setCaseLocale(const QString& value) {
  FSettings.Locale = ToStdString(value);
  ApplySettings();
}
