import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The session's app bar, 60 high: leave, the track's picture (the institution on post-UTME),
// "Theory" in a WAEC theory session, the count-down in the computer-based test, the calculator
// and "SUBMIT".
Rectangle {
    id: bar

    required property SessionController session
    readonly property bool narrow: width < 520

    signal calculatorRequested()

    height: 60
    color: AppTheme.appBar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.space2
        anchors.rightMargin: AppTheme.space3
        spacing: AppTheme.space2

        IconButton {
            id: leaveButton
            objectName: "leaveSession"
            label: "Leave session"
            iconName: "close"
            iconColor: AppTheme.textOnBrand
            onClicked: bar.session.askLeave()
            FocusRing {
                shown: leaveButton.visualFocus
                ringColor: AppTheme.focusRingOnBrand
                controlRadius: width / 2
            }
        }

        Image {
            visible: bar.session.track !== "putme"
            source: AppTheme.assets + "images/" + (bar.session.track === "waec" ? "waec" : "utme")
                    + ".svg"
            sourceSize.width: 80
            sourceSize.height: 80
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: bar.session.track === "waec" ? "WAEC" : "UTME"
        }

        RowLayout {
            visible: bar.session.track === "putme"
            spacing: AppTheme.space1
            AppIcon {
                name: "school"
                color: AppTheme.textOnBrand
                size: 32
            }
            Label {
                text: bar.session.institutionName
                color: AppTheme.textOnBrand
                font.pixelSize: AppTheme.fontLarge
                font.weight: Font.DemiBold
                Accessible.name: "Institution " + text
            }
        }

        Label {
            objectName: "theoryLabel"
            visible: bar.session.theory
            text: "Theory"
            color: AppTheme.textOnBrand
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }

        Item { Layout.fillWidth: true }

        // Always shown in the test; it turns red in the last five minutes.
        Rectangle {
            id: countdown
            objectName: "countdownChip"
            visible: bar.session.timed
            radius: height / 2
            color: bar.session.clock.finalMinutes ? AppTheme.errorFill : AppTheme.card
            implicitHeight: 36
            implicitWidth: countdownRow.implicitWidth + 2 * AppTheme.space3
            Accessible.role: Accessible.StaticText
            Accessible.name: "Time left " + bar.session.clock.remainingText
            RowLayout {
                id: countdownRow
                anchors.centerIn: parent
                spacing: AppTheme.space1_5
                AppIcon {
                    name: "timer"
                    size: 18
                    color: bar.session.clock.finalMinutes ? AppTheme.textOnBrand : AppTheme.text
                }
                Label {
                    objectName: "countdownText"
                    text: bar.session.clock.remainingText
                    color: bar.session.clock.finalMinutes ? AppTheme.textOnBrand : AppTheme.text
                    font.pixelSize: AppTheme.fontLarge
                    font.weight: Font.DemiBold
                    font.family: AppTheme.monospaceFamily
                }
            }
        }

        IconButton {
            id: calculatorButton
            objectName: "calculatorButton"
            visible: bar.session.timed
            label: "Calculator"
            iconName: "calculate"
            iconColor: AppTheme.textOnBrand
            onClicked: bar.calculatorRequested()
            FocusRing {
                shown: calculatorButton.visualFocus
                ringColor: AppTheme.focusRingOnBrand
                controlRadius: width / 2
            }
        }

        Button {
            id: submitButton
            objectName: "submitButton"
            visible: bar.session.submits
            enabled: !bar.session.submitting
            text: "SUBMIT"
            flat: true
            font.weight: Font.Bold
            font.pixelSize: bar.narrow ? AppTheme.fontBody : AppTheme.fontLabel
            Accessible.name: "Submit answers"
            onClicked: bar.session.askSubmit()
            contentItem: Label {
                text: submitButton.text
                font: submitButton.font
                color: AppTheme.textOnBrand
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            FocusRing {
                shown: submitButton.visualFocus
                ringColor: AppTheme.focusRingOnBrand
            }
        }
    }
}
