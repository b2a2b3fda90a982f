// ZelbranEdit: QLineEdit's user actions told to the typing engine, the split, the word lists.
#include "ZelbranEdit.h"

#include "ui/core/LocaleCollator.h"
#include "ui/qt/QtEditMenu.h"
#include "ui/qt/QtText.h"
#include "zelbran/NameCase.h"
#include "zelbran/NameSplit.h"
#include "zelbran/Spaces.h"
#include "zelbran/TypingEngine.h"
#include "zelbran/WordMatcher.h"

#include <QAction>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMetaMethod>
#include <QValidator>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui::qt::CodePointOffset;
using ui::qt::ToLines;
using ui::qt::ToQString;
using ui::qt::ToQStringList;
using ui::qt::ToStdString;
using ui::qt::Utf16Offset;
using zelbran::TChangeKind;

// More rewrites than this for one change (a long commit or paste whose every word is cased) go in as one
// undo step, so that the box lays its text out once rather than once a word.
constexpr size_t kMostSeparateSteps = 8;

// What a key does to the text, by the key sequences of the platform (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, ...).
// A character typed without Ctrl, Alt or Meta, Backspace and Delete are told by the key alone: matching a
// key sequence costs more than QLineEdit's whole handling of a typed key.
TChangeKind KeyKind(QKeyEvent* event) {
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!shortcut && !event->text().isEmpty() && event->text().front().isPrint()) return TChangeKind::Typed;
  if (event->key() == Qt::Key_Backspace) return TChangeKind::Backspace;
  if (event->key() == Qt::Key_Delete) return TChangeKind::Delete;
  if (event->matches(QKeySequence::Undo)) return TChangeKind::Undo;
  if (event->matches(QKeySequence::Redo)) return TChangeKind::Redo;
  if (event->matches(QKeySequence::Paste)) return TChangeKind::Inserted;
  if (event->matches(QKeySequence::DeleteStartOfWord)) return TChangeKind::Backspace;
  if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::DeleteEndOfWord) ||
      event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine))
    return TChangeKind::Delete;
  return TChangeKind::Typed;
}

// What a context-menu action does, by the object name QLineEdit gives it ("edit-undo"); none for the
// actions that change no text.
std::optional<TChangeKind> MenuKind(const QString& name) {
  if (name == QLatin1String("edit-undo")) return TChangeKind::Undo;
  if (name == QLatin1String("edit-redo")) return TChangeKind::Redo;
  if (name == QLatin1String("edit-paste")) return TChangeKind::Inserted;
  if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete")) return TChangeKind::Delete;
  return std::nullopt;
}

const char* const kMenuEditActions[] = {"edit-undo", "edit-redo", "edit-paste", "edit-cut", "edit-delete"};

}  // namespace

// The text and selection of the box, in UTF-16 units as QLineEdit counts them.
struct ZelbranEdit::TState {
  QString Text;
  int Cursor = 0;
  bool Selected = false;
  int SelStart = 0;  // the caret when nothing is selected
  int SelEnd = 0;

  static TState Of(const QLineEdit& edit) {
    const int cursor = edit.cursorPosition();
    TState s{edit.text(), cursor, edit.hasSelectedText(), cursor, cursor};
    if (s.Selected) {
      s.SelStart = edit.selectionStart();
      s.SelEnd = edit.selectionEnd();
    }
    return s;
  }
  zelbran::TTextState ForEngine() const {
    return {ToStdString(Text), CodePointOffset(Text, SelStart), CodePointOffset(Text, SelEnd)};
  }
  bool SameSelection(const TState& other) const {
    return Selected == other.Selected && (!Selected || (SelStart == other.SelStart && SelEnd == other.SelEnd));
  }
};

// The engine, the word lists, and the user action that runs. Every write of the box's text that the widget
// makes itself goes through here.
struct ZelbranEdit::TImpl {
  // What QLineEdit emitted through its line control while the widget's signals were held.
  enum class Relayed { ReturnPressed, EditingFinished, InputRejected };

