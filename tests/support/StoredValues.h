// What a layout stored, checked on the objects that reading it made: every stored value reached its
// object, as stored. Independent of the builder: it reads the syntax tree and asks each object through
// its property table, so a reader that skips, misplaces or alters a value is seen.
#pragma once

#include "ui/core/TComponent.h"
#include "ui/core/TStringList.h"
#include "ui/form/LayoutTree.h"
#include "ui/form/TRegistry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

namespace stored_values_detail {

inline std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

inline std::string Show(const ui::TPropValue& value) {
  struct Visit {
    std::string operator()(std::monostate) const { return "(nothing)"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    std::string operator()(const ui::TIdent& i) const { return i.Name; }
    std::string operator()(const std::vector<std::string>& set) const {
      std::string out = "[";
      for (const std::string& m : set) out += (out.size() > 1 ? ", " : "") + m;
      return out + "]";
    }
    std::string operator()(ui::TComponent* c) const { return c ? "component " + c->Name() : "nil"; }
  };
  return std::visit(Visit{}, value);
}

inline std::string ShowStored(const ui::form::TValueData& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&value)) return "'" + *s + "'";
  return ui::form::DescribeValue(value);
}

inline std::vector<std::string> UpperSorted(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names) out.push_back(Upper(n));
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Empty when `component` holds what `value` stored for `info`; otherwise what it holds instead.
inline std::string Mismatch(ui::TComponent& component, const ui::TComponent& root, const ui::TPropertyInfo& info,
                            const ui::form::TValueData& value, bool asList) {
  using namespace ui::form;
  if (asList) {
    const auto* lines = std::get_if<TStringsValue>(&value);
    const ui::TStringList* list = info.List ? info.List(component) : nullptr;
    if (!lines || !list) return "no list";
    if (list->Lines() == lines->Lines) return {};
    return "a list of " + std::to_string(list->Count()) + " other lines";
  }
  if (!info.Get) return {};
  const ui::TPropValue held = info.Get(component);
  const auto* ident = std::get_if<ui::TIdent>(&value);
  bool same = false;
  switch (info.Type) {
    case ui::TPropType::Integer: {
      const auto* i = std::get_if<std::int64_t>(&value);
      same = i && held == ui::TPropValue(*i);
      break;
    }
    case ui::TPropType::Boolean:
      same = ident && held == ui::TPropValue(ui::SameName(ident->Name, "True"));
      break;
    case ui::TPropType::String: {
      const auto* s = std::get_if<std::string>(&value);
      same = s && held == ui::TPropValue(*s);
      break;
    }
    case ui::TPropType::Enum: {
      const auto* h = std::get_if<ui::TIdent>(&held);
      same = ident && h && ui::SameName(h->Name, ident->Name);
      break;
    }
    case ui::TPropType::Set: {
      const auto* set = std::get_if<TSetValue>(&value);
      const auto* h = std::get_if<std::vector<std::string>>(&held);
      same = set && h && UpperSorted(set->Members) == UpperSorted(*h);
      break;
    }
    case ui::TPropType::Component: {
      // A link to a name the root does not have is empty, as is nil.
      ui::TComponent* expected =
          !ident || ui::SameName(ident->Name, "nil") ? nullptr : root.FindComponent(ident->Name);
      const auto* h = std::get_if<ui::TComponent*>(&held);
      same = (h && *h == expected) || (!expected && std::holds_alternative<std::monostate>(held));
      break;
    }
    case ui::TPropType::Event: {
      const auto* h = std::get_if<std::string>(&held);
      same = ident && h && (ui::SameName(ident->Name, "nil") ? h->empty() : ui::SameName(*h, ident->Name));
      break;
    }
    case ui::TPropType::StringList: return "a list read as a value";
  }
  return same ? std::string() : Show(held);
}

}  // namespace stored_values_detail

// Checks a layout that was read into `root` (which held no components before) against its syntax tree:
// the objects are the root's components in the tree's order, each of its class and name, and each holds
// the last value stored for each of its properties, by the property's getter: integers, strings and lists
// exactly, identifiers and set members ignoring ASCII case, a link as the root's component of that name
// (or none). A TabOrder is left out: it is a place among the parent's controls, applied once the whole
// layout is read and made consistent there. Gives an empty text when all is well, otherwise the first
// difference.
inline std::string CheckStoredValues(const ui::form::TObjectNode& layout, ui::TComponent& root,
                                     const ui::form::TRegistry& registry) {
  using namespace stored_values_detail;
  std::vector<const ui::form::TObjectNode*> nodes;
  const auto collect = [&](const auto& self, const ui::form::TObjectNode& node) -> void {
    nodes.push_back(&node);
    for (const ui::form::TObjectNode& child : node.Children) self(self, child);
  };
  collect(collect, layout);
  if (root.ComponentCount() != static_cast<int>(nodes.size()) - 1)
    return "the layout has " + std::to_string(nodes.size() - 1) + " objects under its root, the root owns " +
           std::to_string(root.ComponentCount());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ui::form::TObjectNode& node = *nodes[i];
    ui::TComponent& component = i == 0 ? root : *root.Components(static_cast<int>(i) - 1);
    const std::string where = "object " + node.Name + ": " + node.ClassName + " at line " +
                              std::to_string(node.Position.Line);
    if (!ui::SameName(component.ClassName(), node.ClassName))
      return where + " was made as a " + component.ClassName();
    if (i > 0 && component.Name() != node.Name) return where + " was named '" + component.Name() + "'";
    const ui::form::TClassEntry* entry = registry.Find(node.ClassName);
    if (!entry) return where + " has no registered class";
    // The last value stored for each property counts.
    std::map<std::string, const ui::form::TPropertyNode*> last;
    for (const ui::form::TPropertyNode& property : node.Properties) last[Upper(property.Name)] = &property;
    for (const auto& [key, property] : last) {
      std::string name = property->Name;
      const bool asList = key.size() > 8 && key.compare(key.size() - 8, 8, ".STRINGS") == 0 &&
                          entry->Properties->Find(name.substr(0, name.size() - 8)) &&
                          entry->Properties->Find(name.substr(0, name.size() - 8))->Type == ui::TPropType::StringList;
      if (asList) name.resize(name.size() - 8);
      const ui::TPropertyInfo* info = entry->Properties->Find(name);
      if (!info) return where + " read " + property->Name + ", which its class does not have";
      if (ui::SameName(info->Name, "TabOrder")) continue;
      const std::string held = Mismatch(component, root, *info, property->Value.Data, asList);
      if (!held.empty())
        return where + ": " + property->Name + " stored at line " + std::to_string(property->Position.Line) +
               " as " + ShowStored(property->Value.Data) + " holds " + held;
    }
  }
  return {};
}

}  // namespace testing_support
