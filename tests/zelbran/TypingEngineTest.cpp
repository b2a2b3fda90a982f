// The typing engine's rules, key by key, with no window: an in-memory edit box tells the engine of each
// change and applies its rewrites; each step checks the text and the caret.
#include "TypingEngineBox.h"

#include "zelbran/NameSplit.h"
#include "zelbran/TypingEngine.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TEngineBox;

// After the step's keys: the text and the caret (nothing selected).
struct TStep {
  std::string Keys;
  std::string Text;
  int Caret;
};

struct TCase {
  std::string Name;
  std::vector<TStep> Steps;
  // Typed with AutoFormat off before the steps.
  std::string Preset = "";
  bool StripSpaces = true;
  bool FixCapitals = true;
  std::string Locale = "";
  std::vector<std::string> Suffixes = {};  // the control's suffix list unless given
};

void Run(const TCase& c) {
  SCOPED_TRACE(c.Name);
  zelbran::TTypingSettings settings = TEngineBox::ControlSettings();
  settings.StripSpaces = c.StripSpaces;
  settings.FixCapitals = c.FixCapitals;
  settings.Locale = c.Locale;
  if (!c.Suffixes.empty()) settings.Suffixes = c.Suffixes;
  TEngineBox box(settings);
  box.Preset(c.Preset);
  for (const TStep& s : c.Steps) {
    SCOPED_TRACE("after \"" + s.Keys + "\"");
    box.Keys(s.Keys);
    EXPECT_EQ(box.Text(), s.Text);
    EXPECT_EQ(box.SelStart(), s.Caret);
    EXPECT_EQ(box.SelEnd(), s.Caret);
  }
}

void RunAll(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) Run(c);
}

}  // namespace

// The word at the caret is cased again at every key, from its letters as if all were typed small, so that
// the name is right as its last key leaves it.
TEST(TypingEngine, TheWordAtTheCaretIsCasedAtEveryKey) {
  RunAll({
    {"key by key",
     {{"a", "A", 1}, {"n", "An", 2}, {"n", "Ann", 3}, {" ", "Ann ", 4}, {"s", "Ann S", 5}, {"mi", "Ann Smi", 7},
      {"th", "Ann Smith", 9}}},
    {"initials with full stops", {{"ann q. smith", "Ann Q. Smith", 12}}},
    {"after a slash and a backquote", {{"ann/bea `cy", "Ann/Bea `Cy", 11}}},
    {"a hyphen begins a piece at once", {{"ann smith-j", "Ann Smith-J", 11}, {"ones", "Ann Smith-Jones", 15}}},
    {"a one-letter prefix with an apostrophe", {{"mary o'", "Mary O'", 7}, {"n", "Mary O'N", 8}, {"eil", "Mary O'Neil", 11}}},
    {"two letters before the apostrophe are the word's own", {{"ma'afu", "Ma'afu", 6}}},
    {"Mc at once, and at the start", {{"tom mcb", "Tom McB", 7}, {"ride", "Tom McBride", 11}}},
    {"Mc as the first word and after a hyphen", {{"mcmillan o'brien-mcdonald", "McMillan O'Brien-McDonald", 25}}},
    {"D', N'", {{"d'arcy n'dri", "D'Arcy N'Dri", 12}}},
    {"Mac before a stem of three letters", {{"ella macl", "Ella Macl", 9}, {"eo", "Ella MacLeo", 11}, {"d", "Ella MacLeod", 12}}},
    {"a known spelling once the word is whole",
     {{"ella mach", "Ella Mach", 9}, {"ad", "Ella Machad", 11}, {"o", "Ella Machado", 12}}},
    {"Mac words that are no patronymic", {{"rosa macias tom mackey", "Rosa Macias Tom Mackey", 22}}},
    {"a letter typed in front of a word makes a new word", {{"ann smith{HOME}{RIGHT}{RIGHT}{RIGHT}{RIGHT}q", "Ann Qsmith", 5}}},
    {"positions count characters, not bytes", {{"😀 a", "😀 A", 3}, {"nn-b", "😀 Ann-B", 7}}},
    {"the first word is cased whatever the caret", {{"{END} ", "Ann Smith ", 10}}, "ann smith"},
  });
}

