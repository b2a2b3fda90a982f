// Start-up of the demo window: Form1 read from its stored layout (new TForm1) against the same controls
// with the same settings built in code. Each is timed without windows (the objects alone, where the reader
// weighs most) and with the windows made, as Application.CreateForm makes them for the main form.
#include "QtBench.h"

#include "ParseName.h"
#include "ui/form/TParser.h"
#include "ui/form/TRegistry.h"
#include "ui/form/Writer.h"
#include "zelbran/ZelbranClasses.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Form1 built in code: what the stored layout says, set through the same setters, in its order.
class TForm1InCode : public ui::TForm {
public:
  // Any setting changed here must change in the stored layout too, and the other way round: once
  // the two written layouts differ, SameWindow returns false and the four benchmarks that build a
  // form are skipped with an error.
  explicit TForm1InCode(ui::TComponent* owner) : ui::TForm(owner) {
    SetName("Form1");
    SetBounds(160, 214, 339, 298);
    SetCaption("TZelbran Demo");
    SetFontCharset(ui::TFontCharset::DEFAULT_CHARSET);
    SetFontColor(ui::TColorName::clWindowText);
    SetFontHeight(-11);
    SetFontName("MS Sans Serif");
    SetFontStyle({});
    SetPosition(ui::TPosition::poScreenCenter);
    SetPixelsPerInch(96);
    SetTextHeight(13);
    // The five labels below this one end at 68 + 70 = 138, five pixels left of the edits that
    // AddEdit puts at 143, so their right-justified captions sit next to the boxes.
    Label1 = AddLabel("Label1", 17, 16, 92, "Enter a full name:");
    Label2 = AddLabel("Label2", 68, 57, 70, "Greeting:");
    Label3 = AddLabel("Label3", 68, 93, 70, "First Name:");
    Label4 = AddLabel("Label4", 68, 129, 70, "Middle Name:");
    Label5 = AddLabel("Label5", 68, 164, 70, "Last Name:");
    Label6 = AddLabel("Label6", 68, 200, 70, "Suffix:");

    Zelbran1 = new TZelbran(this);
    Zelbran1->SetParent(this);
    Zelbran1->SetName("Zelbran1");
    Zelbran1->SetBounds(112, 13, 202, 21);
    Zelbran1->SetTabOrder(0);
    // Fill empties each list before adding, so whatever the control put there itself does not stay
    // in front of these lines.
    Fill(*Zelbran1->About(), {"TZelbran name-entry control, demo", "-----------------------------------------", " ",
                              "Demo version 1.0.0", " ", "E-Mail comments or questions to: zelbran@example.org"});
    Zelbran1->SetAutoFormat(true);
    Zelbran1->SetStripSpaces(true);
    Zelbran1->SetRemoveSuffix(false);
    Zelbran1->SetRemoveGreeting(false);
    Fill(*Zelbran1->GreetingParser(), {"Mr.", "Ms.", "Miss.", "Mrs.", "Dr.", "Mr", "Ms", "Miss", "Mrs", "Dr", "Fr.",
                                       "Capt.", "Lt.", "Gen.", "President", "Sister", "Father", "Brother"});
    Fill(*Zelbran1->SuffixParser(), {"PC.", "P.C.", "CFA", "Esq", "CFO", "CEO", "CPA", "MBA", "Phd", "MD", "DC",
                                     "Sr.", "Jr.", "II", "III"});

    // Tab orders 1 to 5 run down the column, between Zelbran1 at 0 and Button1 at 6.
    Greeting = AddEdit("Greeting", 54, 1);
    FirstName = AddEdit("FirstName", 90, 2);
    MiddleName = AddEdit("MiddleName", 125, 3);
    LastName = AddEdit("LastName", 161, 4);
    Suffix = AddEdit("Suffix", 196, 5);

    Button1 = new ui::TButton(this);
    Button1->SetParent(this);
    Button1->SetName("Button1");
    Button1->SetBounds(128, 236, 75, 25);
    Button1->SetTabOrder(6);
    Button1->SetCaption("Parse Name");
    Button1->SetDefault(true);
    // The lambda keeps a plain pointer to this form and reads Zelbran1 at the click, so it must
    // not be called once the form is gone.
    Button1->SetOnClickHandler("Button1Click", [this](ui::TObject*) { Zelbran1->SplitName(); });

    // The links are set once every control exists, as the reader's fix-ups set them.
    Zelbran1->SetFirstNameParsedField(FirstName);
    Zelbran1->SetLastNameParsedField(LastName);
    Zelbran1->SetGreetingParsedField(Greeting);
    Zelbran1->SetMiddleNameParsedField(MiddleName);
    Zelbran1->SetSuffixParsedField(Suffix);
  }
  std::string ClassName() const override { return "TForm1"; }

