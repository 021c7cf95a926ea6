"""Writes content/scenes/main.json (and the interface's animation clips beside it, in
content/scenes/interface_clips.json, and the balance's gain popup's template): the main scene's
managers, the airship, the battle camera with its four pose lists, the start screen's backdrop and
the whole interface (start screen, battle HUD, end panels, map, stages, shop, pause).

Each screen is a module of tools/content/scene/; this is the one entry that puts them together, in
the order the scene lists them. The interface is laid out in canvas units of the 720 x 1280 portrait
canvas, origin bottom left. Run it again after changing any of them; `skyraid check-content` has the
last word.
"""
import json
import os
import types

from scene import (bunkers, canvas as main_canvas, currency, end_panels, fortress, ghost, hud as battle_hud,
                   income, landscape, level_map, outer_loop, pause, share, sound, squad, start_screen,
                   tutorial, world)


def build():
    """The scene and the interface's clips, screen by screen."""
    hud = battle_hud.battle_hud()
    coins, gems, cash = currency.currency_panels()
    start = start_screen.start_panel()
    win, lose = end_panels.winning_panel(), end_panels.losing_panel()
    canvas = main_canvas.main_canvas(hud, start, win, lose, (coins, gems, cash))
    squad.add_deck(canvas, hud, start)
    bunkers.add_bunker_panels(canvas, hud)
    ground = world.backdrop()
    world.add_title_life(ground)
    battle_hud.add_indicators(hud, canvas)
    lessons = tutorial.tutorial(hud, start, win)
    objects = world.managers(sound.sound_and_feedback(), world.camera(), ground, canvas, lessons)
    objects.append(world.notifications())
    income.add_income(objects, hud)
    parts = types.SimpleNamespace(hud=hud, canvas=canvas, start=start, win=win, cash=cash, objects=objects,
                                  clips=battle_hud.hud_clips() + squad.deck_clips())
    outer_loop.add_outer_loop(parts)
    level_map.add_map_view(ground, objects)
    objects.append(world.mouse_cursor())
    parts.clips.append(world.pointer_sprite())
    tutorial.add_road_arrow(hud)
    fortress.add_fortress_panel(hud, parts.clips)
    objects.append(ghost.ghost_airship())
    share.add_share(canvas, win, lose)
    tutorial.raise_over_world_markers(hud)
    pause.add_pause(canvas, hud)
    # Last: the turned screen's places, for every screen put together above.
    landscape.add_landscape(canvas)
    return {"scene": "Main", "objects": objects}, {"assets": parts.clips}


def dump(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    # content/, or the copy make_content.py --check compares with it.
    root = (os.environ.get("SKYRAID_CONTENT_OUT") or
            os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")) + "/"
    scene, interface_clips = build()
    dump(root + "scenes/main.json", scene)
    dump(root + "scenes/interface_clips.json", interface_clips)
    dump(root + "templates/hud/PlusPopup.json", currency.plus_popup())


if __name__ == "__main__":
    main()
