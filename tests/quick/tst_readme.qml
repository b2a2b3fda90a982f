// The README's QML example, loaded exactly as it stands there, typed into and split with Enter.
import QtQuick
import QtTest

Item {
    id: root
    width: 400
    height: 200

    TestCase {
        name: "ReadmeExample"
        when: windowShown

        function findItem(item, test) {
            if (test(item))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findItem(item.children[i], test)
                if (found)
                    return found
            }
            return null
        }

        function test_runsAsShown() {
            verify(readmeExample.indexOf("NameField") >= 0, "the README has a ```qml block with a NameField")
            const example = createTemporaryQmlObject(readmeExample, root, "README.md")
            verify(example, "the example loads")
            const field = findItem(example, item => item.splitName !== undefined)
            verify(field.activeFocus)
            for (const c of "dr. tom smith")
                keyClick(c)
            keyClick(Qt.Key_Return)
            compare(field.text, "Dr. Tom Smith")
            const labels = []
            for (let i = 0; i < example.children.length; ++i) {
                const item = example.children[i]
                if (item !== field && item.text !== undefined)
                    labels.push(item.text)
            }
            compare(labels, ["First name: Tom", "Last name: Smith"])
        }
    }
}
