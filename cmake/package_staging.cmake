# Run by cpack on the staged files before it packs them: the changelog made
# from NEWS, and the programs stripped of what Debian's own packages drop.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CPACK_SPRAVKA_NEWS_READER})
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# A native package keeps its one changelog as doc/PACKAGE/changelog.gz, in
# Debian's changelog form; each entry's date is its release's, at noon UTC.
spravka_read_news(${CPACK_SPRAVKA_NEWS} news)
set(changelog)
foreach(version IN LISTS news_VERSIONS)
  execute_process(COMMAND env LC_ALL=C date -u -R -d "${news_${version}_DATE} 12:00"
                  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND changelog "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n"
         "${news_${version}_LINES}\n\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}\n\n")
endforeach()
string(STRIP "${changelog}" changelog)
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(WRITE ${doc}/changelog "${changelog}\n")
execute_process(COMMAND ${CPACK_SPRAVKA_GZIP} -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)

# What dh_strip removes beyond a plain strip: the compiler's version notes.
file(GLOB programs ${root}/bin/*)
execute_process(COMMAND ${CPACK_SPRAVKA_STRIP} --remove-section=.comment --remove-section=.note ${programs}
                COMMAND_ERROR_IS_FATAL ANY)
