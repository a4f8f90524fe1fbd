# Which game library uses which, bottom layer first. A library links only
# the ones named here, and the GameLayers test checks every #include in
# src/<subsystem>/ against the same lists, so calling up a layer, or a new
# cycle, is a decision made here where everyone sees it. A lower layer
# tells a higher one what happened through events (engine/core/signal.h)
# that the higher one listens to.
#
#   common        fight enumerations, fight events, pools, random draws
#   settings      the player's settings: their table, applying them, the panel
#   presentation  sound, visual-effect and camera managers, the pause screen
#   fighter, boss the two sides of the fight; they act on each other by
#                 design, the one cycle
#   menus         scene flow (loading, screen changes, ads and store calls),
#                 the menus and the tutorial
#   match         the fight's match manager, dialogue, following, smoke
#   might         the might mini-game
#   shooter       gun mode and the shooting fighter
#   ads           the ad manager
#   bots          bot players for headless runs: they watch the whole fight
set(BB_GAME_SUBSYSTEMS common settings presentation fighter boss menus match might shooter ads bots)

set(BB_GAME_USES_common "")
set(BB_GAME_USES_settings common)
set(BB_GAME_USES_presentation common settings)
set(BB_GAME_USES_fighter common settings presentation boss)
set(BB_GAME_USES_boss common settings presentation fighter)
set(BB_GAME_USES_menus common settings fighter)  # the tutorial reads the sampled controls
set(BB_GAME_USES_match common settings presentation fighter boss menus)
set(BB_GAME_USES_might common settings presentation fighter menus)
set(BB_GAME_USES_ads common menus)
set(BB_GAME_USES_bots common fighter boss match)
# Gun mode beside the player fighter, and the shooting fighter.
set(BB_GAME_USES_shooter common presentation fighter boss menus match)

# Links each game library to the ones it uses.
function(bb_game_links)
    foreach(a IN LISTS BB_GAME_SUBSYSTEMS)
        if(NOT TARGET game_${a})
            continue()
        endif()
        get_target_property(_type game_${a} TYPE)
        foreach(b IN LISTS BB_GAME_USES_${a})
            if(TARGET game_${b})
                if(_type STREQUAL "INTERFACE_LIBRARY")
                    target_link_libraries(game_${a} INTERFACE game_${b})
                else()
                    target_link_libraries(game_${a} PUBLIC game_${b})
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()
