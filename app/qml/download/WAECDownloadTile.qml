import Studyquill

// A WAEC subject's tile: its download brings the theory questions along with the objective bank.
DownloadTile {}
