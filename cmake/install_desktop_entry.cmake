# Run by `cmake --install`: the desktop entry, naming the program where it is installed.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(entry "$ENV{DESTDIR}${prefix}/${STUDYQUILL_DATAROOT}/applications/studyquill.desktop")
# Exec takes a quoted path: backslash, quote, backquote and dollar escaped inside the quotes,
# then every backslash escaped again as in any value, and % doubled.
string(REPLACE "\\" "\\\\" program "${prefix}/studyquill")
foreach(character "\"" "`" "$")
    string(REPLACE "${character}" "\\${character}" program "${program}")
endforeach()
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "%" "%%" program "${program}")
string(REPLACE "\\" "\\\\" path "${prefix}")
file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=Studyquill
GenericName=Exam practice
Comment=Practice UTME, WAEC and post-UTME past questions
Exec=\"${program}\"
Path=${path}
Icon=studyquill
Terminal=false
Categories=Education;
StartupWMClass=studyquill
")
message(STATUS "Installing: ${entry}")
