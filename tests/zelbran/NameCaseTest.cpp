// Tests of the name casing: tables of names typed small or in capitals and the casing they come out with.
#include "zelbran/NameCase.h"

#include <QString>
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

namespace zelbran {
namespace {

// Feeds names through a TNameCaser and compares the result with the expected casing, from small
// letters and mostly from capitals too. Texts are written as UTF-8 literals, turned into UTF-32
// for the caser, which counts in code points, and turned back for the comparison, so a failed test
// prints readable text. Most tests are tables run through one shared check that cases each name
// twice; rows whose two forms must differ are kept in tables that run them once. The tests share
// no state: each builds its own caser, and the locale and word lists are given to it at
// construction.
std::u32string U32(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}
// The length is passed along, so a null character inside the text would not end it. Text with code
// points that UTF-8 cannot hold must not come through here; the test of such code points compares
// the UTF-32 strings directly.
std::string U8(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// The default lists in the given locale.
TNameCaser DefaultCaser(const char* locale = "") {
  // Starts from the built-in lists and replaces the locale alone. The empty default is what the
  // built-in settings hold as well, so a call without a locale tests them unchanged.
  TCaseSettings settings = TNameCaser::DefaultSettings();
  settings.Locale = locale;
  return TNameCaser(std::move(settings));
}

// Cases the whole text, so each word sees its full context; the test of ranges calls CaseWords
// instead.
std::string CaseName(const TNameCaser& caser, std::string_view text) { return U8(caser.CaseName(U32(text))); }

// The text in capitals, letter by letter, by ICU's root rules ("ß" has no single capital and stays).
std::string Capitals(std::string_view text) {
  // u_toupper maps one code point to one code point and knows no locale, so the length stays the
  // same and "i" becomes a plain "I", never "İ". A digraph such as "ǆ" becomes its full capital
  // "Ǆ", not the title form "ǅ" that the caser has to produce.
  std::u32string letters = U32(text);
  for (char32_t& c : letters) c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
  return U8(letters);
}

// One expected result serves both forms of the typed text. A row therefore fits only where
// capitals lose nothing that the rules need; a name that comes out differently from capitals
// belongs in a table that runs it once.
struct CaseRow {
  const char* Typed;
  const char* Cased;
};

// Each name is cased as typed and from its all-capitals form, which must give the same.
void ExpectTable(const TNameCaser& caser, std::initializer_list<CaseRow> rows) {
  // The trace names the row, and the note "from capitals" tells which of the two checks failed.
  // Both are EXPECT, so one bad row does not hide the others.
  for (const CaseRow& row : rows) {
    SCOPED_TRACE(row.Typed);
    EXPECT_EQ(CaseName(caser, row.Typed), row.Cased);
    EXPECT_EQ(CaseName(caser, Capitals(row.Typed)), row.Cased) << "from capitals";
  }
}

// The sigma rows show why both forms are checked: "σ" and "ς" share the capital "Σ", so the small
// form has to be chosen by its place in the word. "μητςοτάκης" comes out with "σ" in the middle
// and "ς" at the end, whichever way it was typed. Scripts without case, such as Chinese, must pass
// through unchanged.
TEST(NameCaseTest, LettersOfEveryScriptBeginWithTheirCapital) {
  ExpectTable(DefaultCaser(), {
                                  {"élodie dupré", "Élodie Dupré"},
                                  {"иван петров", "Иван Петров"},
                                  {"łukasz żółć", "Łukasz Żółć"},
                                  {"çağlar öztürk", "Çağlar Öztürk"},
                                  {"søren kierkegaard", "Søren Kierkegaard"},
                                  {"ΣΩΚΡΑΤΗΣ", "Σωκρατης"},  // the final sigma
                                  {"μητςοτάκης", "Μητσοτάκης"},  // a final sigma typed on
                                  {"γιώργος σεφέρης", "Γιώργος Σεφέρης"},
                                  {"毛泽东", "毛泽东"},
                                  {"ǆemal bijedić", "ǅemal Bijedić"},  // a digraph takes its title case
                                  {"ʻiolani luahine", "ʻIolani Luahine"},
                                  {"marcel·lí domingo", "Marcel·lí Domingo"},  // the Catalan "l·l"
                                  {"e\u0301lodie", "E\u0301lodie"},  // a decomposed accent stays as typed
                              });
}

// Locale names count with or without country and encoding: "tr_TR.UTF-8" and "tr" both give
// "İsmail". The Dutch rows need their counterparts: "ijeoma" is "IJeoma" under "nl" but "Ijeoma"
// with no locale, since a vowel follows the "ij".
TEST(NameCaseTest, LocaleRulesApplyWhereTheLocaleAsksForThem) {
  struct LocaleRow {
    const char* Locale;
    const char* Typed;
    const char* Cased;
  };
  // These rows are cased only as typed, because the capitals of the shared check follow root
  // rules. "ismail" would become "ISMAIL", whose plain "I" is the capital of the dotless "ı" in
  // Turkish, so the two forms cannot agree.
  const LocaleRow rows[] = {
      {"tr_TR.UTF-8", "ismail kılıç", "İsmail Kılıç"},
      {"tr", "İSMAİL KILIÇ", "İsmail Kılıç"},
      {"tr", "LOUIS XIV", "Louıs XIV"},  // Turkish rules make "I" dotless, but a numeral stays one
      {"tr", "louis xiv", "Louis XIV"},
      {"", "louis xİv", "Louis XIV"},  // outside Turkish rules "İ" is small "i"
      {"az_AZ", "ilham əliyev", "İlham Əliyev"},
      {"", "ismail", "Ismail"},
      {"", "İSMAİL", "İsmail"},  // a capital "İ" typed keeps its dot
      {"", "İLKAY GÜNDOĞAN", "İlkay Gündoğan"},
      {"C", "ismail", "Ismail"},
      {"nl_NL", "ijsbrand van dijk", "IJsbrand van Dijk"},
      {"nl", "IJSBRAND", "IJsbrand"},
      {"", "ijsbrand", "IJsbrand"},  // before a consonant in any locale
      {"", "jan willem ijzerman", "Jan Willem IJzerman"},
      {"", "ijeoma oluo", "Ijeoma Oluo"},
      {"nl", "ijeoma", "IJeoma"},
  };
  for (const LocaleRow& row : rows) {
    // The locale is part of the trace because the same name stands in several rows, "ijeoma" and
    // "ismail" among them.
    SCOPED_TRACE(std::string(row.Locale) + ": " + row.Typed);
    EXPECT_EQ(CaseName(DefaultCaser(row.Locale), row.Typed), row.Cased);
  }
}

// Many rows work in pairs, where one detail of the context turns the result. "pieter van" ends in
// a capital, but a blank typed after it makes "van" small, as a surname may follow. "pablo ruiz y
// picasso" has two words before the "y" and keeps it small, while "ana y lópez" has one and gets
// "Y". A greeting is not a given name, so "dr. van helsing" keeps its capital "Van". A change to
// one rule should be checked against both halves of its pair.
TEST(NameCaseTest, ParticlesAreSmallBetweenTheGivenNameAndTheSurname) {
  ExpectTable(DefaultCaser(), {
                                  {"pieter van dijk", "Pieter van Dijk"},
                                  {"anne van der meer", "Anne van der Meer"},
                                  {"karl von holt", "Karl von Holt"},
                                  {"luiz da silva", "Luiz da Silva"},
                                  {"pedro de la vega", "Pedro de la Vega"},
                                  {"jean du bois", "Jean du Bois"},
                                  {"van der merwe", "Van der Merwe"},  // a particle that begins the name
                                  {"de la rosa", "De la Rosa"},
                                  {"von braun, wernher", "Von Braun, Wernher"},
                                  {"dr. van helsing", "Dr. Van Helsing"},  // no given name before it
                                  {"pieter van", "Pieter Van"},            // the surname itself
                                  {"pieter van ", "Pieter van "},          // the surname is still to come
                                  {"pablo ruiz y picasso", "Pablo Ruiz y Picasso"},
                                  {"josé ortega y gasset", "José Ortega y Gasset"},
                                  {"ana y lópez", "Ana Y López"},  // one word before: an initial
                                  {"omar al-farsi", "Omar al-Farsi"},
                                  {"al-farsi omar", "Al-Farsi Omar"},
                                  {"dinesh d'souza", "Dinesh D'Souza"},  // an Italian or Portuguese "D'"
                                  {"massimo d'alema", "Massimo D'Alema"},
                                  {"jean d'ormesson", "Jean d'Ormesson"},  // a French "d'"
                                  {"vincent d'indy", "Vincent d'Indy"},
                                  {"jeanne d'arc", "Jeanne d'Arc"},
                                  {"d'angelo russell", "D'Angelo Russell"},
                                  {"guillaume de l'hôpital", "Guillaume de l'Hôpital"},  // "l'" after a particle
                                  {"pierre l'enfant", "Pierre L'Enfant"},
                                  {"lorenzo de' medici", "Lorenzo de' Medici"},  // a particle cut short
                                  {"gloria von thurn und taxis", "Gloria von Thurn und Taxis"},
                                  {"hilma af klint", "Hilma af Klint"},
                                  {"daniel arap moi", "Daniel arap Moi"},
                                  {"ngũgĩ wa thiong'o", "Ngũgĩ wa Thiong'o"},
                                  {"tamim bin hamad al thani", "Tamim bin Hamad Al Thani"},  // only "al-"
                                  {"ali van-dijk", "Ali van-Dijk"},
                                  {"mr. and mrs. john and jane smith", "Mr. and Mrs. John and Jane Smith"},
                                  {"and smith", "And Smith"},
                              });
}

// Capitals inside a word depend on what stands around the prefix. One letter before an apostrophe
// starts a new stem ("o'neil" gives "O'Neil"), two do not ("ma'afu" gives "Ma'afu"). "mcb" already
// becomes "McB", so the casing is right while the name is still being typed, but "mac" with
// nothing after it stays "Mac". The small "t" and "h" in "an tSaoi" and "Ó hUiginn" need the
// patronym before them; from capitals, nothing but that context marks them as small.
TEST(NameCaseTest, McMacAndApostrophesBeginTheirStem) {
  ExpectTable(DefaultCaser(), {
                                  {"tom mcbride", "Tom McBride"},
                                  {"mcmillan brown", "McMillan Brown"},
                                  {"o'brien-mcdonald", "O'Brien-McDonald"},
                                  {"ann smith-mcdonald", "Ann Smith-McDonald"},
                                  {"ella macleod", "Ella MacLeod"},
                                  {"ramsay macdonald", "Ramsay MacDonald"},
                                  {"ella machado", "Ella Machado"},  // known spellings
                                  {"rosa macias", "Rosa Macias"},
                                  {"rosa macías", "Rosa Macías"},
                                  {"harold macmillan", "Harold Macmillan"},
                                  {"douglas macarthur", "Douglas MacArthur"},
                                  {"tom mackey", "Tom Mackey"},
                                  {"ewan maccoll", "Ewan MacColl"},
                                  {"rosa maccari", "Rosa Maccari"},
                                  {"bernie mac", "Bernie Mac"},
                                  {"tom mcb", "Tom McB"},
                                  {"d'arcy blake", "D'Arcy Blake"},
                                  {"n'dri koffi", "N'Dri Koffi"},
                                  {"mary o'neil", "Mary O'Neil"},
                                  {"mary o’neil", "Mary O’Neil"},
                                  {"l'amour", "L'Amour"},
                                  {"ma'afu tonga", "Ma'afu Tonga"},  // two letters before the apostrophe
                                  {"o'", "O'"},
                                  {"danny devito", "Danny DeVito"},
                                  // The Gaelic article after Mac and Ó, and the letters it puts before a stem.
                                  {"iain mac a' ghobhainn", "Iain Mac a' Ghobhainn"},
                                  {"máire mhac an tsaoi", "Máire Mhac an tSaoi"},
                                  {"donnchadh bàn mac an t-saoir", "Donnchadh Bàn Mac an t-Saoir"},
                                  {"tadhg dall ó huiginn", "Tadhg Dall Ó hUiginn"},
                                  {"seán ó hynes", "Seán Ó Hynes"},  // no vowel after the "h"
                                  {"lin an tsai", "Lin An Tsai"},     // no patronym before the article
                                  {"leonardo dicaprio", "Leonardo DiCaprio"},
                              });
}

// Short words are ambiguous, and their place decides. "iv" is a numeral at the end of "ann iv" but
// a name in "ann iv smith", and also when it stands alone. "xvi" and "ii" stay numerals in the
// middle. Two letters such as "jb" are taken for initials, while "mr", "st", "ng" and "ty" get one
// capital. An open bracket already counts as a remark, so "phd" keeps its suffix form in "ann lee,
// phd (" before anything follows the bracket.
TEST(NameCaseTest, NumeralsSuffixesAndInitialsTakeTheirCapitals) {
  ExpectTable(DefaultCaser(), {
                                  {"tom smith xii", "Tom Smith XII"},
                                  {"ann lee iv", "Ann Lee IV"},
                                  {"tom smith, iii", "Tom Smith, III"},
                                  {"louis xiv", "Louis XIV"},
                                  {"iv", "Iv"},  // a name of one word is no suffix
                                  {"jr.", "Jr."},
                                  {"dr.", "Dr."},
                                  {"dr. ann", "Dr. Ann"},
                                  {"ann iv", "Ann IV"},
                                  {"tom smith iii jr.", "Tom Smith III Jr."},
                                  {"ivy smith", "Ivy Smith"},
                                  {"ann iv smith", "Ann Iv Smith"},  // not at the end
                                  {"carl xvi gustaf", "Carl XVI Gustaf"},  // but of three letters, or II
                                  {"petar ii petrović-njegoš", "Petar II Petrović-Njegoš"},
                                  {"ann vi smith", "Ann Vi Smith"},
                                  {"tom smith xxxi", "Tom Smith Xxxi"},  // beyond XXX
                                  {"ann lee phd", "Ann Lee PhD"},
                                  {"ann lee, ph.d.", "Ann Lee, Ph.D."},
                                  {"ann lee md", "Ann Lee MD"},
                                  {"ann lee, cpa", "Ann Lee, CPA"},
                                  {"tom smith jr", "Tom Smith Jr"},
                                  {"tom smith, jr.", "Tom Smith, Jr."},
                                  {"jb smith", "JB Smith"},
                                  {"tj jones", "TJ Jones"},
                                  {"mr smith", "Mr Smith"},
                                  {"dr smith", "Dr Smith"},
                                  {"ms lee", "Ms Lee"},
                                  {"st john", "St John"},
                                  {"sgt pepper", "Sgt Pepper"},
                                  {"tom smith jnr", "Tom Smith Jnr"},
                                  {"anna ng", "Anna Ng"},
                                  {"dr. john q. public, jr.", "Dr. John Q. Public, Jr."},
                                  {"j.r.r. tolkien", "J.R.R. Tolkien"},
                                  {"ty burrell", "Ty Burrell"},
                                  // A remark in brackets may follow the suffixes, also while it is typed.
                                  {"ann lee, md (ret.)", "Ann Lee, MD (Ret.)"},
                                  {"elizabeth ii (queen)", "Elizabeth II (Queen)"},
                                  {"ann lee, phd (", "Ann Lee, PhD ("},
                                  {"ann (md) lee", "Ann (Md) Lee"},
                                  {"robert (bob) smith iii", "Robert (Bob) Smith III"},
                              });
}

// The rows with two capitals are as important as those with one: "jan-paul", "ta-nehisi" and
// "ben-gurion" also join short parts and must not be taken for such a given name. The joined name
// may stand first or last, as in "ji-sung park" and "kim jong-un".
TEST(NameCaseTest, TwoSyllablesJoinedByAHyphenAreOneGivenName) {
  ExpectTable(DefaultCaser(), {
                                  {"kim jong-un", "Kim Jong-un"},
                                  {"ban ki-moon", "Ban Ki-moon"},
                                  {"chiang kai-shek", "Chiang Kai-shek"},
                                  {"wong kar-wai", "Wong Kar-wai"},
                                  {"tung chee-hwa", "Tung Chee-hwa"},
                                  {"ji-sung park", "Ji-sung Park"},
                                  {"yo-yo ma", "Yo-Yo Ma"},  // a known spelling
                                  {"jean-paul sartre", "Jean-Paul Sartre"},
                                  {"jan-paul smith", "Jan-Paul Smith"},
                                  {"mary-kate olsen", "Mary-Kate Olsen"},
                                  {"ta-nehisi coates", "Ta-Nehisi Coates"},
                                  {"david ben-gurion", "David Ben-Gurion"},
                                  {"ann smith-jones", "Ann Smith-Jones"},
                              });
}

TEST(NameCaseTest, OnlyTheWordsInTheRangeChange) {
  const TNameCaser caser = DefaultCaser();
  // The range counts code points from 0. Here "ann" covers 0 to 3, "lee" 4 to 7 and "smith" 8 to
  // 13, each end being the place just behind the last letter. Each call starts again from this
  // same small text, so no result carries over to the next.
  const std::u32string text = U"ann lee smith";
  EXPECT_EQ(U8(caser.CaseWords(text, 4, 7)), "ann Lee smith");
  // An empty range, which is a bare caret, cases the word that it stands in.
  EXPECT_EQ(U8(caser.CaseWords(text, 5, 5)), "ann Lee smith");
  EXPECT_EQ(U8(caser.CaseWords(text, 7, 7)), "ann Lee smith");  // the caret at the end of a word
  // A word touched only in part is cased as a whole: 2 to 9 takes the last letter of "ann" and the
  // first of "smith", and all three words change.
  EXPECT_EQ(U8(caser.CaseWords(text, 2, 9)), "Ann Lee Smith");
  // This range meets the end of "ann" and the start of "lee" without covering a letter, and
  // neither changes. An empty range at the end of a word does case it, so the two kinds of range
  // follow different rules at a word's edge.
  EXPECT_EQ(U8(caser.CaseWords(text, 3, 4)), "ann lee smith");  // only the blank between two words
  EXPECT_EQ(U8(caser.CaseWords(text, 0, 0)), "Ann lee smith");
  // Both ends lie behind the text's 13 code points; the call leaves the text as it is instead of
  // failing.
  EXPECT_EQ(U8(caser.CaseWords(text, 40, 50)), "ann lee smith");
  // The middle word is cased in the context of the whole name: a particle between two words.
  EXPECT_EQ(U8(caser.CaseWords(U"Pieter VAN Dijk", 8, 8)), "Pieter van Dijk");
}

// An equal length keeps positions counted in code points, such as a caret or the range given to
// CaseWords, valid in the cased text.
TEST(NameCaseTest, CasingKeepsTheNumberOfCodePoints) {
  const TNameCaser caser = DefaultCaser();
  // The full capital of "ß" is the two letters "SS", which would lengthen the text, so the letter
  // has to stay. "ǉ" has a title form that is a single code point.
  ExpectTable(caser, {{"straße", "Straße"}, {"ǉubiša", "ǈubiša"}});
  // The double "s" stays two letters; casing does not guess that an "ß" was meant.
  EXPECT_EQ(CaseName(caser, "STRASSE"), "Strasse");
  EXPECT_EQ(CaseName(caser, "İSMAİL"), "İsmail");  // İ lowers to one code point, not "i" and a dot
  // Several of these have full capitals of more than one code point: "ŉ" has two, "ΐ" three, "ﬀ"
  // two. Only the length is compared here, not the casing, and the empty text must stay empty.
  for (const char* text : {"İİİ", "ŉ", "ΐ", "ﬀ smith", "\xEF\xBF\xBD", "a\tb, c", ""})
    EXPECT_EQ(caser.CaseName(U32(text)).size(), U32(text).size()) << text;
  // Code points that no UTF-8 could hold (a surrogate half, beyond U+10FFFF) and marks without a letter
  // are left as they are.
  const std::u32string odd{U'a', 0xD800, U'b', 0x110000, U' ', 0x0301, U'c', U'\'', 0xDFFF, U'd'};
  const std::u32string cased = caser.CaseName(odd);
  // ASSERT stops the test here, since the indexing below would read outside a result that came out
  // shorter.
  ASSERT_EQ(cased.size(), odd.size());
  EXPECT_EQ(cased[1], odd[1]);
  EXPECT_EQ(cased[3], odd[3]);
  // The letter beside an odd code point is still cased, so such a code point does not switch the
  // casing off for its word.
  EXPECT_EQ(cased[0], U'A');
}

TEST(NameCaseTest, ListsComeFromTheSettings) {
  // Settings built this way hold empty lists, unlike DefaultSettings, so the first checks show
  // which casing comes from the rules alone.
  TCaseSettings settings;
  TNameCaser bare(settings);
  EXPECT_EQ(CaseName(bare, "pieter van dijk"), "Pieter Van Dijk");
  EXPECT_EQ(CaseName(bare, "ella machado"), "Ella Machado");  // Mac before "h" is no patronymic
  EXPECT_EQ(CaseName(bare, "danny devito"), "Danny Devito");
  // With no greeting list, "mr" looks like any two initials. It is the list that gives "Mr" in the
  // tests of the default lists.
  EXPECT_EQ(CaseName(bare, "mr smith"), "MR Smith");  // no greetings: plainly initials
  // An entry is matched without regard to its case: "VAN" still makes a typed "van" small.
  settings.LowerParticles = {"VAN", "d'", "al"};
  settings.KnownSpellings = {"DeVito", "MacIntyre", "D'Angelo", "MacIntyre-Smith"};
  settings.Suffixes = {"Esq."};
  const TNameCaser listed(settings);
  EXPECT_EQ(CaseName(listed, "pieter van dijk"), "Pieter van Dijk");
  EXPECT_EQ(CaseName(listed, "danny devito"), "Danny DeVito");
  EXPECT_EQ(CaseName(listed, "alasdair macintyre"), "Alasdair MacIntyre");
  EXPECT_EQ(CaseName(listed, "alasdair macintyre-smith"), "Alasdair MacIntyre-Smith");
  EXPECT_EQ(CaseName(listed, "anthony d'angelo"), "Anthony D'Angelo");  // known spelling over the particle
  EXPECT_EQ(CaseName(listed, "jean d'arc"), "Jean d'Arc");
  // The listed "d'" is small between names only; where it begins the name it takes its capital.
  EXPECT_EQ(CaseName(listed, "d'arcy blake"), "D'Arcy Blake");
  EXPECT_EQ(CaseName(listed, "omar al-farsi"), "Omar al-Farsi");  // "al" serves the joined "al-" too
  // The default lists give "Al Thani", as they make only the joined form small. Here the plain
  // "al" is listed, so the separate word is small too.
  EXPECT_EQ(CaseName(listed, "tamim al thani"), "Tamim al Thani");
  // The same settings are changed further for a third caser. "y" after a single word would be an
  // initial, as in "Ana Y López", but between two listed greetings it joins them and stays small.
  settings.Greetings = {"Sr.", "Sra."};
  settings.LowerParticles = {"y"};
  EXPECT_EQ(CaseName(TNameCaser(settings), "sr. y sra. garcía"), "Sr. y Sra. García");
  EXPECT_EQ(CaseName(listed, "tom smith esq"), "Tom Smith Esq");
  EXPECT_EQ(listed.Settings().KnownSpellings.size(), 4u);
}

// The tables above rest on these four lists, so an empty one would show up there as many unrelated
// failures; this test names the cause.
TEST(NameCaseTest, DefaultListsAreRead) {
  const TCaseSettings settings = TNameCaser::DefaultSettings();
  EXPECT_TRUE(settings.Locale.empty());
  // The loop goes over pointers, so the lists are not copied.
  for (const auto* list : {&settings.LowerParticles, &settings.KnownSpellings, &settings.Suffixes, &settings.Greetings}) {
    EXPECT_FALSE(list->empty());
    for (const std::string& entry : *list) {
      EXPECT_FALSE(entry.empty());
      // A line end left on an entry would keep it from matching a typed word.
      EXPECT_EQ(entry.find_first_of("\r\n"), std::string::npos) << entry;
    }
  }
}

// The name of the function promises less than it checks: the text must also hold at least one
// capital. "" and "123 ,." have no small letter and still give false, as does Chinese, whose
// letters have no case. The title form "ǅ" counts as a capital, and a single "ß" is enough to make
// "STRAßE" false.
TEST(NameCaseTest, NoSmallLetterMeansCapitalsOnly) {
  const struct {
    const char* Text;
    bool Capitals;
  } rows[] = {
      {"JOHN SMITH", true},   {"O'BRIEN-MCDONALD", true}, {"ÉLODIE", true}, {"ИВАН", true},
      {"John SMITH", false},  {"STRAßE", false},          {"", false},      {"123 ,.", false},
      {"毛泽东", false},      {"J", true},                {"ǅ", true},      {"ΣΩΚΡΑΤΗΣ", true},
  };
  for (const auto& row : rows) EXPECT_EQ(TNameCaser::HasNoSmallLetter(U32(row.Text)), row.Capitals) << row.Text;
}

// The settings and the casing are both checked after the move: a caser that kept the name "tr" but
// lost its Turkish rules would give "Ismail". The moved-from caser is not used again.
TEST(NameCaseTest, ACaserMovesAndKeepsItsSettings) {
  TCaseSettings settings;
  settings.Locale = "tr";
  TNameCaser first(settings);
  TNameCaser second = std::move(first);
  EXPECT_EQ(second.Settings().Locale, "tr");
  EXPECT_EQ(CaseName(second, "ismail"), "İsmail");
}

}  // namespace
}  // namespace zelbran