TEST(TypingEngine, LettersOfEveryScriptTakeTheirCapital) {
  RunAll({
    {"accented Latin", {{"élodie dupré", "Élodie Dupré", 12}}},
    {"Cyrillic", {{"иван петров", "Иван Петров", 11}}},
    {"Polish", {{"łukasz żółć", "Łukasz Żółć", 11}}},
    {"Turkish under a Turkish locale", {{"ismail çağlar", "İsmail Çağlar", 13}}, "", true, true, "tr"},
    {"the same under the root locale", {{"ismail", "Ismail", 6}}},
    {"a Roman numeral typed on under a Turkish locale",
     {{"ayşe vi", "Ayşe VI", 7}, {"ldan", "Ayşe Vildan", 11}, {" goran iv", "Ayşe Vildan Goran IV", 20},
      {"an", "Ayşe Vildan Goran İvan", 22}}, "", true, true, "tr"},
    {"Dutch IJ under a Dutch locale", {{"ijsbrand", "IJsbrand", 8}}, "", true, true, "nl"},
    {"letters without case stay", {{"山田 a", "山田 A", 4}}},
  });
}

// Particles between the given name and the surname are small, from the list; one that begins the name keeps
// its capital, and the surname being typed is a surname until a blank follows it.
TEST(TypingEngine, ParticlesBetweenGivenNameAndSurnameAreSmall) {
  RunAll({
    {"van, once the name goes on",
     {{"pieter van", "Pieter Van", 10}, {" ", "Pieter van ", 11}, {"dijk", "Pieter van Dijk", 15}}},
    {"two particles", {{"hans van der berg", "Hans van der Berg", 17}}},
    {"de la", {{"pedro de la vega", "Pedro de la Vega", 16}}},
    {"des", {{"marie des champs", "Marie des Champs", 16}}},
    {"des, before M too", {{"luc des marais", "Luc des Marais", 14}}},
    {"a particle that begins the name", {{"van morrison", "Van Morrison", 12}}},
    {"the particles of a surname typed first", {{"de la rosa", "De la Rosa", 10}}},
    {"the conjunction between two surnames", {{"pablo ruiz y picasso", "Pablo Ruiz y Picasso", 20}}},
    {"al- before a surname", {{"omar al-farsi", "Omar al-Farsi", 13}}},
  });
}

TEST(TypingEngine, NumeralsAndSuffixesAtTheEnd) {
  RunAll({
    {"a numeral that ends the name", {{"tom smith xii", "Tom Smith XII", 13}}},
    {"worked out again as the word grows", {{"ann lee iv", "Ann Lee IV", 10}, {"y", "Ann Lee Ivy", 11}}},
    {"before the suffix", {{"john smith iii jr.", "John Smith III Jr.", 18}}},
    {"the longest entry", {{"tom smith, ii", "Tom Smith, II", 13}, {"i", "Tom Smith, III", 14}}},
    {"suffix spellings, known or listed", {{"ann lee phd", "Ann Lee PhD", 11}, {"{SET:}ann lee md", "Ann Lee MD", 10}}},
    {"the user's periods stay", {{"ann lee ph.d.", "Ann Lee Ph.D.", 13}}},
    {"initials typed without periods, once the word is done", {{"jb", "Jb", 2}, {" smith", "JB Smith", 8}}},
    {"so that a word being typed keeps its first capital only", {{"ann chr", "Ann Chr", 7}, {"is", "Ann Chris", 9}}},
    {"but not a listed word", {{"dr ng", "Dr Ng", 5}}},
  });
}

// A capital that the user typed stays, where the formatting would have written a small letter; a name with
// no small letter at all is cased whole, unless FixCapitals is off.
TEST(TypingEngine, TheUsersOwnCapitalsStay) {
  RunAll({
    {"an inner capital", {{"ann deVille", "Ann DeVille", 11}}},
    {"against a known spelling", {{"ella macHado", "Ella MacHado", 12}}},
    {"a word typed in capitals in a name typed small", {{"ann LEE", "Ann LEE", 7}}},
    {"a name typed in capitals", {{"J", "J", 1}, {"OHN", "John", 4}, {" SMITH", "John Smith", 10}}},
    {"in capitals, with its particles and suffix", {{"PIETER VAN DIJK, PHD", "Pieter van Dijk, PhD", 20}}},
    {"once a small letter comes, the capitals typed stay", {{"JOHN smith", "John Smith", 10}, {" MD", "John Smith MD", 13}}},
    {"without FixCapitals", {{"JOHN SMITH", "JOHN SMITH", 10}}, "", true, false},
    {"a suffix moved behind the name, without FixCapitals", {{"TOM SMITH, JR.", "TOM SMITH, JR.", 14}}, "", true, false},
    {"a suffix typed in capitals in a name typed small", {{"tom smith, JR.", "Tom Smith, JR.", 14}}},
  });
}

