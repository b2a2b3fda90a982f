// The handlers a layout's root publishes, by name, for binding the stored event names.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TObject.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ui::form {

// A root (a form) lists its published handlers here, usually as lambdas that call its own member
// functions, and passes the table to LoadLayout. A stored `OnClick = Button1Click` is bound to the entry
// of that name (ASCII case ignored); a name that the table lacks makes the layout unreadable. The table
// is read only while loading; the handlers it hands out are copies, so it may go away afterwards.
class ZELBRAN_EXPORT THandlerTable {
public:
  struct TEntry {
    std::string Name;
    TNotifyEvent Handler;
  };

  THandlerTable() = default;
  THandlerTable(std::initializer_list<std::pair<std::string, TNotifyEvent>> handlers);

  // Throws EInvalidOperation for a name that is not an identifier, is already listed, or an empty handler.
  void Add(std::string name, TNotifyEvent handler);
  const TEntry* Find(const std::string& name) const;

private:
  std::vector<TEntry> FEntries;
};

}  // namespace ui::form
