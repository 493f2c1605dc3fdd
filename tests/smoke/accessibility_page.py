#!/usr/bin/python3
"""Reads the page on screen from the accessibility bus, as a screen reader
does: the viewer's page must come through with its text, so that the first
paragraph of the start page can be read. Arguments: the viewer's process id
and the text the paragraph starts with."""
import sys
import time

from atspi_common import find_application

DEADLINE = 60.0  # seconds for the viewer to register and the page to come through


def nodes_under(node, depth=0, seen=None):
    if seen is None:
        seen = []
    if node is None or depth > 60 or len(seen) > 20000:
        return seen
    try:
        seen.append(node)
        count = node.childCount
    except Exception:
        return seen
    for i in range(count):
        try:
            nodes_under(node.getChildAtIndex(i), depth + 1, seen)
        except Exception:
            continue
    return seen


def text_of(node):
    """What a reader hears of a node: its text, else its name, else its
    children's read in turn (the engine gives a paragraph's text as the
    names of its static-text children)."""
    try:
        text = node.queryText()
        value = text.getText(0, text.characterCount)
        if value.strip():
            return value
    except Exception:
        pass
    if node.name:
        return node.name
    parts = []
    try:
        for i in range(node.childCount):
            parts.append(text_of(node.getChildAtIndex(i)))
    except Exception:
        pass
    return " ".join(parts)


def main():
    pid = int(sys.argv[1])
    wanted = " ".join(sys.argv[2].split())
    start = time.monotonic()
    found = "the viewer is not on the accessibility bus"
    while time.monotonic() - start < DEADLINE:
        app = find_application(pid)
        if app is not None:
            documents = [n for n in nodes_under(app) if n.getRoleName() in ("document web", "document frame")]
            if not documents:
                found = "no page document on the bus"
            else:
                # A picture in the text stands as U+FFFC, the object replacement character.
                texts = [" ".join(text_of(n).replace("\ufffc", " ").split()) for n in nodes_under(documents[0])]
                roles = {n.getRoleName() for n in nodes_under(documents[0])}
                if any(t.startswith(wanted) for t in texts):
                    print(f"the page comes through: {len(texts)} nodes, roles {sorted(roles)}")
                    return 0
                found = f"the page document holds {len(texts)} nodes, none reads {wanted!r}: " + " | ".join(
                    f"{n.getRoleName()}:{t[:40]!r}" for n, t in zip(nodes_under(documents[0]), texts))
        time.sleep(0.5)
    print("FAIL: " + found, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
