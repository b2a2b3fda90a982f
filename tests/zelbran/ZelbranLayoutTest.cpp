// TZelbran in a stored layout: what the writer stores and what reading it back gives.
#include "Zelbran.h"

#include "ui/form/Builder.h"
#include "ui/form/TRegistry.h"
#include "ui/form/Writer.h"
#include "zelbran/NameSplit.h"
#include "zelbran/ZelbranClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Window : ui::TForm {
  using ui::TForm::TForm;
  std::string ClassName() const override { return "TWindow"; }
};

ui::form::TRegistry Registry() { return zelbran::FormRegistry("TWindow"); }

}  // namespace

TEST(ZelbranLayout, RoundTripKeepsEveryPropertyWithoutTheWriteAccessors) {
  int beeps = 0;
  auto previous = ui::SetMessageBeepHandler([&](unsigned) { ++beeps; });
  const ui::form::TRegistry registry = Registry();

  Window source(nullptr);
  source.SetName("Form1");
  auto* z = new TZelbran(&source);
  z->SetName("Zelbran1");
  z->SetParent(&source);
  auto* first = new ui::TEdit(&source);
  first->SetName("FirstName");
  first->SetParent(&source);
  z->SetAutoFormat(false);
  z->SetRemoveGreeting(true);
  z->SetFirstNameParsedField(first);
  z->SetNicknameParsedField(first);
  z->About()->Clear();
  z->About()->Add("our own about line");
  z->GreetingParser()->Clear();  // an empty list is not stored
  z->SuffixParser()->Clear();
  z->SuffixParser()->Add("Esq.");
  z->ParticleParser()->Clear();
  z->ParticleParser()->Add("ap");
  const std::string text = ui::form::WriteLayout(source, registry);
  EXPECT_EQ(text.find("GreetingParser"), std::string::npos) << text;
  for (const char* stored : {"AutoFormat = False", "StripSpaces = True", "RemoveSuffix = False",
                             "RemoveGreeting = True", "FirstNameParsedField = FirstName",
                             "NicknameParsedField = FirstName", "About.Strings",
                             "SuffixParser.Strings", "ParticleParser.Strings"})
    EXPECT_NE(text.find(stored), std::string::npos) << stored << "\n" << text;

  Window copy(nullptr);
  ui::form::LoadLayout(copy, text, registry);
  auto* read = dynamic_cast<TZelbran*>(copy.FindComponent("Zelbran1"));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->AutoFormat());
  EXPECT_TRUE(read->RemoveGreeting());
  EXPECT_EQ(read->FirstNameParsedField(), copy.FindComponent("FirstName"));
  EXPECT_EQ(read->NicknameParsedField(), copy.FindComponent("FirstName"));
  EXPECT_EQ(read->About()->Lines(), z->About()->Lines());
  EXPECT_EQ(read->SuffixParser()->Lines(), z->SuffixParser()->Lines());
  EXPECT_EQ(read->ParticleParser()->Lines(), z->ParticleParser()->Lines());
  EXPECT_EQ(read->GreetingParser()->Lines(), zelbran::DefaultGreetings());
  EXPECT_EQ(beeps, 0);
  ui::SetMessageBeepHandler(previous);
}

TEST(ZelbranLayout, LinkToAMissingOrWrongComponentIsRefusedOrLeftEmpty) {
  const ui::form::TRegistry registry = Registry();
  Window w(nullptr);
  ui::form::LoadLayout(w, "object Form1: TWindow\n  object Zelbran1: TZelbran\n    LastNameParsedField = Nobody\n"
                          "  end\nend\n", registry);
  auto* z = dynamic_cast<TZelbran*>(w.FindComponent("Zelbran1"));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->LastNameParsedField(), nullptr);

  Window bad(nullptr);
  EXPECT_THROW(ui::form::LoadLayout(bad, "object Form1: TWindow\n  object Zelbran1: TZelbran\n    AutoFormat = 3\n"
                                         "  end\nend\n", registry),
               ui::EReadError);
  EXPECT_EQ(bad.ComponentCount(), 0);
}

