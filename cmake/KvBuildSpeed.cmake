# Build speed:
# - unity builds of the test programs, whose sources are the costly ones (each reads
#   GoogleTest and most of the project's headers and instantiates the same templates):
#   KV_UNITY_BATCH sources at a time, so that what they share is read and compiled once a
#   batch. They are applied once all folders have added their targets
#   (kv_speed_up_targets() at the end of the top CMakeLists), so that a folder's CMakeLists
#   needs nothing for them. A source that cannot share a batch (its file-local names are
#   another source's too) is listed below and compiled alone, and so are the programs whose
#   sources include the X headers (whose Font, Cursor and Region are names of the project's
#   own);
# - the gold linker, for the targets made after this file is included.
# The fuzz build (KV_FUZZ) keeps its plain build.
# No precompiled headers: with debug information GoogleTest's come to 130 MB and wxWidgets'
# to 185 MB, and mapping them into each compiler took as long as reading the headers saved.
option(KV_UNITY "Compile each target's sources in batches (unity build)" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Sources compiled together in a unity build")
option(KV_GOLD "Link with gold where the compiler has it (about half the linker's time)" ON)

# gold links the large test programs in about half the time of the default linker.
if(KV_GOLD AND NOT KV_FUZZ)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=gold" KV_LINKER_GOLD)
    if(KV_LINKER_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()

# No unity build: programs that include the X headers in most of their sources, and the
# screenshot program, each of whose sources registers itself under the same file-local name.
set(KV_NO_UNITY_TARGETS kv_platform_wx_tests kv_playthrough kv_game_driver kv_screenshots)
# Sources compiled alone (repository paths): file-local names another source has too.
set(KV_NO_UNITY_SOURCES
    tests/common/ScenarioStateStacksTest.cpp
    tests/common/ScenarioStateTest.cpp
    tests/platform/SurfaceTest.cpp
    tests/platform/net/TcpSessionTest.cpp
    tests/display/UnitPanelHexPaneTest.cpp
    tests/display/MouseViewTest.cpp
    tests/display/MapViewTest.cpp
    tests/display/OpeningTileTable3DTest.cpp
    tests/display/CounterViewTest.cpp
    tests/display/window/UnitPanelWindowTest.cpp
    tests/shell/app/StartModesTest.cpp
    tests/shell/SoundEffectsBattleTest.cpp
    tests/scened/UnitPlacementTest.cpp
    tests/scened/ScenarioEditPropertyTest.cpp
    tests/scened/EveryEditOpensTest.cpp
    tests/scened/ScenarioFileTest.cpp
    tests/scened/ScheduleEditTest.cpp
    tests/tools/netpeer/TwoProcessSessionTest.cpp
    tests/data/DemoScenarioTest.cpp)

# Every target made in DIR and the folders below it.
function(kv_collect_targets out dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kv_collect_targets(more ${sub})
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kv_speed_up_targets)
    if(KV_FUZZ)
        return()
    endif()
    kv_collect_targets(targets ${PROJECT_SOURCE_DIR})
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
            continue()
        endif()
        get_target_property(sources ${t} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        if(count EQUAL 0)
            continue()
        endif()
        get_target_property(source_dir ${t} SOURCE_DIR)
        file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${source_dir})
        if(KV_UNITY AND count GREATER 1 AND NOT t IN_LIST KV_NO_UNITY_TARGETS
           AND dir MATCHES "^tests(/|$)")
            set_target_properties(${t} PROPERTIES UNITY_BUILD ON
                                                  UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
            # GCC takes the batched sources for headers and warns that a test fixture of a
            # source's anonymous namespace is the base of a class outside it, which holds
            # for every TEST_F; in a source of its own that is no fault.
            target_compile_options(${t} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
            foreach(source IN LISTS sources)
                get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${source_dir})
                file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${absolute})
                if(path IN_LIST KV_NO_UNITY_SOURCES)
                    set_source_files_properties(${absolute} TARGET_DIRECTORY ${t}
                                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()
