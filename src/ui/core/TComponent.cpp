// Ownership, naming and free notification of components.
#include "ui/core/TComponent.h"

#include "ui/core/Exception.h"

#include <algorithm>

namespace ui {

namespace {

bool IsIdentifier(const std::string& name) {
  if (name.empty()) return true;  // an unnamed component
  auto identStart = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!identStart(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return identStart(c) || (c >= '0' && c <= '9'); });
}

void Erase(std::vector<TComponent*>& list, TComponent* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace


TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Watchers hear of the destruction first, while every reference to this object is still theirs to drop.
  std::vector<TComponent*> watchers;
  watchers.swap(FFreeNotifies);
  for (TComponent* watcher : watchers) {
    Erase(watcher->FFreeNotifies, this);
    watcher->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  if (!IsIdentifier(name)) throw EInvalidOperation("'" + name + "' is not a valid component name");
  if (FOwner && !name.empty()) {
    TComponent* other = FOwner->FindComponent(name);
    if (other && other != this) throw EInvalidOperation("A component named " + name + " already exists");
  }
  FName = name;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EInvalidOperation("Component index out of bounds (" + std::to_string(index) + ")");
  return FComponents[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameName(c->FName, name)) return c;
  return nullptr;
}

void TComponent::FreeNotification(TComponent* watcher) {
  if (!watcher || watcher == this) return;
  // Both sides keep the other, so whichever goes first unhooks itself from the survivor.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), watcher) == FFreeNotifies.end())
    FFreeNotifies.push_back(watcher);
  if (std::find(watcher->FFreeNotifies.begin(), watcher->FFreeNotifies.end(), this) == watcher->FFreeNotifies.end())
    watcher->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* watcher) {
  if (!watcher) return;
  Erase(FFreeNotifies, watcher);
  Erase(watcher->FFreeNotifies, this);
}

void TComponent::DestroyComponents() {
  // Each destructor removes its component from FComponents, so take the newest until none is left.
  while (!FComponents.empty()) delete FComponents.back();
}

void TComponent::Notification(TComponent* /*component*/, TOperation /*operation*/) {}

void TComponent::InsertComponent(TComponent* component) {
  component->FOwner = this;
  FComponents.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, TOperation::opRemove);
  Erase(FComponents, component);
  component->FOwner = nullptr;
}

}  // namespace ui
