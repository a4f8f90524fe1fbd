"""The screens of start-up and the simple screens: the intro ("INTRO"), the
studio logo ("BRAMBLEFORGE") and the flashing-lights warning ("WARNING")."""
from fight_content.common import PITCH_VARIATION, FULL, call, image, include, obj, size, sound, text, ui, write_json
from menu_content.widgets import focus_frame, focus_group, label_button, overlay

INTRO = "INTRO"
LOGO = "BRAMBLEFORGE"
WARNING = "WARNING"


def camera(color=(0.03, 0.02, 0.05, 1)):
    return obj("Main Camera", components={"Camera": {"background": list(color)}})


def intro():
    # Intro's fade clip calls StartMenu when it ends: on to the studio logo.
    screen = obj("Intro", components={
        "Canvas": {}, "Intro": {}, "Animator": {"controller": "controllers/intro.json"}}, children=[
            ui("Title", {"pos": (0, 60), "size": size("menus/logo.svg")}, image("menus/logo.svg")),
            ui("Tagline", {"pos": (0, -200), "size": (1400, 80)}, text("ONE FIST AT A TIME", 54,
                                                                        color=[1, 0.85, 0.3, 1])),
            overlay("Fader", [0, 0, 0, 1], active=True),
        ])
    return write_json("scenes/%s.json" % INTRO, {"objects": [include("persistent"), camera(), screen]})


def logo(next_scene):
    screen = obj("Logo", components={
        "Canvas": {},
        "Logo_Manager": {"animator": "Logo#Animator", "audioSource": "Logo#AudioSource",
                         "scenetoload": next_scene},
        "Animator": {"controller": "controllers/logo.json"},
        "AudioSource": {"clip": sound("logo_sting")}}, children=[
            # The spark flies off the anvil's horn, right of the mark's middle.
            ui("Spark", {"pos": (150, 150), "size": size("menus/logo_spark.svg")}, image("menus/logo_spark.svg"),
               active=False),
            ui("Mark", {"pos": (0, 20), "size": size("menus/studio_logo.svg")},
               image("menus/studio_logo.svg", color=[1, 1, 1, 0])),
        ])
    return write_json("scenes/%s.json" % LOGO, {"objects": [
        include("persistent"), camera((0.02, 0.02, 0.03, 1)), screen]})


def warning():
    lines = ["This game shows flashing lights and fast-changing pictures.",
             "If you or anyone in your family has ever had a seizure,",
             "ask a doctor before playing. Stop at once if you feel unwell."]
    texts = [ui("Line %d" % i, {"pos": (0, -20 - i * 64), "size": (1300, 60)}, text(t, 38))
             for i, t in enumerate(lines)]
    ok = label_button("OK", "OK", (0, -300), [call("Warning#SimpleMenuManager", "BackMenu")], scale=0.7,
                      click=call("Warning#AudioSource", "PlayOneShot", sound("ui_click")))
    box = ui("Panel", {"size": (1400, 900)}, children=[
        ui("Sign", {"pos": (0, 230), "size": size("menus/warning_sign.svg")}, image("menus/warning_sign.svg")),
        ui("Heading", {"pos": (0, 50), "size": (1300, 100)}, text("WARNING: FLASHING LIGHTS", 68,
                                                                 color=[1, 0.82, 0.2, 1])),
        *texts, ok])
    screen = obj("Warning", components={
        "Canvas": {}, "SimpleMenuManager": {}, "AudioSource": {"pitchVariation": PITCH_VARIATION},
        "Animator": {"controller": "controllers/warning.json"},
        "FocusGroup": focus_group("Warning/Focus#UIRect",
                                  back=[call("Warning#SimpleMenuManager", "BackMenu")])["FocusGroup"]},
        children=[overlay("Shade", [0.1, 0.02, 0.04, 1], active=True), box, focus_frame()])
    return write_json("scenes/%s.json" % WARNING, {"objects": [include("persistent"), camera(), screen]})
