pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The basic calculator of the computer-based test; keys from the keyboard work too, Escape
// closes it.
Popup {
    id: dialog

    objectName: "calculatorDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: AppTheme.space4

    Overlay.modal: Rectangle { color: AppTheme.scrim }
    background: Rectangle { radius: 14; color: AppTheme.card }

    Calculator {
        id: calculator
    }

    // The content as a child rather than the contentItem: ids inside a deferred contentItem
    // would be resolved too early.
    FocusScope {
        focus: true
        width: parent.width
        implicitHeight: body.implicitHeight
        Accessible.role: Accessible.Dialog
        Accessible.name: "Calculator"
        Keys.onPressed: (event) => {
            const key = calculator.keyFor(event.key, event.text)
            if (key !== "") {
                calculator.press(key)
                event.accepted = true
            }
        }

        ColumnLayout {
            id: body
            width: parent.width
            spacing: AppTheme.space2

            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: "Calculator"
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontLarge
                    font.weight: Font.DemiBold
                    Layout.fillWidth: true
                }
                IconButton {
                    id: closeButton
                    objectName: "closeCalculator"
                    label: "Close calculator"
                    iconName: "close"
                    onClicked: dialog.close()
                }
            }

            Rectangle {
                radius: 8
                color: AppTheme.inset
                implicitHeight: 56
                Layout.fillWidth: true
                Label {
                    objectName: "calculatorDisplay"
                    anchors.fill: parent
                    anchors.margins: AppTheme.space3
                    text: calculator.display
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideLeft
                    color: AppTheme.text
                    font.pixelSize: AppTheme.fontHeadline
                    font.family: AppTheme.monospaceFamily
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Display " + text
                }
                Label {
                    visible: calculator.memoryHeld
                    x: AppTheme.space2
                    y: AppTheme.space1
                    text: "M"
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontCaption
                }
            }

            GridLayout {
                columns: 4
                rowSpacing: AppTheme.space1_5
                columnSpacing: AppTheme.space1_5
                Layout.fillWidth: true

                Repeater {
                    model: ["MC", "MR", "M+", "M−",
                            "C", "⌫", "√", "÷",
                            "7", "8", "9", "×",
                            "4", "5", "6", "−",
                            "1", "2", "3", "+",
                            "0", ".", "%", "="]
                    Button {
                        id: key
                        required property string modelData
                        objectName: "calculatorKey"
                        text: modelData
                        focusPolicy: Qt.StrongFocus
                        highlighted: modelData === "="
                        font.pixelSize: AppTheme.fontLarge
                        Accessible.name: modelData
                        onClicked: calculator.press(modelData)
                        Layout.fillWidth: true
                        Layout.preferredHeight: 44
                        // Drawn here rather than by the style, whose highlighted flat key
                        // left "=" without a visible label.
                        contentItem: Label {
                            text: key.text
                            font: key.font
                            color: key.highlighted ? AppTheme.textOnBrand : AppTheme.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 8
                            color: key.highlighted ? AppTheme.primaryButton
                                 : key.down ? AppTheme.rowPressed
                                 : key.hovered ? AppTheme.rowHovered
                                 : AppTheme.controlFill
                        }
                        FocusRing {
                            shown: key.visualFocus
                            controlRadius: 8
                        }
                    }
                }
            }
        }
    }
}
