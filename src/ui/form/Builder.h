// Loading a stored layout into an existing root component: the builder behind every stored window.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TComponent.h"
#include "ui/form/LayoutTree.h"
#include "ui/form/ReadLimits.h"
#include "ui/form/TFieldTable.h"
#include "ui/form/THandlerTable.h"
#include "ui/form/TRegistry.h"

#include <string_view>

namespace ui::form {

// Reads a layout into `root`, whose class must be the one the layout's root object names and must be
// registered (with or without a factory). Everything is checked against the registry, the property
// tables and the handler table before any object is touched; then, with Loading set on each object
// while it is read:
//   1. the root gets its name (with a suffix _1, _2, ... when its owner already has a component of that
//      name) and its stored values, in stored order; then each child, in stored order, is
//      made by its class's factory with the root as owner and the enclosing object as parent, named, and
//      given its stored values in stored order;
//   2. a stored list (X.Strings) is cleared and refilled line by line in the list object the property
//      gives, never through the property's setter;
//   3. a component reference is recorded as a fix-up, and a handler name is bound to the root's handler
//      of that name;
//   4. after the whole tree: each fix-up is set to the root's component of that name (none when there is
//      no such component, or for nil), the root's fields are bound to the components of their names, and
//      Loaded() runs on every object in creation order, the root first.
// What was read must be written again as a text that the same limits read: a layout whose objects the
// writer would store in more than limits.MaxTextSize bytes, or could not store, is refused too.
// On any error the result is an EReadError with the line and column of the text at fault; every
// component made so far is freed, and the root's stored values, name, fields and Loading flag are put
// back as they were, as far as their getters let them be read. A non-ui exception (bad_alloc) is passed
// on after the same clean-up.
ZELBRAN_EXPORT void LoadLayout(TComponent& root, std::string_view text, const TRegistry& registry,
                               const THandlerTable& handlers = {}, const TFieldTable& fields = {},
                               const TReadLimits& limits = {});

// The same for a layout already parsed, which no limits bound.
ZELBRAN_EXPORT void LoadLayout(TComponent& root, const TObjectNode& layout, const TRegistry& registry,
                               const THandlerTable& handlers = {}, const TFieldTable& fields = {});

}  // namespace ui::form
