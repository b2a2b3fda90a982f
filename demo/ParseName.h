// The demo window: a TZelbran, five read-only boxes for the name parts, their labels, and "Parse Name".
#pragma once

#include "Zelbran.h"

#include <string_view>

// Form1's class. Its controls come from the stored layout (Form1Layout), each bound to the field of its
// name once the layout is read; the button's click runs Button1Click, which splits the name.
class TForm1 : public ui::TForm {
public:
  explicit TForm1(ui::TComponent* owner);
  std::string ClassName() const override { return "TForm1"; }

  TZelbran* Zelbran1 = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TEdit* Greeting = nullptr;
  ui::TEdit* FirstName = nullptr;
  ui::TEdit* MiddleName = nullptr;
  ui::TEdit* LastName = nullptr;
  ui::TLabel* Label2 = nullptr;
  ui::TLabel* Label3 = nullptr;
  ui::TLabel* Label4 = nullptr;
  ui::TLabel* Label5 = nullptr;
  ui::TEdit* Suffix = nullptr;
  ui::TLabel* Label6 = nullptr;
  ui::TButton* Button1 = nullptr;

  void Button1Click(ui::TObject* sender);
};

// The program's window, set by Application.CreateForm.
extern TForm1* Form1;

// The stored layout of Form1, compiled in from Form1.layout.
std::string_view Form1Layout();
