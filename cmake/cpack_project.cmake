# Read by cpack when it makes the package. The package needs a maintainer:
# SPRAVKA_MAINTAINER from the configuration, else the packager's own name and
# address as Debian's tools take them (DEBFULLNAME, DEBEMAIL).
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  set(address "$ENV{DEBEMAIL}")
  if(address MATCHES "^(.*[^ ]) *<(.+)>$")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${address}")
  elseif(address AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <${address}>")
  else()
    message(FATAL_ERROR "The package needs a maintainer: configure with "
                        "-DSPRAVKA_MAINTAINER=\"Name <address>\", or set DEBFULLNAME and DEBEMAIL")
  endif()
endif()
