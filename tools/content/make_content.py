#!/usr/bin/env python3
"""Rewrites the generated part of content/: assets, themes, tables, templates and level layouts."""
import data
import defense
import economy
import levels
import structures
import templates

if __name__ == "__main__":
    data.main()
    templates.main()
    structures.main()
    defense.main()
    economy.main()
    levels.main()
