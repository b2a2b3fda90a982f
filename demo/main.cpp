// The demo program's start-up.
#include "Zelbran.h"

int main() {
  ui::Application.Initialize();
  ui::TForm* form = nullptr;
  ui::Application.CreateForm(form);
  form->SetCaption("TZelbran Demo");
  form->SetBounds(160, 214, 339, 298);
  form->SetPosition(ui::TPosition::poScreenCenter);
  auto* name = new TZelbran(form);
  name->SetName("Zelbran1");
  name->SetBounds(112, 13, 202, 21);
  name->SetParent(form);
  return ui::Application.Run();
}
