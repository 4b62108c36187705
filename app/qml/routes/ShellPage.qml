import QtQuick
import QtQuick.Controls
import Studyquill

// The desktop shell page: the dashboard frame with the first column on the left and a nested
// navigator for the shell's routes, shown without transitions. A screen whose route takes an
// argument gets it as its required property `argument`.
Dashboard {
    id: shell

    property var page: ({ shellId: 0, entries: [] })

    StackView {
        id: shellStack

        objectName: "shellStack"
        anchors.fill: parent
        focus: true
        pushEnter: null
        pushExit: null
        popEnter: null
        popExit: null
        replaceEnter: null
        replaceExit: null

        onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()

        function screen(entry: var): var {
            if (entry.error.length > 0)
                return { path: entry.path, reason: entry.error };
            return entry.takesArgument ? { argument: entry.argument } : {};
        }

        Component.onCompleted: {
            const entries = shell.page.entries;
            for (let i = 0; i < entries.length; ++i)
                shellStack.push(entries[i].url, screen(entries[i]), StackView.Immediate);
            NavigationService.navigatorKey.navigator = shellStack;
        }
    }

    Connections {
        target: Navigator
        function onShellPushed(shellId: int, entry: var) {
            if (shellId === shell.page.shellId)
                shellStack.push(entry.url, shellStack.screen(entry));
        }
        function onShellPopped(shellId: int) {
            if (shellId === shell.page.shellId)
                shellStack.pop();
        }
    }
}
