// NameField's glue: typed keys, paste, undo and input methods reach the typing engine and its rewrites come
// back into the field; the split and the properties. The rules themselves are tested on the engine.
import QtQuick
import QtTest
import Zelbran
import ZelbranTest

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: fieldComponent
        NameField { width: 300 }
    }

    // Fills the clipboard for Ctrl+V.
    TextInput { id: clipboardSource; visible: false }

    TestCase {
        id: test
        name: "NameField"
        when: windowShown

        property NameField field

        function init() {
            field = createTemporaryObject(fieldComponent, root)
            field.forceActiveFocus()
            verify(field.activeFocus)
        }

        // Plain characters as typed, one key each; {BS}, {DEL}, {HOME}, {END}, {LEFT}, {RIGHT}, {SHIFT-LEFT}
        // (selecting); {UNDO} and
        // {REDO} (Ctrl+Z, Ctrl+Shift+Z); {PASTE:text} puts the text on the clipboard and presses Ctrl+V;
        // {IM:text} commits the text through an input method.
        function keys(script) {
            const named = {
                "{BS}": [Qt.Key_Backspace, Qt.NoModifier], "{DEL}": [Qt.Key_Delete, Qt.NoModifier],
                "{HOME}": [Qt.Key_Home, Qt.NoModifier], "{END}": [Qt.Key_End, Qt.NoModifier],
                "{LEFT}": [Qt.Key_Left, Qt.NoModifier], "{RIGHT}": [Qt.Key_Right, Qt.NoModifier],
                "{SHIFT-LEFT}": [Qt.Key_Left, Qt.ShiftModifier],
                "{UNDO}": [Qt.Key_Z, Qt.ControlModifier], "{REDO}": [Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier]
            }
            let i = 0
            while (i < script.length) {
                if (script[i] === "{") {
                    const end = script.indexOf("}", i)
                    const token = script.substring(i, end + 1)
                    if (token.startsWith("{PASTE:")) {
                        clipboardSource.text = token.substring(7, token.length - 1)
                        clipboardSource.selectAll()
                        clipboardSource.copy()
                        keyClick(Qt.Key_V, Qt.ControlModifier)
                    } else if (token.startsWith("{IM:")) {
                        InputMethodSender.commit(field, token.substring(4, token.length - 1))
                    } else {
                        verify(named[token] !== undefined, "no key " + token)
                        keyClick(named[token][0], named[token][1])
                    }
                    i = end + 1
                } else {
                    keyClick(script[i])
                    ++i
                }
            }
        }

        // After each step's keys: the text and the caret (in UTF-16 units, as the field counts them).
        function run(steps) {
            for (const step of steps) {
                keys(step[0])
                compare(field.text, step[1], "text after \"" + step[0] + "\"")
                compare(field.cursorPosition, step[2], "caret after \"" + step[0] + "\"")
                compare(field.selectedText, "", "selection after \"" + step[0] + "\"")
            }
        }

        // A handful of the engine's rows, as a check that keys go in and rewrites come back.
        function test_typing_data() {
            return [
                {tag: "capitals key by key", steps: [["a", "A", 1], ["nn s", "Ann S", 5], ["mith", "Ann Smith", 9]]},
                {tag: "Mc", steps: [["tom mcb", "Tom McB", 7], ["r", "Tom McBr", 8]]},
                {tag: "surname first", steps: [["smith,", "Smith,", 6], ["a", "A Smith", 1], ["nn", "Ann Smith", 3]]},
                {tag: "a suffix typed first", steps: [["jr. tom smith", "Tom Smith, Jr.", 9]]},
                {tag: "a letter typed inside", steps: [["ann smith{HOME}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", "Ann Smith", 4],
                                                      ["q", "Ann Qsmith", 5]]},
                {tag: "typed over a selection", steps: [["ann smith{SHIFT-LEFT}{SHIFT-LEFT}x", "Ann Smix", 8],
                                                        ["{HOME}{SHIFT-LEFT}{RIGHT}{RIGHT}{SHIFT-LEFT}b", "Abn Smix", 2]]},
                {tag: "Backspace formats nothing new", steps: [["ann s", "Ann S", 5], ["{BS}", "Ann ", 4]]},
                {tag: "positions count characters", steps: [["{IM:😀} a", "😀 A", 4], ["nn-b", "😀 Ann-B", 8],
                                                            ["o", "😀 Ann-Bo", 9]]},
            ]
        }
        function test_typing(data) { run(data.steps) }

        function test_paste_data() {
            return [
                {tag: "a pasted name", steps: [["{PASTE:john smith}", "John Smith", 10], [" q", "John Smith Q", 12]]},
                {tag: "pasted in the middle", steps: [["ann smith{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{PASTE:q. }", "Ann Q. Smith", 7]]},
                {tag: "a pasted suffix and name", steps: [["{PASTE:jr. tom smith}", "Tom Smith, Jr.", 9]]},
            ]
        }
        function test_paste(data) { run(data.steps) }

        // Delete and Shift+Insert are told apart from typing as Backspace and Ctrl+V are.
        function test_deleteAndShiftInsert() {
            field.autoFormat = false
            keys("xann")
            field.autoFormat = true
            keys("{HOME}")
            keyClick(Qt.Key_Delete)
            compare(field.text, "Ann")
            compare(field.cursorPosition, 0)
            field.text = ""
            clipboardSource.text = "john smith"
            clipboardSource.selectAll()
            clipboardSource.copy()
            keyClick(Qt.Key_Insert, Qt.ShiftModifier)
            compare(field.text, "John Smith")
            compare(field.cursorPosition, 10)
        }

        // paste() called on the field is an insertion as Ctrl+V is.
        function test_pasteMethod() {
            clipboardSource.text = "john smith"
            clipboardSource.selectAll()
            clipboardSource.copy()
            field.paste()
            compare(field.text, "John Smith")
            compare(field.cursorPosition, 10)
        }

        // Each rewrite is an undo step of its own, taken back before the typing it followed.
        function test_undo_data() {
            return [
                {tag: "step by step", steps: [["ann lee", "Ann Lee", 7], ["{UNDO}", "Ann L", 5], ["{UNDO}", "Ann l", 5],
                                              ["{UNDO}", "A", 1], ["{UNDO}", "a", 1], ["{UNDO}", "", 0]]},
                {tag: "a letter taken back stays as typed", steps: [["ann o'n", "Ann O'N", 7],
                                                                    ["{UNDO}", "Ann O'n", 7], ["eil", "Ann O'neil", 10]]},
                {tag: "redo gives the formatting back", steps: [["ann s", "Ann S", 5], ["{UNDO}", "Ann s", 5],
                                                                ["{REDO}", "Ann S", 5]]},
                {tag: "a moved suffix", steps: [["tom smith, j", "J Tom Smith", 1], ["r", "Tom Smith, Jr", 13],
                                                ["{UNDO}", "Jr Tom Smith", 2]]},
            ]
        }
        function test_undo(data) { run(data.steps) }

        // undo() and redo() called on the field are what Ctrl+Z and Ctrl+Shift+Z are.
        function test_undoMethods() {
            run([["ann s", "Ann S", 5]])
            field.undo()
            compare(field.text, "Ann s")
            field.redo()
            compare(field.text, "Ann S")
            field.undo()
            keys("mith")
            compare(field.text, "Ann smith")
        }

        // One character committed at a time is typing; a longer commit is an insertion; a composition under
        // way changes nothing until it is committed.
        function test_inputMethod() {
            InputMethodSender.commit(field, "a")
            compare(field.text, "A")
            InputMethodSender.commit(field, "nn")
            compare(field.text, "Ann")
            InputMethodSender.preedit(field, "s")
            compare(field.text, "Ann")
            InputMethodSender.commit(field, " s")
            compare(field.text, "Ann S")
            compare(field.cursorPosition, 5)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(field.text, "Ann s")
        }

        // A composition that goes on behind a commit outlasts the rewrites of the commit.
        function test_inputMethodComposingOn() {
            InputMethodSender.commitAndCompose(field, "a", "n")
            compare(field.text, "A")
            compare(field.preeditText, "n")
            compare(field.displayText, "An")
            InputMethodSender.commit(field, "n")
            compare(field.text, "An")
            compare(field.preeditText, "")
        }

        function test_inputMethodReplacing() {
            keys("ann smiht")
            compare(field.text, "Ann Smiht")
            InputMethodSender.commit(field, "smith", -5, 5)
            compare(field.text, "Ann Smith")
            compare(field.cursorPosition, 9)
        }

        // A text the program sets is kept as set, with the TextField's caret; formatName() formats it whole,
        // as one undo step; typing goes on formatted.
        function test_programText() {
            field.text = "jr. tom smith"
            compare(field.text, "jr. tom smith")
            compare(field.cursorPosition, 13)
            field.formatName()
            compare(field.text, "Tom Smith, Jr.")
            compare(field.cursorPosition, 14)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(field.text, "jr. tom smith")
            field.text = ""
            keys("ann")
            compare(field.text, "Ann")
        }

        // A helper given an item that is no text field says so and leaves it alone.
        function test_helperOnANonTextItem() {
            ignoreWarning(/NameFieldHelper: .* is no text field; it is left unformatted/)
            const helper = createTemporaryQmlObject("import QtQuick; import Zelbran; NameFieldHelper { field: Rectangle {} }", root)
            compare(helper.field, null)
            helper.splitName()
            compare(helper.lastName, "")
        }

        function test_properties() {
            compare(field.autoFormat, true)
            compare(field.stripSpaces, true)
            compare(field.fixCapitals, true)
            verify(field.greetings.indexOf("Mr") >= 0)
            verify(field.suffixes.indexOf("Jr.") >= 0)
            verify(field.particles.indexOf("van") >= 0)
            verify(field.lowerParticles.length > 0)
            verify(field.knownSpellings.length > 0)
            for (const name of ["greetings", "suffixes", "particles", "lowerParticles", "knownSpellings"]) {
                field[name] = ["One", "Two words"]
                compare(field[name], ["One", "Two words"], name)
            }
            field.fixCapitals = false
            compare(field.fixCapitals, false)
            field.caseLocale = "tr"
            compare(field.caseLocale, "tr")
        }

        // Switched on over a text typed without it, the next change formats the text.
        function test_autoFormatOff() {
            field.autoFormat = false
            run([["smith, ann", "smith, ann", 10]])
            field.autoFormat = true
            run([[" j", "Smith, Ann J", 12]])
        }

        function test_suffixesReachTheFormatting() {
            field.suffixes = ["Esq."]
            run([["tom smith, esq.", "Tom Smith, Esq.", 15]])
            field.text = ""
            keys("tom smith, jr.")
            verify(field.text !== "Tom Smith, Jr.", field.text)
        }

        // Each switch and list reaches the formatting: the text typed with the defaults, then with one changed.
        function test_settingsReachTheFormatting_data() {
            return [
                {tag: "knownSpellings", keys: "danny devito", defaults: "Danny DeVito", set: {knownSpellings: []},
                 changed: "Danny Devito"},
                {tag: "lowerParticles", keys: "ludwig van beethoven", defaults: "Ludwig van Beethoven",
                 set: {lowerParticles: []}, changed: "Ludwig Van Beethoven"},
                {tag: "fixCapitals", keys: "JOHN SMITH", defaults: "John Smith", set: {fixCapitals: false},
                 changed: "JOHN SMITH"},
                {tag: "caseLocale", keys: "ilhan", defaults: "Ilhan", set: {caseLocale: "tr"}, changed: "İlhan"},
            ]
        }
        function test_settingsReachTheFormatting(data) {
            keys(data.keys)
            compare(field.text, data.defaults)
            field.text = ""
            for (const name in data.set)
                field[name] = data.set[name]
            keys(data.keys)
            compare(field.text, data.changed)
        }

        function test_stripSpaces() {
            field.stripSpaces = false
            run([[" ", " ", 1], ["a", " A", 2], ["n", " An", 3]])
        }

        function test_split_data() {
            return [
                {tag: "all five", text: "Mr. John Q. Public, Jr.", parts: ["Mr.", "John", "Q.", "Public", "Jr.", ""]},
                {tag: "surname first", text: "de la Vega, Juan Carlos", parts: ["", "Juan", "Carlos", "de la Vega", "", ""]},
                {tag: "a nickname", text: "William \"Bill\" Smith", parts: ["", "William", "", "Smith", "", "Bill"]},
                {tag: "a surname of two words first", text: "Garcia Lopez, Maria", parts: ["", "Maria", "", "Garcia Lopez", "", ""]},
                {tag: "the rich lists", text: "Prof. Ann Lee, OBE", parts: ["Prof.", "Ann", "", "Lee", "OBE", ""]},
                {tag: "empty", text: "", parts: ["", "", "", "", "", ""]},
            ]
        }
        function test_split(data) {
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"nameSplit\" }", test)
            spy.target = field
            field.text = data.text
            field.splitName()
            compare(spy.count, 1)
            compare([field.greeting, field.firstName, field.middleName, field.lastName, field.suffix, field.nickname],
                    data.parts)
            // The split reads the text and leaves it.
            compare(field.text, data.text)
        }

        function test_splitReadsTheLists() {
            field.text = "Herr Hans van Meier"
            field.greetings = ["Herr"]
            field.particles = []
            field.splitName()
            compare([field.greeting, field.firstName, field.middleName, field.lastName], ["Herr", "Hans", "van", "Meier"])
        }

        // Enter reaches the TextField's own accepted(), where a program splits the name.
        function test_enterSplits() {
            field.accepted.connect(field.splitName)
            keys("ann smith")
            keyClick(Qt.Key_Return)
            compare(field.firstName, "Ann")
            compare(field.lastName, "Smith")
        }

        // A text the program writes from a handler of textChanged (declared, so it runs before the formatting
        // sees the change; or connected later, running after) is the program's: kept as written, and typing
        // goes on formatted.
        function test_programWriteFromHandler_data() {
            return [{tag: "declared handler", declared: true}, {tag: "connected handler", declared: false}]
        }
        function test_programWriteFromHandler(data) {
            if (data.declared) {
                field = createTemporaryQmlObject("import Zelbran; NameField { onTextChanged: if (text === \"Xa\") text = \"ann smith\" }", root)
                field.forceActiveFocus()
            } else {
                field.textChanged.connect(function() { if (field.text === "Xa") field.text = "ann smith" })
            }
            keys("x")
            compare(field.text, "X")
            keys("a")
            compare(field.text, "ann smith")
            keys(" j")
            compare(field.text, "Ann Smith J")
        }
    }
}
