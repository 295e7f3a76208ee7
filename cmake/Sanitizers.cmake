# VESK_SANITIZE=address,undefined builds everything with those sanitizers (the CI sanitizer run).
set(VESK_SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with, e.g. address,undefined")
if(VESK_SANITIZE)
  add_compile_options(-fsanitize=${VESK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VESK_SANITIZE})
  # The standard library's own checks too: an index past a vector's size aborts even where the
  # vector's reserved memory would hide it from AddressSanitizer.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
# GCC's null checks (-fsanitize=null and the two nonnull-attribute checks) make it stop folding an
# object's address compared with null, so the layout tables' static_asserts would no longer be
# constant expressions. AddressSanitizer still reports any null dereference.
if(VESK_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-sanitize=null,nonnull-attribute,returns-nonnull-attribute)
endif()
