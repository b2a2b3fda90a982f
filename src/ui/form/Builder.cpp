// The layout builder: a side-effect-free plan of every object and stored value, then its execution
// with an undo log, so that a bad layout leaves nothing behind.
#include "ui/form/Builder.h"

#include "ui/core/Exception.h"
#include "ui/core/TStringList.h"
#include "ui/form/TParser.h"
#include "ui/form/Writer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ui::form {

namespace {

constexpr std::string_view kListSuffix = ".Strings";
// A bound on the text the writer makes of the values that one object takes from its defaults.
constexpr std::size_t kWrittenPerObject = 64 * 1024;

[[noreturn]] void Fail(const std::string& message, TPosition where) {
  throw EReadError(message, where.Line, where.Column);
}

// Runs an action of the objects being loaded; an error of theirs becomes a read error at `where`, its
// message led by what context() says (called only then).
template <class Context, class F>
auto AtPosition(TPosition where, Context&& context, F&& action) -> decltype(action()) {
  try {
    return action();
  } catch (const EReadError&) {
    throw;
  } catch (const ui::Exception& e) {
    Fail(context() + ": " + e.Message(), where);
  }
}

bool EndsWithListSuffix(const std::string& name) {
  return name.size() > kListSuffix.size() &&
         SameName(std::string_view(name).substr(name.size() - kListSuffix.size()), kListSuffix);
}

// ---- Planning: every check that needs no object, done before any object is touched.

enum class TStepKind { Value, List, Reference, Event };

struct TStep {
  TStepKind Kind = TStepKind::Value;
  const TPropertyInfo* Property = nullptr;
  TPosition Position;
  TPropValue Value;                                  // Value
  const std::vector<std::string>* Lines = nullptr;   // List: the stored lines, in the tree
  std::string Name;                                  // Reference: the component's name, empty for nil
  const THandlerTable::TEntry* Handler = nullptr;    // Event: nullptr for nil
};

struct TPlannedObject {
  const TObjectNode* Node = nullptr;
  const TClassEntry* Class = nullptr;
  int Parent = -1;  // index of the enclosing object in the plan; -1 for the root
  std::vector<TStep> Steps;
};

class TPlanner {
public:
  TPlanner(const TRegistry& registry, const THandlerTable& handlers) : FRegistry(registry), FHandlers(handlers) {}

  std::vector<TPlannedObject> Plan(const TComponent& root, const TObjectNode& layout) {
    CheckKind(layout);
    if (!SameName(layout.ClassName, root.ClassName()))
      Fail("expected the root class " + root.ClassName() + ", found " + layout.ClassName, layout.ClassPosition);
    const TClassEntry* entry = FRegistry.Find(root.ClassName());
    if (!entry) Fail("class " + root.ClassName() + " is not registered", layout.ClassPosition);
    Add(layout, entry, -1);
    return std::move(FPlan);
  }

private:
  void Add(const TObjectNode& node, const TClassEntry* entry, int parent) {
    TPlannedObject planned{&node, entry, parent, {}};
    planned.Steps.reserve(node.Properties.size());
    for (const TPropertyNode& property : node.Properties)
      planned.Steps.push_back(PlanProperty(*entry, property));
    FPlan.push_back(std::move(planned));
    const int self = static_cast<int>(FPlan.size()) - 1;
    for (const TObjectNode& child : node.Children) {
      CheckKind(child);
      const TClassEntry* childEntry = FRegistry.Find(child.ClassName);
      if (!childEntry) Fail("unknown class " + child.ClassName, child.ClassPosition);
      if (!childEntry->Create) Fail("class " + child.ClassName + " cannot be made by a layout", child.ClassPosition);
      Add(child, childEntry, self);
    }
  }

  static void CheckKind(const TObjectNode& node) {
    if (node.Kind != TObjectKind::Object)
      Fail("expected 'object': inherited and inline objects are not supported", node.Position);
  }

