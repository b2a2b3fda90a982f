// Registration of the stored control classes.
#include "zelbran/ZelbranClasses.h"

#include "Zelbran.h"
#include "ui/form/TRegistry.h"

namespace zelbran {

namespace {

// A control of class T owned by the root and placed in the enclosing control, which must be a window.
template <class T>
ui::form::TFactory ControlFactory() {
  return [](ui::TComponent* owner, ui::TComponent* parent) -> ui::TComponent* {
    auto* window = dynamic_cast<ui::TWinControl*>(parent);
    if (parent && !window) throw ui::EInvalidOperation("A control can only be placed in a windowed control");
    auto* control = new T(owner);
    control->SetParent(window);
    return control;
  };
}

}  // namespace

void RegisterClasses(ui::form::TRegistry& registry) {
  registry.Register("TForm", nullptr, ui::TForm::PropertyTable());
  registry.Register("TLabel", ControlFactory<ui::TLabel>(), ui::TLabel::PropertyTable());
  registry.Register("TEdit", ControlFactory<ui::TEdit>(), ui::TEdit::PropertyTable());
  registry.Register("TButton", ControlFactory<ui::TButton>(), ui::TButton::PropertyTable());
  registry.Register("TZelbran", ControlFactory<TZelbran>(), TZelbran::PropertyTable());
  registry.SetParentOf([](const ui::TComponent& c) -> ui::TComponent* {
    auto* control = dynamic_cast<const ui::TControl*>(&c);
    return control ? control->Parent() : nullptr;
  });
}

ui::form::TRegistry FormRegistry(const std::string& formClass) {
  ui::form::TRegistry registry;
  RegisterClasses(registry);
  if (!registry.Find(formClass)) registry.Register(formClass, nullptr, ui::TForm::PropertyTable());
  return registry;
}

}  // namespace zelbran
