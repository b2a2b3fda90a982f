// The layout writer: component tree to syntax tree, syntax tree to canonical text.
#include "ui/form/Writer.h"

#include "ui/core/Exception.h"
#include "ui/core/TStringList.h"
#include "ui/form/TLexer.h"
#include "ui/core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace ui::form {

namespace {

// Storing runs in two passes joined by the TObjectNode tree. TDescriber groups live components
// under their parents and reads their values through the registry's property tables; TFormatter
// then walks the tree and appends text, checking names and limits as it goes. Each class gathers
// its result and a running count in members, so an instance serves one call, and the functions at
// the end make a new one each time. A component, value or name that cannot be stored ends the pass
// with an exception, so no partial result is returned.
constexpr std::size_t kBinaryBytesPerLine = 32;
constexpr const char* kHexDigits = "0123456789ABCDEF";

// ---- Components to tree.

class TDescriber {
public:
  // Both arguments are kept by reference and must outlive the describer.
  TDescriber(const TComponent& root, const TRegistry& registry) : FRoot(root), FRegistry(registry) {}

  // Sorts the components into FChildren first, since DescribeObject reads that map while it
  // recurses, and compares the counts last, when the recursion is over.
  TObjectNode Describe() {
    // Children in creation order under their parents; a parent outside the root's components means
    // the root itself.
    std::map<const TComponent*, bool> owned;
    // Only the presence of a key matters here; the bool is not read.
    for (int i = 0; i < FRoot.ComponentCount(); ++i) owned[FRoot.Components(i)] = true;
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
      const TComponent* component = FRoot.Components(i);
      const TComponent* parent = FRegistry.ParentOf(*component);
      // A null parent, the root itself and a component of some other owner all end up in the
      // root's list. Each component goes into exactly one list, which is what makes the count
      // below meaningful.
      FChildren[parent && owned.count(parent) ? parent : &FRoot].push_back(component);
    }
    TObjectNode layout = DescribeObject(FRoot);
    // If A's parent is B and B's is A, neither is reachable from the root, so the recursion skips
    // both and FWritten stays two short. Without this check they would vanish from the layout
    // silently.
    if (FWritten != FRoot.ComponentCount())
      throw EInvalidOperation("Components of " + FRoot.Name() + " whose parents form a cycle cannot be written");
    return layout;
  }

private:
  // Builds the node for one component and, through FChildren, for everything beneath it. The class
  // name is taken from the registry entry rather than from the component.
  TObjectNode DescribeObject(const TComponent& component) {
    const TClassEntry* entry = FRegistry.Find(component.ClassName());
    if (!entry)
      throw EInvalidOperation("Class " + component.ClassName() + " of " + component.Name() +
                              " is not registered, so it cannot be written");
    // The reader makes every object but the root by its class's factory.
    if (&component != &FRoot && !entry->Create)
      throw EInvalidOperation(component.Name() + " cannot be written as a layout that reads back: class " +
                              entry->ClassName + " cannot be made by a layout");
    TObjectNode node;
    node.Name = component.Name();
    node.ClassName = entry->ClassName;
    // The table's order becomes the order of the properties in the text.
    for (const TPropertyInfo* info : entry->Properties->All())
      if (std::optional<TPropertyNode> property = DescribeProperty(component, *info))
        node.Properties.push_back(std::move(*property));
    // A component without children has no entry in the map.
    const auto children = FChildren.find(&component);
    if (children != FChildren.end())
      for (const TComponent* child : children->second) {
        // The root is not counted, as it does not pass through here, so a complete walk ends at
        // exactly ComponentCount().
        ++FWritten;
        node.Children.push_back(DescribeObject(*child));
      }
    return node;
  }

