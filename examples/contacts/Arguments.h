// The command line of the contacts program: `contacts [DATABASE]`, `contacts --help`.
#pragma once

#include <QByteArrayList>
#include <QString>

// What the command line asks for: the database file to open (empty: the default one), or the usage.
struct TContactsCommand {
  bool Help = false;
  bool DefaultFile = true;
  QString Path;
};

// The usage line, for --help and after a mistake.
QString ContactsUsage();

// Reads the arguments after the program's name, as the system passed them: none opens the default file;
// one opens that file; --help or -h asks for the usage; "--" ends the options, so that "-- -x" opens the
// file "-x". Throws std::invalid_argument naming the fault for any other option (a file is never made of
// a mistyped one), for more than one file, and for a file name that the system's encoding of file names
// cannot decode, which would open a file of another name.
TContactsCommand ParseContactsArguments(const QByteArrayList& arguments);
