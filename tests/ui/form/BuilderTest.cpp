// Tests of loading a layout into a root: the golden layout, each phase of the builder, and clean failure.
#include "ui/form/Builder.h"

#include "Fixtures.h"
#include "ui/core/Exception.h"
#include "ui/form/Writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace formtest;
using ui::form::LoadLayout;
using ui::form::TReadLimits;
using Lines = std::vector<std::string>;

// The shared fixture holds one form, the registry of its classes and the trace they report to.
// Googletest builds a new fixture for each test, so nothing carries over between tests.
class FormLoad : public ::testing::Test {
protected:
  // The handler and field tables are made anew for each load and last until the call returns. Both
  // refer to this form, which must therefore stay alive and in place during the load.
  void Load(std::string_view text, const TReadLimits& limits = {}) {
    LoadLayout(*FForm, text, FRegistry, FForm->Handlers(), FForm->Fields(), limits);
  }
  template <class T>
  T* Find(const std::string& name) const {
    // The result is null both for an unknown name and for a component of another class, so a test
    // that dereferences it relies on the name and the class being right.
    return dynamic_cast<T*>(FForm->FindComponent(name));
  }

  // Declared first and so destroyed last: controls count themselves out of the trace in their
  // destructors, and the registry's factories hold a reference to it.
  TTrace FTrace;
  ui::form::TRegistry FRegistry = MakeRegistry(FTrace);
  std::unique_ptr<TTestForm> FForm = std::make_unique<TTestForm>(FTrace);
};

TEST_F(FormLoad, ReadsTheGoldenLayout) {
  Load(ReadDataFile("Golden.layout"));
  TTestForm& form = *FForm;
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Left(), 160);
  EXPECT_EQ(form.Top(), 214);
  EXPECT_EQ(form.Width(), 339);
  EXPECT_EQ(form.Height(), 298);
  EXPECT_EQ(form.Caption(), "TZelbran 'Test' Demo");
  EXPECT_EQ(form.FontHeight(), -11);
  EXPECT_EQ(form.FontStyle(), (Lines{"fsBold", "fsItalic"}));
  EXPECT_EQ(form.Position(), TPosition::poScreenCenter);

  // Created in stored order, all owned by the form, each inside its enclosing object.
  ASSERT_EQ(form.ComponentCount(), 5);
  // The form owns the nested components too, so all five appear in one flat list; nesting shows
  // only in Parent.
  const Lines names{"Panel1", "Label1", "Edit1", "Edit2", "Button1"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form.Components(i)->Name(), names[static_cast<std::size_t>(i)]);
  ASSERT_TRUE(form.Panel1 && form.Label1 && form.Edit1 && form.Button1);
  // The form's field table has no entry for Edit2, so it has to be looked up by name.
  auto* edit2 = Find<TTestEdit>("Edit2");
  ASSERT_TRUE(edit2);
  EXPECT_EQ(form.Panel1->Parent(), &form);
  EXPECT_EQ(form.Label1->Parent(), form.Panel1);
  EXPECT_EQ(edit2->Parent(), form.Panel1);
  EXPECT_EQ(form.Button1->Parent(), &form);

  // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
  // the letter e would be read as part of it.
  EXPECT_EQ(form.Panel1->Caption(), "Gr\xC3\xBC\xC3\x9F" "e\r\nsecond line\ttab");
  EXPECT_EQ(form.Label1->Caption(), "Enter a full name:");
  EXPECT_EQ(form.Label1->Alignment(), TAlignment::taRightJustify);
  EXPECT_FALSE(form.Label1->AutoSize());
  EXPECT_EQ(form.Edit1->Text(), "Mr. John Q. Public, Jr.");
  EXPECT_EQ(form.Edit1->MaxLength(), 255);
  // The empty line and the repeated "Dr." must survive in order, and the two lines that the edit's
  // constructor adds must be gone.
  EXPECT_EQ(form.Edit1->Lines()->Lines(), (Lines{"Mr.", "Dr.", "it's", "", "Dr."}));
  EXPECT_FALSE(edit2->Visible());
  EXPECT_TRUE(edit2->ReadOnly());
  EXPECT_EQ(form.Button1->Tag(), 7);
  EXPECT_TRUE(form.Button1->Default());

  // References, backward and forward, resolved once the whole tree was there.
  EXPECT_EQ(form.ActiveControl(), form.Edit1);
  EXPECT_EQ(form.Label1->FocusControl(), form.Edit1);
  // Edit1 is created before Edit2, so this link points forward and cannot be set while Edit1 is
  // being read.
  EXPECT_EQ(form.Edit1->Buddy(), edit2);
  EXPECT_EQ(edit2->Buddy(), form.Edit1);

  // Handlers bound to the form's own functions under their stored names.
  EXPECT_EQ(form.Button1->OnClickName(), "Button1Click");
  form.Button1->Click();
  form.Edit1->Change();
  form.Show();
  // Both edits report a change but Changes ends at 1, so an edit without a bound handler must do
  // nothing.
  edit2->Change();
  EXPECT_EQ(form.Clicks, 1);
  EXPECT_EQ(form.Changes, 1);
  EXPECT_EQ(form.Shows, 1);
}

