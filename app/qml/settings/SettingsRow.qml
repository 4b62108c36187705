import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// A row of the settings list: 16 point semi-bold text, a thin divider below.
ColumnLayout {
    id: row

    property alias text: label.text
    default property alias trailing: end.data

    spacing: 0
    Layout.fillWidth: true

    RowLayout {
        Layout.fillWidth: true
        Layout.minimumHeight: 56
        spacing: AppTheme.space3
        Label {
            id: label
            color: AppTheme.text
            font.pixelSize: AppTheme.fontLarge
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout { id: end }
    }
    Rectangle {
        color: AppTheme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
}
