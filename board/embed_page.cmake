# Writes OUT, a source file holding the page's files as string constants:
# each file between the delimiters of a raw string literal, which no page
# file may contain.
set(text "// Made from board/page at build time.\n#include \"board/page_assets.h\"\n\nnamespace grx::board {\n")
foreach(pair "kPageHtml;board.html" "kPageCss;board.css" "kPageJs;board.js" "kSnapshotCss;snapshot.css")
  list(GET pair 0 constant)
  list(GET pair 1 file)
  file(READ "${PAGE_DIR}/${file}" content)
  string(FIND "${content}" ")grxpage\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the raw string delimiter )grxpage\"")
  endif()
  string(APPEND text "extern const std::string_view ${constant} = R\"grxpage(${content})grxpage\";\n")
endforeach()
string(APPEND text "\n}  // namespace grx::board\n")
file(WRITE "${OUT}" "${text}")