  // A user action: the box as it was before, whether QLineEdit reports it as an edit (textEdited), its kind
  // for the engine (none: not formatted), what QLineEdit emitted meanwhile, and a completer's inline offer
  // that goes in after the formatting.
  struct TAction {
    TState Before;
    bool Edited = true;
    std::optional<TChangeKind> Kind;
    bool WasBlocked = false;
    std::vector<Relayed> Relays;
    std::optional<QString> InlineEntry;
  };

  explicit TImpl(ZelbranEdit& w) : W(w) {}

  bool Formats() const { return W.inputMask().isEmpty() && W.echoMode() == QLineEdit::Normal; }
  void SettingsChanged();
  const zelbran::SplitSettings& SplitSettings();

  bool Begin(std::optional<TChangeKind> kind, bool edited);
  void End();
  void Run(TChangeKind kind, const std::function<void()>& run);
  void Format(const TState& before, TChangeKind kind);
  bool ApplyStep(const zelbran::TRewriteStep& step);
  bool Accepts(const QString& text, int caret) const;
  void Rewrite(const QString& text, bool edited);

  void HookCompleter();
  void TakeCompletion(const QString& entry);
  void OfferInline(const QString& entry);

  ZelbranEdit& W;
  zelbran::TTypingEngine Engine;
  zelbran::TTypingSettings Settings;
  // The split's matchers, made from the lists when first needed after a change of them.
  std::optional<zelbran::WordMatcher> Greetings, Suffixes, Particles;
  zelbran::SplitSettings Split;
  std::optional<TAction> Action;
  bool FromMenu = false;  // the action was begun by the context menu, which ends it
  bool Reporting = false;  // while End reports the action's change
  QPointer<QMenu> Menu;   // the context menu, while it is open or not yet deleted
  QPointer<QCompleter> HookedCompleter;
};

void ZelbranEdit::TImpl::SettingsChanged() {
  Engine.SetSettings(Settings);
  Greetings.reset();
  Suffixes.reset();
  Particles.reset();
}

const zelbran::SplitSettings& ZelbranEdit::TImpl::SplitSettings() {
  if (!Greetings) {
    const ui::LocaleCollator& collator = ui::LocaleCollator::Default();
    Greetings.emplace(Settings.Greetings, collator);
    Suffixes.emplace(zelbran::WordMatcher::IgnoringPeriods(Settings.Suffixes, collator));
    Particles.emplace(Settings.Particles, collator);
  }
  Split = {Settings.StripSpaces, &*Greetings, &*Suffixes, &*Particles, &zelbran::DefaultGivenNameMatcher()};
  return Split;
}

// Holds the widget's signals for a user action. False when one runs already: a nested one is part of it.
bool ZelbranEdit::TImpl::Begin(std::optional<TChangeKind> kind, bool edited) {
  if (Action) return false;
  TAction& action = Action.emplace();
  action.Before = TState::Of(W);
  action.Edited = edited;
  action.Kind = kind;
  action.WasBlocked = W.blockSignals(true);
  return true;
}

// Formats what the action did and reports it once, in the order QLineEdit reports an edit: textEdited,
// textChanged, selectionChanged, cursorPositionChanged, then what the line control emitted meanwhile. A
// handler may delete the widget; nothing is read from it after that.
void ZelbranEdit::TImpl::End() {
  if (!Action) return;
  if (Action->Kind && Formats() && W.text() != Action->Before.Text) Format(Action->Before, *Action->Kind);
  if (Action->InlineEntry) OfferInline(*Action->InlineEntry);
  const TAction done = std::move(*Action);
  Action.reset();
  ZelbranEdit& w = W;  // `this` goes with the widget
  w.blockSignals(done.WasBlocked);
  if (done.WasBlocked) return;

  QPointer<ZelbranEdit> alive(&w);
  const TState after = TState::Of(w);
  if (after.Text != done.Before.Text) {
    if (done.Edited) emit w.textEdited(after.Text);
    if (alive) {
      Reporting = true;  // what the engine has seen: no program change
      emit w.textChanged(after.Text);
      if (alive) Reporting = false;
    }
  }
  if (alive && !after.SameSelection(done.Before)) emit w.selectionChanged();
  if (alive && after.Cursor != done.Before.Cursor) emit w.cursorPositionChanged(done.Before.Cursor, after.Cursor);
  for (Relayed relayed : done.Relays) {
    if (!alive) return;
    switch (relayed) {
      case Relayed::ReturnPressed: emit w.returnPressed(); break;
      case Relayed::EditingFinished: emit w.editingFinished(); break;
      case Relayed::InputRejected: emit w.inputRejected(); break;
    }
  }
}

