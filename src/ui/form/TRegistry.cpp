// Registration and lookup of the classes a layout may name.
#include "ui/form/TRegistry.h"

#include "ui/core/Exception.h"

namespace ui::form {

// Keeps the classes in a vector that Find searches from the front. Register asks Find first, so
// names stay unique under SameName. Adding an entry may move the others, so pointers from Find
// hold only until the next Register.
void TRegistry::Register(std::string className, TFactory factory, const TPropertyTable& properties) {
  if (className.empty()) throw EInvalidOperation("A class needs a name to be registered");
  if (Find(className)) throw EInvalidOperation("Class " + className + " is already registered");
  FEntries.push_back({std::move(className), std::move(factory), &properties});
}

const TClassEntry* TRegistry::Find(std::string_view className) const {
  for (const TClassEntry& entry : FEntries)
    if (SameName(entry.ClassName, className)) return &entry;
  return nullptr;
}

TComponent* TRegistry::ParentOf(const TComponent& component) const {
  // Calling an empty std::function would throw.
  return FParentOf ? FParentOf(component) : nullptr;
}

}  // namespace ui::form