// A layout may link two controls to each other (both links are kept, and freeing the form is clean), but
// not a control to itself: that is a read error at the stored link, and nothing of the layout is kept.
TEST(ZelbranLayout, ControlsLinkedToEachOtherReadAndALinkToItselfIsRefused) {
  const ui::form::TRegistry registry = Registry();
  {
    Window w(nullptr);
    ui::form::LoadLayout(w, "object Form1: TWindow\n  object Z1: TZelbran\n    FirstNameParsedField = Z2\n  end\n"
                            "  object Z2: TZelbran\n    FirstNameParsedField = Z1\n  end\nend\n", registry);
    auto* z1 = dynamic_cast<TZelbran*>(w.FindComponent("Z1"));
    auto* z2 = dynamic_cast<TZelbran*>(w.FindComponent("Z2"));
    ASSERT_TRUE(z1 && z2);
    EXPECT_EQ(z1->FirstNameParsedField(), z2);
    EXPECT_EQ(z2->FirstNameParsedField(), z1);
  }
  Window w(nullptr);
  try {
    ui::form::LoadLayout(w, "object Form1: TWindow\n  object Z1: TZelbran\n    Text = 'Ann'\n"
                            "    MiddleNameParsedField = z1\n  end\nend\n", registry);
    FAIL() << "no error";
  } catch (const ui::EReadError& e) {
    EXPECT_EQ(e.Line(), 4);
    EXPECT_EQ(e.Column(), 29);
    EXPECT_NE(std::string(e.what()).find("linked to itself"), std::string::npos) << e.what();
  }
  EXPECT_EQ(w.ComponentCount(), 0);
}