TEST(TypingEngine, SurnameFirstEndsUpBehindTheFirstName) {
  RunAll({
    {"comma and blank",
     {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"a", "A Smith", 1}, {"n", "An Smith", 2}, {"n", "Ann Smith", 3}}},
    {"comma and letter", {{"smith,", "Smith,", 6}, {"a", "A Smith", 1}, {"nn", "Ann Smith", 3}}},
    {"a surname of one letter keeps its blank", {{"d,", "D,", 2}, {" ", " D", 0}, {"ann", "Ann D", 3}}},
    {"a surname of two words", {{"garcia lopez, maria", "Maria Garcia Lopez", 5}}},
    {"blanks and a comma", {{" ", " ", 1}, {",", " ,", 2}, {" ", "  ", 0}}},
    {"the blank in front stays when the moved surname is cased", {{" ", " Smith", 0}}, "smith,"},
    // Moved, "Smith, " would end in a comma and a blank that move it again, the caret in front of "J".
    {"a letter behind a second comma moves nothing", {{"j", "Smith, ,J", 9}, {"r", "Smith, ,Jr", 10}}, "smith, ,"},
    {"the particles of a moved surname are small once a given name stands in front",
     {{"de la rosa, ", " De la Rosa", 0}, {"j", "J de la Rosa", 1}, {"uan", "Juan de la Rosa", 4}}},
  });
}

TEST(TypingEngine, SuffixesMoveBehindTheName) {
  const std::vector<std::string> rich = {"Jr.", "Sr.", "II", "III", "RN", "CPA", "MD", "PhD"};
  RunAll({
    {"Jr.",
     {{"tom smith,", "Tom Smith,", 10}, {" ", " Tom Smith", 0}, {"j", "J Tom Smith", 1}, {"r", "Tom Smith, Jr", 13},
      {".", "Tom Smith, Jr.", 14}}},
    {"MD", {{"tom smith, m", "M Tom Smith", 1}, {"d", "Tom Smith, MD", 13}}},
    {"a suffix typed first puts the caret at the front, where the name is typed",
     {{"jr.", "Jr.", 3}, {" ", ", Jr.", 0}, {"tom smith", "Tom Smith, Jr.", 9}}},
    {"a suffix and the name typed straight on", {{"jr. tom smith", "Tom Smith, Jr.", 9}}},
    {"MD typed first", {{"md", "Md", 2}, {" ", ", MD", 0}, {"rahman", "Rahman, MD", 6}}},
    {"P.C.", {{"p.c", "P.C", 3}, {".", "P.C.", 4}, {" ", ", P.C.", 0}}},
    {"a suffix typed before blanks waits for the blank after it",
     {{"{SET:  }{HOME}p.c", "P.C  ", 3}, {".", "P.C.  ", 4}, {" ", ", P.C.", 0}}},
    {"two suffixes typed first keep their order", {{"jr. md tom", "Tom, Jr., MD", 3}}},
    {"nor behind what a comma begins", {{"{END}{PASTE:, }", "Jr. , Lee, ", 11}}, "jr. , lee"},
    // With a name behind it, the blank that ends the suffix goes, and typing goes on at the name.
    {"a suffix typed in front of a name",
     {{"tom smith{HOME}jr.", "Jr.Tom Smith", 3}, {" ", "Tom Smith, Jr.", 0}, {"dr ", "Dr Tom Smith, Jr.", 3}}},
    {"a credential behind a comma, from a list that holds it",
     {{"ann lee, rn", "Ann Lee, RN", 11}}, "", true, true, "", rich},
    {"a credential behind a comma that the list lacks stays in front", {{"ann lee, rn", "Rn Ann Lee", 2}}},
    {"CPA", {{"bo chen, cpa", "Bo Chen, CPA", 12}}},
    {"a suffix typed on into a given name goes back in front",
     {{"gupta, sr", "Gupta, Sr", 9}, {"i", "Sri Gupta", 3}, {"nivas", "Srinivas Gupta", 8}}},
    {"and its capitals are the given name's", {{"smith, md", "Smith, MD", 9}, {"a", "Mda Smith", 3}}},
    {"a numeral of a generation, which the list lacks", {{"maria ng, ii", "Maria Ng, II", 12}, {"i", "Maria Ng, III", 13}},
     "", true, true, "", {"Jr.", "MD"}},
    {"and a given name that begins like one", {{"petrov, iv", "Petrov, IV", 10}, {"an", "Ivan Petrov", 4}}},
    {"but not one that is a given name too", {{"smith, xi", "Xi Smith", 2}}},
  });
}

