# Helpers shared by the folders' CMakeLists.

# kv_library(NAME [DEPS lib...]): a static library of every .cpp in the calling folder.
# Headers are included from the repository root ("common/String.h").
function(kv_library name)
    cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(A_DEPS)
        target_link_libraries(${name} PUBLIC ${A_DEPS})
    endif()
endfunction()

# kv_test_suite(NAME LIBS lib... [SOURCES_DIR dir]): one GoogleTest program of every .cpp
# in the calling folder; KV_TEST_DIR names that folder so tests find their fixtures.
function(kv_test_suite name)
    cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE KV_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
                                               KV_BUILD_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# kv_benchmark(NAME SOURCE LIBS lib...): a Google Benchmark program, built by `make bench`.
function(kv_benchmark name source)
    cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE KV_BUILD_DIR="${PROJECT_BINARY_DIR}"
                                               KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(benchmarks ${name})
endfunction()

# kv_fuzzer(NAME SOURCE LIBS lib...): a libFuzzer target; its seed corpus is
# fuzz/corpus/NAME, the inputs it crashed on are kept in fuzz/corpus/NAME/crashers. With
# KV_FUZZ the target is built for libFuzzer (`make fuzz`); otherwise it is built with a
# replay main and a test runs it over that whole folder, so `make test` replays every
# seed and every kept crasher.
function(kv_fuzzer name source)
    cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
    if(KV_FUZZ)
        add_executable(${name} ${source})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
        add_test(NAME ${name}_regressions
                 COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    endif()
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    set_property(GLOBAL APPEND PROPERTY KV_FUZZERS ${name})
endfunction()

# The reverse-domain prefix of the programs' application ids: a program's desktop entry and
# AppStream metainfo are named <prefix>.<target>, as software centres expect.
set(KV_APP_ID_PREFIX "org.tessarok")

# Text for XML character data: the three characters XML reserves there, escaped.
function(kv_xml_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# kv_install_program(TARGET NAME COMMENT CATEGORIES [MIME type...] DESCRIPTION para...
#                    [CONTENT attribute=value...]): installs a program into the bin folder
# with its desktop entry (Exec by the installed path, worked out at install time so that
# `cmake --install --prefix` holds; MIME gives the file types it opens), its AppStream
# metainfo (the same name, summary, categories and file types; DESCRIPTION its paragraphs;
# CONTENT its OARS content rating, none where left out) and its hicolor icons, drawn by
# kv_artgen's --icons into <build>/icons. Both files are named after the application id.
function(kv_install_program target name comment categories)
    cmake_parse_arguments(A "" "" "MIME;DESCRIPTION;CONTENT" ${ARGN})
    if(NOT A_DESCRIPTION)
        message(FATAL_ERROR "kv_install_program(${target}): DESCRIPTION is missing")
    endif()
    set(app_id "${KV_APP_ID_PREFIX}.${target}")
    set(mime_line "")
    if(A_MIME)
        list(JOIN A_MIME ";" mime_types)
        set(mime_line "MimeType=${mime_types};")
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    foreach(size 16 32 48 64 128 256)
        install(FILES ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${target}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    if(TARGET icons)
        add_dependencies(${target} icons)
    endif()

    # The metainfo holds no install path: it is written at configure time.
    set(I "  ")
    kv_xml_escape(KV_META_NAME "${name}")
    kv_xml_escape(KV_META_SUMMARY "${comment}")
    set(KV_META_ID "${app_id}")
    set(KV_META_BINARY "${target}")
    set(KV_META_DESCRIPTION "")
    foreach(para IN LISTS A_DESCRIPTION)
        kv_xml_escape(para "${para}")
        string(APPEND KV_META_DESCRIPTION "${I}${I}<p>${para}</p>\n")
    endforeach()
    set(KV_META_CATEGORIES "")
    # The desktop entry's "Game;StrategyGame;" is a CMake list with an empty last item.
    foreach(cat IN LISTS categories)
        if(cat STREQUAL "")
            continue()
        endif()
        string(APPEND KV_META_CATEGORIES "${I}${I}<category>${cat}</category>\n")
    endforeach()
    set(KV_META_MEDIATYPES "")
    foreach(type IN LISTS A_MIME)
        string(APPEND KV_META_MEDIATYPES "${I}${I}<mediatype>${type}</mediatype>\n")
    endforeach()
    set(content "")
    foreach(entry IN LISTS A_CONTENT)
        string(REGEX MATCH "^([a-z-]+)=([a-z]+)$" whole "${entry}")
        if(NOT whole)
            message(FATAL_ERROR "kv_install_program(${target}): CONTENT ${entry} is not id=value")
        endif()
        string(APPEND content
               "${I}${I}<content_attribute id=\"${CMAKE_MATCH_1}\">${CMAKE_MATCH_2}</content_attribute>\n")
    endforeach()
    # No attribute: the rating's element stays empty (it may hold no text).
    if(content)
        set(KV_META_CONTENT "${I}<content_rating type=\"oars-1.1\">\n${content}${I}</content_rating>\n")
    else()
        set(KV_META_CONTENT "${I}<content_rating type=\"oars-1.1\"/>\n")
    endif()
    set(metainfo ${PROJECT_BINARY_DIR}/metainfo/${app_id}.metainfo.xml)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program.metainfo.xml.in ${metainfo} @ONLY)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(template ${PROJECT_SOURCE_DIR}/cmake/program.desktop.in)
    install(CODE "
        set(KV_DESKTOP_NAME \"${name}\")
        set(KV_DESKTOP_COMMENT \"${comment}\")
        set(KV_DESKTOP_ICON \"${target}\")
        set(KV_DESKTOP_WM_CLASS \"${target}\")
        set(KV_DESKTOP_CATEGORIES \"${categories}\")
        set(KV_DESKTOP_MIME_LINE \"${mime_line}\")
        if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
            set(KV_DESKTOP_EXEC \"${CMAKE_INSTALL_BINDIR}/${target}\")
        else()
            set(KV_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}\")
        endif()
        set(desktop \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${app_id}.desktop\")
        message(STATUS \"Installing: \$ENV{DESTDIR}\${desktop}\")
        configure_file(\"${template}\" \"\$ENV{DESTDIR}\${desktop}\" @ONLY)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${desktop}\")
    ")
endfunction()
