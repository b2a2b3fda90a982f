// The module as installed: found by `import Zelbran` in the install folder alone, formatting and splitting.
import QtQuick
import QtTest
import Zelbran

Item {
    width: 400
    height: 100

    NameField { id: field; focus: true }

    TestCase {
        name: "Installed"
        when: windowShown

        function test_formatsAndSplits() {
            field.forceActiveFocus()
            for (const c of "ann smith")
                keyClick(c)
            compare(field.text, "Ann Smith")
            field.splitName()
            compare(field.lastName, "Smith")
        }
    }
}
