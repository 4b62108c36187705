import Studyquill

// The "UTME" tab of the download screen.
DownloadTabView { track: "utme" }
