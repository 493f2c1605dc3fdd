# The hardening Debian builds its packages with (what `dpkg-buildflags`
# gives with hardening=+all): stack protector, fortified libc calls,
# read-only relocations bound at start-up, position-independent executables;
# and stack-clash protection, which Debian's later releases add to those.
# Not with the sanitizers or libFuzzer, which bring their own checks.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
# Fortified calls need the optimiser; a Debug build would only warn about it.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
