// Writing a root component and everything it owns as a stored layout, the inverse of LoadLayout.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TComponent.h"
#include "ui/form/LayoutTree.h"
#include "ui/form/ReadLimits.h"
#include "ui/form/TRegistry.h"

#include <string>

namespace ui::form {

// The tree that stores `root`: its name, class and stored properties, then each component it owns,
// nested by the registry's ParentOf and otherwise in creation order. Properties come in stored order, as
// the class's table lists them, skipping those whose Stored predicate says no, a list without lines
// (stored as X.Strings), an empty reference or one to a component that the root's name lookup does not
// give, an unbound event, and Name, which the object header carries. Throws EInvalidOperation for a
// component whose class is not registered, or (but for the root) has no factory to make it when read,
// and EConvertError for a value that no layout can hold (an enumeration value without an identifier, a
// string that is not UTF-8).
ZELBRAN_EXPORT TObjectNode DescribeLayout(const TComponent& root, const TRegistry& registry);

// The canonical text of a tree: two spaces of indent per level, one property per line, strings quoted
// with control characters as #nn codes, lists one line per string. ParseLayout gives the same tree back
// under the same limits. Throws EConvertError for a tree that no text can say (a name that is not an
// identifier, an empty list, a number that is not finite, a string that is not UTF-8), and for one that
// the reader would refuse under `limits` (too long a string, list or text, too many objects, too deep),
// its message naming the object or property and ending in the reader's own words ("Text of Zelbran1
// cannot be written as a layout that reads back: string longer than the limit of 65536 bytes").
ZELBRAN_EXPORT std::string FormatLayout(const TObjectNode& layout, const TReadLimits& limits = {});

// FormatLayout(DescribeLayout(root, registry), limits).
ZELBRAN_EXPORT std::string WriteLayout(const TComponent& root, const TRegistry& registry,
                                       const TReadLimits& limits = {});

}  // namespace ui::form
