# Helpers for the project's tests. Every test runs headless and in its own copy of modules/.

set(Q5_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    QT_QUICK_BACKEND=software
    QT_LOGGING_RULES=qt.multimedia*=false
    Q5_DATA_DIR=${Q5_DATA_DIR}
    Q5_BIN_DIR=${CMAKE_BINARY_DIR}/bin
    # No session bus unless a test starts its own: the user's would join the tests' programs to
    # the desktop's running q5config, and parallel tests to each other.
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/q5config-tests-have-no-bus)
if(Q5_SANITIZE)
    # The full unwinder, so leak suppressions can name frames inside Debian's Qt libraries; the
    # programs the end-to-end tests start inherit these.
    list(APPEND Q5_TEST_ENV LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp
         ASAN_OPTIONS=fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1)
endif()

# q5_add_test(NAME name SOURCES a.cpp ... LIBS lib ... LABEL unit|qml|e2e [TIMEOUT s])
function(q5_add_test)
    cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test q5testsupport ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
                         ENVIRONMENT "${Q5_TEST_ENV}")
    if(Q5_TSAN)
        # Races inside the uninstrumented Qt and GLib libraries are suppressed, ours are not.
        set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT
                     "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/device/tests/tsan.supp")
    endif()
endfunction()
