"""Controllers of the menu scenes: the main menu's screen, stage and intro, the
intro and logo scenes, the warning and the tutorial's fists. (Each
character's standing figure and its controller come with the roster.)

The menu's layer layout is the code's contract: "Base" (0), "Select" (1) and
"Screen" (2)."""
from fight_content.anim import Controller, State, clip, event, hold, track
from fight_content.common import art

WHITE = [1, 1, 1, 1]
CLEAR_WHITE = [1, 1, 1, 0]
BLACK = [0, 0, 0, 1]
CLEAR_BLACK = [0, 0, 0, 0]


def pop(path, at=0.12, settle=0.25, peak=1.12):
    return track(path, "scale", (0, [0.8, 0.8]), (at, [peak, peak]), (settle, [1, 1]))


def menu():
    c = Controller("menu")
    c.layer("Base", State("Idle"), State("Char Select", clip(pop("Characters/Select"))), default="Idle")
    c.layer("Select", State("Idle"), State("Char Select", clip(pop("Name"))), default="Idle")
    c.layer("Screen",
            State("Idle"),
            State("Flick", clip(track("Flash", "active", (0, True), (0.15, False)),
                                track("Flash", "color", (0, [1, 1, 1, 0.5]), (0.15, CLEAR_WHITE)))),
            State("Fade_out", clip(track("Fader", "active", (0, True), (0.6, False)),
                                   track("Fader", "color", (0, BLACK), (0.6, CLEAR_BLACK)))),
            # The play sequence: a white flash, then the screen darkens toward the loading screen.
            State("Flash", clip(track("Flash", "active", (0, True), (0.7, False)),
                                track("Flash", "color", (0, WHITE), (0.15, WHITE), (0.7, CLEAR_WHITE)),
                                track("Fader", "active", (0, False), (3.2, True)),
                                track("Fader", "color", (0, CLEAR_BLACK), (3.2, CLEAR_BLACK), (4.0, BLACK)))),
            default="Idle")
    return c.write()


def stage():
    # The menu camera's zoom: the whole stage grows toward the boss's face.
    c = Controller("menu_stage")
    c.layer("Base", State("Idle", clip(hold(None, "scale", [1, 1]), hold(None, "position", [0, 0]))),
            State("Zoom", clip(track(None, "scale", (0, [1, 1]), (3.5, [1.45, 1.45])),
                               track(None, "position", (0, [0, 0]), (3.5, [0, -260])))),
            default="Idle")
    return c.write()


def menu_intro():
    # The first visit of a run: the curtain lifts, the title drops in, the
    # boss greets the player, then the main panel comes.
    c = Controller("menu_intro")
    c.layer("Base", State("Play", clip(
        track("Curtain", "color", (0, BLACK), (0.8, CLEAR_BLACK)),
        track("Curtain", "active", (0, True), (0.8, False)),
        track("Title", "scale", (0, [1.8, 1.8]), (0.3, [1.8, 1.8]), (0.7, [1, 1])),
        track("Title", "color", (0, CLEAR_WHITE), (0.3, CLEAR_WHITE), (0.6, WHITE)),
        events=[event(0.5, "CallAction"), event(0.9, "CallCharacter"), event(2.2, "FinishAction")])),
        default="Play")
    return c.write()


def intro():
    c = Controller("intro")
    c.layer("Base", State("Idle", clip(hold("Fader", "active", True), hold("Fader", "color", BLACK))),
            State("Fade_out", clip(
                track("Fader", "color", (0, BLACK), (0.7, CLEAR_BLACK), (2.0, CLEAR_BLACK), (2.5, BLACK)),
                track("Title", "scale", (0, [0.9, 0.9]), (2.5, [1.0, 1.0])),
                events=[event(2.6, "StartMenu")])),
            default="Idle")
    return c.write()


def logo():
    # Timed to the logo sound: the hammer strikes at 0.45 s and again at 0.75 s.
    c = Controller("logo")
    c.layer("Base", State("Idle", clip(hold("Mark", "color", CLEAR_WHITE), hold("Spark", "active", False))),
            State("intro_logo", clip(
                track("Mark", "color", (0, CLEAR_WHITE), (0.4, WHITE), (3.5, WHITE), (4.0, CLEAR_WHITE)),
                track("Mark", "scale", (0, [0.7, 0.7]), (0.45, [1.04, 1.04]), (0.6, [1, 1]), (4.0, [1.05, 1.05])),
                track("Mark", "position", (0, [0, 0]), (0.45, [0, 0]), (0.5, [0, -10]), (0.6, [0, 0])),
                track("Spark", "active", (0, False), (0.45, True), (1.3, False)),
                track("Spark", "scale", (0.45, [0.2, 0.2]), (0.6, [1.2, 1.2]), (1.3, [1.6, 1.6])),
                track("Spark", "color", (0.45, WHITE), (1.3, CLEAR_WHITE)),
                track("Spark", "rotation", (0.45, 0), (1.3, 40)))),
            default="Idle")
    return c.write()


def warning():
    sign = "Panel/Sign"
    c = Controller("warning")
    c.layer("Base", State("Pulse", clip(track(sign, "scale", (0, [1, 1]), (0.5, [1.08, 1.08]), (1.0, [1, 1])),
                                        loop=True)), default="Pulse")
    return c.write()


def tutorial_fists():
    left, right = "Left", "Right"
    c = Controller("tutorial_fists")

    def pose(left_art, right_art, back=0.22):
        return clip(track(left, "sprite", (0, art(left_art)), (back, art("fighter/fist_left_idle.svg"))),
                    track(right, "sprite", (0, art(right_art)), (back, art("fighter/fist_right_idle.svg"))))

    idle_l, idle_r = "fighter/fist_left_idle.svg", "fighter/fist_right_idle.svg"
    c.layer("Fists",
            State("Idle", clip(hold(left, "sprite", art(idle_l)), hold(right, "sprite", art(idle_r)))),
            State("HL", pose("fighter/fist_left_punch_high.svg", idle_r)),
            State("LL", pose("fighter/fist_left_punch_low.svg", idle_r)),
            State("LR", pose(idle_l, "fighter/fist_right_punch_low.svg")),
            State("HR", pose(idle_l, "fighter/fist_right_punch_high.svg")),
            State("Block", pose("fighter/fist_left_block.svg", "fighter/fist_right_block.svg", 0.5)),
            default="Idle")
    return c.write()


def all_controllers():
    menu()
    stage()
    menu_intro()
    intro()
    logo()
    warning()
    tutorial_fists()