  TStep PlanProperty(const TClassEntry& entry, const TPropertyNode& property) {
    const TPropertyTable& table = *entry.Properties;
    const TValueNode& value = property.Value;
    TStep step;
    step.Position = value.Position;
    if (EndsWithListSuffix(property.Name)) {
      const std::string stem = property.Name.substr(0, property.Name.size() - kListSuffix.size());
      const TPropertyInfo* list = table.Find(stem);
      if (list && list->Type == TPropType::StringList) {
        const auto* lines = std::get_if<TStringsValue>(&value.Data);
        if (!lines) Fail(property.Name + " expects a string list, found " + DescribeValue(value.Data), value.Position);
        if (!list->List) Fail("the list " + stem + " cannot be read", property.Position);
        step.Kind = TStepKind::List;
        step.Property = list;
        step.Lines = &lines->Lines;
        return step;
      }
    }
    const TPropertyInfo* info = table.Find(property.Name);
    if (!info) Fail("class " + entry.ClassName + " has no property " + property.Name, property.Position);
    step.Property = info;
    if (info->Type == TPropType::StringList)
      Fail("the list " + property.Name + " is stored as " + property.Name + std::string(kListSuffix),
           property.Position);
    if (info->Type == TPropType::Event ? !info->SetEvent : !info->Set)
      Fail("property " + property.Name + " cannot be read from a layout", property.Position);
    const auto* ident = std::get_if<TIdent>(&value.Data);
    const bool isNil = ident && SameName(ident->Name, "nil");
    switch (info->Type) {
      case TPropType::Integer:
        if (const auto* i = std::get_if<std::int64_t>(&value.Data)) step.Value = *i;
        else WrongType(property, "an integer");
        break;
      case TPropType::Boolean:
        if (ident && SameName(ident->Name, "True")) step.Value = true;
        else if (ident && SameName(ident->Name, "False")) step.Value = false;
        else WrongType(property, "True or False");
        break;
      case TPropType::String:
        if (const auto* s = std::get_if<std::string>(&value.Data)) step.Value = *s;
        else WrongType(property, "a string");
        break;
      case TPropType::Enum:
        if (!ident) WrongType(property, "one of " + Join(info->Idents));
        step.Value = TIdent{Canonical(*info, ident->Name, value.Position, property.Name)};
        break;
      case TPropType::Set: {
        const auto* set = std::get_if<TSetValue>(&value.Data);
        if (!set) WrongType(property, "a set of " + Join(info->Idents));
        std::vector<std::string> members;
        for (const std::string& member : set->Members)
          members.push_back(Canonical(*info, member, value.Position, property.Name));
        step.Value = std::move(members);
        break;
      }
      case TPropType::Component:
        if (!ident) WrongType(property, "a component name or nil");
        step.Kind = TStepKind::Reference;
        if (!isNil) step.Name = ident->Name;
        break;
      case TPropType::Event:
        if (!ident) WrongType(property, "a handler name or nil");
        step.Kind = TStepKind::Event;
        if (!isNil) {
          step.Handler = FHandlers.Find(ident->Name);
          if (!step.Handler) Fail("unknown handler " + ident->Name + " for " + property.Name, value.Position);
        }
        break;
      case TPropType::StringList: break;  // refused above
    }
    return step;
  }

  [[noreturn]] static void WrongType(const TPropertyNode& property, const std::string& expected) {
    Fail(property.Name + " expects " + expected + ", found " + DescribeValue(property.Value.Data),
         property.Value.Position);
  }

  // The identifier as the property table spells it; stored identifiers ignore ASCII case.
  static std::string Canonical(const TPropertyInfo& info, const std::string& name, TPosition where,
                               const std::string& property) {
    for (const std::string& known : info.Idents)
      if (SameName(known, name)) return known;
    Fail(property + " has no value " + name + "; expected one of " + Join(info.Idents), where);
  }

  static std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "nothing" : joined;
  }

  const TRegistry& FRegistry;
  const THandlerTable& FHandlers;
  std::vector<TPlannedObject> FPlan;
};

