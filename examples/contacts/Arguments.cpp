// The contacts program's command line, read into what it asks for.
#include "Arguments.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

// Turns the raw argument bytes into a TContactsCommand in one pass: each is decoded, then taken as
// an option or gathered as a file name. The number of files is checked after the loop, and each
// fault leaves as std::invalid_argument.
QString ContactsUsage() { return QStringLiteral("Usage: contacts [DATABASE]   (default: contacts.sqlite in the user's data folder)"); }

TContactsCommand ParseContactsArguments(const QByteArrayList& arguments) {
  TContactsCommand command;
  QStringList files;
  bool options = true;
  for (const QByteArray& bytes : arguments) {
    const QString argument = QFile::decodeName(bytes);
    // Bytes that cannot be decoded do not survive the round trip.
    if (QFile::encodeName(argument) != bytes)
      throw std::invalid_argument(
          QStringLiteral("the file name %1 is not in the system's encoding of file names").arg(argument).toStdString());
    // Only the first "--" is dropped; a second one is a file name.
    if (options && argument == QStringLiteral("--")) {
      options = false;
    } else if (options && (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
      // Reading goes on, so a later unknown option still throws.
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
    // DefaultFile tells an empty argument, which leaves Path empty, from no argument.
    command.DefaultFile = false;
    command.Path = files.front();
  }
  return command;
}