TEST_F(FormLoad, SetsLoadingWhileReadingAndCallsLoadedInCreationOrder) {
  Load(ReadDataFile("Golden.layout"));
  // Loaded notes the flag before it calls the base class, so each entry shows that the component
  // was still loading when its turn came. The root comes first, then the others as they were
  // created.
  EXPECT_EQ(FTrace.Loaded, (Lines{"Form1 (loading)", "Panel1 (loading)", "Label1 (loading)", "Edit1 (loading)",
                                  "Edit2 (loading)", "Button1 (loading)"}));
  EXPECT_TRUE(FForm->LeftSetWhileLoading);
  EXPECT_TRUE(FForm->Edit1->LeftSetWhileLoading);
  EXPECT_FALSE(FForm->Loading());
  for (int i = 0; i < FForm->ComponentCount(); ++i) EXPECT_FALSE(FForm->Components(i)->Loading());
}

TEST_F(FormLoad, RefillsStoredListsWithoutTheirSetterAndKeepsUnstoredOnes) {
  Load("object Form1: TTestForm\n"
       "  object Edit1: TTestEdit\n"
       "    Lines.Strings = ( 'a' 'a' )\n"
       "  end\n"
       "  object Edit2: TTestEdit\n"
       "  end\n"
       "end");
  EXPECT_EQ(FForm->Edit1->Lines()->Lines(), (Lines{"a", "a"}));
  // The strings go straight into the list that the edit owns, so SetLines is never called and the
  // count stays 0, although "one" and "two" were replaced.
  EXPECT_EQ(FForm->Edit1->LineWrites(), 0);
  // This edit stores no lines, so the two from its constructor stay; the loader must not empty a
  // list that the layout does not mention.
  EXPECT_EQ(Find<TTestEdit>("Edit2")->Lines()->Lines(), (Lines{"one", "two"}));
}

TEST_F(FormLoad, ResolvesReferencesByNameAfterTheWholeTree) {
  // This label is in the form before the load, so the layout can refer to a component that it does
  // not itself create. It is also made the active control, which gives the stored nil something to
  // clear.
  auto* existing = new TTestLabel(FForm.get(), FTrace);
  existing->SetName("Existing");
  FForm->SetActiveControl(existing);
  Load("object Form1: TTestForm\n"
       "  ActiveControl = nil\n"
       "  object Label1: TTestLabel\n"
       "    FocusControl = Existing\n"
       "  end\n"
       "  object Label2: TTestLabel\n"
       "    FocusControl = Nobody\n"
       "  end\n"
       "  object Label3: TTestLabel\n"
       "    FocusControl = label2\n"
       "  end\n"
       "end");
  EXPECT_EQ(FForm->ActiveControl(), nullptr);  // a stored nil empties the link
  EXPECT_EQ(FForm->Label1->FocusControl(), existing);
  EXPECT_EQ(Find<TTestLabel>("Label2")->FocusControl(), nullptr);  // no such component: an empty link
  // The layout writes label2, so references ignore case just as component names do.
  EXPECT_EQ(Find<TTestLabel>("Label3")->FocusControl(), Find<TTestLabel>("Label2"));
}

