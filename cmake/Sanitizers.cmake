# VESK_SANITIZE=address,undefined builds everything with those sanitizers (the CI sanitizer run).
set(VESK_SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with, e.g. address,undefined")
if(VESK_SANITIZE)
  add_compile_options(-fsanitize=${VESK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VESK_SANITIZE})
  # The standard library's own checks too: an index past a vector's size aborts even where the
  # vector's reserved memory would hide it from AddressSanitizer.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
