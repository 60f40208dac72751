#!/usr/bin/env python3
"""Writes the bowl scenes "PinkCake" and "IceCreamCake" from "Chocolate Cake".

The three cakes share one layout, one sequence and one set of clips; they differ only where the colour comes
in. "Chocolate Cake" is the scene an author edits; this tool derives the two coloured cakes from it:

- the cocoa goes (the hub's `Items` 5 is left empty) and the colour panel takes the place of the go-on arrow
  (the hub's `panelColor`): six pots, the chosen pot's splash and the arrow to the oven side;
- the second pair of beaters waits at the oven side, the hand beater right of the bowl and the electric one
  (locked until a video opens it) left of it, and their `ColorCheck`s show the greasing butter's hint when
  the beating is done;
- the batter pictures outside the bowl (the pour's ribbon and the batter in the pan, before and in the oven)
  are white `bowl/batter` pictures with a `panColorCheck`, so they show the chosen colour;
- every drip list entry gets four drops like the red one, in its own colour;
- the baked cake is see-through and carries six tinted variants under its top and bottom halves, each holder
  with a `checkColor` that picks the chosen one;
- the scene's steps (the "Steps" object) follow: the cocoa's step becomes the colour pot's and the panel
  arrow's, the go-on arrow's step goes, and the first beating is done when the colour panel shows;
- "IceCreamCake" differs from "PinkCake" only in its name and in the decoration scene its Next leads to (its
  last step with it).

Usage: tools/coloured_cakes.py           rewrite the two scenes
       tools/coloured_cakes.py --check   fail (exit 1) if a committed scene differs from what this writes
"""

import argparse
import copy
import json
import sys
from pathlib import Path

SCENES = Path(__file__).resolve().parent.parent / "content" / "scenes"
SOURCE = "Chocolate Cake"

# The cake colours in the order every colour list uses, with the hub operation that chooses each.
COLOURS = [
    ("pink", "#FF92FF", "PinkCakeSelect"),
    ("green", "#75FF6E", "greenCakeSelect"),
    ("brown", "#CB9C66", "brownCakeSelect"),
    ("purple", "#C974FF", "purpleCakeSelect"),
    ("red", "#FF7272", "RedCakeSelect"),
    ("yellow", "#EEE690", "YellowCakeSelect"),
]
BATTER_PICTURES = [f"bowl/batter_{name}" for name, _, _ in COLOURS]

# Where the second beating happens in the coloured cakes, local to "BeaterPlace1": the hand beater at world
# (29.6, 1.0), right of the bowl at the oven side, the electric one at world (21.3, 1.0), left of it.
SECOND_HAND_BEATER_AT = (9.6, 1.0)
SECOND_ELECTRIC_BEATER_AT = (1.3, 1.0)

# The colour panel's layout, in reference pixels: pots in two rows of three, the splash of the chosen pot
# where the pots were, the arrow at the panel's right end.
POT_COLUMNS = [-380, -170, 40]
POT_ROWS = [-105, 105]


class SceneError(Exception):
    pass


def walk(objects, path=""):
    for obj in objects:
        here = f"{path}/{obj.get('name')}"
        yield here, obj
        yield from walk(obj.get("children", []), here)


def by_id(scene, object_id):
    for _, obj in walk(scene["objects"]):
        if obj.get("id") == object_id:
            return obj
    raise SceneError(f'"{SOURCE}" has no object with id "{object_id}"')


def by_path(scene, path):
    for here, obj in walk(scene["objects"]):
        if here == path:
            return obj
    raise SceneError(f'"{SOURCE}" has no object at {path}')


def component(obj, kind):
    found = [c for c in obj.get("components", []) if c.get("type") == kind]
    if len(found) != 1:
        raise SceneError(f'"{SOURCE}": {obj.get("name")} has {len(found)} {kind} components, expected one')
    return found[0]


def white_keeping_alpha(colour):
    return [1, 1, 1, colour[3]] if isinstance(colour, list) else "#FFFFFF"


def colour_the_batter(picture):
    sprite = component(picture, "Sprite")
    sprite["image"] = "bowl/batter"
    sprite["color"] = white_keeping_alpha(sprite["color"])
    picture["components"].append({"type": "panColorCheck", "panColor": list(BATTER_PICTURES)})


def drop_the_cocoa(scene, hub):
    hub["Items"][5] = None
    scene["objects"] = [o for o in scene["objects"] if o.get("id") != "coco"]


def move_the_second_beating(scene, hub):
    # The hub's Beaters2 entry 0 holds the second pair, which the arrow to the oven side brings.
    pair = by_id(scene, hub["Beaters2"][0]["ref"]).get("children", [])
    places = {"beater1": SECOND_HAND_BEATER_AT, "beaterElectric": SECOND_ELECTRIC_BEATER_AT}
    if sorted(b.get("name") for b in pair) != sorted(places):
        raise SceneError(f'"{SOURCE}": the hub\'s Beaters2 entry 0 must hold the second "beater1" and "beaterElectric"')
    for beater in pair:
        beater["position"] = [*places[beater["name"]], beater["position"][2]]
        component(beater, "ColorCheck")["nextButton"] = {"ref": "butterhint"}


