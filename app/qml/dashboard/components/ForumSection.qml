pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Studyquill

// "Latest Discussions | Posts": the newest posts as tiles, side by side on the wide dashboard
// (500 wide each) and one under another on the narrow one. Hidden while the forum has none.
ColumnLayout {
    id: section

    property int limit: 3
    property bool wide: true

    visible: latest.count > 0
    spacing: AppTheme.space4

    // The dashboards load the forum once per run, without waiting for it.
    Component.onCompleted: ArticleProvider.loadOnce()

    ArticleTileModel {
        id: latest
        limit: section.limit
    }

    Label {
        text: "Latest Discussions | Posts"
        color: AppTheme.text
        font.pixelSize: AppTheme.fontSection
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
    }

    Flow {
        spacing: AppTheme.space4
        Layout.fillWidth: true
        Repeater {
            model: latest
            delegate: ArticleTile {
                width: section.wide ? 500 : section.width
            }
        }
    }
}
