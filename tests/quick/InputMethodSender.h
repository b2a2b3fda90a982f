// InputMethodSender: what an input method sends a text field, for the QML tests, which have no way to send it.
#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

// Sends QInputMethodEvents to an item as a platform input method would: a composition in progress
// (preedit), a commit, or a commit that replaces text around the cursor.
class InputMethodSender : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  // Shows `text` as the composition under way, committing nothing.
  Q_INVOKABLE void preedit(QQuickItem* item, const QString& text);
  // Commits `text`, first replacing `replaceLength` characters from `replaceFrom` (relative to the cursor).
  Q_INVOKABLE void commit(QQuickItem* item, const QString& text, int replaceFrom = 0, int replaceLength = 0);
  // Commits `text` and goes on composing `preedit` behind it, in one event.
  Q_INVOKABLE void commitAndCompose(QQuickItem* item, const QString& text, const QString& preedit);
};
