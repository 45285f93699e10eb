# KVAR_SANITIZE: build the whole project with a sanitizer, in a build folder of its own
# (the presets kvar-asan and kvar-tsan in CMakePresets.json set it up):
#   address  AddressSanitizer + UndefinedBehaviorSanitizer (every UB report fails the test)
#   thread   ThreadSanitizer (every race report fails the test)
# Empty (the default) builds without one.
set(KVAR_SANITIZE "" CACHE STRING "Sanitizer of the whole build: address (ASan+UBSan), thread (TSan) or empty")
set_property(CACHE KVAR_SANITIZE PROPERTY STRINGS "" address thread)

if(KVAR_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(KVAR_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT KVAR_SANITIZE STREQUAL "")
    message(FATAL_ERROR "KVAR_SANITIZE is \"${KVAR_SANITIZE}\"; use address, thread or nothing")
endif()