// Runs one user action of QLineEdit's own (a key, a commit, a drop) and formats what it did. Without
// formatting (an input mask, an echo mode other than Normal) QLineEdit reports it as usual.
void ZelbranEdit::TImpl::Run(TChangeKind kind, const std::function<void()>& run) {
  if (!Formats() || !Begin(kind, true)) {
    run();
    return;
  }
  QPointer<ZelbranEdit> alive(&W);
  run();
  if (alive) End();
}

// Tells the engine what the box did since `before` and applies its rewrites, each an undo step of its own,
// with the engine's caret after them.
void ZelbranEdit::TImpl::Format(const TState& before, TChangeKind kind) {
  const TState after = TState::Of(W);
  zelbran::TTypingResult result = Engine.Change(before.ForEngine(), after.ForEngine(), kind);
  if (result.Steps.size() > kMostSeparateSteps) {
    // One replacement of what differs, so that the box lays its text out once rather than once a word.
    const QString formatted = ToQString(result.Text);
    const QString& now = after.Text;
    qsizetype front = 0;
    while (front < now.size() && front < formatted.size() && now[front] == formatted[front]) ++front;
    if (front > 0 && now[front - 1].isHighSurrogate()) --front;
    qsizetype back = 0;
    while (back < now.size() - front && back < formatted.size() - front &&
           now[now.size() - 1 - back] == formatted[formatted.size() - 1 - back])
      ++back;
    if (back > 0 && now[now.size() - back].isLowSurrogate()) --back;
    const int end = static_cast<int>(now.size() - back);
    result.Steps.assign(1, {CodePointOffset(now, static_cast<int>(front)), CodePointOffset(now, end),
                            ToStdString(formatted.mid(front, formatted.size() - front - back)), result.Caret});
  }
  for (const zelbran::TRewriteStep& step : result.Steps)
    if (!ApplyStep(step)) return;
  // The engine's caret, with nothing selected (an undo gives a replaced selection back selected).
  const int caret = Utf16Offset(W.text(), result.Caret);
  if (!result.Steps.empty() || caret != W.cursorPosition() || W.hasSelectedText()) W.setCursorPosition(caret);
}

// One rewrite through QLineEdit's own editing, a selection replaced, so that it is an undo step of the box's
// history. A pure insertion takes the character in front of it (or behind it) along, since QLineEdit merges
// an insertion with the typing before it. False, and nothing done, when the validator or maxLength would
// refuse the result.
bool ZelbranEdit::TImpl::ApplyStep(const zelbran::TRewriteStep& step) {
  const QString now = W.text();
  int start = Utf16Offset(now, step.Start);
  int end = Utf16Offset(now, step.End);
  QString replacement = ToQString(step.Replacement);
  if (start == end && !now.isEmpty()) {
    if (start > 0) {
      start = Utf16Offset(now, step.Start - 1);
      replacement.prepend(now.mid(start, end - start));
    } else {
      end = Utf16Offset(now, 1);
      replacement.append(now.mid(start, end - start));
    }
  }
  if (!Accepts(now.left(start) + replacement + now.mid(end), start + static_cast<int>(replacement.size())))
    return false;
  W.setSelection(start, end - start);
  W.insert(replacement);
  // A move of the caret ends QLineEdit's undo step, so that typing after the rewrite is a step of its own.
  const int caret = Utf16Offset(W.text(), step.Caret);
  if (caret == W.cursorPosition()) W.setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
  W.setCursorPosition(caret);
  return true;
}