  // Public because MakeForm reads Zelbran1 from either form class through the same name.
  TZelbran* Zelbran1 = nullptr;
  ui::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
             *Label6 = nullptr;
  ui::TEdit *Greeting = nullptr, *FirstName = nullptr, *MiddleName = nullptr, *LastName = nullptr, *Suffix = nullptr;
  ui::TButton* Button1 = nullptr;

private:
  // Replaces the contents of the list, keeping the order given.
  static void Fill(ui::TStringList& list, std::initializer_list<const char*> lines) {
    list.Clear();
    for (const char* line : lines) list.Add(line);
  }
  // Makes a label with the form as both owner and parent. The height is 13 for all of them; only
  // place, width and caption vary.
  ui::TLabel* AddLabel(const char* name, int left, int top, int width, const char* caption) {
    auto* label = new ui::TLabel(this);
    label->SetParent(this);
    label->SetName(name);
    label->SetBounds(left, top, width, 13);
    label->SetAlignment(ui::TAlignment::taRightJustify);
    // Turned off before the caption is set, so that the width given in SetBounds is the one that
    // holds.
    label->SetAutoSize(false);
    label->SetCaption(caption);
    return label;
  }
  // The edits share left, width and height, and are read-only since they show the parts of the
  // name.
  ui::TEdit* AddEdit(const char* name, int top, int tabOrder) {
    auto* edit = new ui::TEdit(this);
    edit->SetParent(this);
    edit->SetName(name);
    edit->SetBounds(143, top, 121, 21);
    edit->SetTabOrder(tabOrder);
    edit->SetReadOnly(true);
    return edit;
  }
};

// Built at the first call and kept for the whole run. SameWindow makes that call before the timed
// loop of MakeForm, so building the registry is not part of those times.
const ui::form::TRegistry& Registry() {
  static const ui::form::TRegistry registry = zelbran::FormRegistry("TForm1");
  return registry;
}

// Both ways must give the same window, or the comparison says nothing: the writer says what each holds.
bool SameWindow() {
  // Neither form has an owner; both are freed on return.
  TForm1 stored(nullptr);
  TForm1InCode coded(nullptr);
  return ui::form::WriteLayout(stored, Registry()) == ui::form::WriteLayout(coded, Registry());
}

// Form needs a constructor taking an owner, a Handle method and a Zelbran1 member.
template <class Form>
void MakeForm(benchmark::State& state, bool windows) {
  // Checked outside the loop, so the two extra forms and their writing cost no measured time.
  if (!SameWindow()) {
    state.SkipWithError("the form built in code differs from the stored layout");
    return;
  }
  for (auto _ : state) {
    // The form is freed at the end of each iteration, so its destruction is timed along with its
    // making, for both classes alike.
    auto form = std::make_unique<Form>(nullptr);
    // Asking for the handle is the only difference between the runs with windows and those
    // without.
    if (windows) benchmark::DoNotOptimize(form->Handle());
    benchmark::DoNotOptimize(form->Zelbran1);
  }
}

void BM_StoredLayout(benchmark::State& state) { MakeForm<TForm1>(state, false); }
void BM_InCode(benchmark::State& state) { MakeForm<TForm1InCode>(state, false); }
void BM_StoredLayoutWithWindows(benchmark::State& state) { MakeForm<TForm1>(state, true); }
void BM_InCodeWithWindows(benchmark::State& state) { MakeForm<TForm1InCode>(state, true); }

// Where the reader's time goes: the parse alone, before any object is made.
void BM_ParseLayoutOnly(benchmark::State& state) {
  // Form1Layout is called inside the loop, so fetching the text and freeing the parsed result
  // count as well.
  for (auto _ : state) benchmark::DoNotOptimize(ui::form::ParseLayout(Form1Layout()));
}

BENCHMARK(BM_StoredLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoredLayoutWithWindows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InCodeWithWindows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseLayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

// The names must match the registered ones exactly, as PrintRatios passes over a pair when either
// is not found, for instance after a filter on the command line. With medians of 300 and 250
// microseconds the ratio is 1.20 and the target is met; 310 gives 1.24 and misses it.
int main(int argc, char** argv) {
  return qtbench::Run(argc, argv, "Start-up of Form1, from its stored layout against built in code",
                      {{"BM_StoredLayoutWithWindows", "BM_InCodeWithWindows", 1.2},
                       {"BM_StoredLayout", "BM_InCode", 1.2},
                       {"BM_ParseLayoutOnly", "BM_InCode", 0}});
}
