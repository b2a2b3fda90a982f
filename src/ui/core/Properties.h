// Property tables: each stored class lists its stored properties once, in order, for the layout reader and writer.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TComponent.h"
#include "ui/core/TObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

class TStringList;

enum class TPropType { Integer, Boolean, String, Enum, Set, StringList, Component, Event };

// A stored enumeration value or set member, by its identifier (taRightJustify, poScreenCenter, fsBold).
struct ZELBRAN_EXPORT TIdent {
  std::string Name;
  bool operator==(const TIdent&) const = default;
};

// Integer, Boolean, String, Enum (TIdent), Set (its members), Component (a reference or nullptr),
// Event (the handler's name; empty when none is bound).
using TPropValue = std::variant<std::monostate, std::int64_t, bool, std::string, TIdent, std::vector<std::string>,
                                TComponent*>;

// One stored property. Get and Set work on the object's own class through the typed helpers below;
// a StringList property instead gives the object's own list (List), which the reader clears and refills
// without going through the property's write accessor. Set throws ui::Exception for a value it cannot take.
struct ZELBRAN_EXPORT TPropertyInfo {
  std::string Name;  // may be dotted, as in Font.Height
  TPropType Type = TPropType::Integer;
  std::vector<std::string> Idents;  // the identifiers an Enum or Set property accepts
  std::function<TPropValue(const TComponent&)> Get;
  std::function<void(TComponent&, const TPropValue&)> Set;
  std::function<TStringList*(TComponent&)> List;
  // Event properties: binds a handler under its stored name.
  std::function<void(TComponent&, const std::string& name, TNotifyEvent handler)> SetEvent;
  // Whether the writer stores the current value; always stored when empty.
  std::function<bool(const TComponent&)> Stored;
};

// A class's stored properties in stored order, after those of its base class (Inherited).
class ZELBRAN_EXPORT TPropertyTable {
public:
  TPropertyTable(const TPropertyTable* inherited, std::vector<TPropertyInfo> own)
      : FInherited(inherited), FOwn(std::move(own)) {}

  // The property of that name (ASCII case ignored) here or in a base table, or nullptr.
  const TPropertyInfo* Find(const std::string& name) const;
  // Every property, the base class's first, in stored order.
  std::vector<const TPropertyInfo*> All() const;

private:
  const TPropertyTable* FInherited = nullptr;
  std::vector<TPropertyInfo> FOwn;
};

