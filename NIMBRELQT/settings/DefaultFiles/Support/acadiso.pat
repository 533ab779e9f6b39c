;; Tessarine hatch patterns, metric drawings (millimetres).
;; *NAME, description
;; angle, x, y, offset along the line, offset to the next line [, dash, gap, ...]
*SOLID, Solid fill
45, 0,0, 0,3.175
*ANSI31, Iron, brick, stone masonry: lines at 45 degrees
45, 0,0, 0,3.175
*ANSI32, Steel: pairs of lines at 45 degrees
45, 0,0, 0,9.525
45, 4.490128053,0, 0,9.525
*ANSI37, Lead, zinc, magnesium: crossing lines at 45 degrees
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*LINE, Horizontal lines
0, 0,0, 0,3.175
*NET, Square grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*DASH, Dashed horizontal lines
0, 0,0, 3.175,3.175, 3.175,-3.175
*BRICK, Courses of bricks
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
90, 6.35,0, 6.35,6.35, -6.35,6.35
*ACAD_ISO02W100, Dashed lines
0, 0,0, 0,5, 12,-3
*ACAD_ISO03W100, Dashes with long gaps
0, 0,0, 0,5, 12,-18
*ACAD_ISO04W100, Long dash and dot
0, 0,0, 0,5, 24,-3,.5,-3
