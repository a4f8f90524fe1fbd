"""The menu's characters: one per boss of the fight generator's roster, in its
order, from the menu pieces the roster gives each boss (`Boss.menu`: standing
figure template and controller, pose state, pictures, music, voice lines), so
a new boss shows on the menu as soon as it fights."""
from bosses import ROSTER


def _inside(asset_id, folder, suffix=""):
    """"art/menus/x.svg" -> "menus/x.svg"; "sounds/x.wav" -> "x"."""
    assert asset_id.startswith(folder + "/") and asset_id.endswith(suffix), asset_id
    return asset_id[len(folder) + 1:len(asset_id) - len(suffix)]


class Character:
    def __init__(self, boss, index):
        m = boss.menu
        self.index = index
        self.name = m["name"]
        # templates/menu/<key>_figure.json -> the include name "menu/<key>_figure"
        self.figure_template = _inside(m["figure"], "templates", ".json")
        self.pose = m["anim_name"]
        self.button_picture = _inside(m["ui_char_button"], "art")
        self.select_picture = _inside(m["ui_char_select"], "art")
        self.punch_picture = _inside(m["sprite_punch"], "art")
        self.music = _inside(m["sfx_music"], "sounds", ".wav")
        self.start_voice = _inside(m["sfx_start_voice"], "sounds", ".wav")
        self.finish_voice = _inside(m["sfx_finish_voice"], "sounds", ".wav")

    @property
    def figure_path(self):
        return "Stage/Figures/" + self.name


CHARACTERS = [Character(b, i) for i, b in enumerate(ROSTER)]