// Only a form holds controls: a control stored inside an edit, a label or a button is a read error at the
// inner object's class, and nothing of the layout is kept; placing one there in code is refused alike.
TEST(ZelbranLayout, AControlInsideOneThatCannotHoldControlsIsRefused) {
  const ui::form::TRegistry registry = Registry();
  for (const char* outer : {"TLabel", "TEdit", "TButton", "TZelbran"}) {
    Window w(nullptr);
    const std::string text = std::string("object Form1: TWindow\n  object Outer: ") + outer +
                             "\n    object Inner: TEdit\n    end\n  end\nend\n";
    try {
      ui::form::LoadLayout(w, text, registry);
      FAIL() << outer << ": no error";
    } catch (const ui::EReadError& e) {
      EXPECT_EQ(e.Line(), 3) << outer;
      EXPECT_EQ(e.Column(), 19) << outer;
      EXPECT_NE(std::string(e.what()).find(std::string("A ") + outer + " cannot hold other controls"),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(w.ComponentCount(), 0) << outer;
  }

  Window w(nullptr);
  auto* label = new ui::TLabel(&w);
  label->SetParent(&w);
  auto* edit = new ui::TEdit(&w);
  edit->SetParent(&w);
  EXPECT_THROW(edit->SetParent(label), ui::EInvalidOperation);
  EXPECT_EQ(edit->Parent(), &w);
  EXPECT_EQ(label->ControlCount(), 0);
}

// The writer stores every property, so a layout it writes is about ten times the size of a terse one that
// names only its objects. The largest such layout the reader takes, of the control that writes the most,
// is written as text that reads back and writes the same again.
TEST(ZelbranLayout, TheLargestTerseLayoutIsWrittenAsTextThatReadsBack) {
  const ui::form::TRegistry registry = Registry();
  const ui::form::TReadLimits limits;
  for (const char* cls : {"TZelbran", "TEdit"}) {
    std::string terse = "object Form1: TWindow\n";
    for (int i = 1; i < limits.MaxObjects; ++i) terse += "object C" + std::to_string(i) + ": " + cls + " end\n";
    terse += "end\n";
    Window read(nullptr);
    ui::form::LoadLayout(read, terse, registry);
    ASSERT_EQ(read.ComponentCount(), limits.MaxObjects - 1);
    const std::string written = ui::form::WriteLayout(read, registry);
    EXPECT_GT(written.size(), 8 * terse.size()) << cls;
    Window again(nullptr);
    ui::form::LoadLayout(again, written, registry);
    EXPECT_EQ(ui::form::WriteLayout(again, registry), written) << cls;
  }
}

// Under tighter limits: a terse layout that fits them, but whose objects the writer would store in more
// text than they allow, is refused at its root and leaves nothing; one just inside reads, and what it
// gives is written as a text that the same limits read again.
TEST(ZelbranLayout, ALayoutThatWouldBeWrittenBeyondTheLimitIsRefused) {
  const ui::form::TRegistry registry = Registry();
  const auto terse = [](int edits) {
    std::string text = "object Form1: TWindow\n";
    for (int i = 1; i <= edits; ++i) text += "object E" + std::to_string(i) + ": TEdit end\n";
    return text + "end\n";
  };
  Window one(nullptr);
  ui::form::LoadLayout(one, terse(1), registry);
  ui::form::TReadLimits limits;
  limits.MaxTextSize = ui::form::WriteLayout(one, registry).size() + 200;
  ASSERT_LT(terse(8).size(), limits.MaxTextSize);

  Window refused(nullptr);
  try {
    ui::form::LoadLayout(refused, terse(8), registry, {}, {}, limits);
    FAIL() << "no error";
  } catch (const ui::EReadError& e) {
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Column(), 1);
    EXPECT_NE(std::string(e.what()).find("would be written as"), std::string::npos) << e.what();
  }
  EXPECT_EQ(refused.ComponentCount(), 0);
  EXPECT_EQ(refused.Name(), "");

  Window read(nullptr);
  ui::form::LoadLayout(read, terse(1), registry, {}, {}, limits);
  const std::string written = ui::form::WriteLayout(read, registry);
  Window again(nullptr);
  ui::form::LoadLayout(again, written, registry, {}, {}, limits);
  EXPECT_EQ(ui::form::WriteLayout(again, registry), written);

  // A component that the window held before, of a class no layout stores, is not the layout's fault.
  Window holding(nullptr);
  new ui::TComponent(&holding);
  ui::form::LoadLayout(holding, terse(1), registry, {}, {}, limits);
  EXPECT_EQ(holding.ComponentCount(), 2);
}

// The casing's lists and FixCapitals are stored only where they differ from their defaults, so that a layout
// written before them reads and writes as it did; changed, they read back.
TEST(ZelbranLayout, CasingPropertiesAreStoredOnlyWhenChanged) {
  const ui::form::TRegistry registry = Registry();
  Window plain(nullptr);
  plain.SetName("Form1");
  auto* z = new TZelbran(&plain);
  z->SetName("Zelbran1");
  z->SetParent(&plain);
  const std::string untouched = ui::form::WriteLayout(plain, registry);
  for (const char* absent : {"LowerParticles", "KnownSpellings", "FixCapitals"})
    EXPECT_EQ(untouched.find(absent), std::string::npos) << absent << "\n" << untouched;

  z->SetFixCapitals(false);
  z->LowerParticles()->Clear();
  z->LowerParticles()->Add("ap");
  z->KnownSpellings()->Add("McNeil");
  const std::string text = ui::form::WriteLayout(plain, registry);
  for (const char* stored : {"FixCapitals = False", "LowerParticles.Strings", "KnownSpellings.Strings"})
    EXPECT_NE(text.find(stored), std::string::npos) << stored << "\n" << text;
  Window copy(nullptr);
  ui::form::LoadLayout(copy, text, registry);
  auto* read = dynamic_cast<TZelbran*>(copy.FindComponent("Zelbran1"));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->FixCapitals());
  EXPECT_EQ(read->LowerParticles()->Lines(), std::vector<std::string>{"ap"});
  EXPECT_EQ(read->KnownSpellings()->Lines(), z->KnownSpellings()->Lines());
}
