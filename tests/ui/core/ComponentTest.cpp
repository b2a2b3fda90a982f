// Ownership, naming and free notification of components; string lists.
#include "ui/core/Exception.h"
#include "ui/core/TComponent.h"
#include "ui/core/TStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its destruction and the removals it is told of.
class Probe : public ui::TComponent {
public:
  // A null owner leaves the probe to be deleted by the test; with an owner, the owner's
  // destruction frees it.
  Probe(ui::TComponent* owner, std::string tag, std::vector<std::string>& log)
      : ui::TComponent(owner), FTag(std::move(tag)), FLog(log) {}
  ~Probe() override { FLog.push_back("free " + FTag); }
  ui::TComponent* Watched = nullptr;

protected:
  // Only the removal of the watched component is recorded. Watched is emptied first, so no probe
  // keeps the address of a freed target.
  void Notification(ui::TComponent* c, ui::TOperation op) override {
    if (op == ui::TOperation::opRemove && c == Watched) {
      Watched = nullptr;
      FLog.push_back(FTag + " saw removal");
    }
  }

private:
  std::string FTag;
  // Held by reference, so the vector must outlive every probe that logs to it; the tests declare
  // it before they create any.
  std::vector<std::string>& FLog;
};

}  // namespace

TEST(Component, OwnerFreesInReverseCreationOrder) {
  std::vector<std::string> log;
  auto* owner = new Probe(nullptr, "owner", log);
  new Probe(owner, "a", log);
  auto* b = new Probe(owner, "b", log);
  new Probe(owner, "c", log);
  // Freeing b by hand must also take it out of the owner, otherwise the owner would free it a
  // second time.
  delete b;  // leaves the owner's list
  EXPECT_EQ(owner->ComponentCount(), 2);
  delete owner;
  // The body of ~Probe runs before the base destructor frees the owned components, so "free owner"
  // comes before "free c" and "free a".
  EXPECT_EQ(log, (std::vector<std::string>{"free b", "free owner", "free c", "free a"}));
}

TEST(Component, FindComponentIgnoresAsciiCaseAndNamesAreUnique) {
  ui::TComponent owner(nullptr);
  auto* edit = new ui::TComponent(&owner);
  edit->SetName("FirstName");
  EXPECT_EQ(owner.FindComponent("firstname"), edit);
  EXPECT_EQ(owner.FindComponent("Missing"), nullptr);
  auto* other = new ui::TComponent(&owner);
  // FIRSTNAME differs from FirstName in case alone and so clashes with its sibling, while "1st" is
  // refused for its leading digit. Both attempts leave the name empty.
  EXPECT_THROW(other->SetName("FIRSTNAME"), ui::EInvalidOperation);
  EXPECT_THROW(other->SetName("1st"), ui::EInvalidOperation);
  EXPECT_EQ(other->Name(), "");
}

TEST(Component, FreeNotificationReachesTheWatcherEitherWay) {
  std::vector<std::string> log;
  auto* watcher = new Probe(nullptr, "watcher", log);
  auto* target = new Probe(nullptr, "target", log);
  watcher->Watched = target;
  target->FreeNotification(watcher);
  delete target;
  EXPECT_EQ(watcher->Watched, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"free target", "watcher saw removal"}));

  // A watcher that goes first unhooks itself: the target's later destruction touches nothing freed.
  auto* target2 = new Probe(nullptr, "target2", log);
  target2->FreeNotification(watcher);
  delete watcher;
  delete target2;
}

TEST(Component, TwoWatchesBetweenTheSameComponentsAreDroppedOneByOne) {
  std::vector<std::string> log;
  auto* a = new Probe(nullptr, "a", log);
  auto* b = new Probe(nullptr, "b", log);
  a->Watched = b;
  b->Watched = a;
  b->FreeNotification(a);
  a->FreeNotification(b);
  b->RemoveFreeNotification(a);  // a stops watching b; b still watches a
  // With the notification withdrawn nothing would clear this pointer when b dies, so it is emptied
  // by hand.
  a->Watched = nullptr;
  delete a;
  EXPECT_EQ(b->Watched, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"free a", "b saw removal"}));
  delete b;
}

TEST(StringList, AssignCopiesAndNilLeavesTheListAlone) {
  ui::TStringList list, source;
  list.Add("keep");
  try {
    list.Assign(nullptr);
    FAIL() << "no error";
  } catch (const ui::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TStringList");
  }
  // The nil must be refused before the old content is cleared, or "keep" would be lost.
  EXPECT_EQ(list.Count(), 1);
  source.Add("Sister");
  source.Add("Sister");
  list.Assign(&source);
  // Emptying the source shows that the list holds copies. Both equal entries must survive, as the
  // list does not merge duplicates.
  source.Clear();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(1), "Sister");
  // With two entries the valid indexes are 0 and 1, so an index equal to the count already throws.
  EXPECT_THROW(list.Strings(2), ui::EInvalidOperation);
}
