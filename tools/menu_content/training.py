"""The tutorial's training round "TRAINING": the real GRUMBOLT fight against a
held-back boss (slower, weaker, no rising, no rage of his own), with the
round's steps over it: block the wind-up, a power combo, rage, the fatality.
Each step shows its own instruction, ticks when done, and Skip passes it;
once all are passed the fight of the chosen character follows."""
from fight_content import fight_player, fight_scene, fight_ui
from fight_content.common import PITCH_VARIATION, FULL, call, image, include, obj, size, sound, text, ui, write_json
from bosses.grumbolt import BOSS as GRUMBOLT
from menu_content.widgets import label_button

TRAINING = "TRAINING"
PANEL = "Training"
# The fatality's tokens as the controls that enter them.
TOKEN_ACTIONS = {"HL": "PunchHighLeft", "LL": "PunchLowLeft", "LR": "PunchLowRight", "HR": "PunchHighRight"}
# The steps, in TrainingSteps' order: the row's label, the instruction, the
# controls it names ("%": their keys or pad buttons as bound) and, on touch,
# the instruction naming the on-screen buttons where they sit.
STEPS = [
    ("BLOCK", "WHEN HIS FISTS GLINT, HOLD BLOCK (%)", ["Block"],
     "WHEN HIS FISTS GLINT, HOLD BLOCK (BOTTOM LEFT)"),
    ("POWER COMBO", "KICK: HIGH LEFT, LOW LEFT, LOW RIGHT (%)",
     ["PunchHighLeft", "PunchLowLeft", "PunchLowRight"], "KICK: TAP HIGH LEFT, LOW LEFT, LOW RIGHT"),
    ("RAGE", "YOUR RAGE IS FULL: UNLEASH IT (%)", ["Rage"], "YOUR RAGE IS FULL: TAP RAGE (BOTTOM RIGHT)"),
    ("FATALITY", "ENTER THE CODE IN THE ROW (%)", [TOKEN_ACTIONS[t] for t in GRUMBOLT.fatality_tokens],
     "TAP THE PUNCHES OF THE CODE IN THE ROW"),
]
# Rows under the fighter's bars and its rage cue, clear of the touch buttons below.
ROW_Y0, ROW_STEP = -215, 46
GOLD = [1, 0.85, 0.3, 1]
END_DELAY = 6  # seconds: the fatality is seen before the fight starts


def trainer():
    """GRUMBOLT held back by his values alone."""
    b = GRUMBOLT.without_tactics()
    b.values.update(
        # A punch every few seconds, a long wind-up, a light blow, a gentle shake.
        durationState=4, delayedAttack=1.4, damage=1, cameraShake=4,
        # He never rises again and never rages; the finish-him waits long for the code.
        count_resurrection=0, maxRage=1000000, rageAdd=0, timeFatality=99)
    return b


def row(i, label):
    y = ROW_Y0 - i * ROW_STEP
    return ui("Step %d" % i, {"anchor": (0, 1), "pivot": (0, 0.5), "pos": (40, y), "size": (420, 46)}, children=[
        ui("Box", {"anchor": (0, 0.5), "pos": (28, 0), "size": size("menus/step_box.svg")}, image("menus/step_box.svg"),
           scale=[0.5, 0.5]),
        ui("Tick", {"anchor": (0, 0.5), "pos": (28, 0), "size": size("menus/tick.svg")}, image("menus/tick.svg"),
           active=False, scale=[0.5, 0.5]),
        ui("Label", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (60, 0), "size": (360, 44)},
           text(label, 36, alignment=0)),
    ])


def banner(name, words, *parts):
    """A line on a dark band at the bottom, between the fists: the fight's cues
    and "FINISH HIM!" hold the top."""
    return ui(name, {"anchor": (0.5, 0), "pos": (0, 70), "size": (1040, 76)},
              image(None, color=[0.03, 0.02, 0.05, 0.7]), active=False, children=[
                  ui("Words", FULL, text(words, 36, color=GOLD), *parts)])


def instruction(i, words, actions, touch_words):
    path = "%s/Hint %d/Words" % (PANEL, i)
    return banner("Hint %d" % i, "", {"KeyHint": {"label": path + "#UIText", "actions": actions,
                                                  "device": "LastUsed", "format": words,
                                                  "touchFormat": touch_words}})


def panel():
    steps = "%s#TrainingSteps" % PANEL
    tutorial = "%s#Tutorial" % PANEL
    click = call(PANEL + "#AudioSource", "PlayOneShot", sound("ui_click"))
    # Fight takes Skip's place once the round is over.
    skip = label_button("Skip", "SKIP", (-220, -230), [call(steps, "Skip")], anchor=(1, 1), scale=0.6, click=click)
    fight = label_button("Fight", "FIGHT!", (-220, -230), [call(tutorial, "StartGame")], anchor=(1, 1), scale=0.6,
                         click=click)
    fight["active"] = False
    done = banner("Done", "WELL DONE! NOW THE REAL FIGHT")
    return obj(PANEL, components={
        # Under the fight's interface: the pause panel and its dimming cover the round's steps.
        "Canvas": {"sortOrder": -1},
        "AudioSource": {"pitchVariation": PITCH_VARIATION},
        "Tutorial": {},
        "TrainingSteps": {
            "playerHealth": "Player#Health",
            "ui_steps": ["%s/Hint %d" % (PANEL, i) for i in range(len(STEPS))],
            "ui_ticks": ["%s/Step %d/Tick" % (PANEL, i) for i in range(len(STEPS))],
            "ui_skip": PANEL + "/Skip",
            "endDelay": END_DELAY,
            "completed": [call(PANEL + "/Done", "SetActive", True), call(PANEL + "/Fight", "SetActive", True)],
            "finished": [call(tutorial, "StartGame")],
        },
    }, children=[row(i, s[0]) for i, s in enumerate(STEPS)] +
        [instruction(i, *s[1:]) for i, s in enumerate(STEPS)] + [skip, done, fight])


def training():
    b = trainer()
    objects = fight_scene.objects(b, include("persistent"), [fight_player.player(b), fight_player.fireball()],
                                  fight_ui.interface(b))
    return write_json("scenes/%s.json" % TRAINING, {"objects": objects + [panel()]})
