// The layout writer: component tree to syntax tree, syntax tree to canonical text.
#include "ui/form/Writer.h"

#include "ui/core/Exception.h"
#include "ui/core/TStringList.h"
#include "ui/form/TLexer.h"
#include "ui/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace ui::form {

namespace {

constexpr std::size_t kBinaryBytesPerLine = 32;
constexpr const char* kHexDigits = "0123456789ABCDEF";

// ---- Components to tree.

class TDescriber {
public:
  TDescriber(const TComponent& root, const TRegistry& registry) : FRoot(root), FRegistry(registry) {}

  TObjectNode Describe() {
    // Children in creation order under their parents; a parent outside the root's components means
    // the root itself.
    std::map<const TComponent*, bool> owned;
    for (int i = 0; i < FRoot.ComponentCount(); ++i) owned[FRoot.Components(i)] = true;
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
      const TComponent* component = FRoot.Components(i);
      const TComponent* parent = FRegistry.ParentOf(*component);
      FChildren[parent && owned.count(parent) ? parent : &FRoot].push_back(component);
    }
    TObjectNode layout = DescribeObject(FRoot);
    if (FWritten != FRoot.ComponentCount())
      throw EInvalidOperation("Components of " + FRoot.Name() + " whose parents form a cycle cannot be written");
    return layout;
  }

private:
  TObjectNode DescribeObject(const TComponent& component) {
    const TClassEntry* entry = FRegistry.Find(component.ClassName());
    if (!entry)
      throw EInvalidOperation("Class " + component.ClassName() + " of " + component.Name() +
                              " is not registered, so it cannot be written");
    TObjectNode node;
    node.Name = component.Name();
    node.ClassName = entry->ClassName;
    for (const TPropertyInfo* info : entry->Properties->All())
      if (std::optional<TPropertyNode> property = DescribeProperty(component, *info))
        node.Properties.push_back(std::move(*property));
    const auto children = FChildren.find(&component);
    if (children != FChildren.end())
      for (const TComponent* child : children->second) {
        ++FWritten;
        node.Children.push_back(DescribeObject(*child));
      }
    return node;
  }

  std::optional<TPropertyNode> DescribeProperty(const TComponent& component, const TPropertyInfo& info) const {
    // The object header carries the name.
    if (SameName(info.Name, "Name")) return std::nullopt;
    if (info.Stored && !info.Stored(component)) return std::nullopt;
    TPropertyNode node;
    node.Name = info.Name;
    if (info.Type == TPropType::StringList) {
      if (!info.List) return std::nullopt;
      // List gives the object's own list for reading and filling; the writer only reads it.
      const TStringList* list = info.List(const_cast<TComponent&>(component));
      if (!list || list->Count() == 0) return std::nullopt;
      node.Name += ".Strings";
      node.Value.Data = TStringsValue{list->Lines()};
      return node;
    }
    if (!info.Get) return std::nullopt;
    const TPropValue value = info.Get(component);
    const auto wrongType = [&]() -> TPropertyNode {
      throw EConvertError("Property " + info.Name + " of " + component.Name() + " gave a value of the wrong type");
    };
    switch (info.Type) {
      case TPropType::Integer: {
        const auto* i = std::get_if<std::int64_t>(&value);
        if (!i) return wrongType();
        node.Value.Data = *i;
        return node;
      }
      case TPropType::Boolean: {
        const auto* b = std::get_if<bool>(&value);
        if (!b) return wrongType();
        node.Value.Data = TIdent{*b ? "True" : "False"};
        return node;
      }
      case TPropType::String: {
        const auto* s = std::get_if<std::string>(&value);
        if (!s) return wrongType();
        if (!IsValidUtf8(*s))
          throw EConvertError("Property " + info.Name + " of " + component.Name() + " is not valid UTF-8");
        node.Value.Data = *s;
        return node;
      }
      case TPropType::Enum: {
        const auto* ident = std::get_if<TIdent>(&value);
        if (!ident) return wrongType();
        if (ident->Name.empty())
          throw EConvertError("Property " + info.Name + " of " + component.Name() + " has no identifier for its value");
        node.Value.Data = *ident;
        return node;
      }
      case TPropType::Set: {
        const auto* members = std::get_if<std::vector<std::string>>(&value);
        if (!members) return wrongType();
        node.Value.Data = TSetValue{*members};
        return node;
      }
      case TPropType::Component: {
        if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
        const auto* target = std::get_if<TComponent*>(&value);
        if (!target) return wrongType();
        // A link the reader could not find again by name is not stored, as an empty one is not.
        if (!*target || (*target)->Name().empty() || FRoot.FindComponent((*target)->Name()) != *target)
          return std::nullopt;
        node.Value.Data = TIdent{(*target)->Name()};
        return node;
      }
      case TPropType::Event: {
        const auto* handler = std::get_if<std::string>(&value);
        if (!handler) return wrongType();
        if (handler->empty()) return std::nullopt;
        node.Value.Data = TIdent{*handler};
        return node;
      }
      case TPropType::StringList: break;  // handled above
    }
    return std::nullopt;
  }