// Once a suffix stands behind a comma, a further comma and what follows it stay where they are typed.
TEST(TypingEngine, WhatFollowsASuffixBehindACommaStays) {
  const std::vector<std::string> rich = {"Jr.", "Sr.", "II", "III", "MD", "PhD", "USA"};
  RunAll({
    {"a second suffix", {{"john smith, jr.,", "John Smith, Jr.,", 16}, {" ", "John Smith, Jr., ", 17},
      {"md", "John Smith, Jr., MD", 19}}, "", true, true, "", rich},
    {"PhD", {{"tom smith, jr., phd", "Tom Smith, Jr., PhD", 19}}, "", true, true, "", rich},
    {"a remark behind the suffix", {{"colin powell, usa", "Colin Powell, USA", 17}, {" ", "Colin Powell, USA ", 18},
      {"(", "Colin Powell, USA (", 19}, {"ret.)", "Colin Powell, USA (Ret.)", 24}}, "", true, true, "", rich},
  });
  zelbran::TTypingSettings settings = TEngineBox::ControlSettings();
  settings.Suffixes = rich;
  for (const auto& [typed, formatted] : std::vector<std::pair<std::string, std::string>>{
           {"john smith, jr., md", "John Smith, Jr., MD"},
           {"tom smith, jr., phd", "Tom Smith, Jr., PhD"},
           {"Colin Powell, USA (Ret.)", "Colin Powell, USA (Ret.)"},
           {"colin powell, usa (ret.)", "Colin Powell, USA (Ret.)"},
           {"garcia lopez, maria", "Maria Garcia Lopez"}})
    EXPECT_EQ(zelbran::FormatName(typed, settings), formatted) << typed;
}

// A suffix is a whole word: names that merely begin with one are typed in full.
TEST(TypingEngine, NamesBeginningLikeASuffixAreKept) {
  RunAll({
    {"DC", {{"d", "D", 1}, {"c", "Dc", 2}, {"e", "Dce", 3}}},
    {"MBA", {{"mbali", "Mbali", 5}}},
    {"Esq", {{"esquivel", "Esquivel", 8}}},
    {"II", {{"iida", "Iida", 4}}},
    {"exactly the entry", {{"esq", "Esq", 3}}},
    {"exactly the entry without StripSpaces", {{"esq", "Esq", 3}}, "", false},
  });
}

TEST(TypingEngine, BlanksAndDeletingKeys) {
  RunAll({
    {"a blank alone", {{" ", " ", 1}, {"a", "A", 1}}},
    {"a blank alone without StripSpaces", {{" ", " ", 1}, {"a", " A", 2}, {"n", " An", 3}}, "", false},
    {"Backspace formats nothing new", {{"ann s", "Ann S", 5}, {"{BS}", "Ann ", 4}}},
    {"Backspace before the first letter keeps the caret at 0", {{"ann{LEFT}{LEFT}{BS}", "NN", 0}}},
    {"deleting the last character", {{"a", "A", 1}, {"{BS}", "", 0}}},
    {"Backspace keeps the comma rule from firing", {{"{BS}", "Smith, ", 7}}, "Smith, a"},
    {"and the word is still cased", {{"{BS}", "Smith, ", 7}}, "smith, a"},
    {"Delete at the start after a key typed at the start", {{"{HOME}x", "Xann", 1}, {"{HOME}{DEL}", "ann", 0}}, "ann"},
    {"Delete at the start after a key typed elsewhere", {{"{HOME}{DEL}", "Ann", 0}}, "xann"},
  });
}

// The passes format the whole text, however long.
TEST(TypingEngine, LongTextIsFormattedWithoutLoss) {
  const std::string letters(258, 'a');
  RunAll({
    {"a rule at the start", {{"{END}b", "A" + std::string(257, 'a') + "b", 259}}, letters},
    {"a rule beyond the 255th character", {{"{END} smith-j", "A" + letters.substr(1) + " Smith-J", 266}},
     "A" + letters.substr(1)},
  });
}