// ---- Execution: makes the objects and applies the plan; undoes everything unless it gets to the end.

class TLoader {
public:
  TLoader(TComponent& root, const THandlerTable& handlers, const TFieldTable& fields)
      : FRoot(root), FHandlers(handlers), FFields(fields), FWasLoading(root.Loading()) {
    for (int i = 0; i < root.ComponentCount(); ++i) FPreexisting.insert(root.Components(i));
  }
  TLoader(const TLoader&) = delete;
  TLoader& operator=(const TLoader&) = delete;

  ~TLoader() {
    if (!FCommitted) RollBack();
  }

  // `limits`, when given, bound the text that what was read is written as (see CheckWritable).
  void Run(const std::vector<TPlannedObject>& plan, const TRegistry& registry, const TReadLimits* limits) {
    FRoot.SetLoading(true);
    FCreated.push_back(&FRoot);
    NameObject(FRoot, *plan[0].Node);
    Apply(FRoot, plan[0]);
    for (std::size_t i = 1; i < plan.size(); ++i) {
      TComponent& component = Create(plan[i], *FCreated[static_cast<std::size_t>(plan[i].Parent)]);
      FCreated.push_back(&component);
      NameObject(component, *plan[i].Node);
      Apply(component, plan[i]);
    }
    ResolveFixUps();
    BindFields(plan);
    for (std::size_t i = 0; i < FCreated.size(); ++i)
      AtPosition(plan[i].Node->Position, [&] { return "Loaded of " + Describe(*plan[i].Node); },
                 [&] { FCreated[i]->Loaded(); });
    if (limits) CheckWritable(*plan[0].Node, registry, *limits);
    FCommitted = true;
  }

private:
  // The writer stores every property of every object, so a terse layout is written as a larger text than
  // it was read from: about ten times as large for one that names only its objects. What a layout gives
  // must be written as a text that the same limits read again, or a window that was read could not be
  // saved and read back; so a layout whose objects would be written beyond MaxTextSize is refused here,
  // as is one whose objects the writer cannot store at all. The other limits hold for the written text
  // as they held for this one: it has the same objects, nesting, strings and lists.
  void CheckWritable(const TObjectNode& layout, const TRegistry& registry, const TReadLimits& limits) const {
    std::string written;
    try {
      // Only the size is checked here, in words of its own.
      written = WriteLayout(FRoot, registry, TReadLimits::Unbounded());
    } catch (const ui::Exception& e) {
      // Components that the root held before may be ones that no layout stores; the layout is not at fault.
      if (!FPreexisting.empty()) return;
      Fail("what the layout gives cannot be written again: " + e.Message(), layout.Position);
    }
    if (written.size() > limits.MaxTextSize)
      Fail("what the layout gives would be written as " + std::to_string(written.size()) +
               " bytes of text, more than the " + std::to_string(limits.MaxTextSize) + " bytes a layout may have",
           layout.Position);
  }

  struct TFixUp {
    TComponent* Component;
    const TStep* Step;
  };

  static std::string Describe(const TObjectNode& node) {
    return node.Name.empty() ? "the " + node.ClassName : node.Name;
  }

  TComponent& Create(const TPlannedObject& planned, TComponent& parent) {
    const TObjectNode& node = *planned.Node;
    TComponent* made = AtPosition(node.ClassPosition, [&] { return "cannot make " + Describe(node); },
                                  [&] { return planned.Class->Create(&FRoot, &parent); });
    if (!made) Fail("the factory of " + node.ClassName + " made nothing", node.ClassPosition);
    if (made == &FRoot || FPreexisting.count(made))
      Fail("the factory of " + node.ClassName + " gave an existing component", node.ClassPosition);
    if (made->Owner() != &FRoot) {
      // Not in the root's list, so the roll-back would miss it; it was made for this layout, so free it.
      delete made;
      Fail("the factory of " + node.ClassName + " made a component that the root does not own", node.ClassPosition);
    }
    if (!SameName(made->ClassName(), planned.Class->ClassName))
      Fail("the factory of " + node.ClassName + " made a " + made->ClassName(), node.ClassPosition);
    made->SetLoading(true);
    return *made;
  }

