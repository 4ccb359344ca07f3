"""The building blocks of the menu scene (tools/make_home_scene.py): UI objects, their
rectangles, images, texts and buttons, and the menu's colours. Layout is in 1280 x 720 reference
units, positions relative to the centre of the parent panel.
"""

MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
HORIZONTAL = 1

DARK = [0.03, 0.12, 0.2, 0.96]
SEE_THROUGH = [0.03, 0.12, 0.2, 0.4]  # the main menu lets the sea floor show behind it
PANEL = [0.05, 0.2, 0.32, 0.97]
BUTTON = [0.1, 0.45, 0.62, 1]
ACCENT = [0.95, 0.65, 0.15, 1]
DIM = [0, 0, 0, 0.86]  # dialogs: what lies behind must not read through
WHITE = [1, 1, 1, 1]


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "UiRect", "anchoredPosition": list(pos), "sizeDelta": list(size)}


def obj(name, comps=(), children=(), oid=None, active=True, **extra):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def image(color=WHITE, sprite="white", **fields):
    c = {"type": "Image", "sprite": sprite, "color": color}
    c.update(fields)
    return c


def text(value, size=32, color=WHITE, align=MIDDLE_CENTER, bold=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    return c


def label(name, value, pos, size, font=32, oid=None, align=MIDDLE_CENTER, **kw):
    return obj(name, [rect(pos, size), text(value, font, align=align, **kw)], oid=oid)


def bind(target, typ, op, arg=None):
    b = {"target": target, "type": typ, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, caption, pos, size, bindings, oid=None, font=36, color=BUTTON, children=(),
           active=True, interactable=True, caption_id=None, locked=()):
    btn = {"type": "Button", "onClick": list(bindings)}
    if locked:
        btn["onLockedClick"] = list(locked)  # a tap while locked says why
    if not interactable:
        btn["interactable"] = False
    kids = list(children)
    if caption is not None:
        kids.append(obj("Caption", [rect(stretch=True), text(caption, font, bold=True)],
                        oid=caption_id))
    return obj(name, [rect(pos, size), image(color), btn], kids, oid=oid, active=active)


def panel(name, children, oid, comps=(), active=False, color=PANEL):
    return obj(name, [rect(stretch=True), image(color)] + list(comps), children, oid=oid,
               active=active)


def back_button(bindings, caption="Back"):
    # Top-left corner, 40 units inside the safe margin.
    return button("Back", caption, (-500, 275), (200, 90), bindings)


def coins_label(oid, pos=(440, 275)):
    return obj("Coins", [rect(pos, (300, 90)), image([0, 0, 0, 0.35])], [
        obj("CoinIcon", [rect((-110, 0), (60, 60)), image(ACCENT, "coin")]),
        obj("Amount", [rect((30, 0), (200, 90)), text("0", 40, bold=True)], oid=oid),
    ])


def lock_mark(pos, size=(50, 50)):
    return obj("Lock", [rect(pos, size), image(WHITE, "lock")])
