// Components: named objects that own other components and can watch each other's destruction.
#pragma once

#include "ZelbranExport.h"

#include "ui/core/TObject.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ui {

enum class TOperation { opInsert, opRemove };

// A TComponent may have an owner, which frees it together with the owner's other components in the
// reverse of their creation order. A component freed by itself leaves its owner's list first.
// Components can ask to be told when another one is destroyed (FreeNotification); Notification runs,
// with opRemove, while the destroyed component is still a valid TComponent, so the watcher can drop
// its reference. A watch runs one way and is dropped on its own: two components that watch each other
// hold two watches, and dropping one leaves the other. A destroyed component is also announced to the
// components it watched, so either side may keep a reference to the other. Loading is set while a
// stored layout is being read into the component.
class ZELBRAN_EXPORT TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  std::string ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  // Throws EInvalidOperation when another component of the same owner already has the name
  // (compared without regard to ASCII case) or the name is not an identifier.
  virtual void SetName(const std::string& name);

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const;
  // The owned component of that name (ASCII case ignored), or nullptr.
  TComponent* FindComponent(const std::string& name) const;

  // Asks for Notification(this, opRemove) on `watcher` when this component is destroyed. Asking twice
  // makes one watch. RemoveFreeNotification drops that watch only, not one of this on `watcher`.
  void FreeNotification(TComponent* watcher);
  void RemoveFreeNotification(TComponent* watcher);

  // Frees the owned components, newest first. Destructors of classes whose owned components depend on
  // state of the class itself call it first; ~TComponent calls it for everything left.
  void DestroyComponents();

  bool Loading() const { return FLoading; }
  void SetLoading(bool loading) { FLoading = loading; }
  // End-of-loading notification, sent by the layout reader after every reference has been resolved.
  virtual void Loaded() { FLoading = false; }

protected:
  virtual void Notification(TComponent* component, TOperation operation);

private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  // The named ones among FComponents, by name in lower case, so that a form of many components finds
  // and names each of them in constant time.
  std::unordered_map<std::string, TComponent*> FNameIndex;
  std::vector<TComponent*> FFreeNotifies;  // the components that watch this one
  std::vector<TComponent*> FWatching;      // the components that this one watches
  bool FLoading = false;
};

// ASCII case-insensitive equality, as component and property names compare. Inline: the reader calls it
// for every name it looks up, and most calls end at the lengths.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace ui
