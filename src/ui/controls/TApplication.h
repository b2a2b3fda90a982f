// The application object: start-up, the main form and the event loop.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TComponent.h"

#include <exception>
#include <new>
#include <string>

namespace ui {

class TForm;

// The one application of the program, `Application`. It owns the forms made with CreateForm; the first
// of them becomes the main form, whose closing ends Run. Errors that escape an event handler are
// reported by HandleException in a message box, and the loop goes on.
class ZELBRAN_EXPORT TApplication : public TComponent {
public:
  TApplication() : TComponent(nullptr) {}
  ~TApplication() override;

  std::string ClassName() const override { return "TApplication"; }

  // Makes the platform ready (the Qt application object, when there is none yet).
  void Initialize();

  // Makes a form of class T owned by the application: `ref` points at it before T's constructor runs,
  // as handlers called while the form loads may use it. On failure `ref` is reset and the error passed on.
  template <class T>
  void CreateForm(T*& ref);

  // Shows the main form and runs the event loop until the main form closes or Terminate is called;
  // then frees the forms. Returns the loop's exit code.
  int Run();
  void Terminate();
  void ProcessMessages();

  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* form) { FMainForm = form; }
  // The caption of the application's messages: the program's name until a title is set.
  std::string Title() const;
  void SetTitle(const std::string& value) { FTitle = value; }

  // Reports an error that escaped an event handler: a message box with its text, the title as caption.
  void HandleException(const std::exception& error);

private:
  void FormCreated(TForm* form);

  TForm* FMainForm = nullptr;
  std::string FTitle;
};

extern ZELBRAN_EXPORT TApplication Application;

template <class T>
void TApplication::CreateForm(T*& ref) {
  void* memory = ::operator new(sizeof(T));
  ref = static_cast<T*>(memory);
  try {
    new (memory) T(this);
  } catch (...) {
    ref = nullptr;
    ::operator delete(memory);
    throw;
  }
  FormCreated(ref);
}

}  // namespace ui
