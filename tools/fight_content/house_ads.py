"""The game's own ads (the house-ad service draws them on desktop and in
headless runs): a strip at the bottom of the screen and a full-screen card
with a close button, both filled in with one of the ads listed here."""
from bosses import ROSTER
from fight_content.common import FULL, art, button, image, obj, text, ui, write_json

# Where a click goes: a project setting naming an address (opened), or the
# name of a place in the game (logged).
# Each boss with a line of its own has an ad for its fight.
ADS = [{"title": b.name, "line": b.house_ad, "picture": art("menus/select_%s.svg" % b.key), "target": b.scene}
       for b in ROSTER if b.house_ad] + [
    {"title": "MIGHT MATCH", "line": "Tap fast, break five objects, open every level.",
     "picture": art("menus/logo.svg"), "target": "MC MENU"},
    {"title": "RATE BOSSBRAWL", "line": "Enjoying the fight? Say so on the store page.",
     "picture": art("menus/logo.svg"), "target": "storeAddress"},
]

PANEL = [0.1, 0.07, 0.14, 0.96]
GOLD = [1, 0.84, 0.3, 1]
SHADE = [0, 0, 0, 0.8]
BANNER = "House Ad Banner"
CARD = "House Ad"


def settings():
    return {"fillRate": 1, "loadDelay": 0.5, "failLoads": False, "failOpens": False,
            "closeDelay": 2, "headlessCloseAfter": 3, "ads": ADS}


def banner():
    # The phones' standard 320x50 strip, scaled to the 1080-high screen. It
    # sits under the end screens' buttons, which keep to the middle.
    strip = ui("Strip", {"anchor": (0.5, 0), "pivot": (0.5, 0), "pos": (0, 0), "size": (1400, 110)},
               image(color=PANEL, raycast=True), button(BANNER + "#HouseAdView", "Open"), children=[
        ui("Picture", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (14, 0), "size": (90, 90)},
           image("menus/logo.svg")),
        ui("Title", {"anchor": (0, 1), "pivot": (0, 1), "pos": (124, -8), "size": (620, 50)},
           text("", 40, GOLD, alignment=0)),
        ui("Line", {"anchor": (0, 0), "pivot": (0, 0), "pos": (124, 8), "size": (1262, 46)},
           text("", 34, alignment=0)),
        ui("Tag", {"anchor": (1, 1), "pivot": (1, 1), "pos": (-12, -8), "size": (230, 44)},
           text("AD", 36, [0.7, 0.7, 0.7, 1])),
    ])
    path = BANNER + "/Strip/"
    return write_json("templates/house_ad_banner.json", obj(BANNER, components={
        "Canvas": {"sortOrder": 90},
        "HouseAdView": {"title": path + "Title#UIText", "line": path + "Line#UIText",
                        "picture": path + "Picture#UIImage"}}, children=[strip]))


def interstitial():
    card = ui("Card", {"size": (1200, 820)}, image(color=PANEL, raycast=True), children=[
        ui("Picture", {"pos": (0, 120), "size": (520, 520)}, image("menus/logo.svg"),
           button(CARD + "#HouseAdView", "Open")),
        ui("Title", {"pos": (0, -210), "size": (1100, 90)}, text("", 72, GOLD)),
        ui("Line", {"pos": (0, -290), "size": (1180, 60)}, text("", 34)),
        ui("Go", {"pos": (0, -365), "size": (420, 70)}, image("menus/button.svg"),
           button(CARD + "#HouseAdView", "Open"), children=[ui("Label", FULL, text("SEE MORE", 40))]),
        ui("Tag", {"anchor": (0, 1), "pivot": (0, 1), "pos": (20, -16), "size": (230, 46)},
           text("AD", 36, [0.7, 0.7, 0.7, 1])),
    ])
    close = ui("Close", {"anchor": (1, 1), "pivot": (1, 1), "pos": (-40, -40), "size": (440, 90)},
               image("menus/button.svg"), button(CARD + "#HouseAdView", "Close"),
               children=[ui("Label", FULL, text("CLOSE", 40))])
    return write_json("templates/house_ad_interstitial.json", obj(CARD, components={
        "Canvas": {"sortOrder": 100},
        "HouseAdView": {"title": CARD + "/Card/Title#UIText", "line": CARD + "/Card/Line#UIText",
                        "picture": CARD + "/Card/Picture#UIImage",
                        "closeButton": CARD + "/Close#UIButton",
                        "closeLabel": CARD + "/Close/Label#UIText"}},
        children=[ui("Shade", FULL, image(color=SHADE, raycast=True)), card, close]))


def ads_manager():
    """The ad manager, kept for the whole run under the loading manager."""
    me = "Loading Manager/Ads Manager"
    return obj("Ads Manager", components={
        "AdsManager": {"Test": True, "ad_Banner": me + "#Ad_Banner",
                       "ad_Interstitial": me + "#Ad_Interstitial"},
        "Ad_Banner": {}, "Ad_Interstitial": {}, "HouseAdSettings": settings()})


def all_house_ads():
    banner()
    interstitial()
