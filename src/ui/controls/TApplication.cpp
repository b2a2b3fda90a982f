// The application object.
#include "ui/controls/TApplication.h"

#include "ui/controls/Dialogs.h"
#include "ui/controls/Peers.h"
#include "ui/controls/TForm.h"

namespace ui {

// The program's one application object, which hands start-up, event loop and quitting to the
// platform and remembers the main form.
TApplication Application;

TApplication::~TApplication() { FMainForm = nullptr; }

void TApplication::Initialize() { Platform().Initialize(); }

void TApplication::FormCreated(TForm* form) {
  // Later forms leave the main form as it is.
  if (!FMainForm) {
    FMainForm = form;
    form->Handle();  // the main form's window is made at once
  }
}

int TApplication::Run() {
  Initialize();
  if (FMainForm) FMainForm->Show();
  int code = Platform().Run();
  // Frees the forms before Run returns, not when the static Application is destroyed after main.
  DestroyComponents();
  return code;
}

void TApplication::Terminate() { Platform().Quit(); }

void TApplication::ProcessMessages() { Platform().ProcessMessages(); }

std::string TApplication::Title() const { return FTitle.empty() ? Platform().ProgramName() : FTitle; }

void TApplication::HandleException(const std::exception& error) {
  MessageBox(nullptr, error.what(), Title(), MB_OK | MB_ICONERROR);
}

}  // namespace ui
