import QtQuick
import QtQuick.Controls
import Studyquill

// One option of the game: its text on a notched frame filled with the option's gradient, over
// a second frame in the picked colours that shows as its rim. Colour changes take 200 ms.
AbstractButton {
    id: button

    required property ChallengeRound round
    required property int optionId
    required property string label
    required property int position
    required property color topColor
    required property color bottomColor

    // The text's lines are 1.8 high with all the lead under the letters: half of it moved on
    // top centres a line in the frame. The sides keep the text clear of the notched corners.
    readonly property int lead: Math.round(0.4 * metrics.height)

    objectName: "challengeOption" + position
    implicitHeight: Math.max(60, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: AppTheme.space8
    rightPadding: AppTheme.space8
    topPadding: AppTheme.space4 + lead
    bottomPadding: Math.max(0, AppTheme.space4 - lead)
    enabled: !round.answered
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: round.pick(position)

    FontMetrics {
        id: metrics
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
    }

    background: Item {
        WeirdBorder {
            anchors.fill: parent
            frameWidth: Window.width
            color: button.round.rimTop
            bottomColor: button.round.rimBottom
        }
        WeirdBorder {
            anchors.fill: parent
            anchors.margins: 2
            frameWidth: Window.width
            color: button.topColor
            bottomColor: button.bottomColor
            Behavior on color { ColorAnimation { duration: 200 } }
            Behavior on bottomColor { ColorAnimation { duration: 200 } }
        }
        FocusRing { shown: button.visualFocus; controlRadius: 4 }
    }
    contentItem: QuestionText {
        referenceWidth: button.availableWidth + 30
        challenge: true
        text: button.label
        subjectId: button.round.subjectId
        Accessible.ignored: true
    }
}
