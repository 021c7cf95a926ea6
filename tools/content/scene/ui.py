"""The interface's building blocks: rectangles in canvas units of the 720 x 1280 portrait canvas (origin
bottom left), objects, texts, images, buttons, calls, cards, and the animation clips' keys."""
W, H = 720, 1280


def rt(amin=(0.5,0.5), amax=None, pos=(0,0), size=(100,100), pivot=(0.5,0.5)):
    amax = amax or amin
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def full():
    return rt((0,0),(1,1),(0,0),(0,0))

def obj(name, comps, children=None, active=True, **kw):
    o = {"name": name}
    if not active: o["active"] = False
    o.update(kw)
    o["components"] = comps
    if children: o["children"] = children
    return o

def text(name, t, r, size=36, color="#ffffff", bold=False, align="MiddleCenter"):
    return obj(name,
               {"RectTransform": r,
                "Text": {"text": t, "fontSize": size, "color": color, "bold": bold, "alignment": align}})

def image(name, r, color="#ffffff", shape="Rectangle", children=None, fill=None, fillAmount=1.0,
          raycast=False, active=True, extra=None):
    img = {"color": color, "shape": shape, "raycastTarget": raycast}
    if fill: img["fillMethod"] = fill; img["fillAmount"] = fillAmount
    comps = {"RectTransform": r, "Image": img}
    if extra: comps.update(extra)
    return obj(name, comps, children, active=active)

def button(name, r, color, label, onclick, size=44, shape="RoundedRectangle", children=None):
    kids = [text("Label", label, full(), size, "#ffffff", True)] + (children or [])
    return obj(name, {"RectTransform": r, "Image": {"color": color, "shape": shape, "raycastTarget": True},
                      "Button": {"onClick": onclick}}, kids)

def call(target, comp, action, arg=None):
    c = {"target": target, "component": comp, "action": action}
    if arg is not None: c["arg"] = arg
    return c

def card(name, size, colour, title, children, ribbon="#3a8ee8", y=0):
    """A panel's card: a light sheet under a coloured ribbon with its title."""
    return image(name, rt((0.5,0.5),(0.5,0.5),(0,y),size), colour, "RoundedRectangle", [
        image("Ribbon", rt((0.5,1),(0.5,1),(0,-10),(size[0]+30,110)), ribbon, "RoundedRectangle", [
            text("Title", title, full(), 52, "#ffffff", True)])] + children)

def find_named(o, name):
    if o.get("name") == name: return o
    for c in o.get("children", []):
        f = find_named(c, name)
        if f: return f
    return None

# --- Animation clips ----------------------------------------------------------------------------------
def clip(name, length, prop, keys):
    return {"kind": "AnimationClip", "name": name, "length": length, "wrapMode": "Once",
            "tracks": [{"path": "", "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}]}

def track(prop, keys):
    return {"path": "", "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}

def rgb(hexcolour):
    return [round(int(hexcolour[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]