  void NameObject(TComponent& component, const TObjectNode& node) {
    if (node.Name.empty() || node.Name == component.Name()) return;
    if (&component != &FRoot) {
      AtPosition(node.Position, [&] { return "cannot name " + Describe(node); }, [&] { component.SetName(node.Name); });
      return;
    }
    Remember([this, previous = FRoot.Name()] { FRoot.SetName(previous); });
    const std::string name = UniqueRootName(node.Name);
    AtPosition(node.Position, [&] { return "cannot name " + Describe(node); }, [&] { FRoot.SetName(name); });
  }

  // A second window loaded from the same layout under the same owner gets Name_1, Name_2 and so on, as
  // the platform names a second instance of a form, instead of failing on the name.
  std::string UniqueRootName(const std::string& name) const {
    const TComponent* owner = FRoot.Owner();
    const auto isFree = [&](const std::string& candidate) {
      const TComponent* other = owner ? owner->FindComponent(candidate) : nullptr;
      return !other || other == &FRoot;
    };
    if (isFree(name)) return name;
    for (int i = 1;; ++i)
      if (std::string candidate = name + "_" + std::to_string(i); isFree(candidate)) return candidate;
  }

  void Apply(TComponent& component, const TPlannedObject& planned) {
    const bool isRoot = &component == &FRoot;
    for (const TStep& step : planned.Steps) {
      const TPropertyInfo& info = *step.Property;
      const auto context = [&] { return "cannot set " + info.Name + " of " + Describe(*planned.Node); };
      switch (step.Kind) {
        case TStepKind::Value:
          if (isRoot) RememberValue(info, step.Position);
          AtPosition(step.Position, context, [&] { info.Set(component, step.Value); });
          break;
        case TStepKind::List: {
          TStringList* list = AtPosition(step.Position, context, [&] { return info.List(component); });
          if (!list) Fail(context() + ": it gives no list", step.Position);
          if (isRoot) Remember([list, previous = list->Lines()] {
              list->Clear();
              for (const std::string& line : previous) list->Add(line);
            });
          list->Clear();
          for (const std::string& line : *step.Lines) list->Add(line);
          break;
        }
        case TStepKind::Reference:
          FFixUps.push_back({&component, &step});
          break;
        case TStepKind::Event:
          if (isRoot) RememberHandler(info, step.Position);
          AtPosition(step.Position, context, [&] {
            if (step.Handler)
              info.SetEvent(component, step.Handler->Name, step.Handler->Handler);
            else
              info.SetEvent(component, std::string(), TNotifyEvent());
          });
          break;
      }
    }
  }

  void ResolveFixUps() {
    for (const TFixUp& fixUp : FFixUps) {
      const TStep& step = *fixUp.Step;
      TComponent* target = step.Name.empty() ? nullptr : FRoot.FindComponent(step.Name);
      if (fixUp.Component == &FRoot) RememberValue(*step.Property, step.Position);
      const auto context = [&] { return "cannot set " + step.Property->Name + " to " + (target ? step.Name : "nil"); };
      AtPosition(step.Position, context, [&] {
        step.Property->Set(*fixUp.Component, target ? TPropValue(target) : TPropValue());
      });
    }
  }

  void BindFields(const std::vector<TPlannedObject>& plan) {
    for (std::size_t i = 1; i < plan.size(); ++i) {
      const TObjectNode& node = *plan[i].Node;
      const TFieldTable::TEntry* field = node.Name.empty() ? nullptr : FFields.Find(node.Name);
      if (!field) continue;
      Remember([field, previous = field->Current()] { field->Bind(previous); });
      if (!field->Bind(FCreated[i]))
        Fail("the field " + field->Name + " of " + FRoot.ClassName() + " cannot hold a " + node.ClassName,
             node.Position);
    }
  }