def give_every_drip_its_drops(scene):
    drips = by_path(scene, "/OvenPlace/PanTOBake/PanPicture/PanDripList")["children"]
    templates = [d for d in drips if d.get("children")]
    if len(templates) != 1:
        raise SceneError(f'"{SOURCE}": expected one drip list entry with drops, found {len(templates)}')
    template = templates[0]
    template_prefix = template["name"].removeprefix("Drips_").capitalize() + "Drop"
    for entry in drips:
        if entry.get("children"):
            continue
        prefix = entry["name"].removeprefix("Drips_").capitalize() + "Drop"
        colour = component(entry, "Sprite")["color"]
        drops = copy.deepcopy(template["children"])
        for drop in drops:
            drop["name"] = drop["name"].replace(template_prefix, prefix)
            component(drop, "Sprite")["color"] = colour
        entry["children"] = drops


def colour_variants(half, holder_name, id_prefix):
    sprite = {k: v for k, v in component(half, "Sprite").items() if k != "enabled"}
    variants = []
    for name, colour, _ in COLOURS:
        variants.append({
            "name": name,
            "id": f"{id_prefix}_{name}",
            "active": False,
            "components": [{**sprite, "color": colour}],
        })
    return {
        "name": holder_name,
        "components": [{"type": "checkColor", "colors": [{"ref": v["id"]} for v in variants]}],
        "children": variants,
    }


def colour_the_cake(scene):
    picture = "/OvenPlace/PanTOBake/PanPicture"
    for half in ("CakeWhole", "CakeTop", "CakeBottom"):
        # See-through: the knife still switches these sprites; the colour shows in the variants.
        component(by_path(scene, f"{picture}/{half}"), "Sprite")["color"] = [1, 1, 1, 0]
    top = by_path(scene, f"{picture}/CakeTop")
    bottom = by_path(scene, f"{picture}/CakeBottom")
    top.setdefault("children", []).append(colour_variants(top, "TopColour", "top"))
    bottom.setdefault("children", []).append(colour_variants(bottom, "BottomColour", "bottom"))


def ui_rect(size, offset=None, anchor=(0.5, 0.5)):
    rect = {"type": "UiRect", "anchor": list(anchor)}
    if offset is not None:
        rect["offset"] = list(offset)
    rect["size"] = list(size)
    return rect