// An inserted run (a paste, a drop, an input method's commit) is formatted as if its characters had been
// typed, in one rewrite; the caret stands right after its last character, wherever the rules moved it.
TEST(TypingEngine, InsertedRunsAreFormattedAsTyped) {
  RunAll({
    {"a name", {{"{PASTE:john smith}", "John Smith", 10}, {" q", "John Smith Q", 12}}},
    {"with greeting, initial and suffix", {{"{PASTE:dr. john q. public, jr.}", "Dr. John Q. Public, Jr.", 23}}},
    {"surname first", {{"{PASTE:smith, ann}", "Ann Smith", 3}}},
    {"a suffix first", {{"{PASTE:jr. tom smith}", "Tom Smith, Jr.", 9}, {"-jones", "Tom Smith-Jones, Jr.", 15}}},
    {"in capitals", {{"{PASTE:O'BRIEN-MCDONALD}", "O'Brien-McDonald", 16}}},
    {"in the middle", {{"ann smith{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{PASTE:q. }", "Ann Q. Smith", 7}}},
    {"over a selection", {{"ann lee{S-LEFT}{S-LEFT}{S-LEFT}{PASTE:van dijk}", "Ann van Dijk", 12}}},
    {"then typing in front of it", {{"{PASTE:john smith}{HOME}", "John Smith", 0}, {"dr ", "Dr John Smith", 3}}},
    {"the capitals before its first small letter cased, as typed", {{"{PASTE:JOHN smith}", "John Smith", 10}}},
    {"the blank that ends it goes behind the suffixes that move", {{"{PASTE:jr. kim lee }", "Kim Lee, Jr. ", 13}}},
    {"a word typed in at a caret in the middle", {{"pieter dijk{LEFT}{LEFT}{LEFT}{LEFT}van ", "Pieter van Dijk", 11}}},
    {"a word deleted by Backspace and typed again",
     {{"pieter van dijk{BS}{BS}{BS}{BS}", "Pieter van ", 11}, {"dijk", "Pieter van Dijk", 15}}},
  });
}

// The program's text is formatted only after a key typed past the start, and then by the structural rules
// and the casing of its first word: the rest stays as the program wrote it.
TEST(TypingEngine, TextsSetByTheProgram) {
  RunAll({
    {"before any key", {{"{SET:ann smith}", "ann smith", 0}}},
    {"after a key typed at the start", {{"x{SET:ann smith}", "ann smith", 0}}},
    {"after a key typed further on", {{"xy{SET:ann smith-jo}", "Ann smith-jo", 0}, {"{END} ", "Ann Smith-Jo ", 13}}},
    {"in capitals, cased only where typed", {{"xy{SET:JOHN SMITH}", "JOHN SMITH", 0}}},
  });
}

