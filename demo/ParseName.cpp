// The demo window, read from its stored layout.
#include "ParseName.h"

#include "ui/form/Builder.h"
#include "ui/form/TRegistry.h"
#include "zelbran/ZelbranClasses.h"

// Fills a window from a layout compiled into the program. The constructor pairs control names with
// member pointers and a handler name with a callable, then hands both tables and the class
// registry to LoadLayout in one call. The button's click ends in SplitName on Zelbran1.
extern const char kForm1Layout[];

TForm1* Form1 = nullptr;

std::string_view Form1Layout() { return kForm1Layout; }

namespace {

const ui::form::TRegistry& Registry() {
  // Built at the first call and kept, so further windows share it.
  static const ui::form::TRegistry registry = zelbran::FormRegistry("TForm1");
  return registry;
}

}  // namespace

TForm1::TForm1(ui::TComponent* owner) : ui::TForm(owner) {
  ui::form::TFieldTable fields;
  fields.Add("Zelbran1", Zelbran1);
  fields.Add("Label1", Label1);
  fields.Add("Greeting", Greeting);
  fields.Add("FirstName", FirstName);
  fields.Add("MiddleName", MiddleName);
  fields.Add("LastName", LastName);
  fields.Add("Label2", Label2);
  fields.Add("Label3", Label3);
  fields.Add("Label4", Label4);
  fields.Add("Label5", Label5);
  fields.Add("Suffix", Suffix);
  fields.Add("Label6", Label6);
  fields.Add("Button1", Button1);
  const ui::form::THandlerTable handlers{{"Button1Click", [this](ui::TObject* sender) { Button1Click(sender); }}};
  ui::form::LoadLayout(*this, Form1Layout(), Registry(), handlers, fields);
}

void TForm1::Button1Click(ui::TObject* /*sender*/) { Zelbran1->SplitName(); }
