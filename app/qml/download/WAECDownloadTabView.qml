import Studyquill

// The "WAEC" tab of the download screen.
DownloadTabView { track: "waec" }
