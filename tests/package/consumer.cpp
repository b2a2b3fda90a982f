// A consumer of the library: a form with a TZelbran linked to one edit, split once.
#include "Zelbran.h"

#include <cstdio>

int main() {
  ui::Application.Initialize();
  ui::TForm form(nullptr);
  auto* name = new TZelbran(&form);
  name->SetParent(&form);
  auto* last = new ui::TEdit(&form);
  last->SetParent(&form);
  name->SetLastNameParsedField(last);
  name->SetText("Mr. John Q. Public, Jr.");
  name->SplitName();
  std::printf("last name: %s\n", last->Text().c_str());
  return last->Text() == "Public" ? 0 : 1;
}
