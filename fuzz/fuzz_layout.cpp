// The stored-layout reader on any text, into a root like the demo's Form1 with the real control classes:
// the text is read, or refused with EReadError and nothing left behind; nothing else escapes and nothing
// leaks. What was read holds every value the text stored, as its syntax tree says, and writes out as a
// layout that reads back, under the same limits, to the same objects and the same text. A control freed
// before the others leaves no link to itself.
#include "Zelbran.h"
#include "support/StoredValues.h"
#include "ui/form/Builder.h"
#include "ui/form/TParser.h"
#include "ui/form/TRegistry.h"
#include "ui/form/Writer.h"
#include "zelbran/ZelbranClasses.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Form1's fields and handler, without its fixed layout.
class TFuzzForm1 : public ui::TForm {
public:
  TFuzzForm1() : ui::TForm(nullptr) {
    FFields.Add("Zelbran1", Zelbran1);
    FFields.Add("Label1", Label1);
    FFields.Add("Greeting", Greeting);
    FFields.Add("FirstName", FirstName);
    FFields.Add("MiddleName", MiddleName);
    FFields.Add("LastName", LastName);
    FFields.Add("Suffix", Suffix);
    FFields.Add("Button1", Button1);
    FHandlers.Add("Button1Click", [this](ui::TObject*) { ++Clicks; });
  }
  std::string ClassName() const override { return "TForm1"; }

  void Load(std::string_view text, const ui::form::TRegistry& registry) {
    ui::form::LoadLayout(*this, text, registry, FHandlers, FFields);
  }
  bool FieldsEmpty() const {
    return !Zelbran1 && !Label1 && !Greeting && !FirstName && !MiddleName && !LastName && !Suffix && !Button1;
  }

  TZelbran* Zelbran1 = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TEdit* Greeting = nullptr;
  ui::TEdit* FirstName = nullptr;
  ui::TEdit* MiddleName = nullptr;
  ui::TEdit* LastName = nullptr;
  ui::TEdit* Suffix = nullptr;
  ui::TButton* Button1 = nullptr;
  int Clicks = 0;

private:
  ui::form::TFieldTable FFields;
  ui::form::THandlerTable FHandlers;
};

const ui::form::TRegistry& Registry() {
  static const ui::form::TRegistry registry = zelbran::FormRegistry("TForm1");
  return registry;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_layout: %s\n%s\n", what, detail.c_str());
  std::abort();
}

int LineCount(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No window is ever made here; should anything reach for the platform, it finds one without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto form = std::make_unique<TFuzzForm1>();
  try {
    form->Load(text, Registry());
  } catch (const ui::EReadError& e) {
    if (e.Line() < 1 || e.Line() > LineCount(text) || e.Column() < 1) Fail("an error outside the text", e.what());
    if (form->ComponentCount() != 0) Fail("a refused layout left components behind", e.what());
    if (!form->FieldsEmpty()) Fail("a refused layout left a field set", e.what());
    if (form->Name() != "" || form->Loading()) Fail("a refused layout changed the root", e.what());
    return 0;
  }
  // Anything other than EReadError escapes from here, and libFuzzer reports it as a crash.
  const std::string lost = testing_support::CheckStoredValues(ui::form::ParseLayout(text), *form, Registry());
  if (!lost.empty()) Fail("a stored value did not reach its object", lost);
  const std::string written = ui::form::WriteLayout(*form, Registry());
  auto copy = std::make_unique<TFuzzForm1>();
  try {
    copy->Load(written, Registry());
  } catch (const ui::EReadError& e) {
    Fail("what was read does not read back", std::string(e.what()) + "\n" + written);
  }
  const std::string lostAgain = testing_support::CheckStoredValues(ui::form::ParseLayout(written), *copy, Registry());
  if (!lostAgain.empty()) Fail("a written value did not reach its object", lostAgain + "\n" + written);
  if (ui::form::WriteLayout(*copy, Registry()) != written) Fail("what was read reads back differently", written);
  // A control freed before the others leaves no link to itself behind, whatever linked to what; the
  // sanitizer sees any use of it while the rest are freed.
  for (int i = 0; i < copy->ComponentCount(); ++i)
    if (auto* z = dynamic_cast<TZelbran*>(copy->Components(i))) {
      delete z;
      break;
    }
  const auto owned = [&](const ui::TComponent* c) {
    for (int i = 0; i < copy->ComponentCount(); ++i)
      if (copy->Components(i) == c) return true;
    return false;
  };
  for (int i = 0; i < copy->ComponentCount(); ++i)
    if (auto* z = dynamic_cast<TZelbran*>(copy->Components(i)))
      for (const ui::TEdit* link : {z->GreetingParsedField(), z->FirstNameParsedField(), z->MiddleNameParsedField(),
                                    z->LastNameParsedField(), z->SuffixParsedField()})
        if (link && !owned(link)) Fail("a link outlived its edit", written);
  return 0;
}