  // An empty result means that the property is left out; an exception means that it has a value
  // which cannot be stored. The alternative held by the value must match info.Type, and each case
  // checks that before using it.
  std::optional<TPropertyNode> DescribeProperty(const TComponent& component, const TPropertyInfo& info) const {
    // The object header carries the name.
    if (SameName(info.Name, "Name")) return std::nullopt;
    if (info.Stored && !info.Stored(component)) return std::nullopt;
    TPropertyNode node;
    node.Name = info.Name;
    // Lists are handled ahead of the Get check because they are read through List, so their table
    // entry needs no Get.
    if (info.Type == TPropType::StringList) {
      if (!info.List) return std::nullopt;
      // List gives the object's own list for reading and filling; the writer only reads it.
      const TStringList* list = info.List(const_cast<TComponent&>(component));
      if (!list || list->Count() == 0) return std::nullopt;
      // A property Items is stored as "Items.Strings"; CheckDottedName later accepts the two parts
      // separately.
      node.Name += ".Strings";
      node.Value.Data = TStringsValue{list->Lines()};
      return node;
    }
    if (!info.Get) return std::nullopt;
    const TPropValue value = info.Get(component);
    // Always throws; the return type is there only so that the cases can say "return wrongType()".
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
        // Stored as an identifier, not a string, so the formatter writes it without quotes.
        node.Value.Data = TIdent{*b ? "True" : "False"};
        return node;
      }
      case TPropType::String: {
        const auto* s = std::get_if<std::string>(&value);
        if (!s) return wrongType();
        // QuoteString would refuse such a string too, but only here are the property and component
        // known for the message.
        if (!IsValidUtf8(*s))
          throw EConvertError("Property " + info.Name + " of " + component.Name() + " is not valid UTF-8");
        node.Value.Data = *s;
        return node;
      }
      case TPropType::Enum: {
        const auto* ident = std::get_if<TIdent>(&value);
        if (!ident) return wrongType();
        // Only emptiness is tested here; a name that is otherwise malformed is refused by
        // CheckIdentifier when the text is written.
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
  // Filled by Describe before the first DescribeObject; the root is a key like any other parent.
  std::map<const TComponent*, std::vector<const TComponent*>> FChildren;
  int FWritten = 0;
};

// ---- Tree to text.

void CheckIdentifier(const std::string& name, const char* what) {
  if (!IsIdentifier(name)) throw EConvertError("'" + name + "' is not an identifier, so it cannot be written as " + what);
}

// Checks each part between dots on its own: "Items.Strings" gives "Items" and then "Strings". A
// leading, trailing or doubled dot hands CheckIdentifier an empty part.
void CheckDottedName(const std::string& name) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = name.find('.', start);
    CheckIdentifier(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start), "a property name");
    if (dot == std::string::npos) return;
    start = dot + 1;
  }
}

// Alternates between quoted runs and #nn codes, with `quoted` telling whether a run is open. The
// text a, line feed, b'c comes out as 'a'#10'b''c': the line feed closes the first run, b opens
// the second, and the inner quote is doubled.
std::string QuoteString(const std::string& text) {
  std::string out;
  bool quoted = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // DecodeUtf8 moves pos past the character, so the bytes from `from` to pos are its original
    // encoding and can be copied unchanged.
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
  // A text that ends in a control character has no run left to close.
  if (quoted) out += '\'';
  return out.empty() ? "''" : out;
}

