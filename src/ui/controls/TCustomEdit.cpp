// Edit boxes: the text lives in the window when there is one, and here otherwise.
#include "ui/controls/TCustomEdit.h"

#include "ui/core/Exception.h"
#include "ui/core/Utf8.h"

#include <algorithm>

namespace ui {

// An edit box whose text has one home at a time: FText without a window, the peer once there is
// one. InitializePeer moves the text into the window and SavePeerState copies it back. Changes
// arrive at DispatchChange, which records their origin and runs Change, and that calls OnChange.
// The selection exists only in the window, so its methods call RequirePeer first.
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() {
  // From here on the window may still report focus or text changes while it goes; nobody listens.
  if (Peer()) Peer()->Detach();
}

const TPropertyTable& TCustomEdit::PropertyTable() {
  static const TPropertyTable table(&TWinControl::PropertyTable(), {
    prop::Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect),
    prop::Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength),
    prop::Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly),
    prop::String("Text", &TCustomEdit::Text, &TCustomEdit::SetText),
  });
  // Text is stored only when there is some.
  return table;
}

std::string TCustomEdit::Text() const {
  return Peer() ? static_cast<TEditPeer*>(Peer())->Text() : FText;
}

void TCustomEdit::SetText(const std::string& text) {
  std::string repaired = RepairUtf8(text);
  if (Peer()) {
    EditPeer().SetText(repaired);  // reports the change itself
    return;
  }
  // The windowless path keeps the peer's rule that setting an equal text reports nothing. The
  // comparison uses the repaired text, since that is what is stored.
  if (repaired == FText) return;
  FText = std::move(repaired);
  DispatchChange(TChangeOrigin::coProgram);
}

// A null buffer counts as empty text; building a std::string from a null pointer is undefined.
void TCustomEdit::SetTextBuf(const char* buffer) { SetText(buffer ? std::string(buffer) : std::string()); }

void TCustomEdit::SetReadOnly(bool value) {
  FReadOnly = value;
  if (Peer()) EditPeer().SetReadOnly(value);
}

void TCustomEdit::SetMaxLength(int value) {
  if (value < 0) throw EInvalidOperation("MaxLength cannot be negative (" + std::to_string(value) + ")");
  FMaxLength = value;
  if (Peer()) EditPeer().SetMaxLength(value);
}

void TCustomEdit::SetAutoSelect(bool value) {
  FAutoSelect = value;
  if (Peer()) EditPeer().SetAutoSelect(value);
}

TSelRange TCustomEdit::GetSel() {
  TSelRange r;
  // Must come before EditPeer(), which dereferences the peer without a check.
  RequirePeer();
  EditPeer().GetSel(r.Start, r.End);
  return r;
}

void TCustomEdit::SetSel(int start, int end) {
  RequirePeer();
  EditPeer().SetSel(start, end);
}

void TCustomEdit::SetSelText(const std::string& text) {
  RequirePeer();
  EditPeer().ReplaceSel(RepairUtf8(text));
}

int TCustomEdit::SelStart() { return GetSel().Start; }

void TCustomEdit::SetSelStart(int value) { SetSel(value, value); }

int TCustomEdit::SelLength() {
  TSelRange r = GetSel();
  return r.End - r.Start;
}

void TCustomEdit::SetSelLength(int value) {
  int start = SelStart();
  // A negative length counts as 0: with the start at 3, a value of 4 selects 3..7 and -2 leaves
  // 3..3.
  SetSel(start, start + std::max(0, value));
}

void TCustomEdit::DispatchChange(TChangeOrigin origin) {
  const TChangeOrigin outer = FChangeOrigin;
  FChangeOrigin = origin;
  // Restoring in a destructor also covers a handler that throws. If a coProgram change runs inside
  // a coUser one, ChangeOrigin() gives coUser again once the inner call ends.
  struct TRestore {
    TChangeOrigin& Origin;
    TChangeOrigin Outer;
    ~TRestore() { Origin = Outer; }
  } restore{FChangeOrigin, outer};
  Change();
}

void TCustomEdit::Change() {
  if (FOnChange) FOnChange(this);
}

std::unique_ptr<TWinPeer> TCustomEdit::CreatePeer(TWinPeer* parent) {
  return Platform().CreateEditPeer(*this, parent);
}

void TCustomEdit::InitializePeer() {
  TEditPeer& peer = EditPeer();
  peer.SetReadOnly(FReadOnly);
  peer.SetMaxLength(FMaxLength);
  peer.SetAutoSelect(FAutoSelect);
  // The window takes over the text silently: it is not a change of the text.
  peer.LoadText(FText);
  // From here Text() reads the window, so a copy kept here would only go stale.
  FText.clear();
}

void TCustomEdit::SavePeerState() {
  // Needs the peer to be still there, as it reads the text out of the window.
  FText = EditPeer().Text();
}

TEditPeer& TCustomEdit::EditPeer() { return *static_cast<TEditPeer*>(Peer()); }

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

const TPropertyTable& TEdit::PropertyTable() {
  static const TPropertyTable table(&TCustomEdit::PropertyTable(), {});
  return table;
}

}  // namespace ui
