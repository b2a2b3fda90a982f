// Loading a stored layout into a form that is already shown, so that every control gets its window as it
// is read: the time per object at 1,000 and at 8,000 edits, in the same run. Loading grows linearly with
// the number of objects when both take the same time per object.
#include "QtBench.h"

#include "ui/controls/TForm.h"
#include "ui/form/Builder.h"
#include "ui/form/TRegistry.h"
#include "zelbran/ZelbranClasses.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

class TLoadForm : public ui::TForm {
public:
  using ui::TForm::TForm;
  std::string ClassName() const override { return "TLoadForm"; }
};

const ui::form::TRegistry& Registry() {
  static const ui::form::TRegistry registry = zelbran::FormRegistry("TLoadForm");
  return registry;
}

// Edits in a column, each with the place in the tab order that the writer stores for it.
std::string EditsLayout(int count) {
  std::string text = "object LoadForm: TLoadForm\n  Width = 400\n  Height = 300\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    text += "  object Edit" + n + ": TEdit\n    Left = 8\n    Top = " + std::to_string(8 + (i % 10) * 24) +
            "\n    Width = 121\n    Height = 21\n    TabOrder = " + n + "\n    Text = 'edit " + n + "'\n  end\n";
  }
  return text + "end\n";
}

// The time of LoadLayout alone, divided by the number of edits: the form is made and shown before, and
// freed after.
void BM_LoadIntoShownFormPerObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = EditsLayout(count);
  for (auto _ : state) {
    auto form = std::make_unique<TLoadForm>(nullptr);
    form->Show();
    const auto start = std::chrono::steady_clock::now();
    ui::form::LoadLayout(*form, text, Registry());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (form->ControlCount() != count) state.SkipWithError("the layout did not give every edit");
    state.SetIterationTime(took.count() / count);
  }
}

// The time kept is per object, so the library's own choice of iterations (enough to fill its minimum time)
// would load thousands of forms: a few loads each, repeated in random order, give the median.
BENCHMARK(BM_LoadIntoShownFormPerObject)
    ->Arg(1000)
    ->Arg(8000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qtbench::Run(argc, argv, "Loading into a shown form, time per object",
                      {{"BM_LoadIntoShownFormPerObject/8000/iterations:3/manual_time",
                        "BM_LoadIntoShownFormPerObject/1000/iterations:3/manual_time",
                        1.5}});
}
