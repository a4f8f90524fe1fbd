"""The objects of a boss fight scene, in order, around its player's fighter and
its interface (the punching fight's own, or another mode's)."""
from fight_content import fight_support, fight_world, fight_player


def objects(b, persistent, player, interface):
    """`player`: the fighter's objects; `interface`: the fight's canvas."""
    return [
        persistent,
        fight_support.camera_rig(),
        fight_world.arena(b),
        fight_world.waypoints(b),
        fight_world.boss(b),
        *fight_player.anchors(),
        *player,
        fight_support.templates(b),
        fight_support.pools(),
        fight_support.boss_attacks(b),
        fight_support.photo_flash(),
        fight_support.effects(),
        fight_support.sfx(b),
        *fight_support.dialogue(),
        fight_support.resurrection_fx(),
        *fight_support.match(b),
        interface,
    ]
