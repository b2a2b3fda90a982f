// Lookup of a root's published handlers.
#include "ui/form/THandlerTable.h"

#include "ui/core/Exception.h"
#include "ui/core/TComponent.h"
#include "ui/form/TLexer.h"

namespace ui::form {

// Collects named handlers and finds them by linear search. The constructor passes each pair
// through Add, so a list with a bad or repeated name throws as a single Add would.
THandlerTable::THandlerTable(std::initializer_list<std::pair<std::string, TNotifyEvent>> handlers) {
  for (const auto& [name, handler] : handlers) Add(name, handler);
}

void THandlerTable::Add(std::string name, TNotifyEvent handler) {
  if (!IsIdentifier(name)) throw EInvalidOperation("'" + name + "' is not a valid handler name");
  if (Find(name)) throw EInvalidOperation("Handler " + name + " is already listed");
  if (!handler) throw EInvalidOperation("Handler " + name + " has no function");
  // Moved only after the checks, whose messages still need the name.
  FEntries.push_back({std::move(name), std::move(handler)});
}

// The result points into FEntries and may dangle after another Add.
const THandlerTable::TEntry* THandlerTable::Find(const std::string& name) const {
  for (const TEntry& entry : FEntries)
    if (SameName(entry.Name, name)) return &entry;
  return nullptr;
}

}  // namespace ui::form