  template <class F>
  void Remember(F&& undo) {
    FUndo.emplace_back(std::forward<F>(undo));
  }

  void RememberValue(const TPropertyInfo& info, TPosition where) {
    if (!info.Get) return;
    TPropValue previous = AtPosition(where, [&] { return "cannot read " + info.Name; }, [&] { return info.Get(FRoot); });
    Remember([this, &info, previous] { info.Set(FRoot, previous); });
  }

  void RememberHandler(const TPropertyInfo& info, TPosition where) {
    if (!info.Get) return;
    const TPropValue previous =
        AtPosition(where, [&] { return "cannot read " + info.Name; }, [&] { return info.Get(FRoot); });
    const auto* name = std::get_if<std::string>(&previous);
    if (!name) return;
    if (name->empty()) {
      Remember([this, &info] { info.SetEvent(FRoot, std::string(), TNotifyEvent()); });
    } else if (const THandlerTable::TEntry* handler = FHandlers.Find(*name)) {
      Remember([this, &info, handler] { info.SetEvent(FRoot, handler->Name, handler->Handler); });
    }
    // A handler that the table does not list cannot be bound again; it is replaced for good.
  }

  // Undoes the root's changes, frees every component that loading made, newest first, and restores the
  // root's Loading flag. Nothing may escape a destructor, so an undo step that fails is skipped.
  void RollBack() noexcept {
    for (auto undo = FUndo.rbegin(); undo != FUndo.rend(); ++undo) {
      try {
        (*undo)();
      } catch (...) {
      }
    }
    for (int i = FRoot.ComponentCount() - 1; i >= 0; --i) {
      // A destructor may free other components of the root; start again from the end of what is left.
      if (i >= FRoot.ComponentCount()) {
        i = FRoot.ComponentCount();
        continue;
      }
      TComponent* component = FRoot.Components(i);
      if (FPreexisting.count(component)) continue;
      delete component;
    }
    FRoot.SetLoading(FWasLoading);
  }

  TComponent& FRoot;
  const THandlerTable& FHandlers;
  const TFieldTable& FFields;
  bool FWasLoading = false;
  bool FCommitted = false;
  std::unordered_set<const TComponent*> FPreexisting;
  std::vector<TComponent*> FCreated;  // in creation order, the root first
  std::vector<TFixUp> FFixUps;
  std::vector<std::function<void()>> FUndo;
};

}  // namespace

void LoadLayout(TComponent& root, std::string_view text, const TRegistry& registry, const THandlerTable& handlers,
                const TFieldTable& fields, const TReadLimits& limits) {
  const TObjectNode layout = ParseLayout(text, limits);
  const std::vector<TPlannedObject> plan = TPlanner(registry, handlers).Plan(root, layout);
  TLoader loader(root, handlers, fields);
  // Writing costs as much as reading the objects, so it is only tried when the written text could come
  // near the limit. It cannot for a small layout: each byte of the text becomes at most one line of its
  // own, indented two spaces a level (a list line of '' and a blank, or A=1), or a few bytes of a string
  // (a raw control character is written as '#1'); and what an object takes from its defaults is written
  // in at most 64 KiB.
  const std::size_t perTextByte = 2 * static_cast<std::size_t>(std::max(limits.MaxDepth, 0) + 2) + 8;
  const bool mayBeTooLarge = text.size() * perTextByte + plan.size() * kWrittenPerObject > limits.MaxTextSize;
  loader.Run(plan, registry, mayBeTooLarge ? &limits : nullptr);
}

void LoadLayout(TComponent& root, const TObjectNode& layout, const TRegistry& registry, const THandlerTable& handlers,
                const TFieldTable& fields) {
  const std::vector<TPlannedObject> plan = TPlanner(registry, handlers).Plan(root, layout);
  TLoader loader(root, handlers, fields);
  loader.Run(plan, registry, nullptr);
}

}  // namespace ui::form
