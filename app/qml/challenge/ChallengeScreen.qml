pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Studyquill

// The challenge game of a track: the clock, the points and the counter on top; the question
// and its four notched option frames at the foot, over the game's background picture. The
// round (ChallengeRound) holds every phase; this is layout.
FocusScope {
    id: screen

    // "utme" or "waec".
    required property string track
    readonly property alias round: round

    objectName: "challengeScreen"
    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Challenge game")

    ChallengeRound {
        id: round
        track: screen.track
    }

    Component.onCompleted: {
        round.begin()
        screen.forceActiveFocus()
    }
    Component.onDestruction: round.end()
    Keys.onPressed: (event) => {
        if (round.handleKey(event.key))
            event.accepted = true
    }

    FontMetrics {
        id: metrics
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.challengeGround
    }
    Image {
        anchors.fill: parent
        source: AppTheme.assets + "images/wwtbam_background.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectCrop
        Accessible.ignored: true
    }

    RowLayout {
        id: badges
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: AppTheme.space4 }
        spacing: AppTheme.space3
        ChallengeBadge { objectName: "clockBadge"; text: round.clockText; iconName: "timer" }
        Item { Layout.fillWidth: true }
        ChallengeBadge { objectName: "pointsBadge"; text: round.pointsText; iconName: "trophy" }
        Item { Layout.fillWidth: true }
        ChallengeBadge {
            objectName: "counterBadge"
            text: round.count > 0 ? round.counterText : ""
            iconName: "help"
            visible: round.count > 0
        }
    }

    ChallengeLoading {
        anchors.centerIn: parent
        visible: round.phase === ChallengeRound.Loading
    }

    ColumnLayout {
        id: play
        objectName: "challengeQuestion"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: AppTheme.space4 }
        spacing: AppTheme.space3
        visible: round.phase !== ChallengeRound.Loading
        opacity: round.contentShown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 1000 } }

        WeirdBorder {
            Layout.fillWidth: true
            Layout.maximumWidth: 900
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: Math.max(85, question.implicitHeight + 2 * AppTheme.space5)
            frameWidth: Window.width
            color: round.idleTop
            bottomColor: round.idleBottom
            QuestionText {
                id: question
                objectName: "challengeQuestionText"
                x: AppTheme.space8
                anchors.verticalCenter: parent.verticalCenter
                // Half a line's lead, which lies under the letters (see ChallengeOptionButton).
                anchors.verticalCenterOffset: Math.round(0.4 * metrics.height)
                referenceWidth: parent.width - 2 * AppTheme.space8 + 30
                challenge: true
                text: round.questionText
                subjectId: round.subjectId
            }
        }

        GridLayout {
            columns: screen.width >= 801 ? 2 : 1
            rowSpacing: AppTheme.space2
            columnSpacing: AppTheme.space3
            Layout.fillWidth: true
            Layout.maximumWidth: 900
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: round.options
                delegate: ChallengeOptionButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }
        }
    }
}