def colour_panel():
    pots, splashes = [], []
    for index, (name, _, choose) in enumerate(COLOURS):
        offset = (POT_COLUMNS[index % 3], POT_ROWS[index // 3])
        pots.append({
            "name": f"Pot_{name}",
            "id": f"pot_{name}",
            "components": [
                ui_rect((190, 190), offset),
                {"type": "UiImage", "image": f"colours/{name}", "color": "#FFFFFF"},
                {"type": "Button", "on_click": [
                    {"target": "colorpanel", "operation": choose},
                    {"target": "colorpanel", "operation": "PanColorCheck"},
                    {"target": "colorpots", "operation": "StopIndication"},
                    {"target": "colorpanel", "operation": "nextButtonOn"},
                    {"target": f"pot_{name}", "operation": "nextButtonOn"},
                    {"target": "colorpanel", "operation": "Play"},
                ]},
                {"type": "ColorCheck", "nextButton": {"ref": f"splash_{name}"}},
                {"type": "ButtonEffect"},
            ],
        })
        splashes.append({
            "name": f"Splash_{name}",
            "id": f"splash_{name}",
            "active": False,
            "components": [
                ui_rect((380, 380), (-170, 0)),
                {"type": "UiImage", "image": f"colours/{name}", "color": "#FFFFFF"},
                {"type": "ScaleBtnEffect"},
            ],
        })
    arrow = {
        "name": "ColorNext",
        "id": "colornext",
        "active": False,
        "components": [
            ui_rect((200, 200), (420, 0)),
            {"type": "UiImage", "color": "#66BB6A", "shape": "rounded_rect", "corner_radius": 0.3, "shadow": 18,
             "outline_width": 5, "icon": "icons/next", "icon_size": 0.62},
            {"type": "Button", "on_click": [
                {"target": "rig", "operation": "PlayTween"},
                {"target": "colornext", "operation": "Beaters"},
                {"target": "colorpanel", "operation": "StopIndication"},
            ]},
            {"type": "BeaterAgain"},
            {"type": "ScaleBtnEffect"},
        ],
    }
    return {
        "name": "ColorPanel",
        "id": "colorpanel",
        "active": False,
        "components": [
            ui_rect((1200, 460), anchor=(0.5, 0.55)),
            {"type": "UiImage", "image": "colours/panel", "color": "#FFFFFF"},
            {"type": "ColorCheck", "nextButton": {"ref": "colornext"}},
            {"type": "onColor", "pan": None, "colorPan": [{"ref": "colour_batter"} for _ in COLOURS]},
            {"type": "indicatorHolder", "Indicator": {"ref": "colorpanel"}},
            {"type": "AudioSource", "clip": "sparkle.wav", "volume": 0.9},
        ],
        "children": [
            {
                "name": "ColorPots",
                "id": "colorpots",
                "components": [ui_rect((1200, 460)),
                               {"type": "indicatorHolder", "Indicator": {"ref": "colorpots"}}],
                "children": pots,
            },
            *splashes,
            arrow,
        ],
    }


def panel_for_the_go_on_arrow(scene, hub):
    canvas = by_path(scene, "/Canvas")
    at = [i for i, o in enumerate(canvas["children"]) if o.get("id") == "goon"]
    if len(at) != 1:
        raise SceneError(f'"{SOURCE}": the canvas has no go-on arrow (id "goon")')
    canvas["children"][at[0]] = colour_panel()
    hub["panelColor"] = {"ref": "colorpanel"}


def steps_of(scene):
    return component_list(by_id(scene, "steps"), "SceneStep")


def component_list(obj, kind):
    return [c for c in obj.get("components", []) if c.get("type") == kind]


def step_for(steps, thing):
    found = [s for s in steps if s.get("thing", {}).get("ref") == thing]
    if len(found) != 1:
        raise SceneError(f'"{SOURCE}": expected one step for "{thing}" in its "Steps", found {len(found)}')
    return found[0]


def colour_steps(scene):
    """The colour panel's two taps take the cocoa's place; the go-on arrow is the panel's arrow now."""
    holder = by_id(scene, "steps")
    steps = steps_of(scene)
    step_for(steps, "beaterH")["done"] = {"active": {"ref": "colorpanel"}}
    cocoa = step_for(steps, "coco")
    pot = {"type": "SceneStep", "comment": "a colour pot (any of them does; the hand shows the middle one below)",
           "thing": {"ref": "pot_red"}, "move": "tap",
           "done": {"active": {"ref": "colornext"}}}
    arrow = {"type": "SceneStep", "comment": "on to the oven side", "thing": {"ref": "colornext"}, "move": "tap",
             "done": {"inactive": {"ref": "colorpanel"}}}
    components = holder["components"]
    at = components.index(cocoa)
    components[at:at + 1] = [pot, arrow]
    components.remove(step_for(steps, "goon"))


def check_references(scene, name):
    """Every reference and button target must name an object of the written scene."""
    ids = {obj["id"] for _, obj in walk(scene["objects"]) if "id" in obj}

    def visit(value, where):
        if isinstance(value, dict):
            for key in ("ref", "target"):
                if key in value and isinstance(value[key], str) and value[key] not in ids:
                    raise SceneError(f'{name}: {where} refers to "{value[key]}", which {name} does not have '
                                     "(the coloured cakes have no cocoa and no go-on arrow)")
            for v in value.values():
                visit(v, where)
        elif isinstance(value, list):
            for v in value:
                visit(v, where)

    for path, obj in walk(scene["objects"]):
        visit(obj.get("components", []), path)


def pink_cake(chocolate):
    scene = copy.deepcopy(chocolate)
    scene["scene"] = "PinkCake"
    hub = component(by_id(scene, "hub"), "ChocolateScript")
    drop_the_cocoa(scene, hub)
    panel_for_the_go_on_arrow(scene, hub)
    move_the_second_beating(scene, hub)
    colour_the_batter(by_id(scene, "pour_stream"))
    colour_the_batter(by_id(scene, "pan_batter"))
    colour_the_batter(by_path(scene, "/OvenPlace/PanTOBake/PanPicture/PanBatter"))
    give_every_drip_its_drops(scene)
    colour_the_cake(scene)
    colour_steps(scene)
    check_references(scene, "PinkCake")
    return scene


def ice_cream_cake(pink):
    scene = copy.deepcopy(pink)
    scene["scene"] = "IceCreamCake"
    button = component(by_path(scene, "/Canvas/NextButton"), "Button")
    for call in button["on_click"]:
        if call.get("operation") == "toDecoration":
            call["operation"] = "IceCreamDecoration"
    step_for(steps_of(scene), "next")["done"] = {"scene": "IceCreamDecoration"}
    return scene


def scene_text(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the committed scenes with what this tool writes; change nothing")
    parser.add_argument("--scenes", type=Path, default=SCENES, help="the scene folder (default: content/scenes)")
    args = parser.parse_args()

    source = args.scenes / f"{SOURCE}.json"
    try:
        chocolate = json.loads(source.read_text(encoding="utf-8"))
        pink = pink_cake(chocolate)
        written = {"PinkCake": pink, "IceCreamCake": ice_cream_cake(pink)}
    except (OSError, json.JSONDecodeError, SceneError, KeyError, IndexError, TypeError) as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 2

    stale = []
    for name, scene in written.items():
        target = args.scenes / f"{name}.json"
        text = scene_text(scene)
        if args.check:
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                stale.append(target)
        else:
            target.write_text(text, encoding="utf-8")
    for target in stale:
        print(f'{target} is not what "{SOURCE}" gives: edit "{SOURCE}.json" and run tools/coloured_cakes.py '
              "(never edit this scene by hand)", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
