"""The tutorial scene "TUTORIAL": practice fists, the lesson's steps with the
controls of the device in use, Skip at any time and Fight once every step is
ticked off."""
from fight_content.common import PITCH_VARIATION, FULL, GOLD, TITLE_EDGE, colour, call, image, include, obj, size, sound, sprite, text, ui, world_at, write_json
from fight_content.fight_ui import CONTROLS, touch
from menu_content.widgets import focus_frame, focus_group, label_button

TUTORIAL = "TUTORIAL"
LESSON = "Lesson"
# The steps, in TutorialSteps' order, with the controls each one uses. The
# hints name their keys or pad buttons as the player has bound them.
STEPS = [
    ("HIGH LEFT PUNCH", ["PunchHighLeft"]),
    ("LOW LEFT PUNCH", ["PunchLowLeft"]),
    ("LOW RIGHT PUNCH", ["PunchLowRight"]),
    ("HIGH RIGHT PUNCH", ["PunchHighRight"]),
    ("BLOCK (HOLD)", ["Block"]),
    ("POWER KICK COMBO", ["PunchHighLeft", "PunchLowLeft", "PunchLowRight"]),
]
ROW_Y0, ROW_STEP = 250, 95
FIST_SCALE = 0.45


def fists():
    left, right = "fighter/fist_left_idle.svg", "fighter/fist_right_idle.svg"
    return [obj("Left", position=world_at(left), components=sprite(left, 10)),
            obj("Right", position=world_at(right), components=sprite(right, 10))]


def row(i, label):
    y = ROW_Y0 - i * ROW_STEP
    return ui("Step %d" % i, {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (520, y), "size": (1000, 90)}, children=[
        ui("Box", {"anchor": (0, 0.5), "pos": (45, 0), "size": size("menus/step_box.svg")}, image("menus/step_box.svg")),
        ui("Tick", {"anchor": (0, 0.5), "pos": (45, 0), "size": size("menus/tick.svg")}, image("menus/tick.svg"),
           active=False),
        ui("Label", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (110, 0), "size": (880, 80)},
           text(label, 40, alignment=0)),
    ])


def hints(name, device, active):
    caps = []
    for i, (_, actions) in enumerate(STEPS):
        y = ROW_Y0 - i * ROW_STEP
        # A combo's cap is wider; a long key name widens any cap (KeyHint).
        width = 150 if len(actions) == 1 else 260
        hint = "%s/%s/Hint %d" % (LESSON, name, i)
        caps.append(ui("Hint %d" % i, {"anchor": (0, 0.5), "pos": (1380, y), "size": (width, 80)},
                       image("menus/key_cap.svg"),
                       {"KeyHint": {"label": hint + "/Label#UIText", "actions": actions, "device": device,
                                    "box": hint + "#UIRect"}}, children=[
                           ui("Label", FULL, text("", 38, color=[0.1, 0.06, 0.12, 1]))]))
    return ui(name, FULL, children=caps, active=active)


def touch_hints():
    # The fight's own touch buttons, where the fight puts them.
    buttons = [touch(n, a, pos, anchor) for n, a, pos, anchor in CONTROLS]
    note = ui("Note", {"anchor": (0, 0.5), "pos": (1380, ROW_Y0), "size": (560, 70)},
              text("TAP THE BUTTONS", 40, color=[1, 0.85, 0.3, 1]))
    return ui("Touch", FULL, children=buttons + [note], active=False)


def lesson():
    steps = "%s#TutorialSteps" % LESSON
    tutorial = "%s#Tutorial" % LESSON
    click = call(LESSON + "#AudioSource", "PlayOneShot", sound("ui_click"))
    # The keys learnt, the training round against a held-back boss follows.
    fight = label_button("Fight", "TRAIN!", (-260, 120), [call(tutorial, "StartTraining")], anchor=(1, 0), scale=0.8,
                         click=click)
    fight["active"] = False
    skip = label_button("Skip", "SKIP", (-220, -100), [call(tutorial, "StartGame")], anchor=(1, 1), scale=0.6,
                        click=click)
    done = ui("Done", {"anchor": (0.5, 1), "pos": (0, -200), "size": (1400, 80)},
              text("WELL DONE! NOW TRY IT ON GRUMBOLT", 52, color=[1, 0.85, 0.3, 1]), active=False)
    title = ui("Title", {"anchor": (0.5, 1), "pos": (0, -80), "size": (1200, 144)},
               text("TRAINING", 110, color=colour(GOLD), outline=TITLE_EDGE), scale=[0.8, 0.8])
    return obj(LESSON, components={
        "Canvas": {},
        "AudioSource": {"pitchVariation": PITCH_VARIATION},
        "Tutorial": {},
        "TutorialSteps": {
            "animator": "Practice#Animator",
            "ui_keys": LESSON + "/Keys", "ui_touch": LESSON + "/Touch", "ui_pad": LESSON + "/Pad",
            "ui_ticks": ["%s/Step %d/Tick" % (LESSON, i) for i in range(len(STEPS))],
            "completed": [call(LESSON + "/Fight", "SetActive", True), call(LESSON + "/Done", "SetActive", True),
                          call(LESSON + "#FocusGroup", "Focus", LESSON + "/Fight#UIButton")],
            "returning": [call(LESSON + "#FocusGroup", "Focus", LESSON + "/Skip#UIButton")],
        },
        # A pad's A and B punch here, so only Enter or the pad's Start presses; no way back.
        "FocusGroup": focus_group(LESSON + "/Focus#UIRect",
                                  buttons=[LESSON + "/Fight#UIButton", LESSON + "/Skip#UIButton"],
                                  press_actions=["key:MenuConfirm", "pad:Pause"], back_actions=[])["FocusGroup"],
    }, children=[title] + [row(i, s[0]) for i, s in enumerate(STEPS)] + [
        hints("Keys", "Keyboard", True), hints("Pad", "Pad", False), touch_hints(), done, fight, skip, focus_frame()])


def tutorial():
    camera = obj("Main Camera", components={"Camera": {"background": [0.03, 0.02, 0.05, 1]}})
    backdrop = obj("Backdrop", position=[-960, -540], components=sprite("menus/menu_bg.svg", -100))
    # The practice fists, smaller than in the fight, in the screen's bottom corners.
    practice = obj("Practice", position=[0, -540 * (1 - FIST_SCALE)], scale=FIST_SCALE, components={"Animator": {"controller": "controllers/tutorial_fists.json"}},
                   children=fists())
    controls = obj("Controls", components={"ControlsManager": {"followLastInput": True}})
    return write_json("scenes/%s.json" % TUTORIAL, {"objects": [
        include("persistent"), camera, backdrop, controls, practice, lesson()]})
