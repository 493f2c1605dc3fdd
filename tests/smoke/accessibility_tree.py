#!/usr/bin/python3
"""Reads the viewer's accessible tree from the accessibility bus, as a screen
reader does, and checks what a reader of it must find. Argument: the
viewer's process id."""
import sys
import time

from atspi_common import find_application

BUTTONS = ["Назад", "Вперед", "Словарь", "Поиск", "Печать", "Уменьшить", "Увеличить", "О программе"]
PAGE = "Страница"
DEADLINE = 60.0  # seconds for the viewer to register and fill its tree


def walk(node, depth=0, seen=None):
    """(role name, name, states, node) of every node under `node`."""
    if seen is None:
        seen = []
    if node is None or depth > 40 or len(seen) > 5000:
        return seen
    try:
        seen.append((node.getRoleName(), node.name or "", node.getState(), node))
        count = node.childCount
    except Exception:
        return seen
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        walk(child, depth + 1, seen)
    return seen


def problems_of(nodes):
    found = []
    # The dictionary and find buttons stay pressed while their dialogs show:
    # a screen reader hears them as check boxes.
    buttons = {name for role, name, _, _ in nodes if "button" in role or role == "check box"}
    for name in BUTTONS:
        if name not in buttons:
            found.append(f'no button named "{name}"')
    if not any(role in ("tree", "tree table") for role, _, _, _ in nodes):
        found.append("no contents tree")
    lists = [n for n in nodes if n[0] in ("list", "list box", "table")]
    if len(lists) < 2:
        found.append(f"{len(lists)} lists, the search and crossword tabs have one each")
    if not any(name == PAGE for _, name, _, _ in nodes):
        found.append(f'no part named "{PAGE}"')
    return found


def main():
    pid = int(sys.argv[1])
    start = time.monotonic()
    problems = ["the viewer is not on the accessibility bus"]
    nodes = []
    # The viewer registers when its window shows and fills its tree as asked:
    # ask again until the tree is whole or the deadline passes.
    while time.monotonic() - start < DEADLINE:
        app = find_application(pid)
        if app is not None:
            nodes = walk(app)
            problems = problems_of(nodes)
            if not problems:
                break
        time.sleep(0.5)
    for role, name, _, _ in nodes:
        if role in ("push button", "toggle button", "tree", "tree table", "list", "list box", "table",
                    "page tab", "page tab list", "text", "check box", "progress bar", "filler"):
            print(f"{role}: {name!r}")
    if problems:
        print("FAIL: " + "; ".join(problems), file=sys.stderr)
        return 1
    print(f"the viewer's tree holds {len(nodes)} nodes, the named buttons, the tree and the lists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