// Typed builders for table entries. Each turns a getter and setter of class C into a table entry; the
// value's type is checked once here, so the reader and writer deal in TPropValue only.
namespace prop {

[[noreturn]] ZELBRAN_EXPORT void WrongType(const std::string& property, const char* expected);

inline TPropertyInfo Make(std::string name, TPropType type, std::vector<std::string> idents = {}) {
  TPropertyInfo p;
  p.Name = std::move(name);
  p.Type = type;
  p.Idents = std::move(idents);
  return p;
}

template <class C, class V>
TPropertyInfo Integer(std::string name, V (C::*get)() const, void (C::*set)(V)) {
  TPropertyInfo p = Make(name, TPropType::Integer);
  p.Get = [get](const TComponent& c) { return TPropValue(static_cast<std::int64_t>((static_cast<const C&>(c).*get)())); };
  p.Set = [set, name](TComponent& c, const TPropValue& v) {
    const auto* i = std::get_if<std::int64_t>(&v);
    if (!i) WrongType(name, "an integer");
    if (*i < -2147483648LL || *i > 2147483647LL) WrongType(name, "an integer in the 32-bit range");
    (static_cast<C&>(c).*set)(static_cast<V>(*i));
  };
  return p;
}

template <class C>
TPropertyInfo Boolean(std::string name, bool (C::*get)() const, void (C::*set)(bool)) {
  TPropertyInfo p = Make(name, TPropType::Boolean);
  p.Get = [get](const TComponent& c) { return TPropValue((static_cast<const C&>(c).*get)()); };
  p.Set = [set, name](TComponent& c, const TPropValue& v) {
    const auto* b = std::get_if<bool>(&v);
    if (!b) WrongType(name, "True or False");
    (static_cast<C&>(c).*set)(*b);
  };
  return p;
}

template <class C, class R>
TPropertyInfo String(std::string name, R (C::*get)() const, void (C::*set)(const std::string&)) {
  TPropertyInfo p = Make(name, TPropType::String);
  p.Get = [get](const TComponent& c) { return TPropValue(std::string((static_cast<const C&>(c).*get)())); };
  p.Set = [set, name](TComponent& c, const TPropValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    if (!s) WrongType(name, "a string");
    (static_cast<C&>(c).*set)(*s);
  };
  return p;
}

// An enumeration stored by identifier; idents[i] names the enum value i.
template <class C, class E>
TPropertyInfo Enum(std::string name, std::vector<std::string> idents, E (C::*get)() const, void (C::*set)(E)) {
  TPropertyInfo p = Make(name, TPropType::Enum, idents);
  p.Get = [get, idents](const TComponent& c) {
    auto i = static_cast<size_t>((static_cast<const C&>(c).*get)());
    return TPropValue(TIdent{i < idents.size() ? idents[i] : std::string()});
  };
  p.Set = [set, name, idents](TComponent& c, const TPropValue& v) {
    const auto* id = std::get_if<TIdent>(&v);
    if (!id) WrongType(name, "an identifier");
    for (size_t i = 0; i < idents.size(); ++i)
      if (SameName(idents[i], id->Name)) return (static_cast<C&>(c).*set)(static_cast<E>(i));
    WrongType(name, ("one of its identifiers, not " + id->Name).c_str());
  };
  return p;
}

// A set stored as bracketed identifiers; the getter and setter deal in member names.
template <class C>
TPropertyInfo Set(std::string name, std::vector<std::string> idents, std::vector<std::string> (C::*get)() const,
                  void (C::*set)(const std::vector<std::string>&)) {
  TPropertyInfo p = Make(name, TPropType::Set, idents);
  p.Get = [get](const TComponent& c) { return TPropValue((static_cast<const C&>(c).*get)()); };
  p.Set = [set, name, idents](TComponent& c, const TPropValue& v) {
    const auto* members = std::get_if<std::vector<std::string>>(&v);
    if (!members) WrongType(name, "a set");
    for (const std::string& m : *members) {
      bool known = false;
      for (const std::string& i : idents) known = known || SameName(i, m);
      if (!known) WrongType(name, ("a set of its identifiers, not " + m).c_str());
    }
    (static_cast<C&>(c).*set)(*members);
  };
  return p;
}

// A string list: the reader refills the object's own list; stored only when it has lines.
template <class C>
TPropertyInfo List(std::string name, TStringList* (C::*get)() const, std::function<bool(const TComponent&)> stored) {
  TPropertyInfo p = Make(name, TPropType::StringList);
  p.List = [get](TComponent& c) { return (static_cast<C&>(c).*get)(); };
  p.Stored = std::move(stored);
  return p;
}

// A reference to another component of class T, stored by name.
template <class C, class T>
TPropertyInfo Reference(std::string name, T* (C::*get)() const, void (C::*set)(T*)) {
  TPropertyInfo p = Make(name, TPropType::Component);
  p.Get = [get](const TComponent& c) { return TPropValue(static_cast<TComponent*>((static_cast<const C&>(c).*get)())); };
  p.Set = [set, name](TComponent& c, const TPropValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return (static_cast<C&>(c).*set)(nullptr);
    const auto* ref = std::get_if<TComponent*>(&v);
    if (!ref) WrongType(name, "a component name");
    T* target = dynamic_cast<T*>(*ref);
    if (*ref && !target) WrongType(name, "a component of a matching class");
    (static_cast<C&>(c).*set)(target);
  };
  return p;
}

// An event bound to a handler of the form by name; Get gives the bound handler's name.
template <class C>
TPropertyInfo Event(std::string name, const std::string& (C::*handlerName)() const,
                    void (C::*set)(const std::string& handlerName, TNotifyEvent handler)) {
  TPropertyInfo p = Make(name, TPropType::Event);
  p.Get = [handlerName](const TComponent& c) { return TPropValue((static_cast<const C&>(c).*handlerName)()); };
  p.SetEvent = [set](TComponent& c, const std::string& n, TNotifyEvent h) { (static_cast<C&>(c).*set)(n, std::move(h)); };
  p.Stored = [handlerName](const TComponent& c) { return !(static_cast<const C&>(c).*handlerName)().empty(); };
  return p;
}

}  // namespace prop
}  // namespace ui
