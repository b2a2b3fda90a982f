// The contacts window in QML: Main.qml loaded over a ContactsModel.
#pragma once

class ContactsModel;
class QQmlApplicationEngine;
class QQuickWindow;

// Loads the window into `engine`, which finds the module Zelbran in the build tree (and where QML modules
// are installed), with `contacts` as its model; the model must outlive the window. Throws
// std::runtime_error with the engine's messages when the window cannot be made.
QQuickWindow* LoadContactsWindow(QQmlApplicationEngine& engine, ContactsModel& contacts);
