#!/usr/bin/env python3
"""Writes a fuzz target's seed inputs from the repository's content, each at most MAX_LEN bytes.

Seeds of fuzz/corpus/<target>/ are added as they are. The content files are written compact (the same documents in fewer bytes: a fuzzer's time per input grows
with its length). A scene still too long is split into several scenes of a few of its top-level objects each,
so every object of every scene is in some seed that loads: references to objects outside the part become
null and button bindings to them are dropped. A file that cannot be made to fit is left out.

Usage: fuzz/seed_corpus.py TARGET MAX_LEN OUT_DIR
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def compact(doc):
    return json.dumps(doc, separators=(",", ":"), ensure_ascii=False).encode()


def ids_in(objects):
    found = set()
    for o in objects:
        if "id" in o:
            found.add(o["id"])
        found |= ids_in(o.get("children", []))
    return found


def without_outside_refs(value, ids):
    if isinstance(value, dict):
        if "ref" in value and isinstance(value["ref"], str) and value["ref"] not in ids:
            return None
        out = {}
        for key, item in value.items():
            if key == "on_click" and isinstance(item, list):
                item = [b for b in item if not (isinstance(b, dict) and b.get("target") not in ids)]
            out[key] = without_outside_refs(item, ids)
        return out
    if isinstance(value, list):
        return [without_outside_refs(item, ids) for item in value]
    return value


def scene_parts(doc, max_len):
    """The scene whole if it fits, else parts of consecutive top-level objects that each fit."""
    if len(compact(doc)) <= max_len:
        return [doc]
    parts, current = [], []

    def part_of(objects):
        return without_outside_refs({**doc, "objects": objects}, ids_in(objects))

    for obj in doc.get("objects", []):
        if current and len(compact(part_of(current + [obj]))) > max_len:
            parts.append(part_of(current))
            current = []
        current.append(obj)
    if current:
        parts.append(part_of(current))
    return [p for p in parts if len(compact(p)) <= max_len]


def main():
    target, max_len, out = sys.argv[1], int(sys.argv[2]), pathlib.Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    if target == "scene_loader":
        for path in sorted((ROOT / "content" / "scenes").glob("*.json")):
            parts = scene_parts(json.loads(path.read_text()), max_len)
            for i, part in enumerate(parts):
                name = path.stem if len(parts) == 1 else f"{path.stem} part {i + 1}"
                (out / f"{name}.json").write_bytes(compact(part))
    elif target == "script_loader":
        for path in sorted((ROOT / "content" / "scripts").glob("*.json")):
            data = compact(json.loads(path.read_text()))
            if len(data) <= max_len:
                (out / path.name).write_bytes(data)
    elif target == "build_settings":
        (out / "build-settings.json").write_bytes(compact(json.loads((ROOT / "content" / "build-settings.json").read_text())))
    # Seeds of our own: for a target whose input is no content file, and shapes the content does not show.
    for path in sorted((ROOT / "fuzz" / "corpus" / target).glob("*")):
        data = path.read_bytes()
        if len(data) <= max_len:
            (out / path.name).write_bytes(data)


if __name__ == "__main__":
    main()
