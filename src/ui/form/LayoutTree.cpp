// Equality and descriptions of layout syntax trees.
#include "ui/form/LayoutTree.h"

namespace ui::form {

// Compares layout trees by content, from an object through its properties and values into
// collection items, whose properties lead back to the same operators. Lists must match in order,
// and values of different kinds are unequal, so integer 1 differs from floating-point 1.0.
bool operator==(const TCollectionValue& a, const TCollectionValue& b) { return a.Items == b.Items; }

bool operator==(const TValueNode& a, const TValueNode& b) { return a.Data == b.Data; }

bool operator==(const TPropertyNode& a, const TPropertyNode& b) { return a.Name == b.Name && a.Value == b.Value; }

bool operator==(const TCollectionItem& a, const TCollectionItem& b) { return a.Properties == b.Properties; }

// Names are compared exactly here, so two objects whose names differ only in case are unequal.
bool operator==(const TObjectNode& a, const TObjectNode& b) {
  return a.Kind == b.Kind && a.Name == b.Name && a.ClassName == b.ClassName && a.Properties == b.Properties &&
         a.Children == b.Children;
}

std::string DescribeValue(const TValueData& value) {
  // One overload per alternative of TValueData; std::visit needs a match for each of them to
  // compile.
  struct Describe {
    std::string operator()(std::int64_t) const { return "an integer"; }
    std::string operator()(double) const { return "a floating-point number"; }
    std::string operator()(const std::string&) const { return "a string"; }
    std::string operator()(const TIdent& i) const { return "the identifier " + i.Name; }
    std::string operator()(const TSetValue&) const { return "a set"; }
    std::string operator()(const TStringsValue&) const { return "a string list"; }
    std::string operator()(const TCollectionValue&) const { return "a collection"; }
    std::string operator()(const TBinaryValue&) const { return "binary data"; }
  };
  return std::visit(Describe{}, value);
}

}  // namespace ui::form
