import QtQuick

// A side-bar row with a small picture instead of an icon.
DrawerItem {
    iconName: ""
}
