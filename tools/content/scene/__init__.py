"""The main scene, screen by screen: each module builds one screen or layer of the interface, or one
part of the world under it; tools/content/make_main_scene.py puts them together in order."""
