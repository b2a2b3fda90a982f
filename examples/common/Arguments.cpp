// The contacts programs' command line, read into what it asks for.
#include "Arguments.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

// Turns a program's arguments into an exit code or a database path. ReadContactsCommandLine hands
// the raw bytes to ParseContactsArguments, which returns a command or throws. A returned
// std::nullopt means the command is ready for ContactsDatabasePath.
QString ContactsUsage(const QString& program) {
  return QStringLiteral("Usage: %1 [DATABASE]   (default: contacts.sqlite in the user's data folder)").arg(program);
}

std::optional<int> ReadContactsCommandLine(int argc, char** argv, const char* program, TContactsCommand& command) {
  const QString usage = ContactsUsage(QString::fromLatin1(program));
  try {
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) arguments << QByteArray(argv[i]);
    // Assigned only when parsing succeeds; after a mistake the caller's command is unchanged.
    command = ParseContactsArguments(arguments);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "%s: %s\n%s\n", program, error.what(), qPrintable(usage));
    return 2;
  }
  if (!command.Help) return std::nullopt;
  std::printf("%s\n", qPrintable(usage));
  return 0;
}

QString ContactsDatabasePath(const TContactsCommand& command) {
  // The flag decides, not an empty Path: the argument "" counts as a file, giving DefaultFile
  // false with Path empty.
  if (!command.DefaultFile) return command.Path;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return folder + QStringLiteral("/contacts.sqlite");
}

TContactsCommand ParseContactsArguments(const QByteArrayList& arguments) {
  TContactsCommand command;
  QStringList files;
  bool options = true;
  for (const QByteArray& bytes : arguments) {
    const QString argument = QFile::decodeName(bytes);
    // Bytes that cannot be decoded do not survive the round trip, so comparing with the original
    // finds them.
    if (QFile::encodeName(argument) != bytes)
      throw std::invalid_argument(
          QStringLiteral("the file name %1 is not in the system's encoding of file names").arg(argument).toStdString());
    // Only the first "--" is dropped: "-- --" opens the file "--".
    if (options && argument == QStringLiteral("--")) {
      options = false;
    } else if (options && (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
      // The loop goes on, so a later mistake still throws: "--help -x" ends with 2, not 0.
      command.Help = true;
    } else if (options && argument.startsWith(QLatin1Char('-'))) {
      throw std::invalid_argument(
          QStringLiteral("unknown option %1 (a file whose name starts with '-' is given after --)").arg(argument).toStdString());
    } else {
      files << argument;
    }
  }
  if (files.size() > 1)
    throw std::invalid_argument(
        QStringLiteral("one database file at most, not %1: %2").arg(files.size()).arg(files.join(QStringLiteral(" "))).toStdString());
  if (!files.isEmpty()) {
    command.DefaultFile = false;
    command.Path = files.front();
  }
  return command;
}
