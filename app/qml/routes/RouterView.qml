import QtQuick
import QtQuick.Controls
import Studyquill

// The root navigator: mirrors Navigator's root stack. On the desktop screens change without
// animation; on the mobile table pages slide as the style does. A screen whose route takes an
// argument gets it as its required property `argument`.
StackView {
    id: stack

    objectName: "rootStack"
    focus: true

    function screen(page: var): var {
        if (page.error.length > 0)
            return { path: page.path, reason: page.error };
        if (page.shellId > 0)
            return { page: page };
        if (page.takesArgument)
            return { argument: page.argument };
        return {};
    }

    // Escape and the Back key leave a pushed page (dialogs close themselves first: they sit in
    // the overlay, outside this view).
    function leave(event: var) {
        event.accepted = Navigator.depth > 1;
        if (event.accepted)
            Navigator.pop();
    }
    Keys.onEscapePressed: (event) => leave(event)
    Keys.onBackPressed: (event) => leave(event)
    // After every navigation the keyboard is in the new page.
    onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()

    Component.onCompleted: {
        if (Navigator.desktop) {
            pushEnter = null; pushExit = null; popEnter = null; popExit = null;
            replaceEnter = null; replaceExit = null;
        }
        const pages = Navigator.pages();
        for (let i = 0; i < pages.length; ++i)
            stack.push(pages[i].url, screen(pages[i]), StackView.Immediate);
    }

    Connections {
        target: Navigator
        function onRootPushed(page: var) { stack.push(page.url, stack.screen(page)); }
        function onRootPopped() { stack.pop(); }
        function onRootReplaced(pages: var) {
            stack.replace(null, pages[0].url, stack.screen(pages[0]));
        }
    }
}