// Texts that begin with many suffixes reach, in a few passes, the form that no further pass changes; a chain
// that needs more passes than one change may run is cut at the bound, keeping every word.
TEST(TypingEngine, RepetitiveTextsReachTheirFixedPointWithinTheBound) {
  auto times = [](int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  constexpr int kBound = zelbran::TTypingEngine::kMaxPasses;
  struct TBoundCase {
    std::string Preset, Keys, Text;
    int Caret, Passes;
  };
  const TBoundCase cases[] = {
    // Found by fuzzing: "p.c. " typed 42 times, then one letter with formatting on, ran for hours.
    {times(20, "p.c. "), "h", "H" + times(20, ", P.C."), 1, 2},
    {times(24, "ii "), "h", "H" + times(24, ", II"), 1, 2},
    {"", "{PASTE:" + times(12, "iii ") + "s}", "S" + times(12, ", III"), 1, 2},
    {"", "{PASTE:md jr. ii phd ann}", "Ann, MD, Jr., II, PhD", 3, 2},
    // Each pass takes one ", " off the end and puts a blank in front: after the last pass that the bound
    // allows, the rest waits for the next change.
    {"smith" + times(12, ", ") + ",", " ", times(kBound, " ") + "Smith" + times(13 - kBound, ", "), 0, kBound},
    {"smith" + times(kBound - 2, ", ") + ",", " ", times(kBound - 1, " ") + "Smith", 0, kBound},
  };
  for (const TBoundCase& c : cases) {
    SCOPED_TRACE(c.Preset + c.Keys);
    TEngineBox box;
    box.Preset(c.Preset);
    box.Keys(c.Keys);
    EXPECT_EQ(box.Text(), c.Text);
    EXPECT_EQ(box.SelEnd(), c.Caret);
    EXPECT_EQ(box.Last().Passes, c.Passes);
  }
}

// The first undo takes back the formatting of the last change alone, a character whose formatting was taken
// back stays as it came, and redo gives the formatting back; undo and redo of a rewrite put the caret where
// it stood before and after it. After an inserted run, the first undo takes back its formatting, the next
// the run.
TEST(TypingEngine, UndoTakesBackTheFormattingFirst) {
  RunAll({
    {"the first letter", {{"a", "A", 1}, {"{UNDO}", "a", 1}, {"nn", "ann", 3}}},
    {"a letter after a blank", {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"mith", "Ann smith", 9}}},
    {"Mc", {{"tom mcb", "Tom McB", 7}, {"{UNDO}", "Tom Mcb", 7}, {"ride", "Tom Mcbride", 11}}},
    {"the apostrophe", {{"mary o'n", "Mary O'N", 8}, {"{UNDO}", "Mary O'n", 8}, {"eil", "Mary O'neil", 11}}},
    {"a moved suffix",
     {{"tom smith, j", "J Tom Smith", 1}, {"r", "Tom Smith, Jr", 13}, {"{UNDO}", "Jr Tom Smith", 2},
      {"{END} x", "Jr Tom Smith X", 14}}},
    {"the comma rule", {{"smith,", "Smith,", 6}, {" ", " Smith", 0}, {"{UNDO}", "Smith, ", 7}, {"a", "Smith, A", 8}}},
    {"redo gives the formatting back",
     {{"ann s", "Ann S", 5}, {"{UNDO}", "Ann s", 5}, {"{REDO}", "Ann S", 5}, {"mith", "Ann Smith", 9}}},
    {"redo gives the formatting's own capitals back, which the next key may case again",
     {{"ann lee iv", "Ann Lee IV", 10}, {"{UNDO}", "Ann Lee Iv", 10}, {"{REDO}", "Ann Lee IV", 10}, {"y", "Ann Lee Ivy", 11}}},
    {"an inserted run", {{"{PASTE:JOHN SMITH}", "John Smith", 10}, {"{UNDO}", "JOHN SMITH", 10}, {"{UNDO}", "", 0}}},
    {"capitals given back by undo stay", {{"{PASTE:JOHN SMITH}{UNDO} JR", "JOHN SMITH Jr", 13}}},
  });
}

// Every formatted change comes as one rewrite of what differs, with the caret after it; a change that needs
// nothing comes with none.
TEST(TypingEngine, RewritesCoverOnlyWhatDiffers) {
  TEngineBox box;
  box.Keys("ann s");
  ASSERT_EQ(box.Last().Steps.size(), 1u);
  const zelbran::TRewriteStep& step = box.Last().Steps[0];
  EXPECT_EQ(step.Start, 4);
  EXPECT_EQ(step.End, 5);
  EXPECT_EQ(step.Replacement, "S");
  EXPECT_EQ(step.Caret, 5);
  EXPECT_EQ(box.Last().Rewrites, 1);
  box.Keys("a");
  EXPECT_TRUE(box.Last().Steps.empty());
  EXPECT_EQ(box.Last().Rewrites, 0);
}