// Uses the shortest digits that read back as the same double: 0.1 stays "0.1", 3.0 comes out as
// "3" and gets ".0" added, and 1e+30 is left alone because of its exponent.
std::string FormatFloat(double value) {
  if (!std::isfinite(value)) throw EConvertError("A number that is not finite cannot be written");
  char buffer[64];
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code need not be looked at.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Without a point or an exponent the reader would take it for an integer.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

// Writes a tree as text, refusing what the reader would refuse under its limits: each check is the
// reader's, in the reader's words, and names the object or property at fault.
class TFormatter {
public:
  explicit TFormatter(const TReadLimits& limits) : FLimits(limits) {}

  // The total size is known only once the whole text is built, so it is checked last. FOut is
  // moved out, which leaves the formatter used up.
  std::string Format(const TObjectNode& layout) {
    WriteObject(layout, 0);
    if (FOut.size() > FLimits.MaxTextSize) Refuse(ObjectName(layout), TextTooLongMessage(FOut.size(), FLimits));
    return std::move(FOut);
  }

private:
  // What a message calls an object: its name, or its class for an anonymous one.
  static const std::string& ObjectName(const TObjectNode& node) { return node.Name.empty() ? node.ClassName : node.Name; }

  [[noreturn]] static void Refuse(const std::string& what, const std::string& readersMessage) {
    throw EConvertError(what + " cannot be written as a layout that reads back: " + readersMessage);
  }

  // One more object or collection item, `depth` levels down (the root is at 1).
  void CountObject(int depth, const std::string& what) {
    if (depth > FLimits.MaxDepth) Refuse(what, NestedTooDeepMessage(FLimits));
    // Counted before comparing, so exactly MaxObjects objects and items pass and the next one is
    // refused.
    if (++FObjects > FLimits.MaxObjects) Refuse(what, TooManyObjectsMessage(FLimits));
  }

  void CheckString(const std::string& text, const std::string& what) const {
    // The limit applies to the raw bytes, before quotes and codes lengthen the text.
    if (text.size() > FLimits.MaxStringLength) Refuse(what, StringTooLongMessage(FLimits));
  }

  void Indent(int level) { FOut.append(static_cast<std::size_t>(level) * 2, ' '); }

  void WriteObject(const TObjectNode& node, int level) {
    CheckIdentifier(node.ClassName, "a class name");
    // Runs before the children are visited, so a tree that is too deep is refused at the first
    // level past the limit instead of recursing further.
    CountObject(level + 1, ObjectName(node));
    Indent(level);
    FOut += node.Kind == TObjectKind::Inherited ? "inherited " : node.Kind == TObjectKind::Inline ? "inline " : "object ";
    if (!node.Name.empty()) {
      CheckIdentifier(node.Name, "an object name");
      FOut += node.Name + ": ";
    }
    FOut += node.ClassName + '\n';
    // Indent and depth are equal here: the root at level 0 has depth 1, and its properties have
    // indent 1. They part ways inside collections, which is why both are passed on.
    for (const TPropertyNode& property : node.Properties) WriteProperty(property, level + 1, level + 1, node);
    for (const TObjectNode& child : node.Children) WriteObject(child, level + 1);
    Indent(level);
    FOut += "end\n";
  }

  // A property at `level` of indent, of an object or collection item `depth` levels down.
  void WriteProperty(const TPropertyNode& property, int level, int depth, const TObjectNode& object) {
    CheckDottedName(property.Name);
    Indent(level);
    FOut += property.Name + " = ";
    WriteValue(property.Value.Data, level, depth, property.Name + " of " + ObjectName(object), object);
    FOut += '\n';
  }

  // Appends the value without a line end, which WriteProperty adds. `what` names the property in
  // refusals, and `object` is handed through so that properties of nested items can still name
  // their owner.
  void WriteValue(const TValueData& value, int level, int depth, const std::string& what, const TObjectNode& object) {
    struct Visit {
      TFormatter& F;
      int Level;
      int Depth;
      const std::string& What;
      const TObjectNode& Object;
      void operator()(std::int64_t i) const { F.FOut += std::to_string(i); }
      void operator()(double d) const { F.FOut += FormatFloat(d); }
      void operator()(const std::string& s) const {
        F.CheckString(s, What);
        F.FOut += QuoteString(s);
      }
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
        // Clamping at 0 keeps a negative limit from converting to a huge unsigned number that
        // would let every list through.
        if (strings.Lines.size() > static_cast<std::size_t>(std::max(F.FLimits.MaxListLines, 0)))
          Refuse(What, ListTooLongMessage(F.FLimits));
        F.FOut += '(';
        for (const std::string& line : strings.Lines) {
          F.CheckString(line, What);
          F.FOut += '\n';
          F.Indent(Level + 1);
          F.FOut += QuoteString(line);
        }
        // The closing bracket follows the last string on its own line, as the line breaks come
        // before each string.
        F.FOut += ')';
      }
      void operator()(const TCollectionValue& collection) const {
        // The collection is a level of its own, and its items are at that level.
        if (Depth + 1 > F.FLimits.MaxDepth) Refuse(What, NestedTooDeepMessage(F.FLimits));
        // An empty collection is written as <>, but has still passed the depth check above.
        F.FOut += '<';
        for (const TCollectionItem& item : collection.Items) {
          F.CountObject(Depth + 1, What);
          F.FOut += '\n';
          F.Indent(Level + 1);
          F.FOut += "item\n";
          // An item indents its properties by two levels but is only one level deeper. For a
          // collection on the root, at indent 1 and depth 1, "item" stands at indent 2 and its
          // properties at indent 3 with depth 2.
          for (const TPropertyNode& property : item.Properties) F.WriteProperty(property, Level + 2, Depth + 1, Object);
          F.Indent(Level + 1);
          F.FOut += "end";
        }
        F.FOut += '>';
      }
      void operator()(const TBinaryValue& binary) const {
        // Bytes are counted here, not the two hex digits that each one becomes.
        if (binary.Bytes.size() > F.FLimits.MaxStringLength) Refuse(What, BinaryTooLongMessage(F.FLimits));
        F.FOut += '{';
        for (std::size_t i = 0; i < binary.Bytes.size(); ++i) {
          // Breaks come before bytes 0, 32, 64 and so on, giving up to 64 digits a line; empty
          // data is written as {}.
          if (i % kBinaryBytesPerLine == 0) {
            F.FOut += '\n';
            F.Indent(Level + 1);
          }
          // The high half goes first, so 0xA5 is written as A5.
          F.FOut += kHexDigits[binary.Bytes[i] >> 4];
          F.FOut += kHexDigits[binary.Bytes[i] & 0x0F];
        }
        F.FOut += '}';
      }
    };
    std::visit(Visit{*this, level, depth, what, object}, value);
  }

  const TReadLimits& FLimits;
  std::string FOut;
  int FObjects = 0;
};

}  // namespace

TObjectNode DescribeLayout(const TComponent& root, const TRegistry& registry) {
  return TDescriber(root, registry).Describe();
}

// Also accepts trees that did not come from DescribeLayout, so the formatter relies on none of the
// describer's checks.
std::string FormatLayout(const TObjectNode& layout, const TReadLimits& limits) {
  return TFormatter(limits).Format(layout);
}

std::string WriteLayout(const TComponent& root, const TRegistry& registry, const TReadLimits& limits) {
  return FormatLayout(DescribeLayout(root, registry), limits);
}

}  // namespace ui::form