// Whether QLineEdit would take `text` (the caret at `caret`) as it is: within maxLength, and not refused or
// changed by the validator.
bool ZelbranEdit::TImpl::Accepts(const QString& text, int caret) const {
  if (text.size() > W.maxLength()) return false;
  const QValidator* validator = W.validator();
  if (!validator) return true;
  QString copy = text;
  return validator->validate(copy, caret) != QValidator::Invalid && copy == text;
}

// A rewrite of the widget's own (the split's, formatName()'s): the whole text replaced as one undo step,
// not formatted, the caret at the end; reported as a change, and as an edit when the user asked for it.
// Nothing is done when the validator or maxLength would refuse it.
void ZelbranEdit::TImpl::Rewrite(const QString& text, bool edited) {
  if (text == W.text() || !Accepts(text, static_cast<int>(text.size()))) return;
  const bool begun = Begin(std::nullopt, edited);
  W.selectAll();
  W.insert(text);
  W.end(false);
  Engine.Reset();
  if (begun) End();
}

// QLineEdit puts a completer's entry in with its own setText, connected to the completer whenever the box
// takes the focus (and left out of the box's reports). The widget takes those connections over, so that the
// choice is a user action: formatted, and reported once.
void ZelbranEdit::TImpl::HookCompleter() {
  QCompleter* completer = W.completer();
  HookedCompleter = completer;
  if (!completer) return;
  QObject::disconnect(completer, qOverload<const QString&>(&QCompleter::activated), &W, nullptr);
  QObject::disconnect(completer, qOverload<const QString&>(&QCompleter::highlighted), &W, nullptr);
  QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), &W,
                   [this](const QString& entry) { TakeCompletion(entry); });
  QObject::connect(completer, qOverload<const QString&>(&QCompleter::highlighted), &W, [this](const QString& entry) {
    if (!W.completer()) return;
    if (W.completer()->completionMode() != QCompleter::InlineCompletion) {
      TakeCompletion(entry);
    } else if (Action) {
      Action->InlineEntry = entry;  // offered once the key that called for it is formatted
    } else {
      OfferInline(entry);
    }
  });
}

// A popup's entry replaces the whole text, formatted as an insertion, the caret behind it.
void ZelbranEdit::TImpl::TakeCompletion(const QString& entry) {
  if (!Formats()) {
    W.setText(entry);
    return;
  }
  const bool begun = Begin(TChangeKind::Inserted, false);
  W.setText(entry);
  if (begun) End();
}

// Inline completion keeps what stands in front of the caret and offers the rest of the entry selected, as
// QLineEdit does.
void ZelbranEdit::TImpl::OfferInline(const QString& entry) {
  const int caret = W.cursorPosition();
  const QString offered = W.text().left(caret) + entry.mid(caret);
  W.setText(offered);
  W.setSelection(static_cast<int>(offered.size()), caret - static_cast<int>(offered.size()));
}

ZelbranEdit::ZelbranEdit(QWidget* parent) : QLineEdit(parent), FImpl(std::make_unique<TImpl>(*this)) {
  // The rich word lists (TZelbran keeps the control's short ones), and the casing's shipped ones.
  zelbran::TCaseSettings casing = zelbran::TNameCaser::DefaultSettings();
  zelbran::TTypingSettings& s = FImpl->Settings;
  s.Greetings = zelbran::RichGreetings();
  s.Suffixes = zelbran::RichSuffixes();
  s.Particles = zelbran::RichParticles();
  s.LowerParticles = std::move(casing.LowerParticles);
  s.KnownSpellings = std::move(casing.KnownSpellings);
  s.Locale = zelbran::LocaleFromEnvironment();
  FImpl->SettingsChanged();

  // A change that no user action of the widget's own brought about is the program's: never formatted, and
  // the engine's bookkeeping starts over from it.
  // The widget's own report of a user action comes first to this receiver, connected before any other, and
  // is let through once.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (std::exchange(FImpl->Reporting, false)) return;
    FImpl->Engine.Reset();
  });

  // QLineEdit does its editing in a line control of its own, a child object whose returnPressed,
  // editingFinished and inputRejected it relays as its own. While a user action holds the widget's signals
  // they are caught there, to be sent once the action is reported.
  for (QObject* child : children()) {
    if (!child->inherits("QWidgetLineControl")) continue;
    for (const char* signal : {SIGNAL(accepted()), SIGNAL(editingFinished()), SIGNAL(inputRejected())})
      connect(child, signal, this, SLOT(LineControlSignalled()));
    break;
  }
}

