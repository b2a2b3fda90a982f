// Tests of writing a root and its components as a layout, and of reading what was written.
#include "ui/form/Writer.h"

#include "Fixtures.h"
#include "ui/core/Exception.h"
#include "ui/form/Builder.h"
#include "ui/form/TParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace formtest;
using ui::form::LoadLayout;
using ui::form::TReadLimits;
using ui::form::WriteLayout;

// Each test builds a form in code or reads one from text, writes it with WriteLayout, and compares
// the result with a literal text, with the node tree of DescribeLayout, or with a second form read
// from what was written. Googletest makes a new fixture per test, so the trace and the registry
// carry nothing over from one test to the next.
class FormWrite : public ::testing::Test {
protected:
  // A fresh form loaded from the text, as a window's constructor would load it.
  std::unique_ptr<TTestForm> Read(const std::string& text) {
    // The root must exist before loading, because a layout is read into it. The handlers and
    // fields passed along are this form's own, so a test can reach the components it read through
    // members such as Edit1.
    auto form = std::make_unique<TTestForm>(FTrace);
    LoadLayout(*form, text, FRegistry, form->Handlers(), form->Fields());
    return form;
  }

  // Must stay declared before FRegistry, whose initializer uses it: members are constructed in the
  // order of declaration.
  TTrace FTrace;
  ui::form::TRegistry FRegistry = MakeRegistry(FTrace);
};

TEST_F(FormWrite, WritesTheGoldenLayoutBackAsItWas) {
  const std::string golden = ReadDataFile("Golden.layout");
  // The temporary form lives until the end of the full expression, so it is still there while
  // WriteLayout reads it.
  EXPECT_EQ(WriteLayout(*Read(golden), FRegistry), golden);
}

TEST_F(FormWrite, ReadingWhatWasWrittenGivesTheSameTree) {
  TTestForm form(FTrace);
  form.SetName("Form1");
  // Covers the quote that delimits strings, control characters, a two-byte control (U+0085), and
  // characters of three and four bytes in UTF-8.
  form.SetCaption("quotes ' and '' , controls \r\n\t\x01\x7F, C1 \xC2\x85, text \xE2\x82\xAC \xF0\x9F\x98\x80");
  // The smallest int, spelled as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  form.SetFontHeight(-2147483647 - 1);
  form.SetFontStyle({});
  form.SetPosition(TPosition::poDefault);
  form.SetTag(-1);
  auto* panel = new TTestPanel(&form, FTrace);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  panel->SetVisible(false);
  auto* edit = new TTestEdit(&form, FTrace);
  edit->SetName("Edit1");
  edit->SetParent(panel);
  // The length counts the zero byte: 4 + 1 + 7 = 12. Without it the string would end at "nul ".
  edit->SetText(std::string("nul \0 inside", 12));
  // A new edit starts with the lines "one" and "two". They make way for an empty line, a lone
  // quote, and a line holding its own line break, which must come back as one line.
  edit->Lines()->Clear();
  edit->Lines()->Add("");
  edit->Lines()->Add("'");
  edit->Lines()->Add("line\r\n");
  edit->SetBuddy(edit);
  edit->SetOnChange("EditChanged", [](ui::TObject*) {});
  auto* anonymous = new TTestLabel(&form, FTrace);
  anonymous->SetParent(panel);
  anonymous->SetFocusControl(edit);
  // The form's own values are written ahead of its children, so on reading this names Edit1 before
  // that object has appeared in the text.
  form.SetActiveControl(edit);

  const std::string written = WriteLayout(form, FRegistry);
  const std::unique_ptr<TTestForm> copy = Read(written);
  // Equal texts alone would not show a value that both writes lose, so the checks below also
  // compare the values and references themselves.
  EXPECT_EQ(WriteLayout(*copy, FRegistry), written);
  EXPECT_EQ(ui::form::DescribeLayout(*copy, FRegistry), ui::form::DescribeLayout(form, FRegistry));
  EXPECT_EQ(copy->Caption(), form.Caption());
  EXPECT_EQ(copy->FontHeight(), form.FontHeight());
  ASSERT_TRUE(copy->Edit1);
  EXPECT_EQ(copy->Edit1->Text(), edit->Text());
  EXPECT_EQ(copy->Edit1->Lines()->Lines(), edit->Lines()->Lines());
  EXPECT_EQ(copy->Edit1->Buddy(), copy->Edit1);
  EXPECT_EQ(copy->Edit1->Parent(), copy->Panel1);
  EXPECT_EQ(copy->ActiveControl(), copy->Edit1);
  // Stops the test unless index 2 exists. The components come back as panel, edit, label, which
  // the cast to TTestLabel below relies on.
  ASSERT_EQ(copy->ComponentCount(), 3);
  EXPECT_EQ(copy->Components(2)->Name(), "");
  EXPECT_EQ(static_cast<TTestLabel*>(copy->Components(2))->FocusControl(), copy->Edit1);
}

