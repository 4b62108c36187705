import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// The footer with the copyright line and the links to the site's terms and privacy pages.
ColumnLayout {
    id: footer

    property bool showCopyright: true
    property color textColor: AppTheme.mutedText
    // Where the footer sits when the side bar's is on the screen too ("settings"), so that the
    // links' names differ.
    property string place
    readonly property string nameSuffix: place.length > 0 ? " (" + place + ")" : ""

    spacing: AppTheme.space0_5

    LinkText {
        objectName: "copyrightLink"
        visible: footer.showCopyright
        Layout.alignment: Qt.AlignHCenter
        text: "© " + Links.year + " " + Links.siteName
        color: footer.textColor
        Accessible.name: text + footer.nameSuffix
        onClicked: Links.open(Links.site("/"))
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: AppTheme.space1
        LinkText {
            objectName: "termsLink"
            text: "Terms of Use"
            bold: true
            Accessible.name: text + footer.nameSuffix
            onClicked: Links.open(Links.site("/terms"))
        }
        Label {
            text: "and"
            color: footer.textColor
            font.pixelSize: AppTheme.fontSmall
        }
        LinkText {
            objectName: "privacyLink"
            text: "Privacy Policy"
            bold: true
            Accessible.name: text + footer.nameSuffix
            onClicked: Links.open(Links.site("/privacy"))
        }
    }
}
