// The classes that stored layouts of windows with a TZelbran may name.
#pragma once

namespace ui::form {
class TRegistry;
}

namespace zelbran {

// Registers TForm (as a root only), TLabel, TEdit, TButton and TZelbran, each made with the layout's root
// as owner and the enclosing control as parent, and tells the writer how controls nest.
void RegisterClasses(ui::form::TRegistry& registry);

}  // namespace zelbran
