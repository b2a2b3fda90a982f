// The fields a layout's root has for its stored components, by name and type.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TComponent.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace ui::form {

// A root (a form) lists its component fields here and passes the table to LoadLayout. Once the whole
// layout is read, each created component whose name matches a field (ASCII case ignored) is stored in
// that field if it is of the field's class, and the layout is unreadable if it is not. A field whose
// component the layout lacks is left alone. The table keeps references to the fields, so it must not
// outlive the root that owns them.
class ZELBRAN_EXPORT TFieldTable {
public:
  struct TEntry {
    std::string Name;
    // Stores the component, or nullptr, and says whether the field's class takes it.
    std::function<bool(TComponent*)> Bind;
    std::function<TComponent*()> Current;
  };

  template <class T>
  void Add(std::string name, T*& field) {
    static_assert(std::is_base_of_v<TComponent, T>, "a field holds a component");
    TEntry entry;
    entry.Name = std::move(name);
    entry.Bind = [&field](TComponent* component) {
      T* typed = dynamic_cast<T*>(component);
      if (component && !typed) return false;
      field = typed;
      return true;
    };
    entry.Current = [&field]() -> TComponent* { return field; };
    AddEntry(std::move(entry));
  }

  const TEntry* Find(const std::string& name) const;

private:
  // Throws EInvalidOperation for a name that is not an identifier or is already listed.
  void AddEntry(TEntry entry);

  std::vector<TEntry> FEntries;
};

}  // namespace ui::form
