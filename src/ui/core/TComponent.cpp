// Ownership, naming and free notification of components.
#include "ui/core/TComponent.h"

#include "ui/core/Exception.h"

#include <algorithm>
#include <iterator>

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

std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace


TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Watchers hear of the destruction first, while every reference to this object is still theirs to drop,
  // then the components this one watched. Each is unhooked before it is told, and taken from the lists
  // one at a time, so one that a Notification frees leaves the lists by itself and is not told.
  while (!FFreeNotifies.empty() || !FWatching.empty()) {
    TComponent* partner = !FFreeNotifies.empty() ? FFreeNotifies.back() : FWatching.back();
    Erase(FFreeNotifies, partner);
    Erase(FWatching, partner);
    Erase(partner->FFreeNotifies, this);
    Erase(partner->FWatching, this);
    partner->Notification(this, TOperation::opRemove);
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
  if (FOwner) {
    if (!FName.empty()) FOwner->FNameIndex.erase(NameKey(FName));
    if (!name.empty()) FOwner->FNameIndex[NameKey(name)] = this;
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
  const auto found = FNameIndex.find(NameKey(name));
  return found == FNameIndex.end() ? nullptr : found->second;
}

void TComponent::FreeNotification(TComponent* watcher) {
  if (!watcher || watcher == this) return;
  // Both sides record the watch, so whichever goes first unhooks itself from the survivor.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), watcher) != FFreeNotifies.end()) return;
  FFreeNotifies.push_back(watcher);
  watcher->FWatching.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* watcher) {
  if (!watcher) return;
  Erase(FFreeNotifies, watcher);
  Erase(watcher->FWatching, this);
}

void TComponent::DestroyComponents() {
  // Each destructor removes its component from FComponents, so take the newest until none is left.
  while (!FComponents.empty()) delete FComponents.back();
}

void TComponent::Notification(TComponent* /*component*/, TOperation /*operation*/) {}

void TComponent::InsertComponent(TComponent* component) {
  component->FOwner = this;
  FComponents.push_back(component);
  if (!component->FName.empty()) FNameIndex.emplace(NameKey(component->FName), component);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, TOperation::opRemove);
  // Components mostly go newest first (DestroyComponents frees them so), so look from the end.
  const auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
  if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
  if (!component->FName.empty()) {
    const auto named = FNameIndex.find(NameKey(component->FName));
    if (named != FNameIndex.end() && named->second == component) FNameIndex.erase(named);
  }
  component->FOwner = nullptr;
}

}  // namespace ui