TEST_F(FormLoad, IgnoresCaseInKeywordsNamesAndIdentifiers) {
  Load("OBJECT Form1: ttestform\n"
       "  LEFT = 3\n"
       "  position = POSCREENCENTER\n"
       "  font.style = [FSBOLD]\n"
       "  object Edit1: TTESTEDIT\n"
       "    readonly = TRUE\n"
       "    LINES.strings = ('x')\n"
       "    onchange = editchanged\n"
       "  End\n"
       "END");
  EXPECT_EQ(FForm->Left(), 3);
  EXPECT_EQ(FForm->Position(), TPosition::poScreenCenter);
  EXPECT_EQ(FForm->FontStyle(), (Lines{"fsBold"}));  // as the table spells it
  ASSERT_TRUE(FForm->Edit1);
  EXPECT_TRUE(FForm->Edit1->ReadOnly());
  EXPECT_EQ(FForm->Edit1->Lines()->Lines(), (Lines{"x"}));
  // The stored name takes the spelling of the handler table, not the lower-case spelling of the
  // layout.
  EXPECT_EQ(FForm->Edit1->OnChangeName(), "EditChanged");
}

TEST_F(FormLoad, MakesAnonymousObjectsAndLeavesFieldsWithoutAComponentAlone) {
  // Without a colon the single word after object is the class, and the component gets no name.
  Load("object Form1: TTestForm\n  object TTestLabel\n    Caption = 'x'\n  end\nend");
  ASSERT_EQ(FForm->ComponentCount(), 1);
  EXPECT_EQ(FForm->Components(0)->Name(), "");
  // Fields are matched by component name and not by class, so an unnamed label does not fill
  // Label1.
  EXPECT_EQ(FForm->Label1, nullptr);
}

TEST_F(FormLoad, NamesASecondRootOfTheSameOwnerWithASuffix) {
  ui::TComponent application(nullptr);
  const std::string text = "object Form1: TTestForm\nend";
  std::vector<TTestForm*> forms;
  for (int i = 0; i < 3; ++i) {
    // The application owns the forms and frees them when it goes out of scope, so the vector holds
    // plain pointers.
    forms.push_back(new TTestForm(FTrace, &application));
    LoadLayout(*forms.back(), text, FRegistry);
  }
  EXPECT_EQ(forms[0]->Name(), "Form1");
  EXPECT_EQ(forms[1]->Name(), "Form1_1");
  EXPECT_EQ(forms[2]->Name(), "Form1_2");
  // The layout asks for Form1, which the first form holds, so the search goes on to Form1_1. Only
  // this form has that name, so it keeps it and does not move on to a new suffix.
  LoadLayout(*forms[1], text, FRegistry);  // its own name does not count against it
  EXPECT_EQ(forms[1]->Name(), "Form1_1");
}

// Each malformed layout is refused with its position, and leaves the form as it was.
class FormLoadFailure : public FormLoad {
protected:
  // The form gets values that the failing layouts go on to change, so a missing rollback shows up.
  void SetUp() override {
    FForm->SetName("Original");
    FForm->SetCaption("before");
    FForm->SetLeft(5);
    FForm->SetFontStyle({"fsUnderline"});
    // The event is stored in the form it points to, so the raw pointer is good for as long as the
    // event can be fired.
    FForm->SetOnShow("FormShow", [form = FForm.get()](ui::TObject* s) { form->FormShow(s); });
    auto* existing = new TTestLabel(FForm.get(), FTrace);
    existing->SetName("Existing");
    FForm->SetActiveControl(existing);
    // This factory breaks the ownership rule by returning a label without an owner. The builder
    // must refuse it and also free it, as no owner will; the live count in ExpectUnchanged shows
    // whether it did.
    FRegistry.Register(
        "TStray", [this](ui::TComponent*, ui::TComponent*) { return new TTestLabel(nullptr, FTrace); },
        TTestLabel::PropertyTable());
    FRegistry.Register(
        "TNothing", [](ui::TComponent*, ui::TComponent*) -> ui::TComponent* { return nullptr; },
        TTestLabel::PropertyTable());
    // The snapshot comes last so that it includes everything set above. Comparing written layouts
    // covers the stored properties at once, without a list of getters.
    FBefore = ui::form::WriteLayout(*FForm, FRegistry);
  }

