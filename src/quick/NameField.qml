// NameField: a TextField for a person's full name, formatted while it is typed and split on request.
import QtQuick.Controls
import Zelbran

// Everything a TextField has (text, cursorPosition, placeholderText, accepted(), ...), plus the switches
// and word lists of the formatting, the split into parts and formatName(). A text the program sets is
// kept as it is set; formatName() formats it.
TextField {
    id: field

    property alias autoFormat: helper.autoFormat
    property alias stripSpaces: helper.stripSpaces
    property alias fixCapitals: helper.fixCapitals
    property alias greetings: helper.greetings
    property alias suffixes: helper.suffixes
    property alias particles: helper.particles
    property alias lowerParticles: helper.lowerParticles
    property alias knownSpellings: helper.knownSpellings
    property alias caseLocale: helper.caseLocale

    // The parts of the last splitName(), empty before the first.
    readonly property alias greeting: helper.greeting
    readonly property alias firstName: helper.firstName
    readonly property alias middleName: helper.middleName
    readonly property alias lastName: helper.lastName
    readonly property alias suffix: helper.suffix
    readonly property alias nickname: helper.nickname

    // After each splitName(), with the parts set.
    signal nameSplit()

    function splitName() { helper.splitName() }
    // The whole text formatted at once, as one undo step.
    function formatName() { helper.formatName() }
    // As the TextField's own, so that the formatting knows what the change was.
    function undo() { helper.undo() }
    function redo() { helper.redo() }
    function paste() { helper.paste() }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, 240)

    NameFieldHelper {
        id: helper
        field: field
        onNameSplit: field.nameSplit()
    }
}
