// The classes that stored layouts of windows with a TZelbran may name.
#pragma once

#include "ZelbranExport.h"

#include "ui/form/TRegistry.h"

#include <string>

namespace zelbran {

// Registers TForm (as a root only), TLabel, TEdit, TButton and TZelbran, each made with the layout's root
// as owner and the enclosing control as parent, and tells the writer how controls nest.
ZELBRAN_EXPORT void RegisterClasses(ui::form::TRegistry& registry);

// A registry of those classes plus a form class of the given name (TForm itself included), loaded as a
// root only.
ZELBRAN_EXPORT ui::form::TRegistry FormRegistry(const std::string& formClass);

}  // namespace zelbran
