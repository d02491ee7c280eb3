# SPDX-License-Identifier: MIT
# Under Wine, tests run two at a time, each in a lane of its own (scripts/wine-lane): a Wine
# prefix per lane and a virtual display per test. Every test of the calling folder asks CTest
# for one lane; scripts/dev gives CTest the two lanes (tests/wine-lanes.json).
function(trevika_wine_lanes)
    if(CMAKE_CROSSCOMPILING)
        get_property(names DIRECTORY PROPERTY TESTS)
        if(names)
            set_tests_properties(${names} PROPERTIES RESOURCE_GROUPS lanes:1)
        endif()
    endif()
endfunction()
