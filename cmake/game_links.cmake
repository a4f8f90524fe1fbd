# Links between game subsystems (they call each other: the fighter hits the
# boss, the boss hurts the fighter, both talk to the match). Static libraries
# may link in a cycle.
set(_game_subsystems common fighter boss match menus might shooter ads bots)
foreach(a IN LISTS _game_subsystems)
    if(TARGET game_${a})
        get_target_property(_type game_${a} TYPE)
        foreach(b IN LISTS _game_subsystems)
            if(NOT a STREQUAL b AND TARGET game_${b})
                if(_type STREQUAL "INTERFACE_LIBRARY")
                    target_link_libraries(game_${a} INTERFACE game_${b})
                else()
                    target_link_libraries(game_${a} PUBLIC game_${b})
                endif()
            endif()
        endforeach()
    endif()
endforeach()
