"""The five levels: object, display name, limit, break sound and scene name.

The meter settles where the fill from taps equals the drain: with r taps per
second each adding 20 x 1/60 units, r / 3 = 0.6 x meter, so a limit f (a
fraction of the meter, above 1/6) needs about 18 x f taps per second held
steadily; the README's table comes from here."""

COUNTDOWN = 10  # seconds
METER_WIDTH = 952  # design pixels of the fill, centred on the meter

# (art stem, display name, limit as a meter fraction, break sound)
LEVELS = [
    ("plank", "PLANK", 0.22, "might_break_plank"),
    ("bricks", "BRICK STACK", 0.3, "might_break_bricks"),
    ("ice", "ICE BLOCK", 0.38, "might_break_ice"),
    ("safe", "IRON SAFE", 0.46, "might_break_safe"),
    ("boulder", "BOULDER", 0.55, "might_break_boulder"),
]


def scene_name(index):
    return "MIGHT " + LEVELS[index][1]


SCENES = [scene_name(i) for i in range(len(LEVELS))]


def limit_signal(limit):
    """The limit marker's x on the meter (anchored at its centre)."""
    return round(-METER_WIDTH / 2 + METER_WIDTH * limit, 1)


def taps_needed(limit):
    """Taps per second that hold the meter at `limit` (fill 20/60 a tap, drain
    max(6 x fraction, 1) units per second)."""
    return 3 * max(6 * limit, 1.0)
