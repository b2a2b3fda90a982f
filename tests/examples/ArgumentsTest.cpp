// The contacts program's command line: which file it opens, and what it refuses before making any file.
#include "Arguments.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ContactsArguments, OpensTheFileGivenOrTheDefaultOne) {
  struct Case {
    QByteArrayList Arguments;
    bool Help;
    bool DefaultFile;
    QString Path;
  };
  const Case cases[] = {
      {{}, false, true, ""},
      {{"people.sqlite"}, false, false, "people.sqlite"},
      {{"--", "-odd.sqlite"}, false, false, "-odd.sqlite"},
      {{"--", "--"}, false, false, "--"},
      {{""}, false, false, ""},  // the window refuses an empty name
      {{"--help"}, true, true, ""},
      {{"M\xC3\xBCller.sqlite"}, false, false, "M\u00FCller.sqlite"},
      {{"-h", "people.sqlite"}, true, false, "people.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    const TContactsCommand command = ParseContactsArguments(c.Arguments);
    EXPECT_EQ(command.Help, c.Help);
    EXPECT_EQ(command.DefaultFile, c.DefaultFile);
    EXPECT_EQ(command.Path, c.Path);
  }
}

// A mistyped option would otherwise become a database file of that name in the current folder, and an
// undecodable name a file of another name.
TEST(ContactsArguments, RefusesOptionsItDoesNotKnowAndASecondFile) {
  struct Case {
    QByteArrayList Arguments;
    std::string Message;
  };
  const Case cases[] = {
      {{"--version"}, "unknown option --version"},
      {{"-"}, "unknown option -"},
      {{"a.sqlite", "-x"}, "unknown option -x"},
      {{"a.sqlite", "b.sqlite"}, "one database file at most, not 2: a.sqlite b.sqlite"},
      // Decoded, it would name another file: "\xFF.sqlite" would become "\uFFFD.sqlite".
      {{"\xFF.sqlite"}, "is not in the system's encoding of file names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    try {
      ParseContactsArguments(c.Arguments);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
