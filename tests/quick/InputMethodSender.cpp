// InputMethodSender: input-method events sent straight to the item, as the platform's input context sends them.
#include "InputMethodSender.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QQuickItem>

// Each event lives on the stack and goes through sendEvent, which returns only after delivery, so
// a test can check the item at once.
void InputMethodSender::preedit(QQuickItem* item, const QString& text) {
  // For "abc" the cursor starts at 3, behind the text; length 0 would hide it.
  QInputMethodEvent event(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1)});
  QCoreApplication::sendEvent(item, &event);
}

void InputMethodSender::commit(QQuickItem* item, const QString& text, int replaceFrom, int replaceLength) {
  // The preedit stays empty, so the commit also ends a composition under way.
  QInputMethodEvent event;
  // From -3 with length 3 replaces the three characters before the cursor.
  event.setCommitString(text, replaceFrom, replaceLength);
  QCoreApplication::sendEvent(item, &event);
}

void InputMethodSender::commitAndCompose(QQuickItem* item, const QString& text, const QString& preedit) {
  QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1)});
  event.setCommitString(text);
  QCoreApplication::sendEvent(item, &event);
}
