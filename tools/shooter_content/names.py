"""The shooter mode's scene names, which the build list and the main menu also need."""
MENU = "SHOOTER MENU"
# The fight's own name: its scene is "GAME " + it, and the menu's Play button
# leaves it as the level name so a replay comes back to the shooter's fight.
FIGHT = "SHOOTOUT"
SCENES = [MENU, "GAME " + FIGHT]