  // The written text covers the properties, the live count covers leaks and double frees, and the
  // four fields must not point at components that the rollback freed.
  void ExpectUnchanged() {
    EXPECT_EQ(ui::form::WriteLayout(*FForm, FRegistry), FBefore);
    EXPECT_EQ(FTrace.Live, 2);  // the form and its label from before
    EXPECT_EQ(FForm->ComponentCount(), 1);
    EXPECT_FALSE(FForm->Loading());
    EXPECT_EQ(FForm->Panel1, nullptr);
    EXPECT_EQ(FForm->Label1, nullptr);
    EXPECT_EQ(FForm->Edit1, nullptr);
    EXPECT_EQ(FForm->Button1, nullptr);
    // The layout text holds only the handler's name, so the event is fired to prove that the
    // function behind it came back as well.
    FForm->Show();
    EXPECT_EQ(FForm->Shows, 1);
    // The counters are reset so that the check can run again after the next bad layout on the same
    // form.
    FForm->Shows = 0;
    // Some layouts fail only after Loaded calls have begun, which leaves entries in the trace.
    FTrace.Loaded.clear();
  }

  std::string FBefore;
};

TEST_F(FormLoadFailure, ReportsEachBadLayoutAtItsPositionAndFreesWhatItMade) {
  struct Case {
    std::string Body;  // placed inside the root object, from line 3 on
    int Line;
    int Column;
    std::string Message;
  };
  // Every case changes the form first and makes a panel with a label after the body, so that there is
  // something to undo whether the error comes early or once the whole tree is there.
  const std::string head =
      "object Form1: TTestForm\n"
      "  Left = 99\n  Caption = 'changed'\n  Font.Style = []\n  OnShow = nil\n  ActiveControl = Edit1\n";
  // The tail matters to the Buddy case too: its Label1 exists but is no edit, so the mismatch
  // shows only when references are resolved after the last end.
  const std::string tail = "  object Panel1: TTestPanel\n    object Label1: TTestLabel\n    end\n  end\nend\n";
  const int first = 7;  // the line of the first line of a body
  // Columns count from 1 and point at the offending part. In "  object X: TUnknown" the class
  // starts at column 13, and in "  Tag = 'x'" the value starts at column 9. An unknown property is
  // reported at its own name, and a clash of names, a field mismatch or an error from Loaded at
  // the keyword object. A bad member of a set is reported where the whole set begins, so fsStrike
  // gives column 16.
  const std::vector<Case> cases{
      {"  object X: TUnknown\n  end\n", first, 13, "unknown class TUnknown"},
      {"  object X: TTestForm\n  end\n", first, 13, "class TTestForm cannot be made by a layout"},
      {"  Colour = 5\n", first, 3, "class TTestForm has no property Colour"},
      {"  object Edit1: TTestEdit\n    Txt = 'a'\n  end\n", first + 1, 5, "class TTestEdit has no property Txt"},
      {"  object Button1: TTestButton\n    OnClick = Button2Click\n  end\n", first + 1, 15,
       "unknown handler Button2Click for OnClick"},
      {"  Tag = 'x'\n", first, 9, "Tag expects an integer, found a string"},
      {"  Tag = True\n", first, 9, "Tag expects an integer, found the identifier True"},
      {"  Tag = 1.5\n", first, 9, "Tag expects an integer, found a floating-point number"},
      {"  Tag = 3000000000\n", first, 9, "cannot set Tag of Form1: Property Tag expects an integer in the 32-bit"},
      {"  Caption = 12\n", first, 13, "Caption expects a string, found an integer"},
      {"  Visible = 1\n", first, 13, "Visible expects True or False"},
      {"  Visible = Maybe\n", first, 13, "Visible expects True or False, found the identifier Maybe"},
      {"  Position = 2\n", first, 14, "Position expects one of poDesigned, poDefault, poScreenCenter"},
      {"  Position = poNowhere\n", first, 14, "Position has no value poNowhere"},
      {"  Font.Style = fsBold\n", first, 16, "Font.Style expects a set of fsBold, fsItalic, fsUnderline"},
      {"  Font.Style = [fsBold, fsStrike]\n", first, 16, "Font.Style has no value fsStrike"},
      {"  ActiveControl = 'Edit1'\n", first, 19, "ActiveControl expects a component name or nil"},
      {"  OnShow = 'FormShow'\n", first, 12, "OnShow expects a handler name or nil"},
      {"  Font.Height = <>\n", first, 17, "found a collection"},
      {"  Font.Height = {00}\n", first, 17, "found binary data"},
      {"  object Edit1: TTestEdit\n    Lines.Strings = 'x'\n  end\n", first + 1, 21,
       "Lines.Strings expects a string list, found a string"},
      {"  object Edit1: TTestEdit\n    Lines = ('x')\n  end\n", first + 1, 5, "stored as Lines.Strings"},
      {"  Left.Strings = ('x')\n", first, 3, "has no property Left.Strings"},
      {"  object Edit1: TTestEdit\n    MaxLength = -1\n  end\n", first + 1, 17,
       "cannot set MaxLength of Edit1: MaxLength cannot be negative"},
      {"  object Edit1: TTestEdit\n    Buddy = Label1\n  end\n", first + 1, 13, "a component of a matching class"},
      {"  object Label2: TTestLabel\n  end\n  object label2: TTestLabel\n  end\n", first + 2, 3,
       "cannot name label2: A component named label2 already"},
      {"  object Existing: TTestLabel\n  end\n", first, 3, "A component named Existing already exists"},
      {"  object Label2: TTestLabel\n    object Edit1: TTestEdit\n    end\n  end\n", first + 1, 19,
       "cannot make Edit1: A TTestLabel cannot hold other controls"},
      {"  object Edit1: TTestLabel\n  end\n", first, 3, "the field Edit1 of TTestForm cannot hold a TTestLabel"},
      {"  object Edit1: TTestEdit\n    Tag = 13\n  end\n", first, 3, "Loaded of Edit1: Tag 13 is unlucky"},
      {"  inherited Edit1: TTestEdit\n  end\n", first, 3, "inherited and inline objects are not supported"},
      {"  object X: TStray\n  end\n", first, 13, "made a component that the root does not own"},
      {"  object X: TNothing\n  end\n", first, 13, "the factory of TNothing made nothing"},
      {"  Caption = 'unterminated\n", first, 13, "unterminated string"},
  };
  for (const Case& c : cases) {
    // The body is part of the trace because the cases share one loop and a failed check would
    // otherwise not say which layout caused it.
    SCOPED_TRACE(c.Body);
    const std::string text = head + c.Body + tail;
    try {
      Load(text);
      // This records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ui::EReadError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      // Only a part of the message is compared, so a case lists just the words that matter to it.
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
    // The form is shared by all cases, so each rollback is checked at once, before a leftover can
    // disturb the next case.
    ExpectUnchanged();
  }
}

TEST_F(FormLoadFailure, RefusesAnotherRootClassAndLayoutsBeyondTheLimits) {
  struct Case {
    std::string Text;
    TReadLimits Limits;
    int Line;
    int Column;
    std::string Message;
  };
  TReadLimits shallow;
  // The root counts as level 1 and the panel as level 2, so the label inside the panel is the
  // first object too deep.
  shallow.MaxDepth = 2;
  TReadLimits small;
  small.MaxTextSize = 40;
  TReadLimits few;
  few.MaxObjects = 2;
  TReadLimits shortStrings;
  // The limit itself is still allowed; 'abcd' with four characters is the first length beyond 3.
  shortStrings.MaxStringLength = 3;
  const std::vector<Case> cases{
      {"object Form1: TOther\nend", {}, 1, 15, "expected the root class TTestForm, found TOther"},
      {"object Form1: TTestForm\n  Left = 1\n  object Edit1: TTestEdit\n", {}, 4, 1,
       "closing Edit1 (object at line 3), found end of text"},
      {"object Form1: TTestForm\n  object P: TTestPanel\n    object L: TTestLabel\n    end\n  end\nend", shallow, 3, 5,
       "nested deeper than the limit of 2 levels"},
      {"object Form1: TTestForm\n  Caption = 'a long enough caption'\nend", small, 1, 1, "more than the limit of 40"},
      {"object Form1: TTestForm\n  object A: TTestLabel end\n  object B: TTestLabel end\nend", few, 3, 3,
       "more than the limit of 2 objects"},
      {"object Form1: TTestForm\n  Caption = 'abcd'\nend", shortStrings, 2, 13, "string longer than the limit of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      // Rows with {} use the default limits, so they fail for the layout itself and not for its
      // size.
      Load(c.Text, c.Limits);
      ADD_FAILURE() << "no error";
    } catch (const ui::EReadError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
    ExpectUnchanged();
  }
}

TEST_F(FormLoadFailure, CleansUpAfterAnErrorThatIsNotTheLayersOwn) {
  FRegistry.Register(
      "TBomb",
      [this](ui::TComponent* owner, ui::TComponent*) -> ui::TComponent* {
        // This label gets an owner but is never returned, so the builder has no pointer to it. It
        // must find and free it among the owner's components, or the live count stays too high.
        new TTestLabel(owner, FTrace);
        throw std::runtime_error("out of luck");
      },
      TTestLabel::PropertyTable());
  // An exception of a foreign type must come through unchanged and not be turned into a read
  // error, but the rollback has to be the same.
  EXPECT_THROW(Load("object Form1: TTestForm\n  Left = 1\n  object A: TTestLabel end\n  object B: TBomb end\nend"),
               std::runtime_error);
  ExpectUnchanged();
}

TEST(FormLoadRoot, NeedsTheRootClassRegistered) {
  TTrace trace;
  TTestForm form(trace);
  // The form class has a property table of its own, yet the loader goes by the registry alone, so
  // an empty one is enough to refuse the root.
  ui::form::TRegistry empty;
  try {
    LoadLayout(form, "object Form1: TTestForm\nend", empty);
    ADD_FAILURE() << "no error";
  } catch (const ui::EReadError& e) {
    EXPECT_EQ(e.Column(), 15);
    EXPECT_NE(std::string(e.what()).find("class TTestForm is not registered"), std::string::npos);
  }
}

TEST(FormRegistry, RegistersEachClassOnce) {
  TTrace trace;
  ui::form::TRegistry registry = MakeRegistry(trace);
  // A null factory is allowed, as TTestForm is registered with one, so the refusal comes from the
  // name, which differs from TTestLabel in case alone.
  EXPECT_THROW(registry.Register("ttestlabel", nullptr, TTestLabel::PropertyTable()), ui::EInvalidOperation);
  EXPECT_THROW(registry.Register("", nullptr, TTestLabel::PropertyTable()), ui::EInvalidOperation);
  ASSERT_NE(registry.Find("TTESTLABEL"), nullptr);
  // The entry keeps the spelling used at registration, whatever spelling the lookup used.
  EXPECT_EQ(registry.Find("TTESTLABEL")->ClassName, "TTestLabel");
  EXPECT_EQ(registry.Find("TEdit"), nullptr);
}

TEST(FormTables, RefuseBadOrRepeatedNames) {
  ui::form::THandlerTable handlers;
  handlers.Add("Click", [](ui::TObject*) {});
  // Handler names follow the rules of component names: case is ignored when looking for
  // duplicates, and a leading digit is refused. An event without a function is refused under a
  // free name as well.
  EXPECT_THROW(handlers.Add("click", [](ui::TObject*) {}), ui::EInvalidOperation);
  EXPECT_THROW(handlers.Add("1st", [](ui::TObject*) {}), ui::EInvalidOperation);
  EXPECT_THROW(handlers.Add("Empty", ui::TNotifyEvent()), ui::EInvalidOperation);
  ASSERT_NE(handlers.Find("CLICK"), nullptr);

  TTestLabel* label = nullptr;
  ui::form::TFieldTable fields;
  // A null pointer is accepted, since a field is normally empty until a load fills it.
  fields.Add("Label1", label);
  EXPECT_THROW(fields.Add("LABEL1", label), ui::EInvalidOperation);
  EXPECT_THROW(fields.Add("a b", label), ui::EInvalidOperation);
}

}  // namespace
