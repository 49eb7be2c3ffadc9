# Checks that a help file shows whole on the help screen: rows 1-23 are the
# help text and row 24 carries the closing message, and a line that filled
# all 80 columns would push the cursor on to the next row before its line end.
# Every line is plain printable text ending in CR LF.
# With KEYS (a list), each of those key names must begin a line of the text
# after its first blank, as " F12 " does.
# Usage: cmake -DHELP_FILE=path [-DKEYS=F2;F12] -P check_help_file.cmake

set(max_lines 23)
set(max_width 79)

if(NOT DEFINED HELP_FILE)
  message(FATAL_ERROR "check_help_file: HELP_FILE not given")
endif()
if(NOT EXISTS "${HELP_FILE}")
  message(FATAL_ERROR "${HELP_FILE}: file not found")
endif()

# Read as hex, since a text read drops carriage returns. Each byte becomes a
# token of two hex digits and a blank, so every search below can only match
# whole bytes.
file(READ "${HELP_FILE}" hex HEX)
if(hex STREQUAL "")
  message(FATAL_ERROR "${HELP_FILE}: file is empty")
endif()
string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")

string(REPLACE "0d 0a " "| " marked "${bytes}")
if(marked MATCHES "(^| )0[ad] ")
  message(FATAL_ERROR "${HELP_FILE}: a line ends without CR LF")
endif()
if(NOT marked MATCHES "\\| $")
  message(FATAL_ERROR "${HELP_FILE}: the last line has no CR LF")
endif()

string(REGEX REPLACE "\\| $" "" marked "${marked}")
string(REPLACE "| " ";" lines "${marked}")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  string(LENGTH "${line}" digits)
  math(EXPR width "${digits} / 3")
  if(width GREATER max_width)
    message(FATAL_ERROR "${HELP_FILE}: line ${number} is ${width} characters, more than ${max_width}")
  endif()
  if(line MATCHES "(^| )([01][0-9a-f]|7f|[89a-f][0-9a-f]) ")
    message(FATAL_ERROR "${HELP_FILE}: line ${number} holds a character that is not plain text")
  endif()
endforeach()

if(number GREATER max_lines)
  message(FATAL_ERROR "${HELP_FILE}: ${number} lines, more than ${max_lines}")
endif()
file(STRINGS "${HELP_FILE}" text)
foreach(key IN LISTS KEYS)
  set(found FALSE)
  foreach(line IN LISTS text)
    if(line MATCHES "^ ${key} ")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${HELP_FILE}: no line names the key ${key}")
  endif()
endforeach()
message(STATUS "${HELP_FILE}: ${number} lines, all fit the help screen")
