// The contacts window in QML: a NameField, the six parts it splits the name into, Save, and the saved contacts.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelbran

ApplicationWindow {
    id: window

    // The ContactsModel to show and add to.
    required property var contacts

    title: qsTr("Contacts (QML)")
    width: 640
    height: 470
    visible: true

    // Adds the name as a new contact and empties the boxes; false (with a message) when the database
    // refuses it, the boxes then left as they were. The name is split again first, so that what is saved
    // always matches it.
    function save() {
        if (name.text.trim() === "")
            return false
        name.splitName()
        if (!contacts.add(name.text, name.greeting, name.firstName, name.middleName, name.lastName, name.suffix,
                          name.nickname)) {
            failure.text = qsTr("The contact was not saved: %1").arg(contacts.errorText)
            failure.open()
            return false
        }
        // The model has fetched every row: the new one, the last, is made current and shown.
        saved.currentIndex = saved.count - 1
        saved.positionViewAtEnd()
        name.clear()
        name.splitName()
        name.forceActiveFocus()
        return true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        GridLayout {
            columns: 2
            columnSpacing: 10
            Layout.fillWidth: true

            Label { text: qsTr("Name") }
            NameField {
                id: name
                objectName: "name"
                focus: true
                placeholderText: qsTr("Type a name, Enter splits it")
                Layout.fillWidth: true
                onAccepted: splitName()
            }
            Repeater {
                model: [[qsTr("Greeting"), "greeting"], [qsTr("First name"), "firstName"],
                        [qsTr("Middle name"), "middleName"], [qsTr("Last name"), "lastName"], [qsTr("Suffix"), "suffix"],
                        [qsTr("Nickname"), "nickname"]]
                delegate: Label {
                    required property var modelData
                    required property int index
                    text: modelData[0]
                    Layout.row: index + 1
                }
            }
            Repeater {
                model: ["greeting", "firstName", "middleName", "lastName", "suffix", "nickname"]
                delegate: TextField {
                    required property string modelData
                    required property int index
                    objectName: modelData
                    text: name[modelData]
                    readOnly: true
                    activeFocusOnTab: false
                    Layout.row: index + 1
                    Layout.column: 1
                    Layout.fillWidth: true
                }
            }
        }

        Button {
            id: saveButton
            objectName: "save"
            text: qsTr("&Save")
            enabled: name.text.trim() !== ""
            onClicked: window.save()
        }
        Shortcut {
            sequences: ["Alt+S", StandardKey.Save]
            enabled: saveButton.enabled
            onActivated: window.save()
        }

        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 1

            ListView {
                id: saved
                objectName: "saved"
                anchors.fill: parent
                clip: true
                model: window.contacts
                headerPositioning: ListView.OverlayHeader
                readonly property var columns: [["fullName", qsTr("Full name")], ["greeting", qsTr("Greeting")],
                                                ["firstName", qsTr("First")], ["middleName", qsTr("Middle")],
                                                ["lastName", qsTr("Last")], ["suffix", qsTr("Suffix")],
                                                ["nickname", qsTr("Nickname")]]
                // The full name takes what the parts leave.
                function columnWidth(column) {
                    return column === 0 ? width - (columns.length - 1) * 80 : 80
                }
                header: Rectangle {
                    z: 2
                    width: ListView.view.width
                    height: 24
                    color: palette.button
                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: saved.columns
                            delegate: Label {
                                required property var modelData
                                required property int index
                                width: saved.columnWidth(index)
                                height: parent.height
                                leftPadding: 6
                                verticalAlignment: Text.AlignVCenter
                                font.bold: true
                                text: modelData[1]
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                delegate: Rectangle {
                    id: row
                    required property var model
                    required property int index
                    width: ListView.view.width
                    height: 24
                    color: index % 2 ? palette.alternateBase : palette.base
                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: saved.columns
                            delegate: Label {
                                required property var modelData
                                required property int index
                                width: saved.columnWidth(index)
                                height: parent.height
                                leftPadding: 6
                                verticalAlignment: Text.AlignVCenter
                                text: row.model[modelData[0]]
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: failure
        objectName: "failure"
        property alias text: message.text
        title: window.title
        anchors.centerIn: parent
        width: Math.min(window.width - 40, 480)
        modal: true
        standardButtons: Dialog.Ok
        Label {
            id: message
            width: failure.availableWidth
            wrapMode: Text.Wrap
        }
    }
}