// A context menu not yet deleted goes first, while its connections to the widget can still run.
ZelbranEdit::~ZelbranEdit() {
  FImpl->FromMenu = false;
  delete FImpl->Menu.data();
}

void ZelbranEdit::LineControlSignalled() {
  if (!FImpl->Action || !signalsBlocked()) return;  // QLineEdit relays it itself
  const QByteArray name = sender()->metaObject()->method(senderSignalIndex()).name();
  FImpl->Action->Relays.push_back(name == "accepted"          ? TImpl::Relayed::ReturnPressed
                                  : name == "editingFinished" ? TImpl::Relayed::EditingFinished
                                                              : TImpl::Relayed::InputRejected);
}

// Enter changes no text: QLineEdit reports it at once, before a dialog's default button takes it.
void ZelbranEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A completer given while the box had the focus was connected by QLineEdit at once.
  if (completer() != FImpl->HookedCompleter) FImpl->HookCompleter();
  FImpl->Run(KeyKind(event), [&] { QLineEdit::keyPressEvent(event); });
}

// A commit of any length goes in at once and is formatted once; a lone character is typed.
void ZelbranEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (completer() != FImpl->HookedCompleter) FImpl->HookCompleter();
  const QString& commit = event->commitString();
  TChangeKind kind = TChangeKind::Inserted;
  if (event->replacementLength() == 0 && CodePointOffset(commit, static_cast<int>(commit.size())) == 1)
    kind = TChangeKind::Typed;
  else if (commit.isEmpty())
    kind = TChangeKind::Delete;
  FImpl->Run(kind, [&] { QLineEdit::inputMethodEvent(event); });
}

void ZelbranEdit::dropEvent(QDropEvent* event) {
  FImpl->Run(TChangeKind::Inserted, [&] { QLineEdit::dropEvent(event); });
}

// The middle button pastes the selection of the window system.
void ZelbranEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::MiddleButton) {
    QLineEdit::mouseReleaseEvent(event);
    return;
  }
  FImpl->Run(TChangeKind::Inserted, [&] { QLineEdit::mouseReleaseEvent(event); });
}

void ZelbranEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  FImpl->HookCompleter();  // QLineEdit has just connected its completer again
}

// QLineEdit's own menu. Its editing actions are told apart by their object names ("edit-undo"): the
// menu reports an action as triggered before the action's slot runs, and the widget's own connection,
// made after QLineEdit's, runs after it.
void ZelbranEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  delete FImpl->Menu.data();
  FImpl->Menu = menu;
  ui::qt::NameEditMenuActions(*menu);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu, &QMenu::triggered, this, [this](QAction* action) {
    if (const std::optional<TChangeKind> kind = MenuKind(action->objectName()); kind && FImpl->Formats())
      FImpl->FromMenu = FImpl->Begin(*kind, true);
  });
  auto end = [this] {
    if (!FImpl->FromMenu) return;
    FImpl->FromMenu = false;
    FImpl->End();
  };
  for (const char* name : kMenuEditActions)
    if (QAction* action = menu->findChild<QAction*>(QLatin1String(name))) connect(action, &QAction::triggered, this, end);
  // An action whose slot never ran must not leave the signals held.
  connect(menu, &QObject::destroyed, this, end);
  menu->popup(event->globalPos());
}

