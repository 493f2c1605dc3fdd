# Writes the page script into a C++ source as one string literal, so that the
# program carries it with nothing to find or read at run time.
#   cmake -DSCRIPT=page_script.js -DOUTPUT=page_script.cpp -P embed_page_script.cmake
file(READ "${SCRIPT}" body)
string(FIND "${body}" ")JS\"" closer)
if(NOT closer EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds )JS\", which would end the string literal early")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made at build time from ${SCRIPT}; edit that file.\n"
  "#include \"ui/page/page_script.h\"\n\n"
  "namespace spravka {\n\n"
  "const QString& PageScriptSource() {\n"
  "  static const QString source = QStringLiteral(R\"JS(\n${body})JS\");\n"
  "  return source;\n"
  "}\n\n"
  "}  // namespace spravka\n")
# Only a changed script rebuilds what depends on it.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