TEST_F(FormWrite, StoresAListOnlyWhenItHasLinesSoReadingKeepsTheDefaults) {
  TTestForm form(FTrace);
  form.SetName("Form1");
  auto* edit = new TTestEdit(&form, FTrace);
  edit->SetName("Edit1");
  edit->Lines()->Clear();
  const std::string written = WriteLayout(form, FRegistry);
  EXPECT_EQ(written.find("Lines"), std::string::npos) << written;
  // The emptied list leaves no trace in the text, so the edit read back has the two lines its
  // constructor gave it, not an empty list.
  EXPECT_EQ(Read(written)->Edit1->Lines()->Lines(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FormWrite, LeavesOutWhatHasNothingToStore) {
  TTestForm form(FTrace);
  form.SetName("Form1");
  TTestForm other(FTrace);
  auto* stranger = new TTestEdit(&other, FTrace);
  // The same name as this form's own edit: a Buddy written by name alone would read back as that
  // edit pointing to itself.
  stranger->SetName("Edit1");
  auto* edit = new TTestEdit(&form, FTrace);
  edit->SetName("Edit1");
  edit->SetBuddy(stranger);  // on another form: no name of this one gives it back
  auto* label = new TTestLabel(&form, FTrace);
  label->SetName("Label1");
  const std::string written = WriteLayout(form, FRegistry);
  // Plain values are written even when zero or empty, as in Left = 0 and Caption = '', while
  // Buddy, the edit's empty Text and the unset events leave no line. Neither control was given a
  // parent, so both stand directly under the root.
  const std::string expected =
      "object Form1: TTestForm\n"
      "  Left = 0\n  Top = 0\n  Width = 10\n  Height = 10\n"
      "  Caption = ''\n  Font.Height = -13\n  Font.Style = []\n  Position = poDesigned\n"
      "  object Edit1: TTestEdit\n"
      "    Left = 0\n    Top = 0\n    Width = 10\n    Height = 10\n"
      "    ReadOnly = False\n    MaxLength = 0\n    Lines.Strings = (\n      'one'\n      'two')\n"
      "  end\n"
      "  object Label1: TTestLabel\n"
      "    Left = 0\n    Top = 0\n    Width = 10\n    Height = 10\n"
      "    Caption = ''\n    Alignment = taLeftJustify\n    AutoSize = True\n"
      "  end\n"
      "end\n";
  EXPECT_EQ(written, expected);
}

TEST_F(FormWrite, NestsOnlyThroughTheRegistrysParentQuery) {
  TTestForm form(FTrace);
  form.SetName("Form1");
  auto* panel = new TTestPanel(&form, FTrace);
  panel->SetName("Panel1");
  auto* label = new TTestLabel(&form, FTrace);
  label->SetName("Label1");
  label->SetParent(panel);
  // The form is passed to both constructors, yet the label lands under the panel: nesting follows
  // the parent.
  const ui::form::TObjectNode nested = ui::form::DescribeLayout(form, FRegistry);
  ASSERT_EQ(nested.Children.size(), 1u);
  EXPECT_EQ(nested.Children[0].Children.at(0).Name, "Label1");

  ui::form::TRegistry flat = MakeRegistry(FTrace);
  // With no parent query the label's parent is unknown, so panel and label both become children of
  // the root, which makes two.
  flat.SetParentOf(nullptr);
  EXPECT_EQ(ui::form::DescribeLayout(form, flat).Children.size(), 2u);
}

TEST_F(FormWrite, RefusesWhatNoLayoutCanHold) {
  TTestForm form(FTrace);
  form.SetName("Form1");
  // The byte 0xFF occurs nowhere in valid UTF-8.
  form.SetCaption("\xFF");
  EXPECT_THROW(WriteLayout(form, FRegistry), ui::EConvertError);
  form.SetCaption("");
  form.SetPosition(static_cast<TPosition>(7));
  EXPECT_THROW(WriteLayout(form, FRegistry), ui::EConvertError);
  form.SetPosition(TPosition::poDesigned);
  // With both values put back the same form is written, so the two refusals came from those values
  // alone.
  EXPECT_NO_THROW(WriteLayout(form, FRegistry));

  ui::form::TRegistry withoutLabels;
  // The root's class needs no factory, since the root already exists. The label's class is not
  // registered at all, which is reported as EInvalidOperation, not as the EConvertError of a bad
  // value.
  withoutLabels.Register("TTestForm", nullptr, TTestForm::PropertyTable());
  new TTestLabel(&form, FTrace);
  EXPECT_THROW(WriteLayout(form, withoutLabels), ui::EInvalidOperation);
}

// The writer refuses what the reader would refuse, in the reader's words. Each form is written without
// limits and read under them: one at a limit reads, and is written under the limits as that same text;
// one past it is refused on reading, and the writer refuses it with the reader's message.
TEST_F(FormWrite, RefusesWhatTheReaderWouldRefuseInTheReadersWords) {
  struct Case {
    std::string Name;
    std::function<void(TTestForm&, int)> Fill;  // the form at the limit when given 0, past it when given 1
    TReadLimits Limits;
    std::string Message;
  };
  const auto edit = [this](TTestForm& form) { return new TTestEdit(&form, FTrace); };
  TReadLimits smallText;
  // Each 'c' in the last case's caption adds one byte: 153 + 7 = 160 is still read, 161 is
  // refused.
  smallText.MaxTextSize = 160;
  // How far past the limit a case goes is its own choice: the text grows from 65536 to 100000
  // bytes, the list line only to 65537.
  const std::vector<Case> cases{
      {"a text of 65,536 bytes and more",
       [&](TTestForm& form, int over) { edit(form)->SetText(std::string(65536 + over * 34464, 'a')); }, {},
       "string longer than the limit of 65536 bytes"},
      {"a list line of 65,536 bytes and more",
       [&](TTestForm& form, int over) { edit(form)->Lines()->Add(std::string(65536 + over, 'a')); }, {},
       "string longer than the limit of 65536 bytes"},
      {"a list of 10,000 lines and more",
       [&](TTestForm& form, int over) {
         TTestEdit* e = edit(form);
         // Without this the two default lines would count too, and the case at the limit would
         // hold 10002.
         e->Lines()->Clear();
         for (int i = 0; i < 10000 + over; ++i) e->Lines()->Add("line");
       },
       {}, "list longer than the limit of 10000 lines"},
      {"the form and 9,999 edits and more",
       [&](TTestForm& form, int over) {
         // The form counts as an object: 1 + 9999 = 10000 is at the limit.
         for (int i = 0; i < 9999 + over; ++i) edit(form);
       },
       {}, "more than the limit of 10000 objects"},
      {"panels nested 32 levels deep and more",
       [&](TTestForm& form, int over) {
         TTestControl* parent = &form;
         // The form is level 1, so counting starts at 1: 31 panels reach level 32, and one more
         // reaches 33.
         for (int i = 1; i < 32 + over; ++i) {
           auto* panel = new TTestPanel(&form, FTrace);
           panel->SetParent(parent);
           parent = panel;
         }
       },
       {}, "nested deeper than the limit of 32 levels"},
      {"a layout of 160 bytes and more",
       [&](TTestForm& form, int over) {
         // The form's header, values and end take 153 bytes with Caption = ''.
         form.SetCaption(std::string(7 + over, 'c'));
       },
       smallText, "bytes long, more than the limit of 160"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int over : {0, 1}) {
      TTestForm form(FTrace);
      form.SetName("Form1");
      c.Fill(form, over);
      // Written without limits, so that a text past the limit exists for the reader to refuse.
      const std::string text = WriteLayout(form, FRegistry, TReadLimits::Unbounded());
      TTestForm copy(FTrace);
      std::string readersMessage;
      try {
        LoadLayout(copy, text, FRegistry, copy.Handlers(), copy.Fields(), c.Limits);
      } catch (const ui::EReadError& e) {
        // The position is cut off because the writer's message, compared below, ends in the reason
        // alone.
        readersMessage = e.Message().substr(e.Message().find(": ") + 2);  // behind "Line 1, column 1: "
      }
      if (!over) {
        EXPECT_EQ(readersMessage, "");
        EXPECT_EQ(WriteLayout(form, FRegistry, c.Limits), text);
        EXPECT_EQ(WriteLayout(copy, FRegistry, c.Limits), text);
        continue;
      }
      // Also fails when the reader accepted the text, since the message is then empty.
      EXPECT_NE(readersMessage.find(c.Message), std::string::npos) << readersMessage;
      try {
        WriteLayout(form, FRegistry, c.Limits);
        // Records the failure and goes on with the remaining cases, where FAIL would leave the
        // test.
        ADD_FAILURE() << "written";
      } catch (const ui::EConvertError& e) {
        const std::string message = e.Message();
        // Compares only the tail, as the writer puts the name of what it refuses in front. The
        // minimum keeps the start position from wrapping around when the writer's message is the
        // shorter one.
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), readersMessage.size())), readersMessage)
            << message;
      }
    }
  }
}