bool ZelbranEdit::autoFormat() const { return FImpl->Settings.AutoFormat; }
void ZelbranEdit::setAutoFormat(bool value) {
  FImpl->Settings.AutoFormat = value;
  FImpl->SettingsChanged();
}
bool ZelbranEdit::stripSpaces() const { return FImpl->Settings.StripSpaces; }
void ZelbranEdit::setStripSpaces(bool value) {
  FImpl->Settings.StripSpaces = value;
  FImpl->SettingsChanged();
}
bool ZelbranEdit::fixCapitals() const { return FImpl->Settings.FixCapitals; }
void ZelbranEdit::setFixCapitals(bool value) {
  FImpl->Settings.FixCapitals = value;
  FImpl->SettingsChanged();
}

QStringList ZelbranEdit::greetings() const { return ToQStringList(FImpl->Settings.Greetings); }
void ZelbranEdit::setGreetings(const QStringList& value) {
  FImpl->Settings.Greetings = ToLines(value);
  FImpl->SettingsChanged();
}
QStringList ZelbranEdit::suffixes() const { return ToQStringList(FImpl->Settings.Suffixes); }
void ZelbranEdit::setSuffixes(const QStringList& value) {
  FImpl->Settings.Suffixes = ToLines(value);
  FImpl->SettingsChanged();
}
QStringList ZelbranEdit::particles() const { return ToQStringList(FImpl->Settings.Particles); }
void ZelbranEdit::setParticles(const QStringList& value) {
  FImpl->Settings.Particles = ToLines(value);
  FImpl->SettingsChanged();
}
QStringList ZelbranEdit::lowerParticles() const { return ToQStringList(FImpl->Settings.LowerParticles); }
void ZelbranEdit::setLowerParticles(const QStringList& value) {
  FImpl->Settings.LowerParticles = ToLines(value);
  FImpl->SettingsChanged();
}
QStringList ZelbranEdit::knownSpellings() const { return ToQStringList(FImpl->Settings.KnownSpellings); }
void ZelbranEdit::setKnownSpellings(const QStringList& value) {
  FImpl->Settings.KnownSpellings = ToLines(value);
  FImpl->SettingsChanged();
}

void ZelbranEdit::formatName() {
  if (FImpl->Formats()) FImpl->Rewrite(ToQString(zelbran::FormatName(ToStdString(text()), FImpl->Settings)), false);
}

// The parts go into the linked boxes one by one. A handler of a linked box may delete a link or this widget:
// each link is read when it is written, and the split ends where the widget is gone.
void ZelbranEdit::splitName() {
  QPointer<ZelbranEdit> alive(this);
  const zelbran::SplitSettings& settings = FImpl->SplitSettings();
  const zelbran::SplitResult result = zelbran::Split(ToStdString(text()), settings);
  const zelbran::NameParts& parts = result.Parts;
  FParts = {ToQString(parts.Greeting), ToQString(parts.FirstName), ToQString(parts.MiddleName),
            ToQString(parts.LastName), ToQString(parts.Suffix), ToQString(parts.Nickname)};
  if (result.Credits) {
    QMessageBox::information(this, ToQString(std::string(zelbran::kCreditsCaption)),
                             ToQString(std::string(zelbran::kCreditsMessage)));
    if (!alive) return;
  }
  if (result.GreetingFound && FRemoveGreeting) {
    const std::string rest = settings.StripSpaces ? zelbran::TrimLeadingSpaces(result.AfterGreeting) : result.AfterGreeting;
    FImpl->Rewrite(ToQString(rest), false);
    if (!alive) return;
  }
  if (FRemoveSuffix) {
    if (std::optional<std::string> cut = zelbran::CutSuffix(ToStdString(text()), result, FImpl->SplitSettings())) {
      FImpl->Rewrite(ToQString(settings.StripSpaces ? zelbran::TrimLeadingSpaces(*cut) : *cut), false);
      if (!alive) return;
    }
  }
  for (int part = 0; part < kPartCount; ++part) {
    if (QLineEdit* link = FLinks[part]) link->setText(FParts[part]);
    if (!alive) return;
  }
  emit nameSplit();
}

QSize ZelbranEdit::sizeHint() const {
  QSize hint = QLineEdit::sizeHint();
  hint.rwidth() += fontMetrics().horizontalAdvance(QLatin1Char('x')) * 13;
  return hint;
}
