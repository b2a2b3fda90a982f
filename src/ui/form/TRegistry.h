// The classes that a stored layout may name, each with its factory and property table.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/Properties.h"
#include "ui/core/TComponent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::form {

// Makes a new component with the given owner (the layout's root) inside the given parent (the
// enclosing object of the layout). It must give a component that `owner` owns, or throw ui::Exception.
using TFactory = std::function<TComponent*(TComponent* owner, TComponent* parent)>;

// The component a component sits in on screen, or nullptr; the writer uses it to nest objects.
using TParentOf = std::function<TComponent*(const TComponent&)>;

struct ZELBRAN_EXPORT TClassEntry {
  std::string ClassName;
  TFactory Create;  // empty for a class that is only ever a root (loaded into an existing object)
  const TPropertyTable* Properties = nullptr;
};

// An explicit map from class name (ASCII case ignored) to how to make the class and what it stores.
// Filled by a RegisterClasses() call at start-up, then only read; a layout can make no class that is not
// registered. The registry does not own the property tables, which are static data of their classes.
class ZELBRAN_EXPORT TRegistry {
public:
  // Throws EInvalidOperation for an empty or already registered name.
  void Register(std::string className, TFactory factory, const TPropertyTable& properties);
  // The entry for that class name, or nullptr.
  const TClassEntry* Find(std::string_view className) const;
  const std::vector<TClassEntry>& Entries() const { return FEntries; }

  // How the writer finds each component's parent; without it every component is a child of the root.
  void SetParentOf(TParentOf parentOf) { FParentOf = std::move(parentOf); }
  TComponent* ParentOf(const TComponent& component) const;

private:
  std::vector<TClassEntry> FEntries;
  TParentOf FParentOf;
};

}  // namespace ui::form
