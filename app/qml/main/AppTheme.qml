pragma Singleton
import QtQuick
import Studyquill

// Every colour, type size and spacing the screens use, for the light and the dark theme
// (ThemeProvider's mode). Colours are named by the role they play, not by their shade.
QtObject {
    readonly property bool dark: ThemeProvider.mode === 1

    // Surfaces.
    readonly property color background: dark ? "#1c1c1c" : "#f3f4f6"
    // The dashboards' pages and the screens inside the shell.
    readonly property color page: dark ? "#000000" : "#f5f5f5"
    readonly property color card: dark ? "#1f1f1f" : "#ffffff"
    // A panel inside a card (a question's passage).
    readonly property color inset: dark ? "#262626" : "#f6f7f8"
    readonly property color sideBar: dark ? "#121212" : "#ffffff"
    readonly property color appBar: dark ? sideBar : brand
    readonly property color divider: dark ? "#2e2e2e" : "#e0e0e0"
    readonly property color cardBorder: dark ? "#3a3a3a" : "#e3e5e8"
    // The edge of what can be pressed or typed into (fields, tiles, cards): 3:1 against the
    // page and the card at least.
    readonly property color controlBorder: dark ? "#7a7a7a" : "#858585"
    // Round buttons on the page (the wide screens' back button).
    readonly property color controlFill: dark ? "#2a2a2a" : "#e8ece8"
    readonly property color transparent: "transparent"

    // Text and icons.
    readonly property color text: dark ? "#f5f5f5" : "#111111"
    readonly property color mutedText: dark ? "#bdbdbd" : "#5f6368"
    // On the brand green, the error reds and the app bars.
    readonly property color textOnBrand: "#ffffff"
    readonly property color link: dark ? "#a5d6a7" : "#185016"
    // Icons on the page: the side bar's, the tiles', the settings' actions.
    readonly property color icon: dark ? "#ffffff" : "#185016"

    // The brand green and what follows the theme.
    readonly property color brand: "#185016"
    // Headings, marks, focused fields: green on light, pale green on dark.
    readonly property color accent: dark ? "#81c784" : "#185016"
    // The style's primary colour: title bars of the review pages.
    readonly property color primary: dark ? "#e5131313" : "#185016"
    readonly property color primaryButton: dark ? "#2e7d32" : "#185016"
    readonly property color entryBackground: dark ? "#000000" : brand
    readonly property color entryGradientEnd: "#103806"
    readonly property color signUpFill: dark ? "#757575" : "#093b07"
    readonly property color signInFill: dark ? "#2e2e2e" : brand

    // States: the keyboard focus ring, the tint of hovered and pressed controls, the side bar's
    // rows.
    readonly property color focusRing: dark ? "#ffffff" : "#185016"
    readonly property color focusRingOnBrand: "#ffffff"
    readonly property color stateLayer: dark ? "#ffffff" : "#185016"
    // White on dark, black on light: neutral tints and the rules of question tables.
    readonly property color contrast: dark ? "#ffffff" : "#000000"
    readonly property color rowSelected: dark ? "#1b3a1a" : "#e3efe2"
    // The bar that marks the side bar's current row; the fill alone is too faint to find it.
    readonly property color currentRowMarker: accent
    readonly property color rowPressed: dark ? "#2e2e2e" : "#e3efe2"
    readonly property color rowHovered: dark ? "#1f1f1f" : "#eef5ed"
    readonly property color themeButtonFill: dark ? "#2e2e2e" : "#fff8e1"
    readonly property color themeButtonIcon: dark ? "#ffffff" : "#b26a00"
    readonly property color themeButtonFillOnBar: dark ? "#2e2e2e" : "#2b6a28"
    readonly property color themeButtonIconOnBar: dark ? "#ffffff" : "#ffe082"

    // Success, errors and warnings.
    readonly property color success: brand
    // Error text.
    readonly property color error: dark ? "#ffb4ab" : "#ba1a1a"
    // Error notices and destructive buttons.
    readonly property color errorFill: "#b3261e"
    readonly property color errorPale: dark ? "#3b1a1a" : "#ffebee"
    readonly property color errorIcon: dark ? "#ff8a80" : "#c62828"
    // A field with a wrong value, the sign-in invitation, the sign-out button.
    readonly property color danger: "#d32f2f"
    // The service's notices: pale red or green rows on light, deep ones with pale text on dark.
    readonly property color warningNoticeFill: dark ? "#3b1a1a" : "#ffebee"
    readonly property color warningNoticeHeading: dark ? "#ffdad6" : "#7f1d1d"
    readonly property color warningNoticeText: dark ? "#ffb4ab" : "#b71c1c"
    readonly property color goodNoticeFill: dark ? "#1b3a1a" : "#e8f5e9"
    readonly property color goodNoticeHeading: dark ? "#dcedc8" : "#173f16"
    readonly property color goodNoticeText: dark ? "#a5d6a7" : "#1b5e20"
    // Icons of the dashboard's cards.
    readonly property color statusGood: "#2e7d32"
    readonly property color statusBad: "#e53935"
    readonly property color trophy: "#ffa000"
    readonly property color chat: "#25a244"
    // The veils over the reading banners' pictures, the same in both themes.
    readonly property color studyNoteVeil: "#e5011501"
    readonly property color literatureVeil: "#e4352701"
    // The challenge round's notched frames.
    readonly property color challengeFrame: "#1d6b1a"
    readonly property color challengeFrameEdge: "#0b2e0a"
    // The game screen: its night-blue ground (both themes) and the badges of its top row.
    readonly property color challengeGround: "#020b1a"
    readonly property color challengeBadge: "#0a2342"
    readonly property color challengeBadgeEdge: "#fbc02d"
    // The leaderboard's header block.
    readonly property color leaderboardHeader: "#0a2342"
    // Text on the ranking's place colours (amber, grey, orange, deep red) and on the gold labels.
    readonly property color rankingInk: "#1a1a1a"
    // Behind dialogs, and the notice's shadow.
    readonly property color scrim: "#42000000"
    readonly property color scrimStrong: "#8a000000"
    readonly property color shadow: "#1a000000"

    // The typeface (the window's font, which Controls inherit) and the type scale in pixels.
    readonly property string fontFamily: "Poppins"
    // Paths and codes shown as typed.
    readonly property string monospaceFamily: "monospace"
    readonly property int fontCaption: 12
    readonly property int fontSmall: 13
    readonly property int fontBody: 14
    readonly property int fontLabel: 15
    readonly property int fontLarge: 16
    readonly property int fontSection: 17
    readonly property int fontTitle: 18
    readonly property int fontBarTitle: 20
    readonly property int fontGreeting: 22
    readonly property int fontHeadline: 24
    readonly property int fontHeadlineLarge: 27
    readonly property int fontDisplay: 28

    // Spacing scale for gaps, paddings and margins: spaceN is N × 4 logical pixels.
    readonly property int space0_5: 2
    readonly property int space1: 4
    readonly property int space1_5: 6
    readonly property int space2: 8
    readonly property int space2_5: 10
    readonly property int space3: 12
    readonly property int space3_5: 14
    readonly property int space4: 16
    readonly property int space4_5: 18
    readonly property int space5: 20
    readonly property int space6: 24
    readonly property int space8: 32
    readonly property int space12: 48

    // Our pictures, compiled into the module.
    readonly property string assets: "qrc:/qt/qml/Studyquill/assets/"
    readonly property int themeAnimationMs: 200
}
