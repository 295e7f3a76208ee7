# vesk_compile_as_one(target...): the target's sources compile as one unity source, in every build.
# For the libraries whose every file reads the same heavy headers (Qt's, CLI11's, fmt's, the JSON
# library's): parsing them once instead of once a file takes about 70 % off their compiling (the
# command line's library, 79 s file by file, 23 s as one). The layered core (decode, checks,
# timeline, compare, writers, overview) reads little more than the standard library and stays file
# by file in the Linux build, so a file there that does not include what it uses still fails.
# The sanitizer and Windows trees compile everything this way (their presets and scripts), where
# these libraries already build and pass the tests as one source each.
function(vesk_compile_as_one)
  set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
endfunction()
