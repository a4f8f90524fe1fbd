"""A small writer for animation controllers and their clips.

A controller is a list of layers; each layer a list of states; each state an
optional clip. Clips go to content/clips/<controller>/<layer>_<state>.json so
that every clip is its own file; the controller names them by id.
"""
from fight_content.common import write_json


def key(t, value):
    return {"time": round(t, 4), "value": value}


def track(path, prop, *keys):
    """keys: (time, value) pairs in time order."""
    tr = {"property": prop, "keys": [key(t, v) for t, v in keys]}
    if path:
        tr["path"] = path
    return tr


def hold(path, prop, value):
    return track(path, prop, (0, value))


def event(t, operation, argument=None):
    e = {"time": t, "operation": operation}
    if argument is not None:
        e["argument"] = argument
    return e


def clip(*tracks, events=(), loop=False, length=None):
    c = {}
    if loop:
        c["loop"] = True
    if length is not None:
        c["length"] = length
    c["tracks"] = list(tracks)
    if events:
        c["events"] = list(events)
    return c


class State:
    def __init__(self, name, clip_data=None, speed=None):
        self.name = name
        self.clip = clip_data
        self.speed = speed


class Controller:
    def __init__(self, name):
        self.name = name
        self.layers = []
        self.parameters = []

    def layer(self, name, *states, default=None):
        self.layers.append((name, default, list(states)))
        return self

    def bool_parameter(self, name, default=False):
        self.parameters.append({"name": name, "type": "bool", "default": default})
        return self

    def write(self):
        doc = {"layers": []}
        for name, default, states in self.layers:
            layer = {"name": name}
            if default:
                layer["default"] = default
            layer["states"] = []
            for s in states:
                state = {"name": s.name}
                if s.speed is not None:
                    state["speed"] = s.speed
                if s.clip is not None:
                    clip_id = "clips/%s/%s_%s.json" % (self.name, name.lower(), s.name.lower())
                    state["clip"] = write_json(clip_id, s.clip)
                layer["states"].append(state)
            doc["layers"].append(layer)
        if self.parameters:
            doc["parameters"] = self.parameters
        return write_json("controllers/%s.json" % self.name, doc)