// Typed key by key in small letters or in capitals, pasted whole, or formatted whole by FormatName, a name
// comes out in its usual spelling.
TEST(TypingEngine, TypedPastedAndFormattedWholeAlike) {
  struct TRow {
    std::string Typed, Usual;
    bool Rich = false;  // ZelbranEdit's suffix list rather than the control's
  };
  const TRow rows[] = {
    {"colin powell, usa (ret.)", "Colin Powell, USA (Ret.)", true},
    {"lt. col. john smith, usaf (ret.)", "Lt. Col. John Smith, USAF (Ret.)", true},
    {"ann lee, md (ret.)", "Ann Lee, MD (Ret.)"},
    {"de la rosa, juan", "Juan de la Rosa"},
    {"van dijk, pieter", "Pieter van Dijk"},
    {"gupta, srinivas", "Srinivas Gupta"},
    {"smith, mdala", "Mdala Smith"},
    {"khumalo, mbali", "Mbali Khumalo"},
    {"κυριάκος μητσοτάκης", "Κυριάκος Μητσοτάκης"},
    {"JOHN smith", "John Smith"},
    {"MCDONALD, ronald", "Ronald McDonald"},
    {"jr. tom smith", "Tom Smith, Jr."},
    {"dr. john q. public, jr.", "Dr. John Q. Public, Jr."},
    {" smith, ann", "Ann Smith"},
    {"ann lee,  jr.", "Ann Lee, Jr."},
    {"kim garcia,  phd (ret.)", "Kim Garcia, PhD (Ret.)"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Typed);
    zelbran::TTypingSettings settings = TEngineBox::ControlSettings();
    if (row.Rich) settings.Suffixes = zelbran::RichSuffixes();
    // A row typed in small letters is typed in capitals too.
    std::vector<std::string> forms{row.Typed};
    const std::string capitals = QString::fromStdString(row.Typed).toUpper().toStdString();
    if (QString::fromStdString(row.Typed).toLower().toStdString() == row.Typed) forms.push_back(capitals);
    for (const std::string& typed : forms) {
      TEngineBox keys(settings);
      keys.Keys(typed);
      EXPECT_EQ(keys.Text(), row.Usual) << typed << ", key by key";
      TEngineBox paste(settings);
      paste.Keys("{PASTE:" + typed + "}");
      EXPECT_EQ(paste.Text(), row.Usual) << typed << ", pasted";
      EXPECT_EQ(zelbran::FormatName(typed, settings), row.Usual) << typed << ", whole";
    }
  }
}

TEST(TypingEngine, FormatNameAndFormatTextFormatTheWholeName) {
  const zelbran::TTypingSettings settings = TEngineBox::ControlSettings();
  EXPECT_EQ(zelbran::FormatName("pedro de la vega", settings), "Pedro de la Vega");
  EXPECT_EQ(zelbran::FormatName("smith, ann", settings), "Ann Smith");
  EXPECT_EQ(zelbran::FormatName("TOM SMITH, JR.", settings), "Tom Smith, Jr.");
  EXPECT_EQ(zelbran::FormatName("", settings), "");
  // Each name on its own, under its own settings.
  zelbran::TTypingSettings noFix = settings;
  noFix.FixCapitals = false;
  EXPECT_EQ(zelbran::FormatName("JOHN SMITH", noFix), "JOHN SMITH");
  EXPECT_EQ(zelbran::FormatName("JOHN SMITH", settings), "John Smith");
  EXPECT_EQ(zelbran::FormatName("JOHN SMITH", settings), "John Smith");

  // FormatText formats what the program left alone, as one rewrite with the caret behind it.
  TEngineBox box;
  box.Keys("xy{SET:ann q. smith-jo iii}");
  ASSERT_EQ(box.Text(), "Ann q. smith-jo iii");
  const zelbran::TTypingResult r = box.Engine().FormatText({box.Text(), 0, 0});
  EXPECT_EQ(r.Text, "Ann Q. Smith-Jo III");
  ASSERT_EQ(r.Steps.size(), 1u);
  EXPECT_EQ(r.Caret, 19);
}

// After an edit of the user only the caret counts: a commit over the selected character before the caret
// that leaves it selected ("x" selected, "a" committed over it) is formatted as if nothing were selected.
TEST(TypingEngine, AfterAnEditOnlyTheCaretCounts) {
  zelbran::TTypingEngine engine;
  engine.SetSettings(TEngineBox::ControlSettings());
  engine.Change({"", 0, 0}, {"x", 1, 1}, zelbran::TChangeKind::Typed);
  const zelbran::TTypingResult selected = engine.Change({"x", 0, 1}, {"a", 0, 1}, zelbran::TChangeKind::Inserted);
  zelbran::TTypingEngine plain;
  plain.SetSettings(TEngineBox::ControlSettings());
  plain.Change({"", 0, 0}, {"x", 1, 1}, zelbran::TChangeKind::Typed);
  const zelbran::TTypingResult caret = plain.Change({"x", 0, 1}, {"a", 1, 1}, zelbran::TChangeKind::Inserted);
  EXPECT_EQ(selected.Text, "A");
  EXPECT_EQ(selected.Text, caret.Text);
  EXPECT_EQ(selected.Caret, caret.Caret);
}
