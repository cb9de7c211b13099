#!/usr/bin/python3
"""Draws the lines, circles and points of a DXF file as an SVG picture, each
layer in its colour, for the user guide: python3 dxf-preview.py IN.dxf OUT.svg"""
import sys

import ezdxf

# The CAD programs' first colour numbers, and the orange of the body's path.
COLOURS = {1: "#FF0000", 2: "#FFFF00", 3: "#00C000", 4: "#00FFFF", 5: "#0000FF",
           6: "#FF00FF", 7: "#000000", 30: "#FF7F00"}

doc = ezdxf.readfile(sys.argv[1])
entities = list(doc.modelspace())
xs, ys = [], []
for e in entities:
    for p in ([e.dxf.start, e.dxf.end] if e.dxftype() == "LINE" else
              [e.dxf.center] if e.dxftype() == "CIRCLE" else [e.dxf.location]):
        xs.append(p.x)
        ys.append(p.y)
size = max(max(xs) - min(xs), max(ys) - min(ys))
m = size / 10
x0, y0, w, h = min(xs) - m, -(max(ys) + m), max(xs) - min(xs) + 2 * m, max(ys) - min(ys) + 2 * m
stroke = w / 400
out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="640" height="{round(640 * h / w)}" '
       f'viewBox="{x0} {y0} {w} {h}">', f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="#FFFFFF"/>']
for e in entities:
    colour = COLOURS.get(doc.layers.get(e.dxf.layer).color, "#000000")
    paint = f'stroke="{colour}" stroke-width="{stroke}" fill="none"'
    if e.dxftype() == "LINE":
        out.append(f'<line x1="{e.dxf.start.x}" y1="{-e.dxf.start.y}" x2="{e.dxf.end.x}" '
                   f'y2="{-e.dxf.end.y}" {paint}/>')
    elif e.dxftype() == "CIRCLE":
        out.append(f'<circle cx="{e.dxf.center.x}" cy="{-e.dxf.center.y}" r="{e.dxf.radius}" {paint}/>')
    else:
        out.append(f'<circle cx="{e.dxf.location.x}" cy="{-e.dxf.location.y}" r="{2 * stroke}" '
                   f'fill="{colour}"/>')
out.append("</svg>")
with open(sys.argv[2], "w") as f:
    f.write("\n".join(out) + "\n")
