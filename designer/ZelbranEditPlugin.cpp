// The Qt Designer plugin for ZelbranEdit.
#include "ZelbranEditPlugin.h"

#include "ZelbranEdit.h"

#include <QIcon>

// Describes ZelbranEdit to Qt Designer and makes instances of it. Designer reads the name, group
// and texts for its widget box, calls createWidget for a live widget, and takes the starting
// object name, size and tool tip from domXml. The class name in name() and in domXml must agree
// for the two to be matched.
ZelbranEditPlugin::ZelbranEditPlugin(QObject* parent) : QObject(parent) {}

QString ZelbranEditPlugin::name() const { return QStringLiteral("ZelbranEdit"); }

QString ZelbranEditPlugin::group() const { return QStringLiteral("Input Widgets"); }

QString ZelbranEditPlugin::toolTip() const { return QStringLiteral("Name entry: formats a full name while typing"); }

QString ZelbranEditPlugin::whatsThis() const {
  return QStringLiteral("A single-line edit box for a person's full name. It tidies the name while the user types "
                        "and splits it into greeting, first, middle and last name and suffix on splitName().");
}

// Code made from a .ui file includes this, found through the include folders of Zelbran::Widgets.
QString ZelbranEditPlugin::includeFile() const { return QStringLiteral("ZelbranEdit.h"); }

QIcon ZelbranEditPlugin::icon() const { return {}; }

// False keeps Designer from nesting other widgets inside the box.
bool ZelbranEditPlugin::isContainer() const { return false; }

// A given parent owns the new widget, by Qt's rule; the plugin keeps no pointer to it.
QWidget* ZelbranEditPlugin::createWidget(QWidget* parent) { return new ZelbranEdit(parent); }

bool ZelbranEditPlugin::isInitialized() const { return FInitialized; }

// Nothing here needs the form editor, so only the flag changes.
void ZelbranEditPlugin::initialize(QDesignerFormEditorInterface* /*core*/) { FInitialized = true; }

QString ZelbranEditPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\">\n"
      " <widget class=\"ZelbranEdit\" name=\"nameEdit\">\n"
      "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>240</width><height>24</height></rect></property>\n"
      "  <property name=\"toolTip\"><string>Full name</string></property>\n"
      " </widget>\n"
      " <customwidgets>\n"
      "  <customwidget><class>ZelbranEdit</class><extends>QLineEdit</extends></customwidget>\n"
      " </customwidgets>\n"
      "</ui>\n");
}
