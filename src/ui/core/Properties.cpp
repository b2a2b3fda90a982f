// Lookup in property tables.
#include "ui/core/Properties.h"

#include "ui/core/Exception.h"

namespace ui {

// A class's own entries are searched before the inherited ones, so an entry that repeats a base
// name hides the base's.
const TPropertyInfo* TPropertyTable::Find(const std::string& name) const {
  for (const TPropertyInfo& p : FOwn)
    if (SameName(p.Name, name)) return &p;
  return FInherited ? FInherited->Find(name) : nullptr;
}

std::vector<const TPropertyInfo*> TPropertyTable::All() const {
  // The recursion reaches the root table first; a name repeated in a derived table appears twice
  // here, unlike in Find.
  std::vector<const TPropertyInfo*> all = FInherited ? FInherited->All() : std::vector<const TPropertyInfo*>{};
  for (const TPropertyInfo& p : FOwn) all.push_back(&p);
  return all;
}

namespace prop {

void WrongType(const std::string& property, const char* expected) {
  throw EConvertError("Property " + property + " expects " + expected);
}

}  // namespace prop
}  // namespace ui