  const TComponent& FRoot;
  const TRegistry& FRegistry;
  std::map<const TComponent*, std::vector<const TComponent*>> FChildren;
  int FWritten = 0;
};

// ---- Tree to text.

void CheckIdentifier(const std::string& name, const char* what) {
  if (!IsIdentifier(name)) throw EConvertError("'" + name + "' is not an identifier, so it cannot be written as " + what);
}

void CheckDottedName(const std::string& name) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = name.find('.', start);
    CheckIdentifier(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start), "a property name");
    if (dot == std::string::npos) return;
    start = dot + 1;
  }
}

std::string QuoteString(const std::string& text) {
  std::string out;
  bool quoted = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t from = pos;
    const auto c = DecodeUtf8(text, pos);
    if (!c) throw EConvertError("A string that is not valid UTF-8 cannot be written");
    // Control characters, C1 ones included, are written as codes so that the text shows them.
    if (*c < 0x20 || (*c >= 0x7F && *c < 0xA0)) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(static_cast<unsigned>(*c));
      continue;
    }
    if (!quoted) out += '\'';
    quoted = true;
    if (*c == '\'') out += '\'';
    out.append(text, from, pos - from);
  }
  if (quoted) out += '\'';
  return out.empty() ? "''" : out;
}

std::string FormatFloat(double value) {
  if (!std::isfinite(value)) throw EConvertError("A number that is not finite cannot be written");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Without a point or an exponent the reader would take it for an integer.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

class TFormatter {
public:
  std::string Format(const TObjectNode& layout) {
    WriteObject(layout, 0);
    return std::move(FOut);
  }

private:
  void Indent(int level) { FOut.append(static_cast<std::size_t>(level) * 2, ' '); }

  void WriteObject(const TObjectNode& node, int level) {
    CheckIdentifier(node.ClassName, "a class name");
    Indent(level);
    FOut += node.Kind == TObjectKind::Inherited ? "inherited " : node.Kind == TObjectKind::Inline ? "inline " : "object ";
    if (!node.Name.empty()) {
      CheckIdentifier(node.Name, "an object name");
      FOut += node.Name + ": ";
    }
    FOut += node.ClassName + '\n';
    for (const TPropertyNode& property : node.Properties) WriteProperty(property, level + 1);
    for (const TObjectNode& child : node.Children) WriteObject(child, level + 1);
    Indent(level);
    FOut += "end\n";
  }

  void WriteProperty(const TPropertyNode& property, int level) {
    CheckDottedName(property.Name);
    Indent(level);
    FOut += property.Name + " = ";
    WriteValue(property.Value.Data, level);
    FOut += '\n';
  }

  void WriteValue(const TValueData& value, int level) {
    struct Visit {
      TFormatter& F;
      int Level;
      void operator()(std::int64_t i) const { F.FOut += std::to_string(i); }
      void operator()(double d) const { F.FOut += FormatFloat(d); }
      void operator()(const std::string& s) const { F.FOut += QuoteString(s); }
      void operator()(const TIdent& i) const {
        CheckIdentifier(i.Name, "a value");
        F.FOut += i.Name;
      }
      void operator()(const TSetValue& set) const {
        F.FOut += '[';
        for (std::size_t i = 0; i < set.Members.size(); ++i) {
          CheckIdentifier(set.Members[i], "a set member");
          F.FOut += (i ? ", " : "") + set.Members[i];
        }
        F.FOut += ']';
      }
      void operator()(const TStringsValue& strings) const {
        if (strings.Lines.empty()) throw EConvertError("A list without lines cannot be written");
        F.FOut += '(';
        for (const std::string& line : strings.Lines) {
          F.FOut += '\n';
          F.Indent(Level + 1);
          F.FOut += QuoteString(line);
        }
        F.FOut += ')';
      }
      void operator()(const TCollectionValue& collection) const {
        F.FOut += '<';
        for (const TCollectionItem& item : collection.Items) {
          F.FOut += '\n';
          F.Indent(Level + 1);
          F.FOut += "item\n";
          for (const TPropertyNode& property : item.Properties) F.WriteProperty(property, Level + 2);
          F.Indent(Level + 1);
          F.FOut += "end";
        }
        F.FOut += '>';
      }
      void operator()(const TBinaryValue& binary) const {
        F.FOut += '{';
        for (std::size_t i = 0; i < binary.Bytes.size(); ++i) {
          if (i % kBinaryBytesPerLine == 0) {
            F.FOut += '\n';
            F.Indent(Level + 1);
          }
          F.FOut += kHexDigits[binary.Bytes[i] >> 4];
          F.FOut += kHexDigits[binary.Bytes[i] & 0x0F];
        }
        F.FOut += '}';
      }
    };
    std::visit(Visit{*this, level}, value);
  }

  std::string FOut;
};

}  // namespace

TObjectNode DescribeLayout(const TComponent& root, const TRegistry& registry) {
  return TDescriber(root, registry).Describe();
}

std::string FormatLayout(const TObjectNode& layout) { return TFormatter().Format(layout); }

std::string WriteLayout(const TComponent& root, const TRegistry& registry) {
  return FormatLayout(DescribeLayout(root, registry));
}

}  // namespace ui::form
