// Lookup of a root's component fields.
#include "ui/form/TFieldTable.h"

#include "ui/core/Exception.h"
#include "ui/form/TLexer.h"

namespace ui::form {

// Registers fields under unique, valid names and finds them by linear search. Both checks run
// before the push, so a refused entry leaves the table unchanged.
void TFieldTable::AddEntry(TEntry entry) {
  if (!IsIdentifier(entry.Name)) throw EInvalidOperation("'" + entry.Name + "' is not a valid field name");
  if (Find(entry.Name)) throw EInvalidOperation("Field " + entry.Name + " is already listed");
  FEntries.push_back(std::move(entry));
}

// The pointer is into FEntries, so a later Add may invalidate it.
const TFieldTable::TEntry* TFieldTable::Find(const std::string& name) const {
  for (const TEntry& entry : FEntries)
    if (SameName(entry.Name, name)) return &entry;
  return nullptr;
}

}  // namespace ui::form
