// The command line of the contacts programs: `contacts [DATABASE]`, `contacts --help`.
#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

// What the command line asks for: the database file to open (empty: the default one), or the usage.
struct TContactsCommand {
  bool Help = false;
  bool DefaultFile = true;
  QString Path;
};

// The usage line of the program `program`, for --help and after a mistake.
QString ContactsUsage(const QString& program);

// Reads argv (as the system gave it, less the options the application took) into `command`. When the
// program is to end there, prints the usage (on stderr after the mistake) and returns the exit code:
// 0 for --help, 2 for a mistake; otherwise std::nullopt.
std::optional<int> ReadContactsCommandLine(int argc, char** argv, const char* program, TContactsCommand& command);

// The file the command line asks for, or the default one, contacts.sqlite in the user's data folder
// (made if need be), which the examples share when they share the application's name.
QString ContactsDatabasePath(const TContactsCommand& command);

// Reads the arguments after the program's name, as the system passed them: none opens the default file;
// one opens that file; --help or -h asks for the usage; "--" ends the options, so that "-- -x" opens the
// file "-x". Throws std::invalid_argument naming the fault for any other option (a file is never made of
// a mistyped one), for more than one file, and for a file name that the system's encoding of file names
// cannot decode, which would open a file of another name.
TContactsCommand ParseContactsArguments(const QByteArrayList& arguments);
