# One place for the language level, warnings and Qt defines of every target.
add_library(tollo_options INTERFACE)
target_compile_features(tollo_options INTERFACE cxx_std_20)
target_compile_options(tollo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(tollo_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_KEYWORDS
  QT_NO_FOREACH)

if(TOLLO_SANITIZE)
  target_compile_options(tollo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tollo_options INTERFACE -fsanitize=address,undefined)
endif()

# The hardening Debian gives its packages, for builds that are not instrumented (the sanitizers
# bring their own checks, and fortified functions get in their way).
if(NOT TOLLO_SANITIZE AND NOT TOLLO_BUILD_FUZZ AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  target_compile_options(tollo_options INTERFACE -fstack-protector-strong)
  target_compile_definitions(tollo_options INTERFACE _FORTIFY_SOURCE=2)
  target_link_options(tollo_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