// The message says which object or property the reader would refuse.
TEST_F(FormWrite, NamesWhatTheReaderWouldRefuse) {
  TTestForm form(FTrace);
  form.SetName("Form1");
  auto* edit = new TTestEdit(&form, FTrace);
  edit->SetName("Edit1");
  edit->SetText(std::string(100000, 'a'));
  try {
    WriteLayout(form, FRegistry);
    ADD_FAILURE() << "written";
  } catch (const ui::EConvertError& e) {
    EXPECT_EQ(e.Message(),
              "Text of Edit1 cannot be written as a layout that reads back: string longer than the limit of 65536 bytes");
  }

  // Only a root is read into an object that is already there; any other is made by its class's factory.
  edit->SetText("");
  // The class is registered, as the root of the same class shows, but has no factory. The edit's
  // text was emptied first, so this object is the only thing left to refuse.
  auto* inner = new TTestForm(FTrace, &form);
  inner->SetName("Inner");
  try {
    WriteLayout(form, FRegistry);
    ADD_FAILURE() << "written";
  } catch (const ui::EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Inner cannot be written as a layout that reads back: class TTestForm cannot be made by a layout");
  }
  TTestForm copy(FTrace);
  try {
    // The outer TTestForm is accepted because it is read into copy; the same class one level down
    // is refused.
    LoadLayout(copy, "object Form1: TTestForm\n  object Inner: TTestForm\n  end\nend\n", FRegistry);
    ADD_FAILURE() << "read";
  } catch (const ui::EReadError& e) {
    EXPECT_NE(e.Message().find("class TTestForm cannot be made by a layout"), std::string::npos) << e.Message();
  }
}

}  // namespace
