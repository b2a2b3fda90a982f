// A consumer of the library: a form with a TZelbran linked to one edit, split once, and an error of the
// layer caught here, by its base class, across the libraries.
#include "Zelbran.h"

#include <cstdio>

// The project asks for C++17; Zelbran::Zelbran itself asks for C++20, which its headers need.
static_assert(__cplusplus >= 202002L, "the layer's target raises the language to C++20");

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

  bool caught = false;
  try {
    ui::TStringList list;
    list.Assign(nullptr);
  } catch (const ui::Exception& error) {
    caught = dynamic_cast<const ui::EConvertError*>(&error) != nullptr;
    std::printf("caught: %s\n", error.what());
  }
  return last->Text() == "Public" && caught ? 0 : 1;
}
